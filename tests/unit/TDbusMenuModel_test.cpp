/*
 * Checks how a popup menu is turned into ids, property maps, layout trees and change reports, and
 * how events sent back by id reach the items' handlers. The fixture builds one menu with a submenu
 * and puts a model over it whose guard callback counts the commands it runs and catches their
 * exceptions. Tests that change the menu edit the items directly and then call Refresh, which
 * reports what differs from the last known state: a layout change under some parent, properties
 * updated or removed, or both kinds together. Ids are looked up through the model; only 0, the
 * root, and 999, an id no item has, are written out.
 */
#include "platform/dbus/TDbusMenuModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "forms/TPopupMenu.h"
#include "platform/dbus/DbusMenuLabel.h"

namespace {

using TProps = TDbusMenuProperties;
using TUpdates = std::vector<std::pair<int32_t, TProps>>;
using TRemovals = std::vector<std::pair<int32_t, std::vector<std::string>>>;

// Pairs compare with ==, so one EXPECT_EQ can check a whole report against a braced list, order
// included.
TUpdates Pairs(const std::vector<TDbusMenuItemProperties>& V) {
  TUpdates Out;
  for (const auto& E : V) Out.emplace_back(E.Id, E.Properties);
  return Out;
}
TRemovals Pairs(const std::vector<TDbusMenuRemovedProperties>& V) {
  TRemovals Out;
  for (const auto& E : V) Out.emplace_back(E.Id, E.Names);
  return Out;
}
// One level only: for the items of a submenu, call it on that child's own layout.
std::vector<int32_t> ChildIds(const TDbusMenuLayout& L) {
  std::vector<int32_t> Out;
  for (const auto& C : L.Children) Out.push_back(C.Id);
  return Out;
}

// In "&&&A" the first two signs make one literal "&" and the third marks the A, giving "&_A". In
// "&_" the mark becomes "_" and the real underscore is doubled, giving three. A last "&" has no
// letter to mark and stays.
TEST(DbusMenuLabel, AccessKeysBecomeUnderscores) {
  const std::pair<const char*, const char*> Cases[] = {
      {"&Wecker...", "_Wecker..."},
      {"Uhr &schließen", "Uhr _schließen"},
      {"Standard", "Standard"},
      {"Gr&&ün", "Gr&ün"},
      {"a_b", "a__b"},
      {"&_", "___"},
      {"&&&A", "&_A"},
      {"Ende&", "Ende&"},
      {"", ""},
  };
  for (const auto& [Caption, Label] : Cases) EXPECT_EQ(DbusMenuLabel(Caption), Label) << Caption;
}

// A menu built as the clock builds its own: access keys, separators, check
// items, one radio group, a greyed item; and one submenu for the depth.
class DbusMenu : public ::testing::Test {
 protected:
  // Separators and greyed items get the recording handler too, so an empty Clicked proves that no
  // command ran, not that none was attached.
  TMenuItem* Add(TMenuItem& Parent, const std::string& Caption) {
    auto* I = new TMenuItem(&Owner);
    I->SetCaption(Caption);
    Parent.Add(I);
    I->OnClick = [this](TObject* S) { Clicked.push_back(static_cast<TMenuItem*>(S)); };
    return I;
  }
  TMenuItem* Check(const std::string& Caption, bool On) {
    TMenuItem* I = Add(Root(), Caption);
    I->SetCheckItem(true);
    I->SetChecked(On);
    return I;
  }
  // Returns the item so that it can wrap Check in a member initialiser.
  static TMenuItem* Greyed(TMenuItem* I) {
    I->SetEnabled(false);
    return I;
  }
  TMenuItem* Radio(const std::string& Caption, bool On) {
    TMenuItem* I = Add(Root(), Caption);
    I->SetRadioItem(true);
    // Both radio items share this group, so checking one clears the other; the property change
    // test counts on that.
    I->SetGroupIndex(3);
    I->SetChecked(On);
    return I;
  }
  TMenuItem& Root() { return Menu.Items(); }
  // Throws if the model does not know the item, so the tests refresh after adding one before they
  // ask for its id.
  int32_t Id(const TMenuItem* I) const { return Model.IdOf(*I).value(); }
  TProps Props(const TMenuItem* I) const {
    // The empty name list asks for all properties. Unknown ids are left out of the result, so [0]
    // is valid only for an id the model still has.
    return Model.GroupProperties({Id(I)}, {})[0].Properties;
  }

