#pragma once

#include <vector>

#include "forms/Types.h"

class TPopupMenu;
class TMenuItem;

// One line of an open menu: an item or a separator, at its place from the
// menu's top edge.
struct TMenuRow {
  TMenuItem* Item;
  int Top;
  int Height;
};

enum class TMenuAction { Stay, Close, Choose, Help };

// The keyboard and mouse rules of an open popup menu, apart from how it is
// drawn: which row is highlighted, what arrows, access keys, Enter, Esc, F1
// and the mouse do, and where the menu goes on the screen.
class TMenuTracker {
 public:
  static constexpr int ItemHeight = 20;
  static constexpr int SeparatorHeight = 9;
  static constexpr int Border = 3;

  explicit TMenuTracker(TPopupMenu& Menu);

  const std::vector<TMenuRow>& Rows() const { return FRows; }
  // The menu's height, border included.
  int Height() const { return FHeight; }
  // The highlighted row, or -1.
  int Highlighted() const { return FHighlighted; }
  TMenuItem* HighlightedItem() const;
  // The item that Choose chose.
  TMenuItem* Chosen() const { return FChosen; }

  TMenuAction KeyDown(Word Key);
  // An access key: the letter after "&" in a caption, in either case.
  TMenuAction Character(char C);
  // X and Y count from the menu's top-left corner; Width is the menu's width.
  void MouseMove(int X, int Y, int Width);
  TMenuAction MouseUp(int X, int Y, int Width);

  // The menu's top-left corner for a request at (X, Y): there, unless it would
  // leave the screen, in which case it opens to the other side of the point.
  static TPoint Place(int X, int Y, int Width, int Height, int ScreenWidth, int ScreenHeight);

 private:
  int RowAt(int X, int Y, int Width) const;
  void Step(int Direction);
  TMenuAction Choose(int Row);

  TPopupMenu& FMenu;
  std::vector<TMenuRow> FRows;
  int FHeight = 0;
  int FHighlighted = -1;
  TMenuItem* FChosen = nullptr;
};
