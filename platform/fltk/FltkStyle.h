#pragma once

#include <FL/Enumerations.H>

#include <string>
#include <string_view>

#include "forms/TFont.h"
#include "forms/Types.h"

// How the form layer's fonts, colours and captions look in FLTK.
// The dialogs' "MS Sans Serif" and "Arial" are both shown in Liberation
// Sans: at 11 pixels its captions are as wide as the dialogs' layouts allow
// and its lines 13 pixels apart, as wrapped texts and the links placed after
// them expect; other names go to fontconfig as they are, which picks a near
// face.
Fl_Font FltkFont(const TFont& Font);
Fl_Color FltkColor(TColor Color);
// A caption as an FLTK label: "@" is literal, and "&" marks the underlined
// accelerator only when Accelerators is set ("&&" stays a plain "&").
std::string FltkLabel(std::string_view Caption, bool Accelerators);
// The pointer shape FLTK shows for a cursor of the form layer.
Fl_Cursor FltkCursor(TCursor Cursor);
