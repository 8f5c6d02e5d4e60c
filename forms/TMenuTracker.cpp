/*
 * Lays out a menu's visible items as rows once, at construction, then turns keys, characters and
 * mouse positions into a highlighted row and an action for the caller. Enter, an access key with a
 * single match and a button release all end in Choose, which records the item for Chosen(). The
 * rows hold raw item pointers and are not rebuilt, so the items must outlive them.
 */
#include "forms/TMenuTracker.h"

#include <cctype>

#include "forms/TPopupMenu.h"

namespace {

// The access key of a caption, lower case, or 0; "&&" is a literal "&".
char AccessKey(const std::string& Caption) {
  // Stops one short of the end, so a trailing "&" marks nothing; "A&&B&C" skips the pair and gives
  // 'c'.
  for (size_t I = 0; I + 1 < Caption.size(); ++I) {
    if (Caption[I] != '&') continue;
    if (Caption[I + 1] != '&') return static_cast<char>(std::tolower(Caption[I + 1]));
    ++I;
  }
  return 0;
}

}  // namespace

TMenuTracker::TMenuTracker(TPopupMenu& Menu) : FMenu(Menu) {
  int Top = Border;
  TMenuItem& Items = Menu.Items();
  for (int I = 0; I < Items.Count(); ++I) {
    TMenuItem* Item = Items.Items(I);
    if (!Item->Visible()) continue;
    const int H = Item->IsSeparator() ? SeparatorHeight : ItemHeight;
    FRows.push_back({Item, Top, H});
    Top += H;
  }
  // Two items around a separator give 3 + 20 + 9 + 20 + 3 = 55.
  FHeight = Top + Border;
}

TMenuItem* TMenuTracker::HighlightedItem() const {
  return FHighlighted < 0 ? nullptr : FRows[FHighlighted].Item;
}

void TMenuTracker::Step(int Direction) {
  const int N = static_cast<int>(FRows.size());
  int Row = FHighlighted;
  // At most N tries, so a menu of separators alone ends the loop with the highlight unchanged.
  // Adding N keeps the remainder from going negative: up from row 0 of 4 gives (0 - 1 + 4) % 4 =
  // 3.
  for (int Tries = 0; Tries < N; ++Tries) {
    if (Row < 0)
      Row = Direction > 0 ? 0 : N - 1;
    else
      Row = (Row + Direction + N) % N;
    if (!FRows[Row].Item->IsSeparator()) {
      FHighlighted = Row;
      return;
    }
  }
}

TMenuAction TMenuTracker::Choose(int Row) {
  // Disabled items can be highlighted but are refused here.
  if (Row < 0 || FRows[Row].Item->IsSeparator() || !FRows[Row].Item->Enabled())
    return TMenuAction::Stay;
  FChosen = FRows[Row].Item;
  return TMenuAction::Choose;
}

TMenuAction TMenuTracker::KeyDown(Word Key) {
  switch (Key) {
    case VK_DOWN:
      Step(1);
      return TMenuAction::Stay;
    case VK_UP:
      Step(-1);
      return TMenuAction::Stay;
    case VK_HOME:
      FHighlighted = -1;
      Step(1);
      return TMenuAction::Stay;
    case VK_END:
      FHighlighted = -1;
      Step(-1);
      return TMenuAction::Stay;
    case VK_RETURN:
      return Choose(FHighlighted);
    case VK_ESCAPE:
      return TMenuAction::Close;
    case VK_F1:
      return TMenuAction::Help;
    default:
      return TMenuAction::Stay;
  }
}

TMenuAction TMenuTracker::Character(char C) {
  const char Key = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  std::vector<int> Matches;
  for (int I = 0; I < static_cast<int>(FRows.size()); ++I)
    if (Key && AccessKey(FRows[I].Item->Caption()) == Key) Matches.push_back(I);
  if (Matches.empty()) return TMenuAction::Stay;
  // One item with the key is chosen at once; several take turns at the
  // highlight.
  if (Matches.size() == 1) {
    FHighlighted = Matches.front();
    return Choose(FHighlighted);
  }
  // Matches are in row order, so the first one past the highlight is next in turn.
  for (int Row : Matches)
    if (Row > FHighlighted) {
      FHighlighted = Row;
      return TMenuAction::Stay;
    }
  FHighlighted = Matches.front();
  return TMenuAction::Stay;
}

int TMenuTracker::RowAt(int X, int Y, int Width) const {
  if (X < 0 || X >= Width) return -1;
  for (int I = 0; I < static_cast<int>(FRows.size()); ++I)
    if (Y >= FRows[I].Top && Y < FRows[I].Top + FRows[I].Height) return I;
  return -1;
}

void TMenuTracker::MouseMove(int X, int Y, int Width) {
  const int Row = RowAt(X, Y, Width);
  FHighlighted = Row >= 0 && FRows[Row].Item->IsSeparator() ? -1 : Row;
}

TMenuAction TMenuTracker::MouseUp(int X, int Y, int Width) {
  // A release outside the rows sets the highlight to -1, which Choose answers with Stay.
  MouseMove(X, Y, Width);
  return Choose(FHighlighted);
}

TPoint TMenuTracker::Place(int X, int Y, int Width, int Height, int ScreenWidth, int ScreenHeight) {
  // At X 950, a menu 100 wide on a screen of 1000 moves to 850.
  if (X + Width > ScreenWidth) X -= Width;
  if (Y + Height > ScreenHeight) Y -= Height;
  return {std::max(X, 0), std::max(Y, 0)};
}
