// The level map: where levels lie and what their pages show, the recycling page scroll with its
// covers, opening on the player's page, the arrival walk and its pop-up queue, the reward
// dispatcher, the coins of a gold fly-in, the menu debounce and the timer texts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "engine/services/Clock.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/GameTypes.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "level/LevelManager.h"
#include "level_panels/PlayPanel.h"
#include "level_panels/RegisterLevelPanelComponents.h"
#include "map/LevelSceneUI.h"
#include "map/MapBtn.h"
#include "map/MapCell.h"
#include "map/MapController.h"
#include "map/MapRules.h"
#include "map/ScrollLoopController.h"
#include "ui/BasePanel.h"
#include "ui/RegisterPanelComponents.h"
#include "ui/UI.h"

namespace fs = std::filesystem;
using namespace map_rules;

namespace {

// Tests the map from its plain arithmetic up to the whole scene. The first group calls the rule
// functions with numbers alone. The second loads the real configuration tables, stores a player's
// progress and builds the scene with MapController; the scene reads that progress while it is
// built, so saves have to come before Open. After that, time passes in stepped frames, and the
// page scroll, avatar walk, pop-ups, coins and HUD timers are checked at chosen frames. Tests
// whose timers follow the wall clock must use Live, since Step advances frames without advancing
// the virtual clock.
constexpr int kNow = 1710504000;

// ---- rules without a scene ----------------------------------------------------------------------

struct PlaceCase {
  // Levels count from 1, pages and slots from 0, layout slots from 1. A page holds 13 levels and
  // the layout repeats after 52. Level 637 gives 636 / 13 = page 48 with slot 12 left over, and
  // 636 modulo 52 is 12, so layout slot 13.
  int level, page, slot, layout;
};

TEST(MapRulesTest, LevelsLieOnTheirPageSlotAndLayoutSlot) {
  for (const PlaceCase& c :
       {PlaceCase{1, 0, 0, 1}, PlaceCase{13, 0, 12, 13}, PlaceCase{14, 1, 0, 14},
        PlaceCase{52, 3, 12, 52}, PlaceCase{53, 4, 0, 1}, PlaceCase{105, 8, 0, 1},
        PlaceCase{637, 48, 12, 13}}) {
    EXPECT_EQ(PageOfLevel(c.level), c.page) << c.level;
    EXPECT_EQ(SlotOfLevel(c.level), c.slot) << c.level;
    EXPECT_EQ(LayoutSlotOfLevel(c.level), c.layout) << c.level;
  }
  // Four pictures take turns, so page 49 gives 49 modulo 4 = 1 and picture 2.
  for (auto [page, picture] : {std::pair{0, 1}, {3, 4}, {4, 1}, {7, 4}, {49, 2}})
    EXPECT_EQ(PictureOfPage(page), picture) << page;
}

TEST(MapRulesTest, TheMapOpensOnThePassedLevelsPageAndClampsBeyondTheLast) {
  EXPECT_EQ(StartPage(0), 0);
  EXPECT_EQ(StartPage(6), 0);
  EXPECT_EQ(StartPage(7), 0);
  EXPECT_EQ(StartPage(14), 1);
  EXPECT_EQ(StartPage(637), 48);
  EXPECT_EQ(StartPage(9999), 48);  // a debug command can store more than the last level
  EXPECT_EQ(StartPage(-3), 0);
  EXPECT_EQ(ClampPassed(700), 637);
  // Level 14 lies on page 1, which gives one page height of 1280. The level's own height is cut to
  // a whole number, 300.7 to 300, before it is subtracted.
  EXPECT_FLOAT_EQ(StartContentY(14, 300.7f), -1280 - 300 - 200);
}

TEST(MapRulesTest, GoldCoinsAndStepsByAmount) {
  struct Case {
    int gold, coins, spread, step;
  };
  // The step is the gold divided by the coins in whole numbers: 125 / 10 gives 12 and 1475 / 50
  // gives 29. The pair 24 and 25 sits on both sides of a band edge, where the spread changes from
  // 88 to 50.
  for (const Case& c : {Case{24, 5, 88, 4}, Case{25, 5, 50, 5}, Case{125, 10, 90, 12},
                        Case{1475, 50, 170, 29}, Case{575, 20, 140, 28}, Case{300, 17, 110, 17},
                        // Below 5 gold the step would be 0 and the roll-up would never end.
                        Case{3, 5, 88, 1}, Case{0, 5, 88, 1}}) {
    const GoldCoins g = CoinsFor(c.gold);
    EXPECT_EQ(g.coins, c.coins) << c.gold;
    EXPECT_EQ(g.spread, c.spread) << c.gold;
    EXPECT_EQ(g.step, c.step) << c.gold;
  }
}

TEST(MapRulesTest, TheMenuDebounceOnTheMinuteClock) {
  // The numbers are minutes, seconds and milliseconds written side by side: 1234300 is 12:34.300.
  // Differences are taken on these digits, so they equal milliseconds only within one minute.
  EXPECT_FALSE(MenuTapAccepted(1234000, 1234300));  // 300 ms apart
  EXPECT_TRUE(MenuTapAccepted(1234000, 1234600));   // 600 ms apart
  EXPECT_TRUE(MenuTapAccepted(1259900, 1300100));   // across a minute: 40,200 units
  EXPECT_TRUE(MenuTapAccepted(5959900, 100));       // across an hour: negative
  EXPECT_TRUE(MenuTapAccepted(0, 100));             // first use
}

TEST(MapRulesTest, TimerTextsHaveTwoDigitFields) {
  EXPECT_EQ(MinutesSeconds(200), "03:20");
  EXPECT_EQ(MinutesSeconds(1800), "30:00");
  EXPECT_EQ(MinutesSeconds(5400), "30:00");  // 90 minutes: the hours are not shown
  EXPECT_EQ(MinutesSeconds(-5), "00:00");
  // Whole days are left out in this form: 25 hours leave one hour.
  EXPECT_EQ(HoursMinutesSeconds(25 * 3600), "01:00:00");
  EXPECT_EQ(DaysHoursMinutesSeconds(345600), "04:00:00:00");
}

TEST(MapRulesTest, BoosterGiftsAndRateUs) {
  // The key is the number in the DB_SkillOpen_ entry that marks the gift as open, and the gift id
  // is the item behind it. A value of 0 means there is none.
  EXPECT_EQ(GiftForPassed(5).key, 4);
  EXPECT_EQ(GiftForPassed(5).giftId, 2);
  EXPECT_EQ(GiftForPassed(11).giftId, 4);
  EXPECT_EQ(GiftForPassed(3).giftId, 0);
  EXPECT_EQ(GiftForPassed(6).key, 0);
  for (int p : {20, 40, 80, 120}) EXPECT_TRUE(RateUsAfter(p)) << p;
  // 60 is the telling case: the question does not come after every twentieth level.
  for (int p : {0, 21, 60}) EXPECT_FALSE(RateUsAfter(p)) << p;
}

// ---- the map scene
// --------------------------------------------------------------------------------

class MapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::TweenManager::Reset();
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    std::string tmpl = (fs::temp_directory_path() / "fruvelle-map-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    temp_ = tmpl;
    ASSERT_TRUE(engine::Prefs::Open(temp_.string()));
    engine::Clock::SetVirtual(kNow);
    Reset();
    DataManager& dm = DataManager::Instance();
    // The tables belong to the DataManager that Reset has just replaced, so they are parsed again
    // for each test.
    for (auto [table, name] : {std::pair{&dm.dDataMapBtnConf, "Data/MapBtnConf"},
                               std::pair{&dm.dDataLevelSelect, "Data/levelSelect"},
                               std::pair{&dm.dDataAudio, "Data/Audio"}})
      *table = ConfigTable::Parse(engine::Resources::LoadText(name), name);
    dm.iLoveMaxAll = 5;
    LevelManager::Instance().ResTime = 1800;
    dm.ChangeSceneType = EnumSceneType::LevelScene;
    // A static member, so it is set here rather than left to whatever an earlier test did with it.
    DataManager::bClick = true;
    engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
    engine::Audio::TakePlays();
    // The panel components have to be registered before a test opens a panel, such as the
    // pre-level panel after the walk.
    RegisterPanelComponents();
    RegisterLevelPanelComponents();
  }
  void TearDown() override {
    Reset();
    engine::World::Reset();
    engine::TweenManager::Reset();
    engine::Clock::UseRealTime();
    engine::Prefs::Close();
    std::error_code ec;
    fs::remove_all(temp_, ec);
  }
  static void Reset() {
    DataManager::ResetInstanceForTests();
    UserManager::ResetInstanceForTests();
    LevelManager::ResetInstanceForTests();
    UI::ResetInstanceForTests();
    LevelSceneUI::action.reset();
    MapController::controller.reset();
  }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::StepHeadless();
  }
  // Frames with the wall clock following them, as on a phone.
  static void Live(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine::World::StepHeadless();
      // The whole-number division gives 16666 microseconds, so 60 frames move the clock by
      // slightly less than a second.
      engine::Clock::AdvanceVirtualMicros(1000000 / 60);
    }
  }
  // The map scene for a player who passed `passed` levels.
  MapController* Open(int passed, bool openNewLevel = false) {
    // Progress goes in before Build, because the scene picks its page, buttons and avatar place
    // from it. The single frame runs the set-up but not the arrival, which comes about 0.1 s
    // later.
    UserManager::Instance().iNowPassLevelID = passed;
    UserManager::Instance().OpenNewLevel = openNewLevel;
    MapController::Build();
    Step();
    MapController* map = MapController::controller;
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_NE(map, nullptr);
    return map;
  }
  static std::vector<int> FilledPages(MapController* map) {
    std::vector<int> out;
    // A page counts as filled while the scroll holds a cell for it; the result is in ascending
    // order, so tests can compare it with a plain list.
    for (int i = 0; i < DataManager::iMapSize; ++i)
      if (map->scroll->CellAt(i)) out.push_back(i);
    return out;
  }
  static std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    // Taking the plays also empties the record, so a call returns what was played since the one
    // before.
    for (const auto& p : engine::Audio::TakePlays()) out.push_back(p.clip);
    return out;
  }
  static bool Played(const std::vector<std::string>& clips, const std::string& name) {
    for (const auto& c : clips)
      if (c.find(name) != std::string::npos) return true;
    return false;
  }

 private:
  fs::path temp_;
};

