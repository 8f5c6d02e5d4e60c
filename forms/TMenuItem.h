#pragma once

#include <string>
#include <vector>

#include "forms/TComponent.h"

// One entry of a menu. Its check mark is state that commands read; checking a
// radio item unchecks the radio items of its group beside it.
class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& C) { FCaption = C; }
  bool IsSeparator() const { return FCaption == "-"; }
  bool Checked() const { return FChecked; }
  void SetChecked(bool V);
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool V) { FRadioItem = V; }
  // A check item carries a mark that can be off; menus that draw an empty
  // box for it (the desktop's, through a tray host) need to know.
  bool CheckItem() const { return FCheckItem; }
  void SetCheckItem(bool V) { FCheckItem = V; }
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int V) { FGroupIndex = V; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool V) { FEnabled = V; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool V) { FVisible = V; }
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int V) { FHelpContext = V; }

  TNotifyEvent OnClick;
  // Runs the item's command, as choosing it in the menu does.
  void Click();

  void Add(TMenuItem* Item);
  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int Index) const { return FItems[Index]; }
  TMenuItem* ParentItem() const { return FParent; }

 private:
  std::string FCaption;
  bool FChecked = false;
  bool FRadioItem = false;
  bool FCheckItem = false;
  int FGroupIndex = 0;
  bool FEnabled = true;
  bool FVisible = true;
  int FHelpContext = 0;
  TMenuItem* FParent = nullptr;
  std::vector<TMenuItem*> FItems;
};
