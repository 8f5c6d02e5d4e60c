#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "components/TCenter.h"
#include "components/THand.h"
#include "components/TThrdTimer.h"
#include "forms/TBitmap.h"
#include "forms/TCustomControl.h"
#include "forms/TPicture.h"

using THour = std::function<void(TObject* Sender, Word Hour)>;
using TMinute = std::function<void(TObject* Sender, Word Minute)>;
using TSecond = std::function<void(TObject* Sender, Word Second)>;
using TMouseEnterLeave = std::function<void(TObject* Sender)>;

// An analog clock: a face picture with hour, minute and second hands, moved
// by a timer of its own. On the timer's ticks it raises OnSecond, OnMinute and
// OnHour whenever that field of the local time has changed since it was last
// reported, then OnTimer. Hiding the clock does not stop the ticks and events;
// disabling it does.
class TAMClock : public TCustomControl {
 public:
  // Its timer is made from Timer's services.
  explicit TAMClock(TComponent* AOwner, const TTimerServices& Timer = {});
  ~TAMClock() override;

  // Keeps the centre in the middle of the control.
  bool AutoCenter() const { return FAutoCenter; }
  void SetAutoCenter(bool Value);
  TCenter& Center() { return *FCenter; }
  const TCenter& Center() const { return *FCenter; }
  THand& HoursHand() { return *FHoursHand; }
  THand& MinutesHand() { return *FMinutesHand; }
  THand& SecondsHand() { return *FSecondsHand; }
  const THand& HoursHand() const { return *FHoursHand; }
  const THand& MinutesHand() const { return *FMinutesHand; }
  const THand& SecondsHand() const { return *FSecondsHand; }
  Word Interval() const { return FInterval; }
  void SetInterval(Word Value);
  // A left press moves the centre to the pointer.
  bool Interactive() const { return FInteractive; }
  void SetInteractive(bool Value) { FInteractive = Value; }
  const TPicture& Picture() const { return *FPicture; }
  // Takes a copy of the face and resizes the control to it.
  void SetPicture(const TPicture& Value);
  TThreadPriority Priority() const { return FTimer->Priority(); }
  void SetPriority(TThreadPriority Value);
  // Draws the face with every pixel of TransparentColor in the control's colour.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  TColor TransparentColor() const { return FTransparentColor; }
  void SetTransparentColor(TColor Value);

  THour OnHour;
  TMinute OnMinute;
  TSecond OnSecond;
  TNotifyEvent OnTimer;
  TMouseEnterLeave OnMouseEnter;
  TMouseEnterLeave OnMouseLeave;
  // The double-click event, under the name the clock publishes it by.
  TNotifyEvent& OnDBlClick = OnDblClick;

  // The time base, for looking at its state.
  const TThrdTimer& Timer() const { return *FTimer; }

  void Loaded() override;
  void Paint(TCanvas& Canvas, TPoint Origin) override;
  // The buffer covers the control, and the face's transparent colour shows
  // the control's own colour, not what lies beneath.
  bool Opaque() const override { return true; }
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // The pointer entered or left the control.
  void MouseEnter();
  void MouseLeave();

 protected:
  // One tick of the timer: sample the time, move the hands, raise the events.
  void ClockTick(TObject* Sender);
  // Where a hand points: its angle in radians, clockwise from 12, and the
  // angle's cosine and sine a quarter turn back.
  struct THandPlace {
    double Angle;
    long double C, S;
  };
  // Draws one hand into the back buffer.
  void DrawHand(const THand& Hand, const THandPlace& Place);
  void EnabledChanged() override;
  void VisibleChanged() override;

 private:
  // Moves the centre to the middle, leaving AutoCenter as it is.
  void CenterHands();
  void PaintBuffer();
  // The hands, hours first, and their angles at the sampled time.
  std::array<const THand*, 3> Hands() const;
  std::array<double, 3> HandAngles() const;
  // The place of hand I at Angle; worked out once for each new angle, which
  // for the hours and minutes hands comes once a minute.
  const THandPlace& PlaceOf(int I, double Angle);
  static THandPlace PlaceAt(double Angle);
  // Where a hand at Place ends, behind and in front of the centre; both
  // points are left out of the lines drawn to them.
  struct THandEnds {
    TPoint Tail, Tip;
  };
  THandEnds EndsOf(const THand& Hand, const THandPlace& Place) const;
  // The pixels a hand at Place may cover, in the control's coordinates.
  TRect HandBox(const THand& Hand, const THandPlace& Place) const;
  // Repaints where a hand that moves was drawn and will be drawn: the rest
  // of the control would come out as it is.
  void RepaintHands();

  bool FAutoCenter = true;
  std::unique_ptr<TCenter> FCenter;
  std::unique_ptr<THand> FHoursHand;
  bool FInteractive = false;
  Word FInterval = 250;
  std::unique_ptr<THand> FMinutesHand;
  std::unique_ptr<THand> FSecondsHand;
  std::unique_ptr<TPicture> FPicture;
  TThreadPriority FPriority = tpNormal;
  bool FTransparent = true;
  TColor FTransparentColor = clOlive;
  TThrdTimer* FTimer = nullptr;
  std::unique_ptr<TBitmap> FBuffer;
  // What the face beneath the hands is drawn from. Most ticks move the hands
  // over the same face, which is then copied, not drawn again.
  struct TFaceKey {
    unsigned long long Picture;
    TColor Color;
    bool Transparent;
    TColor TransparentColor;
    TRect Client;
    int Width, Height;
    bool operator==(const TFaceKey&) const = default;
  };
  std::optional<TFaceKey> FFaceKey;
  TBitmap FFace;
  // Each hand's places worked out so far, one slot per minute mark: the
  // minutes and seconds hands only ever point at those sixty.
  std::array<std::array<std::optional<THandPlace>, 60>, 3> FPlaces;
  // Each hand as last drawn into the buffer: its angle and the pixels it
  // may cover.
  struct THandDrawn {
    double Angle;
    TRect Box;
  };
  std::optional<THandDrawn> FDrawn[3];
  Word FHour = 0, FMinute = 0, FSecond = 0;
  Word FReportedHour = 0, FReportedMinute = 0, FReportedSecond = 0;
};