TEST_F(MapTest, AFreshPlayerSeesLevelOneCurrentWithTheAvatarAndNoHigherNumbers) {
  MapController* map = Open(0);
  // A window reaches from two pages below the current row to three above it, cut off at the ends
  // of the map. Row 0 therefore fills 0 to 3, and row 10 fills 8 to 13.
  EXPECT_EQ(FilledPages(map), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(map->scroll->PoolCount(), 2);
  MapBtn* one = map->ButtonOf(1);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(map->NextLevelBtn.get(), one);
  EXPECT_TRUE(one->levelText->gameObject()->activeSelf());
  EXPECT_NE(one->transform()->Find("parUI_levelSelect"), nullptr);  // the current-level marker
  EXPECT_EQ(one->StarsShown(), 0);
  const engine::Vector2 pos = map->mapposTmp[1];
  const engine::Vector2 avatar =
      static_cast<engine::RectTransform*>(map->PeopleObjIcon->transform())->anchoredPosition();
  EXPECT_FLOAT_EQ(avatar.x, pos.x + 360);
  EXPECT_FLOAT_EQ(avatar.y, pos.y + 125);
  // Levels 2, 13 and 40 lie on filled pages, so their buttons exist; it is the number that stays
  // hidden.
  for (int level : {2, 13, 40}) {
    MapBtn* b = map->ButtonOf(level);
    ASSERT_NE(b, nullptr) << level;
    EXPECT_FALSE(b->levelText->gameObject()->activeSelf()) << level;
  }
  // Passed below 7: the content stays at the bottom of the map, taps are open.
  EXPECT_FLOAT_EQ(map->MapScrollView->anchoredPosition().y, -640);
  EXPECT_FALSE(DataManager::Instance().bLevelMoveing2);
}

TEST_F(MapTest, StarsAndKindsOfPassedLevels) {
  DataManager& dm = DataManager::Instance();
  // The records are saved before Open because the buttons take their stars when their page is
  // filled.
  dm.SaveDBKey(DBKey::LevelStar(3), 2);
  dm.SaveDBKey(DBKey::LevelStar(4), 3);
  dm.SaveDBKey("DB_Level_10_Type", 2);
  MapController* map = Open(5);
  EXPECT_EQ(map->ButtonOf(3)->StarsShown(), 2);
  EXPECT_EQ(map->ButtonOf(4)->StarsShown(), 3);
  // Level 5 is passed but has no star record, which reads as zero stars.
  EXPECT_EQ(map->ButtonOf(5)->StarsShown(), 0);
  // Levels below 26 read their "_1" rows while the switch is 2.
  const int kind = ConfigTable::ToInt(dm.dDataLevelSelect["3_1"]["type"]);
  EXPECT_EQ(map->ButtonOf(3)->kind, kind);
}

TEST_F(MapTest, TheLastLevelLiesOnPage48AndPage49ShowsOnlyTheCloudCap) {
  MapController* map = Open(637);
  // The window around row 48 would end at 51, but page 49 is the last one.
  EXPECT_EQ(FilledPages(map), (std::vector<int>{46, 47, 48, 49}));
  MapBtn* last = map->ButtonOf(637);
  ASSERT_NE(last, nullptr);
  auto* page48 = dynamic_cast<MapCell*>(map->scroll->CellAt(48));
  EXPECT_EQ(page48->Btns[12].get(), last);
  const engine::Vector2 at =
      static_cast<engine::RectTransform*>(last->transform())->anchoredPosition();
  // The second position table is indexed by layout slot, and level 637 has slot 13.
  EXPECT_FLOAT_EQ(at.x, map->mapposTmp2[13].x);
  EXPECT_FLOAT_EQ(at.y, map->mapposTmp2[13].y);
  auto* page49 = dynamic_cast<MapCell*>(map->scroll->CellAt(49));
  ASSERT_NE(page49, nullptr);
  EXPECT_TRUE(page49->LastCloud->activeSelf());
  EXPECT_FALSE(page49->MapBtnPar && page49->MapBtnPar->activeSelf());
  // No level follows 637, so the handle to the next button stays empty.
  EXPECT_FALSE(map->NextLevelBtn);
  // The avatar stands on level 637.
  const engine::Vector2 avatar =
      static_cast<engine::RectTransform*>(map->PeopleObjIcon->transform())->anchoredPosition();
  // Level positions are relative to their page, so the avatar's height adds 48 pages of 1280.
  EXPECT_FLOAT_EQ(avatar.y, map->mapposTmp[637].y + 1280 * 48 + 125);
}

TEST_F(MapTest, APassedLevelBeyondTheLastOpensLikeTheLast) {
  MapController* map = Open(700);
  EXPECT_EQ(FilledPages(map), (std::vector<int>{46, 47, 48, 49}));
  EXPECT_FLOAT_EQ(map->MapScrollView->anchoredPosition().y, map->MyLevelContentY(false));
  // This check spells out the formula, since the one before it compares the view with the map's
  // own calculation.
  EXPECT_FLOAT_EQ(map->MyLevelContentY(false),
                  -1280.0f * 48 - float(int(map->mapposTmp[637].y)) - 200);
}

TEST_F(MapTest, OpeningOnAHigherPagePlacesTheViewAndBlocksTapsUntilTheArrival) {
  MapController* map = Open(14);
  EXPECT_EQ(FilledPages(map), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FLOAT_EQ(map->MapScrollView->anchoredPosition().y,
                  -1280 - float(int(map->mapposTmp[14].y)) - 200);
  EXPECT_TRUE(DataManager::Instance().bLevelMoveing2);
  // Eight frames are about 0.13 s, just past the load end.
  Step(8);  // load end after 0.1 s
  EXPECT_FALSE(DataManager::Instance().bLevelMoveing2);
}

TEST_F(MapTest, DraggingUpTwoPagesRefillsBehindTheCoverThatThenOpens) {
  MapController* map = Open(0);
  // Lets the arrival finish first, so that it cannot move the view or block the scroll during the
  // test.
  Step(40);
  map->scroll->SetMap(10, DataManager::iMapSize);
  // The extra 10 puts the view clearly inside row 10 instead of on the border between two rows.
  map->MapScrollView->SetAnchoredPosition({-360, -1280.0f * 10 - 10});
  Step(2);
  EXPECT_EQ(FilledPages(map), (std::vector<int>{8, 9, 10, 11, 12, 13}));
  map->MapScrollView->SetAnchoredPosition({-360, -1280.0f * 11 - 10});
  Step(1);
  EXPECT_FALSE(map->loadCloudUP->activeSelf());  // row 11: nothing
  // Row 12 is two rows from the last fill at 10, which is what triggers a refill; row 11 was one
  // row away.
  map->MapScrollView->SetAnchoredPosition({-360, -1280.0f * 12 - 10});
  Step(1);
  EXPECT_TRUE(map->loadCloudUP->activeSelf());
  // Scrolling is locked while the cover is shut, so the rows cannot move on while the cells are
  // being refilled.
  EXPECT_FALSE(map->scroll->scrollRect->vertical());
  Step(2);
  EXPECT_EQ(FilledPages(map), (std::vector<int>{10, 11, 12, 13, 14, 15}));
  Step(14);  // 0.2 s after the fills
  EXPECT_TRUE(map->scroll->scrollRect->vertical());
  Step(30);
  EXPECT_FALSE(map->loadCloudUP->activeSelf());
}

TEST_F(MapTest, DraggingDownRefillsAtTheBottomToo) {
  MapController* map = Open(0);
  Step(40);
  map->scroll->SetMap(3, DataManager::iMapSize);
  map->MapScrollView->SetAnchoredPosition({-360, -1280.0f * 3 - 10});
  Step(2);
  // From row 3 to row 1 is again a distance of two, this time downwards, so the lower cover is
  // used.
  map->MapScrollView->SetAnchoredPosition({-360, -1280.0f * 1 - 10});
  Step(1);
  EXPECT_TRUE(map->loadCloudDown->activeSelf());
  Step(2);
  // The window around row 1 would begin at -1 and is cut to page 0, which leaves five pages.
  EXPECT_EQ(FilledPages(map), (std::vector<int>{0, 1, 2, 3, 4}));
  Step(50);
  EXPECT_FALSE(map->loadCloudDown->activeSelf());
}

TEST_F(MapTest, AFirstWinOfLevelSixWalksUnlocksAndQueuesTheNextPreLevelPanel) {
  DataManager& dm = DataManager::Instance();
  dm.SaveDBKey(DBKey::LevelStar(6), 2);
  MapController* map = Open(6, true);
  MapBtn* next = map->NextLevelBtn.get();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->Level(), 7);
  EXPECT_EQ(next->transform()->Find("parUI_levelSelect"), nullptr);  // no marker before the walk
  EXPECT_EQ(map->TempSaveNowPassBtn->Level(), 6);
  // The star count is held back for the old button and appears on it when the walk ends.
  EXPECT_EQ(map->TempSaveNowPassStarCount, 2);
  Step(7);  // the load-end check after 0.1 s starts the walk
  EXPECT_TRUE(map->walking);
  EXPECT_TRUE(dm.bLevelMoveing);
  // The flag is used up as the walk starts, so the same win cannot start a second one.
  EXPECT_FALSE(UserManager::Instance().OpenNewLevel);
  // A tap while the avatar walks is ignored.
  next->SelectLevel();
  EXPECT_EQ(DataManager::iSelectNowLv, 1);
  // Empties the sound record, so the unlock sound found later must come from the end of the walk.
  Sounds();
  // 55 frames are about 0.92 s, so the walk of one second is still going; seven more frames take
  // it past the end.
  Step(55);
  EXPECT_TRUE(map->walking);
  Step(7);  // 1.0 s walk
  EXPECT_FALSE(map->walking);
  const engine::Vector2 avatar =
      static_cast<engine::RectTransform*>(map->PeopleObjIcon->transform())->anchoredPosition();
  // The positions come out of a tween, so a small tolerance is allowed. Level 7 is on page 0 and
  // needs no page offset.
  EXPECT_NEAR(avatar.x, map->mapposTmp[7].x + 360, 0.01);
  EXPECT_NEAR(avatar.y, map->mapposTmp[7].y + 125, 0.01);
  EXPECT_TRUE(Played(Sounds(), "ui_level_unlock"));
  EXPECT_EQ(DataManager::iSelectNowLv, 7);
  EXPECT_EQ(LevelManager::Instance().iLevelIndex, 7);
  EXPECT_NE(next->transform()->Find("parUI_levelSelect"), nullptr);
  EXPECT_EQ(map->TempSaveNowPassBtn->StarsShown(), 2);  // the stars popped in
  // One of the two blocking flags stays on between the end of the walk and the pop-ups, so taps
  // cannot get in ahead of the queue.
  EXPECT_TRUE(dm.bLevelMoveing);
  engine::Log::Clear();
  Step(26);  // 0.4 s later the pop-ups
  EXPECT_FALSE(dm.bLevelMoveing);
  EXPECT_FALSE(dm.bLevelMoveing2);
  // The queue opens the next level's pre-level panel.
  EXPECT_FALSE(engine::Log::Contains("map: the arrival panel Play is not in this build yet"));
  ASSERT_TRUE(PlayPanel::panel);
  EXPECT_EQ(LevelManager::Instance().iLevelIndex, 7);
}

TEST_F(MapTest, TheArrivalQueueAfterFirstWins) {
  DataManager& dm = DataManager::Instance();
  UserManager& um = UserManager::Instance();
  dm.IsSignTan = true;
  um.iNowPassLevelID = 20;
  // 20 passed levels meet the rating rule, and the sign-in flag adds the last entry. The order of
  // the list is the order in which the panels come.
  EXPECT_EQ(MapController::ArrivalQueue(true),
            (std::vector<UIPanelType>{UIPanelType::Play, UIPanelType::RateUs, UIPanelType::Sign}));
  EXPECT_FALSE(dm.IsSignTan);  // once a run
  // Without a first win there is no pre-level panel or rating question, and the sign-in was used
  // up by the call before.
  EXPECT_EQ(MapController::ArrivalQueue(false), (std::vector<UIPanelType>{}));
  um.iNowPassLevelID = 7;
  dm.SaveDBKey("DB_SkillOpen_9", 1);
  EXPECT_EQ(MapController::ArrivalQueue(true),
            (std::vector<UIPanelType>{UIPanelType::Play, UIPanelType::FreeDrops}));
  // The default is 1 here, so reading 0 proves that the queue wrote the flag and did not just
  // leave it missing.
  EXPECT_EQ(dm.GetDBKey("DB_SkillOpen_9", 1), 0);
  EXPECT_EQ(dm.FreeDropsID, 9);
  EXPECT_EQ(dm.FreeDropsCount, 1);
  um.iNowPassLevelID = 3;
  dm.SaveDBKey("DB_SkillOpen_1", 1);
  // Three passed levels have gift id 0, so an open flag alone does not put the free-drops panel in
  // the queue.
  EXPECT_EQ(MapController::ArrivalQueue(true), (std::vector<UIPanelType>{UIPanelType::Play}));
}

TEST_F(MapTest, AReplayRequestOpensTheReplayedLevelInsteadOfTheQueue) {
  DataManager& dm = DataManager::Instance();
  dm.bReplay = true;
  dm.iReplay = 12;
  dm.IsSignTan = true;
  UserManager::Instance().iNowPassLevelID = 15;
  engine::Log::Clear();
  MapController::openGoogleUI(false);
  // The request is cleared when it is served, so the next arrival goes through the normal queue.
  EXPECT_FALSE(dm.bReplay);
  EXPECT_EQ(DataManager::iSelectNowLv, 12);
  EXPECT_EQ(LevelManager::Instance().iLevelIndex, 12);
  EXPECT_TRUE(dm.IsSignTan);  // no sign-in after a replay
}

TEST_F(MapTest, RewardsByItemId) {
  Open(10);
  UserManager& um = UserManager::Instance();
  DataManager& dm = DataManager::Instance();
  MapController* map = MapController::controller;
  map->SendReward(2, 3);
  map->SendReward(4, 1);
  EXPECT_EQ(dm.GetDBKey(DBKey::SkillStock(Put_SkillType::skill_xipai), 0), 3);
  EXPECT_EQ(dm.GetDBKey(DBKey::SkillStock(Put_SkillType::skill_dropper), 0), 1);
  for (auto [count, seconds] : {std::pair{1, 1800}, {2, 3600}, {3, 3600}, {4, 7200}}) {
    // Clears the running time before each round; otherwise the seconds of one round could count
    // towards the next.
    dm.SaveDBKey(DBKey::DB_LoveInfinite, 0);
    // Item 8 gives unlimited lives: 1 gives half an hour, 2 and 3 both give an hour, and 4 gives
    // two hours.
    map->SendReward(8, count);
    EXPECT_EQ(um.getLoveInfinite(), seconds) << count;
  }
  const int gold = um.getGold();
  LevelSceneUI::iconsMade = 0;
  map->SendReward(6, 125);
  // The wallet has the full amount at once; the flying coins that follow are display.
  EXPECT_EQ(um.getGold(), gold + 125);
  Step(20);
  // 125 gold make ten coins, created one a frame, so 20 frames are enough for all of them.
  EXPECT_EQ(LevelSceneUI::iconsMade, 10);
  const int before = um.getGold();
  map->SendReward(12, 5);
  map->SendReward(0, 5);
  EXPECT_EQ(um.getGold(), before);
}

TEST_F(MapTest, GoldIconsStopWhenTheHudIsGone) {
  Open(10);
  LevelSceneUI::iconsMade = 0;
  MapController::controller->SendReward(6, 2000);  // 50 coins, one a frame
  Step(5);
  const int made = LevelSceneUI::iconsMade;
  EXPECT_GT(made, 0);
  // Destroyed immediately, so the HUD is already gone when the coin routine runs in the next
  // frame.
  engine::DestroyImmediate(LevelSceneUI::action->gameObject());
  Step(10);
  EXPECT_EQ(LevelSceneUI::iconsMade, made);
}

TEST_F(MapTest, TheHudShowsLivesGoldAndTheLivesTimer) {
  DataManager& dm = DataManager::Instance();
  dm.SaveDBKey(DBKey::DB_LoveCount, 3);
  // Three of five lives leave two to refill at 1800 seconds each. With 2000 seconds until full,
  // the next life is 2000 - 1800 = 200 seconds away, shown as 03:20.
  dm.SaveDBKey(DBKey::DB_FullLoveTime, kNow + 2000);
  UserManager::Instance().addGold(40);
  Open(2);
  LevelSceneUI* hud = LevelSceneUI::action;
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->LoveText->text(), "3");
  EXPECT_EQ(hud->Time0->text(), "03:20");
  EXPECT_EQ(hud->GoldGameParent->text(), std::to_string(UserManager::Instance().getGold()));
  EXPECT_TRUE(hud->addStar->activeSelf() == false);  // hidden after set-up
}

