#include "platform/dbus/TDbusMenuModel.h"

#include <set>
#include <utility>

#include "forms/TPopupMenu.h"
#include "platform/dbus/DbusMenuLabel.h"

TDbusMenuModel::TDbusMenuModel(TPopupMenu& Menu, TGuard Guard)
    : FMenu(Menu), FGuard(std::move(Guard)) {
  FPicture = Take();
}

std::optional<int32_t> TDbusMenuModel::IdOf(const TMenuItem& Item) const {
  if (&Item == &FMenu.Items()) return 0;
  const auto It = FIds.find(&Item);
  if (It == FIds.end()) return std::nullopt;
  return It->second;
}

TDbusMenuModel::TPicture TDbusMenuModel::Take() {
  TPicture Picture;
  TNode& Root = Picture[0];
  Root.Item = &FMenu.Items();
  if (Root.Item->Count() > 0) Root.Properties["children-display"] = std::string("submenu");
  // Ids of items that left the menu are dropped, so that a new item that
  // happens to get a freed item's address is not taken for it later.
  std::unordered_map<const TMenuItem*, int32_t> Ids;
  TakeChildren(*Root.Item, 0, Picture, Ids);
  FIds = std::move(Ids);
  return Picture;
}

void TDbusMenuModel::TakeChildren(TMenuItem& Parent, int32_t ParentId, TPicture& Picture,
                                  std::unordered_map<const TMenuItem*, int32_t>& Ids) {
  for (int I = 0; I < Parent.Count(); ++I) {
    TMenuItem* Item = Parent.Items(I);
    const auto Known = FIds.find(Item);
    const int32_t Id = Known != FIds.end() ? Known->second : FNextId++;
    Ids[Item] = Id;
    Picture[ParentId].Children.push_back(Id);
    TNode& Node = Picture[Id];
    Node.Item = Item;
    Node.Parent = ParentId;
    Node.Visible = Item->Visible();
    Node.Properties = PropertiesOf(*Item);
    TakeChildren(*Item, Id, Picture, Ids);
  }
}

// Properties at their default are left out, as the protocol allows: hosts
// fill them in, and the answers stay small.
TDbusMenuProperties TDbusMenuModel::PropertiesOf(const TMenuItem& Item) {
  TDbusMenuProperties P;
  if (!Item.Visible()) P["visible"] = false;
  if (Item.IsSeparator()) {
    P["type"] = std::string("separator");
    return P;
  }
  const std::string Label = DbusMenuLabel(Item.Caption());
  if (!Label.empty()) P["label"] = Label;
  if (!Item.Enabled()) P["enabled"] = false;
  // A mark that is on shows even on an item not declared a check item, as
  // it does in our own menu.
  if (Item.RadioItem()) {
    P["toggle-type"] = std::string("radio");
  } else if (Item.CheckItem() || Item.Checked()) {
    P["toggle-type"] = std::string("checkmark");
  }
  if (P.count("toggle-type")) P["toggle-state"] = int32_t{Item.Checked() ? 1 : 0};
  if (Item.Count() > 0) P["children-display"] = std::string("submenu");
  return P;
}

TDbusMenuProperties TDbusMenuModel::Filtered(const TDbusMenuProperties& All,
                                             const std::vector<std::string>& Names) {
  if (Names.empty()) return All;
  TDbusMenuProperties P;
  for (const std::string& N : Names) {
    const auto It = All.find(N);
    if (It != All.end()) P.insert(*It);
  }
  return P;
}

std::optional<TDbusMenuLayout> TDbusMenuModel::Layout(
    int32_t ParentId, int32_t RecursionDepth, const std::vector<std::string>& PropertyNames) const {
  if (!FPicture.count(ParentId)) return std::nullopt;
  return LayoutOf(ParentId, RecursionDepth, PropertyNames);
}

TDbusMenuLayout TDbusMenuModel::LayoutOf(int32_t Id, int32_t Depth,
                                         const std::vector<std::string>& Names) const {
  const TNode& Node = FPicture.at(Id);
  TDbusMenuLayout L{Id, Filtered(Node.Properties, Names), {}};
  // Any negative depth means the whole subtree.
  if (Depth != 0) {
    for (const int32_t C : Node.Children) L.Children.push_back(LayoutOf(C, Depth - 1, Names));
  }
  return L;
}

