#pragma once

#include <string>
#include <vector>

#include "forms/ITrayItemService.h"
#include "forms/TMenuItem.h"
#include "forms/TPopupMenu.h"

// A tray item service that records what the clock sends, with a host that a
// test starts and stops and whose clicks it plays through the handler.
class FakeTrayItemService : public ITrayItemService {
 public:
  bool HostRunning() override { return Running; }
  bool Show(ITrayItemHandler& H, TPopupMenu& M) override {
    Calls.push_back("Show");
    if (!Running) return false;
    Handler = &H;
    Menu = &M;
    SeeMenu();
    return true;
  }
  void Hide() override {
    Calls.push_back("Hide");
    Handler = nullptr;
  }
  void SetIcon(const std::vector<TTrayIconPixmap>& Pictures) override {
    Calls.push_back("SetIcon");
    Icons.push_back(Pictures);
  }
  void SetToolTip(const std::string& Title, const std::string& Text) override {
    Calls.push_back("SetToolTip");
    ToolTips.push_back({Title, Text});
  }
  void MenuChanged() override {
    Calls.push_back("MenuChanged");
    SeeMenu();
  }

  // Whether an item is offered now: shown and not hidden since.
  bool Offered() const { return Handler != nullptr; }

  // The captions of the checked items as the host last heard of them: at
  // the offer and at each change told.
  std::vector<std::string> Checked;
  bool Running = true;
  ITrayItemHandler* Handler = nullptr;
  TPopupMenu* Menu = nullptr;
  std::vector<std::string> Calls;
  std::vector<std::vector<TTrayIconPixmap>> Icons;
  struct TToolTip {
    std::string Title, Text;
  };
  std::vector<TToolTip> ToolTips;

 private:
  void SeeMenu() {
    Checked.clear();
    if (!Menu) return;
    const TMenuItem& Root = Menu->Items();
    for (int I = 0; I < Root.Count(); ++I)
      if (Root.Items(I)->Checked()) Checked.push_back(Root.Items(I)->Caption());
  }
};