TEST_F(MapTest, TheBackKeyOpensTheQuitConfirmationOnTheMap) {
  Open(2);
  Step(3);
  LevelSceneUI::action->BackKey();
  Step(2);
  std::vector<BasePanel*> panels = UI::Instance().Panels();
  ASSERT_EQ(panels.size(), 1u) << UI::Instance().lastError;
  EXPECT_EQ(panels.back()->GetUIPanelType(), UIPanelType::GameQuit);
  // With the quit confirmation open the back key closes it.
  LevelSceneUI::action->BackKey();
  // Gives the closing panel half a second to leave the list.
  Step(30);
  EXPECT_TRUE(UI::Instance().Panels().empty());
}

TEST_F(MapTest, GoToMyLevelBringsTheViewBack) {
  MapController* map = Open(30);
  Step(40);
  LevelSceneUI* hud = LevelSceneUI::action;
  EXPECT_FALSE(hud->SetMapTopBtn->activeSelf());
  // Level 30 is on page 2. Around row 20 the pages 18 to 23 are filled, so the player's own button
  // no longer exists until SETMAP brings its page back.
  map->scroll->SetMap(20, DataManager::iMapSize);
  map->MapScrollView->SetAnchoredPosition({-360, -1280.0f * 20});
  Step(2);
  EXPECT_TRUE(hud->SetMapTopBtn->activeSelf());
  hud->SETMAP();
  Step(2);
  EXPECT_FLOAT_EQ(map->MapScrollView->anchoredPosition().y, map->MyLevelContentY(true));
  EXPECT_NE(map->ButtonOf(30), nullptr);
}

