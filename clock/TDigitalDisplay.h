#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/TBitmap.h"
#include "forms/TLocalTime.h"

class TForm1;
class TImage;
class TImageList;

// The clock window's digital display: the time, the date and the alarm time
// drawn from the glyph sheets into the window's image cells, in the display
// style in use. It keeps the style, the scratch bitmap every glyph passes
// through, and which glyph each cell shows, so that a second's redraw
// touches only the cells whose digit changed.
class TDigitalDisplay {
 public:
  explicit TDigitalDisplay(TForm1& Form) : FForm(Form) {}

  // The display style in use, and the index of its digit 0 in either sheet.
  int StyleIndex() const { return FStyleIndex; }
  int DigitBase() const { return FDigitBase; }

  // The scratch bitmap lives from the window's creation to its close.
  void CreateGlyphBuffer() { GlyphBuffer = std::make_unique<TBitmap>(); }
  void ReleaseGlyphBuffer() { GlyphBuffer.reset(); }

  // Style Index: the panels' and hands' colours, the face, and the glyphs
  // that only a style changes (the colons, the date's dots, the letters A
  // and L).
  void ApplyStyle(int Index);
  // The time as hh:mm:ss in the big cells, or in the small ones of the Mini
  // and taskbar layouts.
  void ShowTime(const TLocalTime& Time, bool Small);
  // The date as dd.mm.yyyy, whatever the locale.
  void ShowDate(const TLocalTime& Time);
  // Whether the date cells show the day of Time.
  bool ShowsDateOf(const TLocalTime& Time) const;
  // The alarm time with its A and L marks; an empty hour clears it.
  void ShowAlarm(const std::string& Hour, const std::string& Minute);
  // The hours and minutes of the small layouts in the tiny digits (a tray's
  // smallest slot) rather than the small ones.
  bool TinyDigits() const { return FTinyDigits; }
  void SetTinyDigits(bool Tiny) { FTinyDigits = Tiny; }

 private:
  void DrawGlyph(const TImageList& Sheet, int Index, TImage& Cell);
  void DrawDigit(const TImageList& Sheet, char Digit, TImage& Cell);
  // The cell of the time's digit Number (1 to 6), in the big or the small
  // digits.
  TImage& Cell(bool Small, int Number);

  TForm1& FForm;
  int FStyleIndex = 0;
  int FDigitBase = 0;
  // The scratch bitmap every glyph passes through on its way to a cell.
  std::unique_ptr<TBitmap> GlyphBuffer;
  // The glyph each cell was last given, with the cell's stamp after it: a
  // cell still at that stamp shows the glyph, and a tick drawing it again
  // need touch neither the sheet nor the cell's pixels.
  struct TGlyphShown {
    const TImage* Cell;
    const TImageList* Sheet;
    int Index;
    unsigned long long Stamp;
  };
  std::vector<TGlyphShown> FGlyphsShown;
  // The time's cells, big and small, found by name on first use.
  TImage* FTimeCells[2][6] = {};
  // The day the date cells show, as yyyymmdd, so that a second that lands
  // on another day (the clock set by a day) redraws the date in any minute.
  int FDateShown = -1;
  bool FTinyDigits = false;
};
