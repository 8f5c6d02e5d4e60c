#pragma once

#include <cstdint>
#include <memory>

#include "forms/IPlatform.h"
#include "forms/IUiSession.h"
#include "forms/IWindowHost.h"
#include "forms/TWindowBuffer.h"
#include "platform/wayland/IWaylandLayerEvents.h"
#include "platform/wayland/IWaylandLayerShell.h"
#include "platform/wayland/TEvdevKeys.h"
#include "platform/wayland/TLayerRules.h"

class TForm;
class WaylandConnection;

// Shows a form as a layer surface of the compositor: anchored top and left
// on the output that holds its place, at margins that put it there, in the
// top layer when it stays on top and in the bottom one otherwise, taking no
// keyboard focus at its start; clicked, it takes the focus for the keys
// the form handles while the pointer stays over it, where the compositor can
// do that. The form's bitmap goes into two shared-memory buffers
// used in turn, each pixel an exact block of buffer pixels. A press on the
// form's drag strip moves the surface by its margins while the button is
// held; the place is the form's to store on release.
class WaylandLayerWindow : public IWindowHost, private IWaylandLayerEvents {
 public:
  // Session runs the user's input inside its error handler; Loop is the
  // event loop a modal run serves.
  WaylandLayerWindow(TForm& Form, WaylandConnection& Connection, IUiSession& Session,
                     IPlatform& Loop);
  // Over any layer shell client, which the window owns.
  WaylandLayerWindow(TForm& Form, std::unique_ptr<IWaylandLayerShell> Shell, IUiSession& Session,
                     IPlatform& Loop);
  ~WaylandLayerWindow() override;

  // No X window stands behind the surface.
  TWindowHandle Handle() const override { return 0; }
  void UpdateBounds() override;
  void UpdateVisible() override;
  void UpdateStyle() override;
  void UpdateCaption() override {}
  void UpdateScale() override;
  void Invalidate(const TRect& R) override;
  void Flush() override;
  // A layer surface stands in its layer; there is nothing to raise it above.
  void BringToTop() override {}
  TPoint ScreenOrigin() const override;
  void RunModal() override;
  // The clock window holds no standard controls: everything is drawn into
  // its bitmap.
  void ControlChanged(TControl&) override {}
  void ControlRemoved(TControl&) override {}
  void FocusChanged() override {}
  // No X panel takes a Wayland surface in.
  void SetParentWindow(TWindowHandle) override {}
  TCapabilities Capabilities() const override { return {false, true}; }

 private:
  // The outputs changed: a surface whose output is gone comes back on one
  // that is there.
  void OutputsChanged() override;
  void Configured(std::uint32_t Serial) override;
  void Closed() override;
  void PreferredScale(std::uint32_t Scale120) override;
  void BufferReleased(int Slot) override;
  // A picture that waited for the compositor to let a buffer go.
  void Dispatched() override { Draw(); }
  void PointerMoved(double X, double Y) override;
  void PointerLeft() override;
  void PointerButton(std::uint32_t Time, std::uint32_t Button, bool Pressed) override;
  void Key(std::uint32_t Code, bool Pressed) override;
  void KeyboardLeft() override { FKeys.Reset(); }

  // Lets the compositor give the surface the keyboard focus on a click, or
  // not.
  void AskFocus(bool On);
  void Map();
  void Unmap();
  // Size, margins and scale from the form, committed.
  void Apply();
  void ChooseScale();
  void Draw();
  int LogicalWidth() const;
  int LogicalHeight() const;

  TForm& FForm;
  IUiSession& FSession;
  IPlatform& FLoop;
  std::unique_ptr<IWaylandLayerShell> FShell;
  TWindowBuffer FBuffer;
  // The two pictures the compositor reads in turn.
  struct TPicture {
    std::uint32_t* Pixels = nullptr;
    int Width = 0, Height = 0;
    // The compositor reads it from attach until it releases it.
    bool Busy = false;
    // What changed of the form since this picture was last drawn, in the
    // form's pixels.
    TRect Stale;
  };
  TPicture FPictures[2];
  bool FMapped = false;
  // The surface takes the keyboard focus on a click, from a click on it
  // until the pointer leaves.
  bool FFocusOnDemand = false;
  TEvdevKeys FKeys;
  std::uint32_t FLayerNumber = 0;
  TLayerPlace FPlace;
  bool FConfigured = false;
  bool FShown = false;
  // What was rendered but found no free buffer yet, in form pixels.
  TRect FUnsent;
  int FFormScale = 1;
  std::uint32_t FPreferred120 = 0;
  TBufferScale FScale;
  int FBlock = 1;
  // The pointer over the surface, in its logical coordinates.
  double FPointerX = -1, FPointerY = -1;
  // A press on the drag strip (where on the surface), and the drag it
  // became.
  bool FPressed = false, FDragging = false;
  TPoint FPressAt, FPressOrigin, FPressMargin;
  // The last press, for double clicks.
  std::uint32_t FLastPressTime = 0, FLastButton = 0;
  TPoint FLastPressAt{-1000, -1000};
};