std::vector<TDbusMenuItemProperties> TDbusMenuModel::GroupProperties(
    const std::vector<int32_t>& Ids, const std::vector<std::string>& PropertyNames) const {
  std::vector<TDbusMenuItemProperties> Out;
  if (Ids.empty()) {
    for (const auto& [Id, Node] : FPicture)
      Out.push_back({Id, Filtered(Node.Properties, PropertyNames)});
    return Out;
  }
  for (const int32_t Id : Ids) {
    const auto It = FPicture.find(Id);
    if (It != FPicture.end()) Out.push_back({Id, Filtered(It->second.Properties, PropertyNames)});
  }
  return Out;
}

std::optional<TDbusMenuValue> TDbusMenuModel::Property(int32_t Id, std::string_view Name) const {
  const auto Node = FPicture.find(Id);
  if (Node == FPicture.end()) return std::nullopt;
  const auto It = Node->second.Properties.find(std::string(Name));
  if (It == Node->second.Properties.end()) return std::nullopt;
  return It->second;
}

bool TDbusMenuModel::InMenu(const TMenuItem* Item) const {
  // The item may have been freed since the picture was taken: only a walk
  // of the menu as it is now can tell.
  std::vector<const TMenuItem*> Open{&FMenu.Items()};
  while (!Open.empty()) {
    const TMenuItem* P = Open.back();
    Open.pop_back();
    for (int I = 0; I < P->Count(); ++I) {
      if (P->Items(I) == Item) return true;
      Open.push_back(P->Items(I));
    }
  }
  return false;
}

void TDbusMenuModel::Event(int32_t Id, std::string_view EventId) {
  if (EventId != "clicked" || Id == 0) return;
  const auto Node = FPicture.find(Id);
  if (Node == FPicture.end()) return;
  TMenuItem* Item = Node->second.Item;
  if (!InMenu(Item)) return;
  // The state of now counts, not the picture's: a command greyed out since
  // then must not run.
  if (!Item->Enabled() || !Item->Visible() || Item->IsSeparator()) return;
  const auto Run = [Item] { Item->Click(); };
  if (FGuard) {
    FGuard(Run);
  } else {
    Run();
  }
}

bool TDbusMenuModel::Within(int32_t Id, int32_t Ancestor) const {
  for (;;) {
    if (Id == Ancestor) return true;
    if (Id == 0) return false;
    Id = FPicture.at(Id).Parent;
  }
}

TDbusMenuChanges TDbusMenuModel::Refresh() {
  TPicture Old = std::move(FPicture);
  FPicture = Take();
  TDbusMenuChanges Changes;

  // The items whose rows the host must lay out again: those whose children
  // came, went or moved, and the parents of items shown or hidden. Hosts
  // rebuild rows on a layout change, so showing or hiding counts as one.
  std::set<int32_t> Relaid;
  for (const auto& [Id, Node] : FPicture) {
    const auto Was = Old.find(Id);
    if (Was == Old.end()) continue;
    if (Was->second.Children != Node.Children) Relaid.insert(Id);
    if (Was->second.Visible != Node.Visible) Relaid.insert(Node.Parent);
  }
  std::optional<int32_t> Subtree;
  if (!Relaid.empty()) {
    ++FRevision;
    const int32_t Parent = Relaid.size() == 1 ? *Relaid.begin() : 0;
    Changes.Layout = TDbusMenuLayoutUpdate{FRevision, Parent};
    Subtree = Parent;
  }

  for (const auto& [Id, Node] : FPicture) {
    // The host fetches the relaid subtree afresh, properties and all.
    if (Subtree && Within(Id, *Subtree)) continue;
    const auto Was = Old.find(Id);
    if (Was == Old.end()) continue;
    TDbusMenuItemProperties Updated{Id, {}};
    for (const auto& [Name, Value] : Node.Properties) {
      const auto Before = Was->second.Properties.find(Name);
      if (Before == Was->second.Properties.end() || Before->second != Value)
        Updated.Properties.emplace(Name, Value);
    }
    TDbusMenuRemovedProperties Removed{Id, {}};
    for (const auto& [Name, Value] : Was->second.Properties)
      if (!Node.Properties.count(Name)) Removed.Names.push_back(Name);
    if (!Updated.Properties.empty()) Changes.Updated.push_back(std::move(Updated));
    if (!Removed.Names.empty()) Changes.Removed.push_back(std::move(Removed));
  }
  return Changes;
}
