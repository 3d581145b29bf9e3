// The counters of a level: score and stars, the help after losses (extra moves, the third
// pre-level booster and retry gifts by level band and loss count) and the scripted refill
// queues of levels 1 and 2.
#include <cmath>

#include "LevelTest.h"
#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "hud/GamePanelUI.h"

namespace {

// A 1 x 1 level with 20 moves, given as text.
constexpr const char* kTinyLevel = R"({"name": "t", "Objective": {"imove": 20, "levelTpye": 1,
  "target": [{"A": 3}], "targetPeople": {}}, "levelMasteryScore1": 1000,
  "levelMasteryScore2": 2000, "levelMasteryScore3": 3000, "gemSpawnChance": {"A": 1},
  "board": {"visibleSize": {"width": 1, "height": 1}, "sub": [["X#@#0#@#"]],
  "top": [["@#0#0#"]], "obj": [["@#@#0#@#"]], "ice": [["X#0#N#"]], "transfer": [["N#0#"]],
  "barrier": [["N#0#"]]}})";

class LevelCountersTest : public LevelTest {
 protected:
  bool LoadTiny(int level) {
    DataManager::iSelectNowLv = level;
    return model().LoadLevelData(true, kTinyLevel);
  }
};

// ---- score and stars
// -----------------------------------------------------------------------------

TEST_F(LevelCountersTest, StarsNeedAScoreAboveTheThreshold) {
  struct Case {
    int score;
    int stars;
    float progress;
  };
  const Case cases[] = {
      {0, 0, 0.0f},       {999, 0, 0.999f}, {1000, 0, 1.0f},   {1001, 1, 0.001f},
      {1500, 1, 0.5f},    {2000, 1, 1.0f},  {2001, 2, 0.001f}, {3000, 2, 1.0f},
      {3001, 3, 0.0002f}, {8000, 3, 1.0f},  {13000, 3, 2.0f},
  };
  for (const Case& c : cases) {
    LevelManager::StarRating r = LevelManager::RateStars(c.score, 1000, 2000, 3000);
    EXPECT_EQ(r.stars, c.stars) << c.score;
    EXPECT_NEAR(r.progress, c.progress, 1e-6) << c.score;
  }
  // No first threshold and no score: the bar value is not a number, and nothing fails.
  EXPECT_TRUE(std::isnan(LevelManager::RateStars(0, 0, 0, 0).progress));
}

TEST_F(LevelCountersTest, AddScoreAccumulatesRatesAndShowsTheScore) {
  ASSERT_TRUE(LoadTiny(30)) << model().loadError;
  // Without a HUD nothing is shown, and nothing fails.
  model().AddScore(600);
  model().AddScore(400);
  EXPECT_EQ(LevelManager::LevelScore, 1000);
  EXPECT_EQ(model().GetScore(), 1000);
  EXPECT_EQ(model().iStarResult, 0);  // equal does not reach the threshold

  engine::GameObject* hud = engine::GameObject::Create("GamePanelUI");
  GamePanelUI* panel = hud->AddComponent<GamePanelUI>();
  panel->GameScoreText = engine::GameObject::Create("Score")->AddComponent<engine::Text>();
  ASSERT_EQ(GamePanelUI::action.get(), panel);
  model().AddScore(1);
  EXPECT_EQ(model().iStarResult, 1);
  EXPECT_EQ(panel->GameScoreText->text(), "1001");
  model().AddScore(2000);
  EXPECT_EQ(model().iStarResult, 3);
  EXPECT_EQ(panel->GameScoreText->text(), "3001");

  // The next load starts from nothing.
  ASSERT_TRUE(LoadTiny(31));
  EXPECT_EQ(LevelManager::LevelScore, 0);
  EXPECT_EQ(model().iStarResult, 0);
}

// ---- help after losses
// ---------------------------------------------------------------------------

