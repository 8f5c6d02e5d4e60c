#pragma once

#include <span>

#include "clock/TForm1.h"
#include "forms/TControlRow.h"
#include "resources/GlyphStyle.h"

// The clock window's design as data: where each control sits, the context
// menu's entries, and what each display style looks like.

// The bevel strip, the panels, the menu button and the image cells in their
// designed places, in creation (and so drawing) order. The analog face, which
// keeps a design of its own, is made right after the main panel.
extern const std::span<const TControlRow<TForm1>> ClockControls;

enum TItemKind { ikPlain, ikSeparator, ikCheck, ikRadio };

struct TMenuEntry {
  const char* Name;
  TMenuItem* TForm1::*Field;
  const char* Caption;
  int Group;
  TItemKind Kind;
  bool Checked;
  int HelpContext;
};

extern const TMenuEntry MenuEntries[22];

// The six display styles, by style index: the menu item that picks each, its
// stored name, the colour of the digit panels, the hands' colour and the
// face of the analog clock.
struct TDisplayStyle {
  TMenuItem* TForm1::*Item;
  const char* Display;
  TColor PanelColor;
  TColor HandColor;
  TImage* TForm1::*Face;
};

extern const TDisplayStyle DisplayStyles[GlyphStyleCount];
