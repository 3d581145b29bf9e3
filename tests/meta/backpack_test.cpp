// The backpack of the China edition: what it lists and in which order, the 12-tile cap, timed
// boosters with their time, and using a life pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Clock.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/UserManager.h"
#include "meta/BeiBaoPanel.h"
#include "meta/beibaoScript.h"
#include "tests/common/PanelFrames.h"
#include "ui/PanelCanvas.h"
#include "ui/UI.h"

namespace {

// Checks what the backpack lists for a set of stored items and how its panel shows and uses them.
// The tests write counts and end times into a temporary store; BeiBaoPanel::Entries turns them
// into pairs for a given moment, and the opened panel fills its tiles from them. The clock stands
// at kNow because timed boosters are stored as end times and their remaining seconds are counted
// from it. Items are stored before Open, since the tiles are filled while the panel sets itself
// up.
constexpr int kNow = 1710504000;  // 2024-03-15 12:00:00 UTC

class BackpackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel_test::StartPanelWorld();
    ASSERT_NO_FATAL_FAILURE(panel_test::OpenTempStore("fruvelle-backpack-XXXXXX", &temp_));
    // The reset comes before DataManager is used below, so no values or panels cached by an
    // earlier test meet the new store.
    Reset();
    ASSERT_TRUE(engine::Clock::SetTimeZone("UTC"));
    engine::Clock::SetVirtual(kNow);
    // A static that outlives the fixture; TearDown has to turn it off or later tests would run as
    // the China edition.
    InitGame::isChina = true;
    DataManager& dm = DataManager::Instance();
    dm.dDataLanguage = dm.LoadData("", "Language", false, "");
    DataManager::Language = "English";
    PanelCanvas::Create();
  }
  void TearDown() override {
    InitGame::isChina = false;
    engine::Clock::UseRealTime();
    engine::Clock::SetTimeZone("");
    Reset();
    panel_test::EndPanelWorld();
    panel_test::CloseTempStore(temp_);
  }
  static void Reset() {
    DataManager::ResetInstanceForTests();
    UserManager::ResetInstanceForTests();
    UI::ResetInstanceForTests();
    BeiBaoPanel::panel.reset();
  }
  static void Set(const std::string& key, int v) { DataManager::Instance().SaveDBKey(key, v); }
  BeiBaoPanel* Open() {
    UI::Instance().OpenPanel(UIPanelType::BeiBao);
    panel_test::Step();
    EXPECT_TRUE(BeiBaoPanel::panel) << UI::Instance().lastError;
    return BeiBaoPanel::panel.get();
  }
  std::filesystem::path temp_;
};

using Entries = std::vector<std::pair<int, int>>;

TEST_F(BackpackTest, ListsBoostersThenPreLevelBoostersThenLifePacksThenTimedBoosters) {
  Set("skill_cream", 2);
  Set("skill_spoon", 1);
  Set("skill_play2", 4);
  Set("Love5", 1);
  Set("Love1", 3);
  DataManager::Instance().SaveDBKey("DB_Skill_Count_Time_3",
                                    std::to_string(kNow + 60) + "," + std::to_string(kNow + 5400));
  // Each pair is an id and a count. A timed booster has 100 added to its id and its seconds left
  // as the count, so the list of booster 3 gives {103, 5400}.
  const Entries expected{{1, 1}, {3, 0}, {5, 2}, {10, 4}, {12, 3}, {13, 1}, {103, 5400}};
  EXPECT_EQ(BeiBaoPanel::Entries(kNow), expected)
      << "the brush held only as a timed booster lists with count 0; 60 s left gets no tile";
}

TEST_F(BackpackTest, ShowsTwelveTilesAndLeavesTheTimedBoostersOutFirst) {
  for (const char* key :
       {"skill_spoon", "skill_xipai", "skill_brush", "skill_dropper", "skill_cream", "skill_play1",
        "skill_play2", "skill_play3", "Love1", "Love5"})
    Set(key, 1);
  std::string list;
  // Four end times, one to four hours after kNow. With the ten counted items above they make 14
  // entries for 12 tiles.
  for (int i = 1; i <= 4; ++i) list += (i > 1 ? "," : "") + std::to_string(kNow + 3600 * i);
  DataManager::Instance().SaveDBKey("DB_Skill_Count_Time_1", list);
  BeiBaoPanel* bag = Open();
  ASSERT_TRUE(bag);
  ASSERT_EQ(BeiBaoPanel::Entries(kNow).size(), 14u);
  // Counted items fill tiles 0 to 9. Only two timed entries still fit, in tiles 10 and 11; the
  // other two get no tile.
  const int ids[] = {1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 0, 0};
  for (int i = 0; i < BeiBaoPanel::kTiles; ++i) {
    beibaoScript* tile = bag->DaojuObj_[size_t(i)].get();
    ASSERT_TRUE(tile) << i;
    EXPECT_EQ(tile->IconID, ids[i]) << i;  // timed tiles keep id 0
  }
  beibaoScript* timed = bag->DaojuObj_[10].get();
  EXPECT_EQ(timed->sTimeText->text(), "01:00");
  EXPECT_FALSE(timed->Count->gameObject()->activeSelf());
  EXPECT_FALSE(engine::Log::Contains("UI error :"));
}

TEST_F(BackpackTest, TheLastOneLifePackAddsALifeAndLeavesTheGrid) {
  Set("Love1", 1);
  Set("DB_LoveCount", 2);
  BeiBaoPanel* bag = Open();
  ASSERT_TRUE(bag);
  beibaoScript* pack = bag->DaojuObj_[0].get();
  ASSERT_TRUE(pack);
  ASSERT_EQ(pack->IconID, 12);
  // The click selects the pack and shows its details; OnUseBtn then works on that selection, so
  // the order of the two calls matters.
  pack->ClickRemark();
  ASSERT_TRUE(bag->bRShow);
  EXPECT_TRUE(bag->detail.UseBtn_Button->gameObject()->activeSelf());
  bag->OnUseBtn();
  panel_test::Step();
  EXPECT_EQ(UserManager::Instance().getPower(), 3);
  EXPECT_EQ(UserManager::Instance().getLove1(), 0);
  EXPECT_FALSE(bag->bRShow);
  EXPECT_EQ(bag->DaojuObj_[0]->IconID, 0) << "rebuilt without the pack";
}

TEST_F(BackpackTest, ADamagedTimedListStopsTheBuildWithOneError) {
  // The text begins with digits, so a reader that stopped at the first letter would take it for
  // 12. The build must report an error instead.
  DataManager::Instance().SaveDBKey("DB_Skill_Count_Time_2", "12ab56");
  Open();
  EXPECT_TRUE(engine::Log::Contains("UI error :"));
}

TEST(BackpackTime, HoursAndMinutesBelowADay) {
  // Seconds are cut off, not rounded, so 90 s gives one minute. Whole days drop out too: 86400 s
  // leaves 00:00, while 0 s gives an empty text.
  EXPECT_EQ(beibaoScript::TimeText(90), "00:01");
  EXPECT_EQ(beibaoScript::TimeText(86400), "00:00");
  EXPECT_EQ(beibaoScript::TimeText(5400), "01:30");
  EXPECT_EQ(beibaoScript::TimeText(0), "");
}

}  // namespace