TEST_F(LevelCountersTest, RetryAssistanceByBandAndLosses) {
  struct Case {
    int level;
    int losses;
    int moves;  // added to the 20 of the file
    bool selectPlay3, add2, gift1, gift2;
    int play3Added;
  };
  const Case cases[] = {
      {1, 1, 5, true, false, false, false, 1},   {30, 1, 5, true, false, false, false, 1},
      {30, 3, 8, true, true, true, false, 1},    {30, 0, 8, true, true, true, false, 1},
      {50, 2, 8, true, true, true, false, 1},    {51, 1, 3, true, false, false, false, 1},
      {100, 2, 5, true, true, true, false, 1},   {101, 1, 0, true, false, false, false, 1},
      {120, 1, 0, true, false, false, false, 1}, {151, 2, 3, true, false, false, false, 1},
      {151, 3, 5, true, true, false, true, 1},   {152, 1, 3, false, false, false, false, 0},
      {152, 2, 3, false, false, true, false, 0}, {152, 3, 5, false, false, true, true, 0},
      {600, 7, 5, false, false, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", lost " + std::to_string(c.losses));
    ResetLevelStatics();
    engine::Prefs::DeleteAll();
    LoadTables();
    engine::Prefs::SetInt("FB_isreplay", 1);
    engine::Prefs::SetInt("DB_iNowPassLevelID", c.level - 1);
    engine::Prefs::SetInt("FB_LevelLose" + std::to_string(c.level), c.losses);
    engine::Prefs::SetInt("skill_play3", 2);

    ASSERT_TRUE(LoadTiny(c.level)) << model().loadError;
    const DataManager& dm = data();
    EXPECT_TRUE(DataManager::isreplay);
    EXPECT_EQ(LevelManager::iNowMove, 20 + c.moves);
    EXPECT_EQ(model().iConfigMove, 20);
    EXPECT_EQ(LevelManager::ilevelMove, 20);
    EXPECT_EQ(dm.bSelectPlaySkill3, c.selectPlay3);
    EXPECT_EQ(dm.bRetryAdd2Skill, c.add2);
    EXPECT_EQ(dm.bRetrySkill1, c.gift1);
    EXPECT_EQ(dm.bRetrySkill2, c.gift2);
    EXPECT_EQ(engine::Prefs::GetInt("skill_play3", 0), 2 + c.play3Added);
  }
}

TEST_F(LevelCountersTest, APassedLevelGetsNoHelpEvenWhenReplayed) {
  engine::Prefs::SetInt("FB_isreplay", 1);
  engine::Prefs::SetInt("DB_iNowPassLevelID", 30);
  engine::Prefs::SetInt("FB_LevelLose30", 3);
  ASSERT_TRUE(LoadTiny(30));
  EXPECT_FALSE(DataManager::isreplay);
  EXPECT_EQ(LevelManager::iNowMove, 20);
  EXPECT_FALSE(data().bSelectPlaySkill3);
  EXPECT_FALSE(data().bRetryAdd2Skill);
  EXPECT_EQ(engine::Prefs::GetInt("skill_play3", 0), 0);
}

TEST_F(LevelCountersTest, TheReplayFlagKeepsItsValueWhenTheStoredFlagIsNotOne) {
  engine::Prefs::SetInt("FB_LevelLose40", 1);
  ASSERT_TRUE(LoadTiny(40));
  EXPECT_FALSE(DataManager::isreplay);
  EXPECT_EQ(LevelManager::iNowMove, 20);

  // Set in memory (by the lose panel) and not passed: the help applies.
  DataManager::isreplay = true;
  ASSERT_TRUE(LoadTiny(40));
  EXPECT_EQ(LevelManager::iNowMove, 25);
  EXPECT_EQ(engine::Prefs::GetInt("skill_play3", 0), 1);
  // A new load clears the gift flag of the extra row before it decides again.
  data().bRetryAdd2Skill = true;
  engine::Prefs::SetInt("FB_LevelLose40", 1);
  ASSERT_TRUE(LoadTiny(40));
  EXPECT_FALSE(data().bRetryAdd2Skill);
}

// ---- scripted refill queues
// ----------------------------------------------------------------------

std::vector<std::vector<std::string>> Queues(const DataManager& dm) {
  return {dm.level1, dm.level2, dm.level3, dm.level4, dm.level5,
          dm.level6, dm.level7, dm.level8, dm.level9};
}

using Q = std::vector<std::vector<std::string>>;

TEST_F(LevelCountersTest, LevelTwoFillsTheQueuesFromItsTable) {
  // "Level2_1": row "1" = A|B, row "2" = C.
  ASSERT_TRUE(Load(2)) << model().loadError;
  EXPECT_EQ(Queues(data()), (Q{{"A", "B"}, {"C"}, {}, {}, {}, {}, {}, {}, {}}));
  // Loading level 3 empties all nine.
  ASSERT_TRUE(Load(3)) << model().loadError;
  EXPECT_EQ(Queues(data()), Q(9));
}

TEST_F(LevelCountersTest, LevelOneFillsNineQueuesAndRowTenAddsNothing) {
  data().level5 = {"stale"};
  ASSERT_TRUE(Load(1)) << model().loadError;
  // Row 3 has an empty "col": no keys.
  EXPECT_EQ(Queues(data()),
            (Q{{"A", "C"}, {"B"}, {}, {"D", "D", "E"}, {"F"}, {"A"}, {"B"}, {"C"}, {"D"}}));
}

TEST_F(LevelCountersTest, OtherLevelsEmptyTheQueues) {
  data().level1 = {"A"};
  data().level9 = {"B", "C"};
  ASSERT_TRUE(Load(101));
  EXPECT_EQ(Queues(data()), Q(9));
}

}  // namespace
