#include "components/TAMClock.h"

#include <algorithm>
#include <cmath>

#include "forms/TCanvas.h"
#include "forms/TForm.h"
#include "forms/TLocalTime.h"
#include "resources/SampleClock.h"

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

// To the nearest integer, exact halves to the even neighbour (the default
// rounding mode).
int Round(long double Value) {
  return static_cast<int>(std::nearbyint(Value));
}

}  // namespace

TAMClock::TAMClock(TComponent* AOwner, const TTimerServices& Timer) : TCustomControl(AOwner) {
  SetBounds(0, 0, 100, 100);
  SetParentColor(true);
  FTimer = new TThrdTimer(this, Timer);
  FTimer->SetInterval(FInterval);
  FTimer->OnTimer = [this](TObject* Sender) { ClockTick(Sender); };
  FBuffer = std::make_unique<TBitmap>();
  FPicture = std::make_unique<TPicture>();
  FPicture->Assign(SampleClock());
  // The seconds hand first: the other radii derive from its length.
  FSecondsHand = std::make_unique<THand>(this);
  FSecondsHand->SetBackRadius(10);
  FSecondsHand->SetColor(clRed);
  FSecondsHand->SetRadius(48);
  FSecondsHand->SetWidth(1);
  FMinutesHand = std::make_unique<THand>(this);
  FMinutesHand->SetBackRadius(0);
  FMinutesHand->SetColor(clBlack);
  FMinutesHand->SetRadius(FSecondsHand->Radius() * 90 / 100);
  FMinutesHand->SetWidth(2);
  FHoursHand = std::make_unique<THand>(this);
  FHoursHand->SetBackRadius(0);
  FHoursHand->SetColor(clBlack);
  FHoursHand->SetRadius(FSecondsHand->Radius() * 70 / 100);
  FHoursHand->SetWidth(2);
  FCenter = std::make_unique<TCenter>(this);
}

TAMClock::~TAMClock() {
  // The ticks stop before anything they touch is released.
  delete FTimer;
  FTimer = nullptr;
}

void TAMClock::SetAutoCenter(bool Value) {
  if (Value == FAutoCenter) return;
  if (Value) CenterHands();
  FAutoCenter = Value;
  Repaint();
}

void TAMClock::SetInterval(Word Value) {
  if (Value == FInterval) return;
  FInterval = Value;
  FTimer->SetInterval(Value);
  Repaint();
}

void TAMClock::SetPicture(const TPicture& Value) {
  if (FTransparent && !Value.HasBitmap()) SetTransparent(false);
  FPicture->Assign(Value);
  SetWidth(FPicture->Width());
  FBuffer->SetWidth(Width());
  SetHeight(FPicture->Height());
  FBuffer->SetHeight(Height());
  if (FAutoCenter) CenterHands();
  Repaint();
}

void TAMClock::SetPriority(TThreadPriority Value) {
  if (Value == FPriority) return;
  FPriority = Value;
  FTimer->SetPriority(Value);
}

void TAMClock::SetTransparent(bool Value) {
  const TBitmap* Face = FPicture->Bitmap();
  if (!Face || Value == FTransparent) return;
  FTransparent = Value;
  if (!Face->Empty()) FTransparentColor = Face->Pixel(0, Face->Height() - 1);
  Repaint();
}

void TAMClock::SetTransparentColor(TColor Value) {
  if (Value == FTransparentColor) return;
  FTransparentColor = Value;
  // Switched on directly: the setter would take the colour from the face.
  if (Value != clNone) FTransparent = true;
  Repaint();
}

void TAMClock::Loaded() {
  TCustomControl::Loaded();
  FBuffer->SetSize(ClientRect().Width(), ClientRect().Height());
  if (FAutoCenter) CenterHands();
  // The events report changes from the time of loading on.
  const TLocalTime Time = Now();
  FReportedHour = static_cast<Word>(Time.Hour);
  FReportedMinute = static_cast<Word>(Time.Minute);
  FReportedSecond = static_cast<Word>(Time.Second);
}

