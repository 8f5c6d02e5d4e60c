#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dbus/DbusMenuTypes.h"

class TMenuItem;
class TPopupMenu;

// A popup menu as a com.canonical.dbusmenu server sees it, without the bus:
// the answers to GetLayout, GetGroupProperties, GetProperty, Event and
// AboutToShow, and after each change of the menu the signals to send.
//
// Every item keeps its id while it stays in the menu; the root is 0. The
// answers come from the picture taken at the last Refresh, so that they
// always match the revision the host was told of; call Refresh after
// anything that may have changed the menu (after every Event, for one).
class TDbusMenuModel {
 public:
  // Runs an action and hands any error it raises to the program's error
  // handler, as the program's own menu does with a command.
  using TGuard = std::function<void(const std::function<void()>&)>;

  TDbusMenuModel(TPopupMenu& Menu, TGuard Guard);

  uint32_t Revision() const { return FRevision; }
  // The item's id, or nothing for an item not in the menu at the last
  // Refresh.
  std::optional<int32_t> IdOf(const TMenuItem& Item) const;

  // The subtree below ParentId, RecursionDepth levels deep (-1: all, 0: the
  // parent alone), each with the named properties (none named: all).
  // Nothing for an unknown id.
  std::optional<TDbusMenuLayout> Layout(int32_t ParentId, int32_t RecursionDepth,
                                        const std::vector<std::string>& PropertyNames) const;
  // The named properties of the items asked for (no ids: of every item), in
  // the order asked; unknown ids are left out.
  std::vector<TDbusMenuItemProperties> GroupProperties(
      const std::vector<int32_t>& Ids, const std::vector<std::string>& PropertyNames) const;
  // One property, or nothing where it has its default or the id is unknown.
  std::optional<TDbusMenuValue> Property(int32_t Id, std::string_view Name) const;

  // "clicked" on an enabled, visible item runs its command; every other
  // event ("opened", "closed", "hovered", a vendor's), an unknown id and a
  // greyed or hidden item are ignored.
  void Event(int32_t Id, std::string_view EventId);
  // The menu is always up to date when it opens: nothing to fetch first.
  bool AboutToShow(int32_t) const { return false; }

  // Takes a new picture of the menu and says what the host must be told.
  TDbusMenuChanges Refresh();

 private:
  struct TNode {
    TMenuItem* Item = nullptr;
    int32_t Parent = 0;
    bool Visible = true;
    TDbusMenuProperties Properties;
    std::vector<int32_t> Children;
  };
  using TPicture = std::map<int32_t, TNode>;

  TPicture Take();
  void TakeChildren(TMenuItem& Parent, int32_t ParentId, TPicture& Picture,
                    std::unordered_map<const TMenuItem*, int32_t>& Ids);
  static TDbusMenuProperties PropertiesOf(const TMenuItem& Item);
  static TDbusMenuProperties Filtered(const TDbusMenuProperties& All,
                                      const std::vector<std::string>& Names);
  TDbusMenuLayout LayoutOf(int32_t Id, int32_t Depth, const std::vector<std::string>& Names) const;
  bool Within(int32_t Id, int32_t Ancestor) const;
  bool InMenu(const TMenuItem* Item) const;

  TPopupMenu& FMenu;
  TGuard FGuard;
  uint32_t FRevision = 1;
  int32_t FNextId = 1;
  std::unordered_map<const TMenuItem*, int32_t> FIds;
  TPicture FPicture;
};