TEST_F(MapTest, TheLotteryCoolDownCountsDownAndTheFreeVideoWaitsForItsCoolDown) {
  DataManager& dm = DataManager::Instance();
  dm.SaveDBKey("DB_Lottey_NextTime", kNow + 120);
  dm.SaveDBKey("db_AdPointTime", kNow);  // exactly 0 left: the video button shows at once
  Open(2);
  LevelSceneUI* hud = LevelSceneUI::action;
  EXPECT_TRUE(hud->LotterTimeText->gameObject()->activeSelf());
  EXPECT_EQ(hud->LotterTimeText->text(), "02:00");
  EXPECT_FALSE(hud->LotterUIBtn->GetComponent<engine::Button>()->interactable());
  EXPECT_TRUE(hud->freebtn->activeSelf());
  EXPECT_FALSE(hud->freeBtn1->activeSelf());
  // 7140 frames of 16666 microseconds make 118.995 s, so just over one second of the 120 is left
  // and the text reads 00:01.
  Live(60 * 119);
  EXPECT_EQ(hud->LotterTimeText->text(), "00:01");
  // 65 more frames add 1.08 s and carry the clock past the end; exactly 60 would stop a few
  // milliseconds short of it.
  Live(65);
  EXPECT_FALSE(hud->LotterTimeText->gameObject()->activeSelf());
  EXPECT_TRUE(hud->LotterUIBtn->GetComponent<engine::Button>()->interactable());
}