void TAMClock::ClockTick(TObject*) {
  // Read before the sample, so that it is never later than the sampled second.
  const std::int64_t SampledSecond = SystemSecond();
  const TLocalTime Time = Now();
  const Word Hour = static_cast<Word>(Time.Hour);
  const Word Minute = static_cast<Word>(Time.Minute);
  const Word Second = static_cast<Word>(Time.Second);
  // Most ticks fall in the second the hands already show; those leave the
  // screen alone.
  const bool Moved = Hour != FHour || Minute != FMinute || Second != FSecond;
  FHour = Hour;
  FMinute = Minute;
  FSecond = Second;
  if (Moved) RepaintHands();

  if (FSecond != FReportedSecond) {
    if (OnSecond) OnSecond(this, FSecond);
    FReportedSecond = FSecond;
  }
  if (FMinute != FReportedMinute) {
    if (OnMinute) OnMinute(this, FMinute);
    FReportedMinute = FMinute;
  }
  if (FHour != FReportedHour) {
    if (OnHour) OnHour(this, FHour);
    FReportedHour = FHour;
  }
  // Until the system clock's second moves on, further ticks would find the
  // same time, repaint nothing and raise nothing, unless a per-tick handler
  // wants every one of them.
  FTimer->SetIdleSecond(!OnTimer && NowIsSystemClock() ? SampledSecond : -1);
  if (OnTimer) OnTimer(this);
}

void TAMClock::Paint(TCanvas& Canvas, TPoint Origin) {
  PaintBuffer();
  Canvas.Draw(Origin.X, Origin.Y, *FBuffer);
}

void TAMClock::PaintBuffer() {
  FBuffer->SetSize(Width(), Height());
  TCanvas& Buffer = FBuffer->Canvas();
  Buffer.Brush.Color = Color();
  Buffer.Pen.Color = Color();
  const TRect Client = ClientRect();
  const TFaceKey Key{.Picture = FPicture->Stamp(),
                     .Color = Color(),
                     .Transparent = FTransparent,
                     .TransparentColor = FTransparentColor,
                     .Client = Client,
                     .Width = Width(),
                     .Height = Height()};
  if (FFaceKey == Key) {
    Buffer.Draw(0, 0, FFace);
  } else {
    const TBitmap* Face = FPicture->Bitmap();
    // A face that covers the whole buffer leaves none of the background to see.
    const bool FaceCovers = Face && Face->Width() >= Width() && Face->Height() >= Height() &&
                            (!FTransparent || Client == TRect{0, 0, Width(), Height()});
    if (!FaceCovers) Buffer.Rectangle(0, 0, Width(), Height());
    if (Face) {
      if (FTransparent)
        Buffer.BrushCopy(Client, *Face, Client, FTransparentColor);
      else
        Buffer.Draw(0, 0, *Face);
    }
    FFace = *FBuffer;
    FFaceKey = Key;
  }
  const std::array<const THand*, 3> All = Hands();
  const std::array<double, 3> Angles = HandAngles();
  for (int I = 0; I < 3; ++I) {
    const THandPlace& Place = PlaceOf(I, Angles[I]);
    DrawHand(*All[I], Place);
    FDrawn[I] = THandDrawn{Angles[I], HandBox(*All[I], Place)};
  }
}

std::array<const THand*, 3> TAMClock::Hands() const {
  return {FHoursHand.get(), FMinutesHand.get(), FSecondsHand.get()};
}

namespace {

// The angle of a minutes or seconds hand at one of the sixty marks.
double MarkAngle(int Mark) {
  return static_cast<double>(Mark * 2 * Pi / 60);
}

// The slot of the nearest mark, by plain arithmetic: the angles are never
// negative.
size_t MarkSlot(double Angle) {
  const long Mark = static_cast<long>(Angle * 30 / static_cast<double>(Pi) + 0.5);
  return static_cast<size_t>((Mark % 60 + 60) % 60);
}

}  // namespace

std::array<double, 3> TAMClock::HandAngles() const {
  const long double Hours = (FHour + FMinute / 60.0L) * 2 * Pi / 12;
  return {static_cast<double>(Hours), MarkAngle(FMinute), MarkAngle(FSecond)};
}

