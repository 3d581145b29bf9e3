// The pop-up manager: the gates that refuse a request (the avatar walk, the one-pop-up rule with
// its ReadBuy exception, the play pop-up turned rate-us), the life of a pop-up (Ready one frame
// after it opens, OnUpdate only then), the closing chain and the failures that must not block
// later pop-ups.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/res/Resources.h"
#include "engine/store/Prefs.h"
#include "foundation/DataManager.h"
#include "map/LevelSceneUI.h"
#include "map/MapController.h"
#include "popup_fixture.h"
#include "ui/UIPathDefines.h"

using engine::GameObject;
using Strings = std::vector<std::string>;

namespace {

// Asks for the instance on each call, so no reference is held across the resets in SetUp and
// TearDown.
DataManager& Dm() {
  return DataManager::Instance();
}

// ---- gates -------------------------------------------------------------------------------------

struct GateCase {
  const char* name;
  // Runs inside the test body, after the fixture has reset the singletons; state written while the
  // case table is being built would be lost.
  std::function<void()> setUp;
  EnumUIType request;
  // Empty means the request must be refused, which also selects the flag check in the test:
  // unchanged for a refusal, true for an opening.
  Strings opened;  // the kinds open afterwards
  friend void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
};

class PopupGateTest : public PopupTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(PopupGateTest, OpensOrIgnores) {
  const GateCase& c = GetParam();
  c.setUp();
  // Read after setUp, because PopupShown itself sets the flag. A refused request must then leave
  // true as true, and in the walking cases it must leave the flag at its earlier value.
  const bool flagBefore = Dm().bGameingOpenUI;
  manager().OpenUI(c.request, {});
  EXPECT_EQ(OpenKinds(), c.opened);
  // A refused request leaves the one-pop-up flag as it was; an accepted one sets it.
  EXPECT_EQ(Dm().bGameingOpenUI, c.opened.empty() ? flagBefore : true);
}

// The avatar walk is the stronger gate: it stops ReadBuy too, which the one-pop-up rule lets
// through.
void Walking() {
  Dm().bLevelMoveing = true;
}
// Raises the flag without opening anything, so the open map stays empty and a case sees the effect
// of the flag alone.
void PopupShown() {
  Dm().bGameingOpenUI = true;
}
// The play pop-up's rate-us switch: rating on, never scored, level `lv`.
std::function<void()> RateAt(int lv, bool haoPin = true, int score = 0) {
  // Captures by value, since the parameters are gone by the time the case runs. The score goes
  // through the store that SetUp opens in memory, which is one more reason to delay the writes.
  return [=] {
    Dm().bHaoPin = haoPin;
    Dm().SaveDBKey("DB_Google_Score", score);
    DataManager::iSelectNowLv = lv;
  };
}

// Levels 11, 40 and 60 switch to rate-us while 41 does not, so the switch is no plain threshold:
// 41 lies between two levels that do switch. The two cases after it keep level 40 and change one
// condition each, rating off or a score of 1, to show that either is enough to keep PlayUI.
INSTANTIATE_TEST_SUITE_P(
    Gates, PopupGateTest,
    ::testing::Values(
        GateCase{"WalkingIgnoresSettings", Walking, EnumUIType::SettingUI, {}},
        GateCase{"WalkingIgnoresEvenReadBuy", Walking, EnumUIType::ReadBuy, {}},
        GateCase{"WalkingIgnoresPlay", Walking, EnumUIType::PlayUI, {}},
        GateCase{"OpenPopupRefusesSettings", PopupShown, EnumUIType::SettingUI, {}},
        GateCase{"OpenPopupRefusesPlay", PopupShown, EnumUIType::PlayUI, {}},
        GateCase{"OpenPopupLetsReadBuyThrough", PopupShown, EnumUIType::ReadBuy, {"ReadBuy"}},
        GateCase{"FreeRequestOpens", [] {}, EnumUIType::SettingUI, {"SettingUI"}},
        GateCase{"PlayOnLevel40BecomesRateUs", RateAt(40), EnumUIType::PlayUI, {"RateUsUI"}},
        GateCase{"PlayOnLevel11BecomesRateUs", RateAt(11), EnumUIType::PlayUI, {"RateUsUI"}},
        GateCase{"PlayOnLevel60BecomesRateUs", RateAt(60), EnumUIType::PlayUI, {"RateUsUI"}},
        GateCase{"PlayOnLevel41StaysPlay", RateAt(41), EnumUIType::PlayUI, {"PlayUI"}},
        GateCase{"PlayStaysPlayWithoutRating", RateAt(40, false), EnumUIType::PlayUI, {"PlayUI"}},
        GateCase{"PlayStaysPlayOnceScored", RateAt(40, true, 1), EnumUIType::PlayUI, {"PlayUI"}},
        GateCase{"RateUsIsRefusedWhileAPopupShows",
                 [] {
                   // RateAt only builds the function; the second pair of parentheses runs it. With
                   // both states set, the one-pop-up rule wins and neither PlayUI nor RateUsUI
                   // opens.
                   RateAt(40)();
                   PopupShown();
                 },
                 EnumUIType::PlayUI,
                 {}}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

TEST_F(PopupTest, WithAPopupOpenOnlyReadBuyOpensOnTop) {
  // Opened for real and stepped to Ready, unlike PopupShown, so the flag here is the one the
  // manager and the pop-up set themselves.
  manager().OpenUI(EnumUIType::SettingUI, {});
  Step(2);
  for (EnumUIType refused :
       {EnumUIType::PlayUI, EnumUIType::LoseUI, EnumUIType::FreeDropsUI, EnumUIType::SettingUI})
    manager().OpenUI(refused, {});
  EXPECT_EQ(OpenKinds(), Strings{"SettingUI"});
  manager().OpenUI(EnumUIType::ReadBuy, {});
  // ReadBuy joins the open pop-up and does not replace it; both stay in the map.
  EXPECT_EQ(OpenKinds(), (Strings{"SettingUI", "ReadBuy"}));
  EXPECT_NE(Open(EnumUIType::ReadBuy), nullptr);
}

TEST_F(PopupTest, PlayBecomingRateUsClearsTheMapsPlayFlag) {
  MapController* map = GameObject::Create("MapController")->AddComponent<MapController>();
  // Guards the check below: the flag must start true, or finding it false after the request would
  // prove nothing.
  ASSERT_TRUE(map->bplayui);
  RateAt(40)();
  manager().OpenUI(EnumUIType::PlayUI, {});
  EXPECT_FALSE(map->bplayui);
  EXPECT_EQ(OpenKinds(), Strings{"RateUsUI"});
  // The object must also report the new kind itself. A pop-up listed under RateUsUI that still
  // called itself PlayUI would be closed under the wrong key.
  EXPECT_EQ(Open(EnumUIType::RateUsUI)->GetUIType(), EnumUIType::RateUsUI);
}

// ---- life of a pop-up --------------------------------------------------------------------------

TEST_F(PopupTest, APopupIsReadyOneFrameAfterItOpensAndOnlyThenUpdates) {
  // The second value is wrapped in std::string so that the stored type is a string and not a const
  // char*; std::any hands a value back only under its exact type.
  PopupParams params{42, std::string("gift")};
  manager().OpenUI(EnumUIType::SettingUI, params);
  PopupProbe* ui = Open(EnumUIType::SettingUI);
  ASSERT_NE(ui, nullptr);
  // Made inside the call: created, loading, the parameters handed over.
  EXPECT_EQ(ui->State(), EnumObjectState::Loading);
  // Two entries already, before any frame has run: creation and the change to Loading both happen
  // inside OpenUI.
  EXPECT_EQ(PopupProbe::journal, (Strings{"SettingUI:Initial", "SettingUI:Loading"}));
  ASSERT_EQ(ui->params.size(), 2u);
  EXPECT_EQ(std::any_cast<int>(ui->params[0]), 42);

  // This frame adds "load" and then "Ready" to the journal, in that order, so code reacting to
  // Ready can count on the load step having run.
  Step();
  EXPECT_EQ(ui->State(), EnumObjectState::Ready);
  EXPECT_EQ(ui->loads, 1);
  EXPECT_EQ(ui->updates, 0);  // the frame's update ran while it was still loading
  Step();
  EXPECT_EQ(ui->updates, 1);
  EXPECT_EQ(PopupProbe::journal,
            (Strings{"SettingUI:Initial", "SettingUI:Loading", "SettingUI:load", "SettingUI:Ready",
                     "SettingUI:update"}));
}

TEST_F(PopupTest, TheStateChangeEventFiresOnlyOnRealChanges) {
  manager().OpenUI(EnumUIType::SettingUI, {});
  PopupProbe* ui = Open(EnumUIType::SettingUI);
  std::vector<std::pair<EnumObjectState, EnumObjectState>> seen;
  // Only its address matters, as the key of the subscription; the value is not read.
  int owner = 0;
  // Subscribed after the pop-up was made, so the change from Initial to Loading is not seen. The
  // arguments are the sender, the new state and then the old one.
  ui->StateChanged.Add(&owner, [&](BaseUI* sender, EnumObjectState n, EnumObjectState o) {
    EXPECT_EQ(sender, ui);
    seen.push_back({n, o});
  });
  ui->SetState(EnumObjectState::Loading);  // no change
  ui->SetUI({});                           // Loading again: no change
  Step();
  // The step above already made it Ready, so this is the third call that must stay silent. One
  // event is left: Loading to Ready.
  ui->SetState(EnumObjectState::Ready);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], std::make_pair(EnumObjectState::Ready, EnumObjectState::Loading));
}

TEST_F(PopupTest, APopupSlidesInFromAboveOvershootsAndSettles) {
  manager().OpenUI(EnumUIType::SettingUI, {});
  GameObject* go = manager().GetOpenUI(EnumUIType::SettingUI);
  Step();
  // The first run puts the panel at the top of the slide, so after one frame it stands exactly at
  // the start height.
  EXPECT_FLOAT_EQ(PanelY(go), 1500);
  float lowest = 1500;
  double settled = -1;
  // 40 frames are about 0.67 s, twice the 0.31 s slide, which leaves time to see the panel reach
  // its rest and stay there.
  for (int i = 0; i < 40; ++i) {
    Step();
    lowest = std::min(lowest, PanelY(go));
    // Keeps the first frame on which the panel is exactly at 0. On the way down to -50 the panel
    // passes 0 between frames; only the end of the slide lands on it.
    if (settled < 0 && PanelY(go) == 0) settled = Now();
  }
  EXPECT_NEAR(lowest, -50, 0.5);
  // 0.31 s after the first run (frame 1) started the slide.
  EXPECT_NEAR(settled, 1.0 / 60 + 0.31, 1.5 / 60);
  EXPECT_FLOAT_EQ(PanelY(go), 0);
  // The blur belongs to an open pop-up: 0.5 here, and back to 0 as soon as closing begins.
  EXPECT_FLOAT_EQ(engine::Camera::main()->blurRadius(), 0.5f);
}

TEST_F(PopupTest, UnlookUIOpensWithoutASlide) {
  manager().OpenUI(EnumUIType::UnlookUI, {});
  GameObject* go = manager().GetOpenUI(EnumUIType::UnlookUI);
  Step(30);
  EXPECT_FLOAT_EQ(PanelY(go), 0);
}

TEST_F(PopupTest, ClosingSlidesOutReleasesAndFreesTheWayForTheNextPopup) {
  // bOpenUI on the HUD is false while a pop-up is open and true when the way is free, the reverse
  // of bGameingOpenUI.
  LevelSceneUI* hud = GameObject::Create("LevelSceneUI")->AddComponent<LevelSceneUI>();
  manager().OpenUI(EnumUIType::SettingUI, {});
  EXPECT_FALSE(hud->bOpenUI);  // the map HUD knows a pop-up is open
  // Lets the 0.31 s slide-in finish, so the closing movement starts from a panel at rest at 0.
  Step(30);
  // A Ref turns false once its object is destroyed, which lets the loop below wait for the end.
  // The plain pointer `ui` has no such check and must not be used after that loop.
  engine::Ref<GameObject> go = manager().GetOpenUI(EnumUIType::SettingUI);
  PopupProbe* ui = Open(EnumUIType::SettingUI);
  // Set by hand so that the check after CloseUI can tell clearing from never having been set.
  Dm().OpenUILive_Money = true;

  // Flags, HUD and blur change within this call, before the panel has moved. Only the release and
  // the removal wait for the slide.
  ui->CloseUI(false);
  EXPECT_TRUE(hud->bOpenUI);
  EXPECT_FALSE(Dm().bGameingOpenUI);
  EXPECT_FALSE(Dm().OpenUILive_Money);
  EXPECT_FLOAT_EQ(engine::Camera::main()->blurRadius(), 0);
  float highest = 0;
  int frames = 0;
  // The cap of 60 frames ends the loop if the pop-up is never removed; the test then fails instead
  // of hanging.
  while (go && frames < 60) {
    Step();
    ++frames;
    // The object can vanish during the step, so it is tested again before its panel is read;
    // otherwise the last frame would have nothing to measure.
    if (go) highest = std::max(highest, PanelY(go));
  }
  EXPECT_FALSE(go);
  EXPECT_NEAR(highest, 50, 0.5);
  // Up in 0.1 s, down in 0.2 s; released on the frame the drop ends, gone at its end.
  EXPECT_NEAR(frames, 18, 1);
  EXPECT_TRUE(OpenKinds().empty());
  EXPECT_EQ(PopupProbe::journal.back(), "SettingUI:Closing");

  // Proves the gate is really free: level 1 without a rate-us switch opens PlayUI itself.
  manager().OpenUI(EnumUIType::PlayUI, {});
  EXPECT_EQ(OpenKinds(), Strings{"PlayUI"});
}

TEST_F(PopupTest, ReleaseClearsTheFlagsAndTheManagerDropsTheKindOnClosing) {
  manager().OpenUI(EnumUIType::SettingUI, {});
  Step(2);
  PopupProbe* ui = Open(EnumUIType::SettingUI);
  // Taken before the close, because the manager drops the kind during the call and GetOpenUI could
  // no longer supply the object.
  engine::Ref<GameObject> go = ui->gameObject();
  // Closing through the manager skips the slide: the state is Closing and the map entry gone when
  // the call returns. The pop-up's own CloseUI, by contrast, first moves the panel out.
  manager().CloseUI(EnumUIType::SettingUI);
  EXPECT_EQ(ui->State(), EnumObjectState::Closing);
  EXPECT_TRUE(OpenKinds().empty());
  EXPECT_FALSE(Dm().bGameingOpenUI);
  EXPECT_TRUE(go);  // destroyed at the end of the frame
  // The manager subscribes with its own address as key and must take itself off again. `ui` may
  // still be read here only because destruction waits for the end of the frame.
  EXPECT_FALSE(ui->StateChanged.Has(&manager()));
  Step();
  EXPECT_FALSE(go);
}

TEST_F(PopupTest, ClosingAKindThatIsNotOpenOnlyLogs) {
  manager().OpenUI(EnumUIType::SettingUI, {});
  // Drops what opening logged, so the list taken below holds just the line from the failed close.
  engine::Log::Clear();
  manager().CloseUI(EnumUIType::LoseUI);
  EXPECT_EQ(engine::Log::TakeLines(), Strings{"dicOpenUIs TryGetValue Failure! _uiType :LoseUI"});
  EXPECT_EQ(OpenKinds(), Strings{"SettingUI"});
  EXPECT_TRUE(Dm().bGameingOpenUI);
}

TEST_F(PopupTest, AKindAlreadyOpenGetsNoSecondObject) {
  // This overload takes a leading bool that closes the other pop-ups first, then a list of kinds.
  // It can open several in one call, which a single request under the one-pop-up rule cannot.
  manager().OpenUI(false, {EnumUIType::SettingUI}, {});
  GameObject* first = manager().GetOpenUI(EnumUIType::SettingUI);
  // The kind is asked for twice more in one list, so both a repeat of an open kind and a repeat
  // inside the list are covered.
  manager().OpenUI(false, {EnumUIType::SettingUI, EnumUIType::SettingUI}, {});
  EXPECT_EQ(manager().GetOpenUI(EnumUIType::SettingUI), first);
  int count = 0;
  // The map has one entry per kind and could not reveal a duplicate, so the world's objects are
  // counted by name instead.
  for (GameObject* go : GameObject::All())
    if (go->name() == "SettingUI") ++count;
  EXPECT_EQ(count, 1);
}

TEST_F(PopupTest, TheLoaderCanCloseTheOthersFirst) {
  manager().OpenUI(false, {EnumUIType::SettingUI}, {});
  manager().OpenUI(true, {EnumUIType::LoseUI, EnumUIType::PlayUI}, {});
  // SettingUI is gone, and PlayUI comes first although LoseUI was requested first: the list
  // follows the order of the kinds, not the order of opening.
  EXPECT_EQ(OpenKinds(), (Strings{"PlayUI", "LoseUI"}));
}

TEST_F(PopupTest, CloseAllKeepsTheLoadingOverlayAliveButUnlisted) {
  GameObject* overlay = GameObject::Create("LoadingSceneUI");
  // Entered by hand, as a bare object without a pop-up component. CloseUIAll must empty the map of
  // it but leave the object in the world.
  manager().dicOpenUIs[EnumUIType::LoadingSceneUI] = overlay;
  manager().OpenUI(false, {EnumUIType::SettingUI, EnumUIType::LoseUI}, {});
  engine::Ref<GameObject> setting = manager().GetOpenUI(EnumUIType::SettingUI);
  manager().CloseUIAll();
  EXPECT_TRUE(manager().dicOpenUIs.empty());
  // Destruction takes effect at the end of a frame, so without this step SettingUI would still be
  // alive and the overlay's survival would say little.
  Step();
  EXPECT_FALSE(setting);
  EXPECT_FALSE(overlay->destroyPending());
  EXPECT_NE(GameObject::Find("LoadingSceneUI"), nullptr);
}

// ---- failures ----------------------------------------------------------------------------------

TEST_F(PopupTest, AMissingTemplateIsLoggedAndDoesNotBlockLaterPopups) {
  LevelSceneUI* hud = GameObject::Create("LevelSceneUI")->AddComponent<LevelSceneUI>();
  // A failed open has to leave the flag false and the HUD free. If either stayed as for an open
  // pop-up, later requests would be refused with nothing on screen to close.
  manager().OpenUI(EnumUIType::ExitUI, {});  // no such template
  EXPECT_TRUE(OpenKinds().empty());
  EXPECT_FALSE(Dm().bGameingOpenUI);
  EXPECT_TRUE(hud->bOpenUI);
  EXPECT_TRUE(engine::Log::Contains("no pop-up template \"Prefabs/UI/ExitUI\" for ExitUI"));
  manager().OpenUI(EnumUIType::SettingUI, {});
  EXPECT_EQ(OpenKinds(), Strings{"SettingUI"});
}

TEST_F(PopupTest, ATemplateWithoutAPopupComponentIsDroppedAndLogged) {
  manager().OpenUI(EnumUIType::BeiBaoUI, {});
  EXPECT_TRUE(OpenKinds().empty());
  EXPECT_FALSE(Dm().bGameingOpenUI);
  EXPECT_TRUE(engine::Log::Contains("has no pop-up component"));
  // The object made from the template goes at the end of the frame, so looking it up by name
  // before this step could still find it.
  Step();
  EXPECT_EQ(GameObject::Find("BeiBaoUI"), nullptr);
}

TEST_F(PopupTest, AFailedReadBuyOverAnOpenPopupKeepsThatPopupsFlag) {
  manager().OpenUI(EnumUIType::SettingUI, {});
  ASSERT_TRUE(Dm().bGameingOpenUI);
  // ReadBuy passes the gate, but its template is gone: the flag that the open pop-up holds
  // stays set.
  engine::Resources::ClearCache();
  // SetRoots replaces the search roots, and the cache is emptied first so that no template loaded
  // earlier can answer. TearDown restores the default roots.
  engine::Resources::SetRoots({std::string(FRUVELLE_TEST_DATA) + "/no-such-root"});
  manager().OpenUI(EnumUIType::ReadBuy, {});
  EXPECT_TRUE(Dm().bGameingOpenUI);
  EXPECT_EQ(OpenKinds(), Strings{"SettingUI"});
}

TEST_F(PopupTest, APopupWithoutPanelClosesAtOnce) {
  manager().OpenUI(EnumUIType::LoseUI, {});
  Step(2);
  engine::Ref<GameObject> go = manager().GetOpenUI(EnumUIType::LoseUI);
  // Opening may log about the panel as well; clearing here ties the message checked below to the
  // close.
  engine::Log::Clear();
  // With no panel to move there is no slide to wait for, so the kind leaves the map during this
  // call and the object goes with the next frame.
  Open(EnumUIType::LoseUI)->CloseUI(false);
  EXPECT_TRUE(OpenKinds().empty());
  EXPECT_TRUE(engine::Log::Contains("has no child \"Panel\""));
  Step();
  EXPECT_FALSE(go);
}

// ---- pop-ups that replace the first-run step ---------------------------------------------------

TEST_F(PopupTest, AHudThatReplacesTheFirstRunStepDoesNotBlockLaterPopups) {
  // The level scene's UI root opens the HUD and clears the flag right away.
  manager().OpenUI(EnumUIType::GamePanelUI, {});
  Dm().bGameingOpenUI = false;
  Step(3);
  EXPECT_FALSE(Dm().bGameingOpenUI);  // the HUD's own first run does not set it again
  EXPECT_EQ(Open(EnumUIType::GamePanelUI)->State(), EnumObjectState::Ready);
  // Three frames are 0.05 s, well inside a 0.31 s slide, so a panel already at 0 shows that no
  // slide was started.
  EXPECT_FLOAT_EQ(PanelY(manager().GetOpenUI(EnumUIType::GamePanelUI)), 0);  // no slide
  manager().OpenUI(EnumUIType::SettingUI, {});
  EXPECT_EQ(OpenKinds(), (Strings{"SettingUI", "GamePanelUI"}));
}

TEST_F(PopupTest, APopupOnTheBaseFirstRunSetsTheFlagAgainWhenItRuns) {
  manager().OpenUI(EnumUIType::SettingUI, {});
  // Cleared between the opening and the first frame, the moment at which the first run has yet to
  // happen. The base version then raises the flag again, and PlayUI is refused.
  Dm().bGameingOpenUI = false;
  Step();
  EXPECT_TRUE(Dm().bGameingOpenUI);
  manager().OpenUI(EnumUIType::PlayUI, {});
  EXPECT_EQ(OpenKinds(), Strings{"SettingUI"});
}

// ---- after-close router ------------------------------------------------------------------------

struct RouterCase {
  const char* name;
  // Opened and then closed through its own CloseUI, the path that leads to the follow-up.
  EnumUIType closed;
  bool freeDrops;
  bool vip;
  // What is open half a second after the close. The closed kind has left the map by then, so only
  // a follow-up can appear.
  Strings opened;
  bool freeDropsAfter;
  friend void PrintTo(const RouterCase& c, std::ostream* os) { *os << c.name; }
};

class PopupRouterTest : public PopupTest, public ::testing::WithParamInterface<RouterCase> {};

TEST_P(PopupRouterTest, OpensTheFollowUp) {
  const RouterCase& c = GetParam();
  // Both flags are in place before the close, since the router reads them when the pop-up goes.
  Dm().bFreeDrops = c.freeDrops;
  Dm().OpenVipTemp = c.vip;
  manager().OpenUI(c.closed, {});
  Step(2);
  Open(c.closed)->CloseUI(false);
  // 30 frames cover the 18 of the slide-out and leave time for a follow-up to open.
  Step(30);
  EXPECT_EQ(OpenKinds(), c.opened);
  EXPECT_EQ(Dm().bFreeDrops, c.freeDropsAfter);
  EXPECT_EQ(Dm().OpenVipTemp, c.vip);  // the router never clears it
}

// For FreeDropsUI the flag decides: false opens PlayUI, true opens nothing and is set to false.
// SettingUI leaves a true flag alone. OpenVipTemp works for either kind, but its reward opens only
// if nothing else took the one-pop-up slot first.
INSTANTIATE_TEST_SUITE_P(
    Router, PopupRouterTest,
    ::testing::Values(
        RouterCase{"FreeGiftsLeadToPlay", EnumUIType::FreeDropsUI, false, false, {"PlayUI"}, false},
        RouterCase{
            "FreeGiftsWithTheFlagOnlyClearIt", EnumUIType::FreeDropsUI, true, false, {}, false},
        RouterCase{"OtherKindsHaveNoFollowUp", EnumUIType::SettingUI, false, false, {}, false},
        RouterCase{"OtherKindsKeepTheFreeGiftFlag", EnumUIType::SettingUI, true, false, {}, true},
        RouterCase{
            "VipFollowsAnyClose", EnumUIType::SettingUI, false, true, {"VipReward2UI"}, false},
        // Play opens first and the one-pop-up rule then refuses the VIP reward.
        RouterCase{"VipAfterFreeGiftsLosesToPlay",
                   EnumUIType::FreeDropsUI,
                   false,
                   true,
                   {"PlayUI"},
                   false}),
    [](const ::testing::TestParamInfo<RouterCase>& info) { return std::string(info.param.name); });

// ---- template paths ----------------------------------------------------------------------------

TEST(UIPathDefinesTest, PathsFollowTheKindNamesWithTheirExceptions) {
  // The first six kinds have paths that differ from their names, the next five follow the rule
  // "Prefabs/UI/" plus the name, and None has an empty path.
  const std::pair<EnumUIType, const char*> cases[] = {
      {EnumUIType::TestOne, "Prefabs/UI/TestUIOne"},
      {EnumUIType::TestTwo, "Prefabs/UI/TestUITwo"},
      {EnumUIType::LoadingbyIn, "Prefabs/UI/LoadingUIByIn"},
      {EnumUIType::LoadingbyOut, "Prefabs/UI/LoadingUIByOut"},
      {EnumUIType::BuyDaojuLbUI1, "Prefabs/UI/BuyDaojuLb1"},
      {EnumUIType::BuyDaojuLbUI2, "Prefabs/UI/BuyDaojuLb2"},
      {EnumUIType::MainSceneUI, "Prefabs/UI/MainSceneUI"},
      {EnumUIType::PlayUI, "Prefabs/UI/PlayUI"},
      {EnumUIType::ReadBuy, "Prefabs/UI/ReadBuy"},
      {EnumUIType::GamePanelUI, "Prefabs/UI/GamePanelUI"},
      {EnumUIType::BuyGoldActivityUI, "Prefabs/UI/BuyGoldActivityUI"},
      {EnumUIType::None, ""},
  };
  for (const auto& [kind, path] : cases)
    EXPECT_EQ(UIPathDefines::GetPrefabPathByType(kind), path) << Name(kind);
  // Starts at -1 to include a value below zero; the script name is empty for each value up to the
  // last kind.
  for (int v = -1; v < kEnumUITypeCount; ++v)
    EXPECT_EQ(UIPathDefines::GetUIScriptByType(static_cast<EnumUIType>(v)), "");
}

TEST_F(PopupTest, TheExceptionPathsLoadTheirTemplates) {
  // Goes one step further than the table above: the templates load from the differing file names,
  // while the map still lists the pop-ups under their kind names.
  manager().OpenUI(false, {EnumUIType::TestOne, EnumUIType::BuyDaojuLbUI2}, {});
  EXPECT_EQ(OpenKinds(), (Strings{"TestOne", "BuyDaojuLbUI2"}));
}

}  // namespace
