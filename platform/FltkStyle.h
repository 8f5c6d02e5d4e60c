#pragma once

#include <FL/Enumerations.H>

#include <string>
#include <string_view>

#include "forms/TFont.h"

// How the form layer's fonts, colours and captions look in FLTK.
// The dialogs' "MS Sans Serif" is shown in DejaVu Sans Condensed, whose
// widths come close enough for the captions to fit the dialogs' layouts;
// other names go to fontconfig as they are, which picks a near face.
Fl_Font FltkFont(const TFont& Font);
Fl_Color FltkColor(TColor Color);
// A caption as an FLTK label: "@" is literal, and "&" marks the underlined
// accelerator only when Accelerators is set ("&&" stays a plain "&").
std::string FltkLabel(std::string_view Caption, bool Accelerators);
