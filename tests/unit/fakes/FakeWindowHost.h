#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/IWindowHost.h"
#include "forms/TWindowBuffer.h"

class FakePlatform;
class TForm;
class TWinControl;
class TEdit;
class TCheckBox;
class TComboBox;
class TButton;
class TUpDown;

// Records what the form asked of its window, and keeps for each control what
// its peer would show, so that tests can play the user at a peer.
class FakeWindowHost : public IWindowHost {
 public:
  FakeWindowHost(TForm& Form, TWindowHandle Handle, FakePlatform& Platform)
      : Buffer(Form), FForm(Form), FHandle(Handle), FPlatform(Platform) {}
  // Leaves the platform's list of hosts, which a test may search after the
  // form is gone.
  ~FakeWindowHost() override;

  TWindowHandle Handle() const override { return FHandle; }
  void UpdateBounds() override { Calls.push_back("UpdateBounds"); }
  void UpdateVisible() override { Calls.push_back("UpdateVisible"); }
  void UpdateStyle() override { Calls.push_back("UpdateStyle"); }
  void UpdateCaption() override { Calls.push_back("UpdateCaption"); }
  void UpdateScale() override { Calls.push_back("UpdateScale"); }
  // Marks the window's buffer, as the real host does.
  void Invalidate(const TRect& R) override;
  void Flush() override;
  // What the event loop does once the handlers have run: renders what is
  // still marked and sends the part that changed (counted in Sends unless
  // nothing did). Returns that part.
  TRect Send();
  void BringToTop() override { Calls.push_back("BringToTop"); }
  // Where the window manager put the window: by default where the form says.
  TPoint ScreenOrigin() const override;
  // Runs the platform's WhileModal, which plays the user and the event loop.
  void RunModal() override;
  void ControlChanged(TControl& Control) override;
  void ControlRemoved(TControl& Control) override;
  void FocusChanged() override;

  // What the control's peer shows (the text, "1"/"0" for a check mark, the
  // selected item, the caption), as the host last applied it from the model
  // or the user left it.
  std::string Shown(const TControl& Control) const;
  // The user at a peer: the peer changes first, then the model hears of it,
  // with errors going to the application's handler as the real host does.
  void UserTypes(TEdit& Edit, const std::string& Text);
  void UserToggles(TCheckBox& Box);
  void UserPicks(TComboBox& Combo, int Index);
  void UserClicks(TButton& Button);
  void UserSpins(TUpDown& UpDown, int Direction);
  void UserFocuses(TWinControl& Control);
  // A key pressed in the window; returns whether the form used it (else it
  // would go on to the focused peer).
  bool UserPresses(Word Key, TShiftState Shift = 0);
  void SetParentWindow(TWindowHandle Parent) override {
    Calls.push_back("SetParentWindow " + std::to_string(Parent));
  }
  TCapabilities Capabilities() const override { return Can; }
  bool DockInTray(int Width, int Height) override {
    Calls.push_back("DockInTray");
    Asked.push_back(TRect::Bounds(0, 0, Width, Height));
    return TrayPresent;
  }

  TForm& Form() const { return FForm; }
  std::vector<std::string> Calls;
  // The names of the controls whose peers were brought in step, in order.
  std::vector<std::string> Changes;
  int Flushes = 0;
  // What the window shows: the form rendered where it was marked. A flush
  // leaves the buffer alone unless DrawsOnFlush, when it draws at once and
  // leaves the sending to the event loop, as the real host does.
  TWindowBuffer Buffer;
  bool DrawsOnFlush = false;
  int Sends = 0;
  // Set to stand for a window that sits inside another one.
  bool Reparented = false;
  TPoint ReparentedOrigin;
  // Where the server shows the window after a compositor moved it without
  // telling the window.
  std::optional<TPoint> MovedUnseen;
  // What the back end can do; whether a system tray answers DockInTray, and
  // the slots asked of it.
  TCapabilities Can{true, true};
  bool TrayPresent = false;
  std::vector<TRect> Asked;

 private:
  TForm& FForm;
  TWindowHandle FHandle;
  FakePlatform& FPlatform;
  std::map<const TControl*, std::string> FShown;
  bool FDrawn = false;
};
