#include <algorithm>
#include <cstdio>
#include <string>

#include "clock/TForm1.h"
#include "clock/TForm1Design.h"
#include "forms/TApplication.h"
#include "forms/TLocalTime.h"

namespace {

int DateKey(const TLocalTime& T) {
  return (T.Year * 100 + T.Month) * 100 + T.Day;
}

}  // namespace

void TForm1::LCD1Click(TObject* Sender) {
  for (const TDisplayStyle& S : DisplayStyles) {
    if (Sender != this->*S.Item) continue;
    (this->*S.Item)->SetChecked(true);
    inifile->WriteString("Clock", "Display", S.Display);
  }
  StyleIndex = 0;
  for (int I = 0; I < GlyphStyleCount; ++I)
    if ((this->*DisplayStyles[I].Item)->Checked()) StyleIndex = I;
  DigitBase = 10 * StyleIndex;
  const TDisplayStyle& Style = DisplayStyles[StyleIndex];
  for (TPanel* P : {Panel1, Panel3, Panel4}) P->SetColor(Style.PanelColor);
  for (THand* Hand : {&AMClock1->HoursHand(), &AMClock1->MinutesHand(), &AMClock1->SecondsHand()})
    Hand->SetColor(Style.HandColor);
  AMClock1->SetPicture((this->*Style.Face)->Picture());

  DrawGlyph(*ImageList1, ColonGlyph(StyleIndex), *Image7);
  DrawGlyph(*ImageList1, ColonGlyph(StyleIndex), *Image8);
  DrawGlyph(*ImageList2, ColonGlyph(StyleIndex), *Image9);
  DrawGlyph(*ImageList2, ColonGlyph(StyleIndex), *Image10);
  DrawGlyph(*ImageList2, DateDotGlyph(StyleIndex), *Image29);
  DrawGlyph(*ImageList2, DateDotGlyph(StyleIndex), *Image30);
  DrawGlyph(*ImageList2, LetterAGlyph(StyleIndex), *Image11);
  DrawGlyph(*ImageList2, LetterLGlyph(StyleIndex), *Image12);

  ShowStoredAlarm();
  AMClock1Second(nullptr, 0);
  AMClock1Minute(nullptr, 0);
}

void TForm1::DrawGlyph(const TImageList& Sheet, int Index, TImage& Target) {
  auto Shown = std::find_if(FGlyphsShown.begin(), FGlyphsShown.end(),
                            [&Target](const TGlyphShown& G) { return G.Cell == &Target; });
  if (Shown == FGlyphsShown.end())
    Shown = FGlyphsShown.insert(Shown, TGlyphShown{&Target, nullptr, -1, 0});
  if (Shown->Sheet == &Sheet && Shown->Index == Index && Shown->Stamp == Target.Picture().Stamp())
    return;
  const bool Found = Sheet.GetBitmap(Index, *GlyphBuffer);
  Target.Picture().Assign(*GlyphBuffer);
  *Shown = Found ? TGlyphShown{&Target, &Sheet, Index, Target.Picture().Stamp()}
                 : TGlyphShown{&Target, nullptr, -1, 0};
}

void TForm1::DrawDigit(const TImageList& Sheet, char Digit, TImage& Target) {
  // A character that is no digit (from a hand-edited settings file) leaves
  // its cell empty rather than showing a wrong glyph.
  if (Digit >= '0' && Digit <= '9')
    DrawGlyph(Sheet, Digit - '0' + DigitBase, Target);
  else
    Target.Picture().Clear();
}

TImage& TForm1::Cell(bool Small, int Number) {
  TImage*& Found = FTimeCells[Small][Number - 1];
  if (!Found) {
    std::string Name = Small ? "image1" : "image";
    Name += std::to_string(Number);
    Found = static_cast<TImage*>(FindComponent(Name));
  }
  return *Found;
}