TEST_F(MapTest, TheMenuToggleIsDebouncedWithinHalfASecond) {
  // kNow lies on a full hour, so these 754.5 seconds give 1234500. That keeps the first tap's
  // stored value away from 0, which the debounce takes as first use, and away from a change of
  // minute.
  engine::Clock::SetVirtual(kNow + 754.5);  // 12:34.500 on the menu's minute clock
  Open(2);
  Step(3);
  LevelSceneUI* hud = LevelSceneUI::action;
  hud->OpenBtn();
  EXPECT_TRUE(LevelSceneUI::bLevelOpenBtn);
  EXPECT_TRUE(hud->ExtendObj->activeSelf());
  EXPECT_TRUE(hud->MaskBg->activeSelf());
  hud->OpenBtn();  // within the same moment: debounced
  EXPECT_TRUE(LevelSceneUI::bLevelOpenBtn);
  // 40 live frames move the clock by about 0.67 s, past the half second; plain steps would leave
  // it standing and the tap would be refused.
  Live(40);
  hud->OpenBtn();
  EXPECT_FALSE(LevelSceneUI::bLevelOpenBtn);
  EXPECT_FALSE(hud->ExtendObj->activeSelf());
  EXPECT_FALSE(hud->MaskBg->activeSelf());
}

}  // namespace