TAMClock::THandPlace TAMClock::PlaceAt(double Angle) {
  // Turned a quarter back, so that 0 points up on a screen whose y grows
  // downwards and angles grow clockwise.
  const double A = static_cast<double>(Angle + 3 * Pi / 2);
  // Cosine and sine in extended precision: in double, the minute hand's
  // 17 x sin at hh:20 is exactly 8.5 and rounds to the even 8, where the
  // extended value lies just above it and rounds to 9.
  return THandPlace{Angle, std::cos(static_cast<long double>(A)),
                    std::sin(static_cast<long double>(A))};
}

const TAMClock::THandPlace& TAMClock::PlaceOf(int I, double Angle) {
  auto& Places = FPlaces[I];
  std::optional<THandPlace>& Place = Places[MarkSlot(Angle)];
  if (Place && Place->Angle == Angle) return *Place;
  // The minutes and seconds hands point only at the marks: all sixty are
  // worked out at once, and later ticks compute no cosine and no sine.
  if (I != 0) {
    for (int Mark = 0; Mark < 60; ++Mark) {
      const double At = MarkAngle(Mark);
      std::optional<THandPlace>& P = Places[MarkSlot(At)];
      if (!P || P->Angle != At) P = PlaceAt(At);
    }
  }
  if (!Place || Place->Angle != Angle) Place = PlaceAt(Angle);
  return *Place;
}

TAMClock::THandEnds TAMClock::EndsOf(const THand& Hand, const THandPlace& Place) const {
  const int X = FCenter->X(), Y = FCenter->Y();
  return {{X - Round(Place.C * Hand.BackRadius()), Y - Round(Place.S * Hand.BackRadius())},
          {X + Round(Place.C * Hand.Radius()), Y + Round(Place.S * Hand.Radius())}};
}

TRect TAMClock::HandBox(const THand& Hand, const THandPlace& Place) const {
  const int X = FCenter->X(), Y = FCenter->Y();
  const THandEnds E = EndsOf(Hand, Place);
  // The pen covers a square of its width around each point of a line.
  const int W = std::max(Hand.Width(), 1);
  return TRect{std::min({X, E.Tail.X, E.Tip.X}) - W, std::min({Y, E.Tail.Y, E.Tip.Y}) - W,
               std::max({X, E.Tail.X, E.Tip.X}) + W + 1, std::max({Y, E.Tail.Y, E.Tip.Y}) + W + 1};
}

void TAMClock::DrawHand(const THand& Hand, const THandPlace& Place) {
  TCanvas& Buffer = FBuffer->Canvas();
  Buffer.Pen.Width = Hand.Width();
  Buffer.Pen.Color = Hand.Color();
  const int X = FCenter->X(), Y = FCenter->Y();
  const THandEnds E = EndsOf(Hand, Place);
  Buffer.MoveTo(X, Y);
  Buffer.LineTo(E.Tail.X, E.Tail.Y);
  Buffer.MoveTo(X, Y);
  Buffer.LineTo(E.Tip.X, E.Tip.Y);
}

void TAMClock::RepaintHands() {
  const std::array<const THand*, 3> All = Hands();
  const std::array<double, 3> Angles = HandAngles();
  TRect Area;
  for (int I = 0; I < 3; ++I) {
    if (FDrawn[I] && FDrawn[I]->Angle == Angles[I]) continue;
    // Never drawn yet: all of it.
    if (!FDrawn[I]) {
      Repaint();
      return;
    }
    Area = Area.Union(FDrawn[I]->Box).Union(HandBox(*All[I], PlaceOf(I, Angles[I])));
  }
  InvalidateArea(Area);
  if (TForm* Form = ParentForm()) Form->Update();
}

void TAMClock::EnabledChanged() {
  TCustomControl::EnabledChanged();
  FTimer->SetEnabled(Enabled());
  Repaint();
}

void TAMClock::VisibleChanged() {
  TCustomControl::VisibleChanged();
  Repaint();
}

void TAMClock::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && FInteractive) {
    FCenter->SetX(X);
    FCenter->SetY(Y);
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TAMClock::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TAMClock::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

void TAMClock::CenterHands() {
  // The centre's setter switches AutoCenter off; centring on its behalf does
  // not count as placing the centre by hand.
  const bool Keep = FAutoCenter;
  FAutoCenter = false;
  FCenter->SetX(Width() / 2);
  FCenter->SetY(Height() / 2);
  FAutoCenter = Keep;
}
