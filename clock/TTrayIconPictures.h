#pragma once

#include <array>
#include <memory>

#include "clock/TIconPixmap.h"
#include "clock/TTrayArrangement.h"
#include "forms/TBitmap.h"

class TImageList;

// The clock as tray icon pictures, one for each square size hosts ask for:
// what the docked window shows in a slot of that size, hh:mm in the
// arrangement and at the scale the slot gives, in the display style's
// colours. They are drawn as the docked window is, from a panel with the
// same cells and glyphs, and made anew only when the time's hh:mm or the
// style changes, so that a host is told of a new icon once a minute.
class TTrayIconPictures {
 public:
  // The common icon sizes and their doubles, each once. None is wide enough
  // for the seconds, which a picture made once a minute could not show.
  static constexpr std::array<int, 9> Sizes = {16, 22, 24, 32, 44, 48, 64, 96, 128};

  // The clock window's glyph sheets: the small digits with their colons,
  // and the tiny digits. They outlive the pictures.
  TTrayIconPictures(const TImageList& SmallGlyphs, const TImageList& TinyGlyphs);
  ~TTrayIconPictures();
  TTrayIconPictures(const TTrayIconPictures&) = delete;
  TTrayIconPictures& operator=(const TTrayIconPictures&) = delete;

  // Whether the pictures of Hour:Minute in display style Style would differ
  // from the last ones made; true before the first.
  bool Differs(int Hour, int Minute, int Style) const;
  // Makes the pictures of Hour:Minute in Style where they differ from the
  // last ones. True when they were made anew; a tick in the same minute
  // costs one comparison.
  bool Show(int Hour, int Minute, int Style);

  // For Sizes[I]: the arrangement and scale the slot gives, the window as
  // drawn (unscaled, the slot's size divided by the scale), and the slot's
  // screen pixels as hosts take them.
  const TTrayArrangement& Arrangement(std::size_t I) const;
  const TBitmap& Window(std::size_t I) const;
  const TIconPixmap& Pixmap(std::size_t I) const;

 private:
  struct TSlot;
  void Draw(TSlot& Slot);

  const TImageList& FSmallGlyphs;
  const TImageList& FTinyGlyphs;
  std::array<std::unique_ptr<TSlot>, Sizes.size()> FSlots;
  // The scratch bitmap every glyph passes through on its way to a cell.
  TBitmap FGlyph;
  // What the pictures show, as Hour * 60 + Minute and the style; -1 before
  // the first.
  int FMinuteShown = -1;
  int FStyleShown = -1;
};
