/*
 * Keeps an off-screen copy of the docked window's panel for each icon size and turns it into
 * pixmaps. The constructor builds and lays out the slots once. After that Show compares time and
 * style with those last drawn and, on a change, has Draw refill the cells, render each form into
 * its bitmap and make the pixmap from that. Window and Pixmap therefore show the clock only after
 * a first Show.
 */
#include "clock/TTrayIconPictures.h"

#include <string_view>

#include "clock/TForm1Design.h"
#include "clock/TTraySlotCells.h"
#include "forms/TForm.h"
#include "forms/TImage.h"
#include "forms/TImageList.h"
#include "forms/TPanel.h"
#include "resources/GlyphStyle.h"

// One slot's picture: an off-screen window holding a panel like the docked
// window's, with the hours' and minutes' cells where the slot puts them.
struct TTrayIconPictures::TSlot {
  explicit TSlot(int Size);

  int Size;
  TTrayArrangement Fit;
  TForm Form{nullptr};
  TPanel* Panel = nullptr;
  TTraySlotCells Cells{};
  TBitmap Window;
  TIconPixmap Pixmap;
};

namespace {

// A cell of the docked window's panel at its designed place.
TImage* DesignedCell(TPanel& Panel, const char* Name) {
  auto* Cell = new TImage(&Panel);
  Cell->SetParent(&Panel);
  // A name that matches no row leaves the cell at the bounds it was created with.
  for (const TControlRow<TForm1>& Row : ClockControls)
    if (std::string_view(Row.Name) == Name)
      Cell->SetBounds(Row.Left, Row.Top, Row.Width, Row.Height);
  return Cell;
}

}  // namespace

TTrayIconPictures::TSlot::TSlot(int SlotSize)
    : Size(SlotSize), Fit(TTrayArrangement::ForSlot(SlotSize, SlotSize)) {
  // The docked window's panel as the taskbar layout leaves it: frameless,
  // with the Mini layout's lowered inner bevel, covering the window.
  const int W = Size / Fit.Scale, H = Size / Fit.Scale;
  Form.SetBorderStyle(bsNone);
  Form.SetBounds(0, 0, W, H);
  Panel = new TPanel(&Form);
  Panel->SetParent(&Form);
  Panel->SetBevelOuter(bvNone);
  Panel->SetBevelInner(bvLowered);
  Panel->SetBounds(0, 0, W, H);
  // Filled by position, so the order must follow the fields of TTraySlotCells: Image9 is the
  // colon, Image10 the seconds' colon.
  Cells = {DesignedCell(*Panel, "Image11"), DesignedCell(*Panel, "Image12"),
           DesignedCell(*Panel, "Image9"),  DesignedCell(*Panel, "Image13"),
           DesignedCell(*Panel, "Image14"), DesignedCell(*Panel, "Image10"),
           DesignedCell(*Panel, "Image15"), DesignedCell(*Panel, "Image16")};
  // Comes after the designed bounds are set, since a row layout shifts the cells from there.
  Cells.Place(Fit.Layout, W, H);
  Window.SetSize(W, H);
}

TTrayIconPictures::TTrayIconPictures(const TImageList& SmallGlyphs, const TImageList& TinyGlyphs)
    : FSmallGlyphs(SmallGlyphs), FTinyGlyphs(TinyGlyphs) {
  for (std::size_t I = 0; I < Sizes.size(); ++I) FSlots[I] = std::make_unique<TSlot>(Sizes[I]);
}

// Defined here, where TSlot is complete, because unique_ptr cannot delete an incomplete type.
TTrayIconPictures::~TTrayIconPictures() = default;

bool TTrayIconPictures::Differs(int Hour, int Minute, int Style) const {
  return Hour * 60 + Minute != FMinuteShown || Style != FStyleShown;
}

bool TTrayIconPictures::Show(int Hour, int Minute, int Style) {
  if (!Differs(Hour, Minute, Style)) return false;
  // Stored before drawing, because Draw takes time and style from these fields: 19:05 is kept as
  // 1145 and split again into 19 and 5.
  FMinuteShown = Hour * 60 + Minute;
  FStyleShown = Style;
  for (auto& Slot : FSlots) Draw(*Slot);
  return true;
}

void TTrayIconPictures::Draw(TSlot& Slot) {
  const int Style = FStyleShown;
  const int Hour = FMinuteShown / 60 % 100, Minute = FMinuteShown % 60;
  const bool Tiny = Slot.Fit.Layout == TTrayLayout::TinyHoursAboveMinutes;
  const TImageList& Digits = Tiny ? FTinyGlyphs : FSmallGlyphs;
  // A glyph the sheet cannot supply empties the cell, so that no digit of an earlier minute stays
  // in it.
  const auto Put = [this](const TImageList& Sheet, int Index, TImage& Cell) {
    if (Sheet.GetBitmap(Index, FGlyph))
      Cell.Picture().Assign(FGlyph);
    else
      Cell.Picture().Clear();
  };
  Slot.Panel->SetColor(DisplayStyles[Style].PanelColor);
  // The hour's tens digit blank when it is 0, as everywhere on the clock.
  if (Hour / 10 == 0)
    Slot.Cells.HourTens->Picture().Clear();
  else
    Put(Digits, DigitGlyph(Style, Hour / 10), *Slot.Cells.HourTens);
  Put(Digits, DigitGlyph(Style, Hour % 10), *Slot.Cells.HourUnits);
  // Taken from the small sheet even beside tiny digits, where Place has hidden this cell.
  Put(FSmallGlyphs, ColonGlyph(Style), *Slot.Cells.Colon);
  Put(Digits, DigitGlyph(Style, Minute / 10), *Slot.Cells.MinuteTens);
  Put(Digits, DigitGlyph(Style, Minute % 10), *Slot.Cells.MinuteUnits);
  Slot.Form.Render(Slot.Window, TRect{0, 0, Slot.Window.Width(), Slot.Window.Height()});
  Slot.Pixmap.Assign(Slot.Window, Slot.Fit.Scale, Slot.Size);
}

// Like the two accessors below, throws std::out_of_range for an index beyond Sizes.
const TTrayArrangement& TTrayIconPictures::Arrangement(std::size_t I) const {
  return FSlots.at(I)->Fit;
}

const TBitmap& TTrayIconPictures::Window(std::size_t I) const {
  return FSlots.at(I)->Window;
}

const TIconPixmap& TTrayIconPictures::Pixmap(std::size_t I) const {
  return FSlots.at(I)->Pixmap;
}
