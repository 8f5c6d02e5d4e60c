/*
 * Stands in for a window by keeping in FShown the text each control's peer would display.
 * ControlChanged refreshes an entry from the model, while user edits, toggles and picks write the
 * entry first and then tell the model through the global Application. Drawing goes through Buffer,
 * which Invalidate marks and Send renders.
 */
#include "FakeWindowHost.h"

#include "FakePlatform.h"
#include "forms/TApplication.h"
#include "forms/TButton.h"
#include "forms/TCheckBox.h"
#include "forms/TComboBox.h"
#include "forms/TEdit.h"
#include "forms/TForm.h"
#include "forms/TGroupBox.h"
#include "forms/TLabel.h"
#include "forms/TListBox.h"
#include "forms/TProgressBar.h"
#include "forms/TUpDown.h"

namespace {

// What a peer shows of its model, or nothing for controls without one.
std::string PeerState(const TControl& C) {
  if (auto* E = dynamic_cast<const TEdit*>(&C)) return E->Text();
  if (auto* B = dynamic_cast<const TCheckBox*>(&C)) return B->Checked() ? "1" : "0";
  if (auto* Combo = dynamic_cast<const TComboBox*>(&C)) return Combo->Text();
  if (auto* L = dynamic_cast<const TLabel*>(&C)) return L->Caption();
  if (auto* B = dynamic_cast<const TButton*>(&C)) return B->Caption();
  if (auto* G = dynamic_cast<const TGroupBox*>(&C)) return G->Caption();
  if (auto* L = dynamic_cast<const TListBox*>(&C)) return std::to_string(L->ItemIndex());
  if (auto* P = dynamic_cast<const TProgressBar*>(&C)) return std::to_string(P->Position());
  return "";
}

}  // namespace

void FakeWindowHost::Invalidate(const TRect& R) {
  Buffer.Mark(R, FForm.Width(), FForm.Height());
}

void FakeWindowHost::Flush() {
  ++Flushes;
  if (DrawsOnFlush) Buffer.Draw(FForm.Width(), FForm.Height());
}

TRect FakeWindowHost::Send() {
  // The window shows nothing before its first drawing, which is whole.
  const TRect Area = Buffer.Render(FForm.Width(), FForm.Height(), FDrawn);
  FDrawn = true;
  if (!Area.IsEmpty()) ++Sends;
  return Area;
}

void FakeWindowHost::RunModal() {
  Calls.push_back("RunModal");
  if (FPlatform.WhileModal) FPlatform.WhileModal(FForm);
}

void FakeWindowHost::ControlChanged(TControl& Control) {
  Changes.push_back(Control.Name());
  FShown[&Control] = PeerState(Control);
}

void FakeWindowHost::ControlRemoved(TControl& Control) {
  // Entries are keyed by address, so one left behind could pass for the state of a later control
  // at the same address.
  FShown.erase(&Control);
}

void FakeWindowHost::FocusChanged() {
  std::string Call = "Focus ";
  // With no active control the record is "Focus " with its trailing space, which a comparison with
  // Calls must include.
  if (TWinControl* Active = FForm.ActiveControl()) Call += Active->Name();
  Calls.push_back(Call);
}

std::string FakeWindowHost::Shown(const TControl& Control) const {
  auto It = FShown.find(&Control);
  return It == FShown.end() ? std::string() : It->second;
}

void FakeWindowHost::UserTypes(TEdit& Edit, const std::string& Text) {
  // Written before the model hears of it, so that a ControlChanged during UserSetText has the last
  // word on what is shown.
  FShown[&Edit] = Text;
  Application->Guarded([&] { Edit.UserSetText(Text); });
}

void FakeWindowHost::UserToggles(TCheckBox& Box) {
  // The new state is the opposite of what the peer shows, not of the model. A box without an entry
  // yet reads as empty, so its first toggle checks it.
  const bool Checked = FShown[&Box] != "1";
  FShown[&Box] = std::string(1, Checked ? '1' : '0');
  Application->Guarded([&] { Box.UserSetChecked(Checked); });
}

void FakeWindowHost::UserPicks(TComboBox& Combo, int Index) {
  // Index is not checked here and must name an existing item.
  FShown[&Combo] = Combo.Items()[Index];
  Application->Guarded([&] { Combo.UserSelect(Index); });
}

void FakeWindowHost::UserClicks(TButton& Button) {
  Application->Guarded([&] { Button.UserClick(); });
}

void FakeWindowHost::UserSpins(TUpDown& UpDown, int Direction) {
  Application->Guarded([&] { UpDown.UserStep(Direction); });
}

void FakeWindowHost::UserFocuses(TWinControl& Control) {
  FForm.HandleFocus(&Control);
}

bool FakeWindowHost::UserPresses(Word Key, TShiftState Shift) {
  // Stays false if the handler throws, since the assignment is then never reached.
  bool Used = false;
  Application->Guarded([&] { Used = FForm.HandleKeyDown(Key, Shift); });
  return Used;
}

TPoint FakeWindowHost::ScreenOrigin() const {
  // This position wins even when Reparented is set.
  if (MovedUnseen) return *MovedUnseen;
  return Reparented ? ReparentedOrigin : TPoint{FForm.Left(), FForm.Top()};
}

FakeWindowHost::~FakeWindowHost() {
  // Needs the platform's list to be alive still, which is why the platform deletes the application
  // and its forms in its destructor, before its members go.
  std::erase(FPlatform.Hosts, this);
}
