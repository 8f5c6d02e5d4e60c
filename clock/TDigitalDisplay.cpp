/*
 * Copies glyphs from the window's image lists into its image cells to show the time, the date and
 * the alarm. ApplyStyle picks the range of glyphs that DrawDigit counts from but redraws no digit
 * itself, so the Show methods have to run after it for the digits to change style. Glyphs go
 * through DrawGlyph, which leaves a cell alone while it still holds the wanted one; the scratch
 * bitmap has to exist by then.
 */
#include "clock/TDigitalDisplay.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "clock/TForm1.h"
#include "clock/TForm1Design.h"

namespace {

int DateKey(const TLocalTime& T) {
  return (T.Year * 100 + T.Month) * 100 + T.Day;
}

}  // namespace

void TDigitalDisplay::ApplyStyle(int Index) {
  TForm1& F = FForm;
  FStyleIndex = Index;
  // Each style has ten digits in a row in the sheets: digit 7 of style 2 is glyph 27.
  FDigitBase = 10 * Index;
  const TDisplayStyle& Style = DisplayStyles[Index];
  for (TPanel* P : {F.Panel1, F.Panel3, F.Panel4}) P->SetColor(Style.PanelColor);
  for (THand* Hand :
       {&F.AMClock1->HoursHand(), &F.AMClock1->MinutesHand(), &F.AMClock1->SecondsHand()})
    Hand->SetColor(Style.HandColor);
  F.AMClock1->SetPicture((F.*Style.Face)->Picture());

  DrawGlyph(*F.ImageList1, ColonGlyph(Index), *F.Image7);
  DrawGlyph(*F.ImageList1, ColonGlyph(Index), *F.Image8);
  // Image9 to Image12 are filled here whether or not an alarm is set; a ShowAlarm that follows
  // clears Image9 and, for an empty hour, the other three as well.
  DrawGlyph(*F.ImageList2, ColonGlyph(Index), *F.Image9);
  DrawGlyph(*F.ImageList2, ColonGlyph(Index), *F.Image10);
  DrawGlyph(*F.ImageList2, DateDotGlyph(Index), *F.Image29);
  DrawGlyph(*F.ImageList2, DateDotGlyph(Index), *F.Image30);
  DrawGlyph(*F.ImageList2, LetterAGlyph(Index), *F.Image11);
  DrawGlyph(*F.ImageList2, LetterLGlyph(Index), *F.Image12);
}

void TDigitalDisplay::DrawGlyph(const TImageList& Sheet, int Index, TImage& Target) {
  auto Shown = std::find_if(FGlyphsShown.begin(), FGlyphsShown.end(),
                            [&Target](const TGlyphShown& G) { return G.Cell == &Target; });
  if (Shown == FGlyphsShown.end())
    Shown = FGlyphsShown.insert(Shown, TGlyphShown{&Target, nullptr, -1, 0});
  // Clearing a cell elsewhere leaves its record here in place, so sheet and index alone could
  // match a cell that is now empty; the stamp tells that the picture has changed since.
  if (Shown->Sheet == &Sheet && Shown->Index == Index && Shown->Stamp == Target.Picture().Stamp())
    return;
  // A glyph the sheet lacks is recorded with a null sheet, which matches no later request, so the
  // next draw tries again.
  const bool Found = Sheet.GetBitmap(Index, *GlyphBuffer);
  Target.Picture().Assign(*GlyphBuffer);
  *Shown = Found ? TGlyphShown{&Target, &Sheet, Index, Target.Picture().Stamp()}
                 : TGlyphShown{&Target, nullptr, -1, 0};
}

void TDigitalDisplay::DrawDigit(const TImageList& Sheet, char Digit, TImage& Target) {
  // A character that is no digit (from a hand-edited settings file) leaves
  // its cell empty rather than showing a wrong glyph.
  if (Digit >= '0' && Digit <= '9')
    DrawGlyph(Sheet, Digit - '0' + FDigitBase, Target);
  else
    Target.Picture().Clear();
}

