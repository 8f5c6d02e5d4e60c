#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The menu as com.canonical.dbusmenu describes it, in plain types that a
// D-Bus layer marshals as they are: a value is a variant of b, i or s.
using TDbusMenuValue = std::variant<bool, int32_t, std::string>;
// Sorted by name, so that the same menu always gives the same bytes.
using TDbusMenuProperties = std::map<std::string, TDbusMenuValue>;

// One node of GetLayout's answer, (ia{sv}av).
struct TDbusMenuLayout {
  int32_t Id = 0;
  TDbusMenuProperties Properties;
  std::vector<TDbusMenuLayout> Children;
};

// One entry of GetGroupProperties' answer and of ItemsPropertiesUpdated's
// first argument, (ia{sv}).
struct TDbusMenuItemProperties {
  int32_t Id = 0;
  TDbusMenuProperties Properties;
};

// One entry of ItemsPropertiesUpdated's second argument, (ias): properties
// that went back to their default and so are no longer sent.
struct TDbusMenuRemovedProperties {
  int32_t Id = 0;
  std::vector<std::string> Names;
};

// LayoutUpdated's arguments: the new revision and the item whose children
// the host must fetch again (0, the root, for the whole menu).
struct TDbusMenuLayoutUpdate {
  uint32_t Revision = 0;
  int32_t Parent = 0;
};

// What a D-Bus layer sends after the menu changed: the layout signal, or
// the properties signal with both of its lists, or nothing.
struct TDbusMenuChanges {
  std::optional<TDbusMenuLayoutUpdate> Layout;
  std::vector<TDbusMenuItemProperties> Updated;
  std::vector<TDbusMenuRemovedProperties> Removed;

  bool Empty() const { return !Layout && Updated.empty() && Removed.empty(); }
};