void TForm1::AMClock1Second(TObject*, Word) {
  if (!inifile) return;
  // The time is always shown as hh:mm:ss in 24-hour form, whatever the locale.
  const TLocalTime T = Now();
  char Text[] = "hh:mm:ss";
  PutTwoDigits(Text, T.Hour % 100);
  PutTwoDigits(Text + 3, T.Minute % 100);
  PutTwoDigits(Text + 6, T.Second % 100);
  const bool Small = Mini1->Checked() || Taskleiste1->Checked();
  const TImageList& Sheet = !Small ? *ImageList1 : FTinyDigits ? *ImageList3 : *ImageList2;
  if (Small) {
    // Both colons belong to the time here; the one between minutes and
    // seconds would otherwise follow the alarm display.
    DrawGlyph(*ImageList2, ColonGlyph(StyleIndex), *Image9);
    DrawGlyph(*ImageList2, ColonGlyph(StyleIndex), *Image10);
  }
  const int Positions[6] = {0, 1, 3, 4, 6, 7};
  for (int K = 1; K <= 6; ++K) {
    const char Digit = Text[Positions[K - 1]];
    TImage& Target = Cell(Small, K);
    if (K == 1 && Digit == '0')
      Target.Picture().Clear();
    else
      DrawDigit(Sheet, Digit, Target);
  }
  if (DateKey(T) != FDateShown) AMClock1Minute(nullptr, 0);
  FAlarmCheck.Check(TAlarmSettings(*inifile));
}

void TForm1::AMClock1Minute(TObject*, Word) {
  if (!inifile) return;
  // Day, month and year in that order, whatever the locale.
  const TLocalTime T = Now();
  FDateShown = DateKey(T);
  char Text[16];
  std::snprintf(Text, sizeof Text, "%02d.%02d.%04d", T.Day % 100, T.Month % 100, T.Year % 10000);
  TImage* Cells[8] = {Image21, Image22, Image23, Image24, Image25, Image26, Image27, Image28};
  const int Positions[8] = {0, 1, 3, 4, 6, 7, 8, 9};
  for (int I = 0; I < 8; ++I) {
    if (I == 0 && Text[0] == '0')
      Cells[I]->Picture().Clear();
    else
      DrawDigit(*ImageList2, Text[Positions[I]], *Cells[I]);
  }
}

void TForm1::TimeZoneChanged() {
  AMClock1Second(nullptr, 0);
}

void TForm1::alarmdisplay(const std::string& Hour, const std::string& Minute) {
  Image9->Picture().Clear();
  if (Hour.empty()) {
    for (TImage* C : {Image11, Image12, Image13, Image14, Image10, Image15, Image16})
      C->Picture().Clear();
    return;
  }
  const auto At = [](const std::string& S, size_t I) { return I < S.size() ? S[I] : '\0'; };
  if (At(Hour, 0) == '0')
    Image13->Picture().Clear();
  else
    DrawDigit(*ImageList2, At(Hour, 0), *Image13);
  DrawDigit(*ImageList2, At(Hour, 1), *Image14);
  DrawDigit(*ImageList2, At(Minute, 0), *Image15);
  DrawDigit(*ImageList2, At(Minute, 1), *Image16);
  DrawGlyph(*ImageList2, ColonGlyph(StyleIndex), *Image10);
  DrawGlyph(*ImageList2, LetterAGlyph(StyleIndex), *Image11);
  DrawGlyph(*ImageList2, LetterLGlyph(StyleIndex), *Image12);
}

void TForm1::ReportTickError(const std::string& Text, std::exception_ptr Error) {
  // The same error a second later is not news; a new one is.
  if (Text == FLastTickError) return;
  FLastTickError = Text;
  // Shown once the tick has returned: a message box opened inside it would
  // hold the timer's worker in its hand-off until closed, and the hands, the
  // digits and the alarm check would stand still meanwhile.
  Application->HandOffs().Post([Error] { std::rethrow_exception(Error); });
}