// Number 3 looks up image3, or image13 when Small is set. The small cells Image11 to Image16 are
// also the ones ShowAlarm draws in, so the small time and the alarm overwrite each other.
TImage& TDigitalDisplay::Cell(bool Small, int Number) {
  TImage*& Found = FTimeCells[Small][Number - 1];
  if (!Found) {
    std::string Name = Small ? "image1" : "image";
    Name += std::to_string(Number);
    Found = static_cast<TImage*>(FForm.FindComponent(Name));
  }
  return *Found;
}

void TDigitalDisplay::ShowTime(const TLocalTime& T, bool Small) {
  TForm1& F = FForm;
  // The time is always shown as hh:mm:ss in 24-hour form, whatever the locale.
  char Text[] = "hh:mm:ss";
  PutTwoDigits(Text, T.Hour % 100);
  PutTwoDigits(Text + 3, T.Minute % 100);
  PutTwoDigits(Text + 6, T.Second % 100);
  const TImageList& Sheet = !Small ? *F.ImageList1 : FTinyDigits ? *F.ImageList3 : *F.ImageList2;
  if (Small) {
    // Both colons belong to the time here; the one between minutes and
    // seconds would otherwise follow the alarm display.
    DrawGlyph(*F.ImageList2, ColonGlyph(FStyleIndex), *F.Image9);
    DrawGlyph(*F.ImageList2, ColonGlyph(FStyleIndex), *F.Image10);
  }
  const int Positions[6] = {0, 1, 3, 4, 6, 7};
  for (int K = 1; K <= 6; ++K) {
    const char Digit = Text[Positions[K - 1]];
    TImage& Target = Cell(Small, K);
    // 09:05:07 shows as 9:05:07; only the hour's leading zero is left blank.
    if (K == 1 && Digit == '0')
      Target.Picture().Clear();
    else
      DrawDigit(Sheet, Digit, Target);
  }
}

bool TDigitalDisplay::ShowsDateOf(const TLocalTime& T) const {
  return DateKey(T) == FDateShown;
}

void TDigitalDisplay::ShowDate(const TLocalTime& T) {
  TForm1& F = FForm;
  // Day, month and year in that order, whatever the locale.
  FDateShown = DateKey(T);
  char Text[16];
  std::snprintf(Text, sizeof Text, "%02d.%02d.%04d", T.Day % 100, T.Month % 100, T.Year % 10000);
  TImage* Cells[8] = {F.Image21, F.Image22, F.Image23, F.Image24,
                      F.Image25, F.Image26, F.Image27, F.Image28};
  // Skips the dots at 2 and 5, whose cells ApplyStyle draws.
  const int Positions[8] = {0, 1, 3, 4, 6, 7, 8, 9};
  for (int I = 0; I < 8; ++I) {
    if (I == 0 && Text[0] == '0')
      Cells[I]->Picture().Clear();
    else
      DrawDigit(*F.ImageList2, Text[Positions[I]], *Cells[I]);
  }
}

void TDigitalDisplay::ShowAlarm(const std::string& Hour, const std::string& Minute) {
  TForm1& F = FForm;
  F.Image9->Picture().Clear();
  if (Hour.empty()) {
    for (TImage* C : {F.Image11, F.Image12, F.Image13, F.Image14, F.Image10, F.Image15, F.Image16})
      C->Picture().Clear();
    return;
  }
  // A missing character becomes a null one, which DrawDigit turns into an empty cell.
  const auto At = [](const std::string& S, size_t I) { return I < S.size() ? S[I] : '\0'; };
  if (At(Hour, 0) == '0')
    F.Image13->Picture().Clear();
  else
    DrawDigit(*F.ImageList2, At(Hour, 0), *F.Image13);
  DrawDigit(*F.ImageList2, At(Hour, 1), *F.Image14);
  DrawDigit(*F.ImageList2, At(Minute, 0), *F.Image15);
  DrawDigit(*F.ImageList2, At(Minute, 1), *F.Image16);
  DrawGlyph(*F.ImageList2, ColonGlyph(FStyleIndex), *F.Image10);
  DrawGlyph(*F.ImageList2, LetterAGlyph(FStyleIndex), *F.Image11);
  DrawGlyph(*F.ImageList2, LetterLGlyph(FStyleIndex), *F.Image12);
}