  // Declaration order matters: members are initialised from top to bottom, so the model, which
  // takes the finished menu, comes last. It is also destroyed first, before the menu and the lists
  // its guard writes to.
  TComponent Owner{nullptr};
  TPopupMenu Menu{&Owner};
  // The order here is the order in the menu. The layout test indexes by it: Immer is child 3 of
  // the root and Extras child 8, as Hilfe and Info go below Extras.
  TMenuItem* Wecker = Add(Root(), "&Wecker...");
  TMenuItem* Stellen = Add(Root(), "&Uhr stellen...");
  TMenuItem* Sep1 = Add(Root(), "-");
  TMenuItem* Immer = Check("&Immer im Vordergrund", true);
  TMenuItem* Analog = Greyed(Check("&Analoguhr", false));
  TMenuItem* Sep2 = Add(Root(), "-");
  TMenuItem* Standard = Radio("Standard", false);
  TMenuItem* Mini = Radio("&Mini", true);
  TMenuItem* Extras = Add(Root(), "E&xtras");
  TMenuItem* Hilfe = Add(*Extras, "&Hilfe_Themen");
  TMenuItem* Info = Add(*Extras, "Inf&o...");
  TMenuItem* Close = Add(Root(), "Uhr &schließen");

  std::vector<TMenuItem*> Clicked;
  std::vector<std::string> Errors;
  int Guarded = 0;
  TDbusMenuModel Model{Menu, [this](const std::function<void()>& Action) {
                         // Counted before the action runs, so a command that throws counts as
                         // well.
                         ++Guarded;
                         try {
                           Action();
                         } catch (const std::exception& E) {
                           Errors.push_back(E.what());
                         }
                       }};
};

TEST_F(DbusMenu, IdsAreDistinctStableAndTheRootIsZero) {
  EXPECT_EQ(Model.IdOf(Root()), 0);
  const std::vector<TMenuItem*> All{Wecker,   Stellen, Sep1,   Immer, Analog, Sep2,
                                    Standard, Mini,    Extras, Hilfe, Info,   Close};
  std::vector<int32_t> Ids;
  for (TMenuItem* I : All) Ids.push_back(Id(I));
  for (size_t A = 0; A < Ids.size(); ++A) {
    EXPECT_GT(Ids[A], 0);
    for (size_t B = A + 1; B < Ids.size(); ++B) EXPECT_NE(Ids[A], Ids[B]);
  }
  // A new item before the others leaves their ids as they were.
  auto* New = new TMenuItem(&Owner);
  New->SetCaption("Neu");
  Root().Add(New);
  Model.Refresh();
  for (size_t A = 0; A < All.size(); ++A) EXPECT_EQ(Id(All[A]), Ids[A]);
  EXPECT_EQ(std::count(Ids.begin(), Ids.end(), Id(New)), 0);
  // A removed item's id is gone and not given again.
  const int32_t Gone = Id(Stellen);
  delete Stellen;
  EXPECT_TRUE(Model.Refresh().Layout);
  EXPECT_TRUE(Model.GroupProperties({Gone}, {}).empty());
  // The heap may hand the new item the address just freed, so an id tied to the address alone
  // could come back here.
  TMenuItem* Newer = Add(Root(), "Neuer");
  Model.Refresh();
  EXPECT_NE(Id(Newer), Gone);
  EXPECT_NE(Id(Newer), Id(New));
}

TEST_F(DbusMenu, PropertiesLeaveOutDefaults) {
  using S = std::string;
  // S makes each text a std::string; a bare literal is a pointer, which also converts to bool, and
  // the values can be bool too.
  const std::vector<std::pair<TMenuItem*, TProps>> Cases = {
      {Wecker, {{"label", S("_Wecker...")}}},
      {Sep1, {{"type", S("separator")}}},
      {Immer,
       {{"label", S("_Immer im Vordergrund")},
        {"toggle-type", S("checkmark")},
        {"toggle-state", 1}}},
      {Analog,
       {{"label", S("_Analoguhr")},
        {"enabled", false},
        {"toggle-type", S("checkmark")},
        {"toggle-state", 0}}},
      {Standard, {{"label", S("Standard")}, {"toggle-type", S("radio")}, {"toggle-state", 0}}},
      {Mini, {{"label", S("_Mini")}, {"toggle-type", S("radio")}, {"toggle-state", 1}}},
      {Extras, {{"label", S("E_xtras")}, {"children-display", S("submenu")}}},
      {Hilfe, {{"label", S("_Hilfe__Themen")}}},
  };
  for (const auto& [Item, Expected] : Cases) EXPECT_EQ(Props(Item), Expected) << Item->Caption();
  EXPECT_EQ(Model.GroupProperties({0}, {})[0].Properties,
            (TProps{{"children-display", S("submenu")}}));

  // A mark set on an item not declared a check item still shows; a hidden
  // item says so.
  Wecker->SetChecked(true);
  Sep2->SetVisible(false);
  Model.Refresh();
  EXPECT_EQ(
      Props(Wecker),
      (TProps{{"label", S("_Wecker...")}, {"toggle-type", S("checkmark")}, {"toggle-state", 1}}));
  EXPECT_EQ(Props(Sep2), (TProps{{"type", S("separator")}, {"visible", false}}));
}

TEST_F(DbusMenu, LayoutHonoursDepthAndPropertyNames) {
  const std::vector<int32_t> Top{Id(Wecker), Id(Stellen),  Id(Sep1), Id(Immer),  Id(Analog),
                                 Id(Sep2),   Id(Standard), Id(Mini), Id(Extras), Id(Close)};
  const std::vector<int32_t> Sub{Id(Hilfe), Id(Info)};

  // The arguments are the parent id, the depth and the property names. Depth -1 has no limit, 0
  // gives the item alone and 1 adds its direct children.
  const auto Whole = Model.Layout(0, -1, {});
  ASSERT_TRUE(Whole);
  EXPECT_EQ(Whole->Id, 0);
  EXPECT_EQ(ChildIds(*Whole), Top);
  EXPECT_EQ(ChildIds(Whole->Children[8]), Sub);
  EXPECT_EQ(Whole->Children[3].Properties, Props(Immer));

  EXPECT_TRUE(Model.Layout(0, 0, {})->Children.empty());
  const auto One = Model.Layout(0, 1, {"label", "toggle-state"});
  EXPECT_EQ(ChildIds(*One), Top);
  // Extras itself is listed at depth 1, but without its items.
  EXPECT_TRUE(One->Children[8].Children.empty());
  EXPECT_EQ(One->Children[3].Properties,
            (TProps{{"label", std::string("_Immer im Vordergrund")}, {"toggle-state", 1}}));
  EXPECT_TRUE(One->Properties.empty());  // the root has neither

  const auto Below = Model.Layout(Id(Extras), -1, {"label"});
  EXPECT_EQ(ChildIds(*Below), Sub);
  EXPECT_EQ(Below->Children[1].Properties, (TProps{{"label", std::string("Inf_o...")}}));
  // An unknown parent gives no layout at all, not an empty one.
  EXPECT_FALSE(Model.Layout(999, -1, {}));

  // Ids in the order asked, unknown ones left out, names filtered.
  EXPECT_EQ(Pairs(Model.GroupProperties({Id(Mini), 999, Id(Analog)}, {"enabled"})),
            (TUpdates{{Id(Mini), {}}, {Id(Analog), {{"enabled", false}}}}));
  EXPECT_EQ(Model.Property(Id(Mini), "toggle-state"), TDbusMenuValue(int32_t{1}));
  EXPECT_FALSE(Model.Property(Id(Mini), "enabled"));
  EXPECT_FALSE(Model.Property(999, "label"));
}

TEST_F(DbusMenu, ClickRunsTheItemsCommandThroughTheGuard) {
  Model.Event(Id(Immer), "clicked");
  EXPECT_EQ(Clicked, std::vector<TMenuItem*>{Immer});
  EXPECT_EQ(Guarded, 1);

  // Replaces the recording handler, so this click shows up in Errors and not in Clicked.
  Close->OnClick = [](TObject*) { throw std::runtime_error("kaputt"); };
  EXPECT_NO_THROW(Model.Event(Id(Close), "clicked"));
  EXPECT_EQ(Errors, std::vector<std::string>{"kaputt"});
  EXPECT_FALSE(Model.AboutToShow(0));
}

TEST_F(DbusMenu, EventsThatMustNotRunACommand) {
  // Not refreshed either, so the click below has to be refused by the item's present state, not by
  // the last refresh.
  Hilfe->SetVisible(false);
  const int32_t GoneId = Id(Info);
  delete Info;  // gone from the menu, but not yet refreshed
  // First, events other than a click on an item that could run; then clicks on an unknown id, the
  // root, and a greyed, a hidden, a separator and a deleted item.
  const std::vector<std::pair<int32_t, std::string>> Cases = {
      {Id(Wecker), "opened"},    {Id(Wecker), "closed"}, {Id(Wecker), "hovered"},
      {Id(Wecker), "x-kde-foo"}, {999, "clicked"},       {0, "clicked"},
      {Id(Analog), "clicked"},   {Id(Hilfe), "clicked"}, {Id(Sep1), "clicked"},
      {GoneId, "clicked"},
  };
  for (const auto& [ItemId, Event] : Cases) Model.Event(ItemId, Event);
  EXPECT_TRUE(Clicked.empty());
  // The refusal comes before the guard, which is not even entered.
  EXPECT_EQ(Guarded, 0);
}

TEST_F(DbusMenu, PropertyChangesAreSentAsProperties) {
  const uint32_t Rev = Model.Revision();
  // The model took in the menu when it was built, so the first refresh has nothing to report.
  EXPECT_TRUE(Model.Refresh().Empty());

  Immer->SetChecked(false);
  auto C = Model.Refresh();
  EXPECT_FALSE(C.Layout);
  EXPECT_EQ(Pairs(C.Updated), (TUpdates{{Id(Immer), {{"toggle-state", 0}}}}));
  EXPECT_TRUE(C.Removed.empty());

  // Choosing in the radio group moves the mark: both items change.
  Standard->SetChecked(true);
  Wecker->SetCaption("&Alarm...");
  C = Model.Refresh();
  // The updates come in menu order, not in the order of the changes: Wecker was changed last but
  // is first here.
  EXPECT_EQ(Pairs(C.Updated), (TUpdates{{Id(Wecker), {{"label", std::string("_Alarm...")}}},
                                        {Id(Standard), {{"toggle-state", 1}}},
                                        {Id(Mini), {{"toggle-state", 0}}}}));

  // Back to a default: the property is removed, not sent.
  Analog->SetEnabled(true);
  C = Model.Refresh();
  EXPECT_TRUE(C.Updated.empty());
  EXPECT_EQ(Pairs(C.Removed), (TRemovals{{Id(Analog), {"enabled"}}}));
  // Property changes alone leave the revision as it was; only layout changes raise it.
  EXPECT_EQ(Model.Revision(), Rev);
  EXPECT_TRUE(Model.Refresh().Empty());
}

TEST_F(DbusMenu, ItemsComingGoingOrHiddenChangeTheLayout) {
  uint32_t Rev = Model.Revision();
  // Does one refresh and moves Rev on by one, so each layout change must raise the revision
  // exactly once. A failed ASSERT leaves only the lambda, not the test.
  const auto ExpectLayout = [&](int32_t Parent) {
    const auto C = Model.Refresh();
    ASSERT_TRUE(C.Layout);
    EXPECT_EQ(C.Layout->Revision, ++Rev);
    EXPECT_EQ(C.Layout->Parent, Parent);
    EXPECT_EQ(Model.Revision(), Rev);
  };

  // Hiding an item counts as a layout change of its parent, not as a mere property update.
  Stellen->SetVisible(false);
  ExpectLayout(0);
  EXPECT_EQ(Model.Property(Id(Stellen), "visible"), TDbusMenuValue(false));

  // Within the submenu only its subtree is fetched again, so a change
  // elsewhere still goes out as properties.
  TMenuItem* Neu = Add(*Extras, "&Neu");
  Immer->SetChecked(false);
  const auto C = Model.Refresh();
  ASSERT_TRUE(C.Layout);
  EXPECT_EQ(C.Layout->Parent, Id(Extras));
  EXPECT_EQ(Pairs(C.Updated), (TUpdates{{Id(Immer), {{"toggle-state", 0}}}}));
  // The refresh above did not go through ExpectLayout, so Rev is moved on by hand; otherwise the
  // next check would be one behind.
  ++Rev;
  EXPECT_EQ(ChildIds(*Model.Layout(Id(Extras), -1, {})),
            (std::vector<int32_t>{Id(Hilfe), Id(Info), Id(Neu)}));

  delete Neu;
  ExpectLayout(Id(Extras));
  Add(Root(), "-");
  ExpectLayout(0);
  EXPECT_TRUE(Model.Refresh().Empty());
}

}  // namespace
