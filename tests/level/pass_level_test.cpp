// The level rules: the goal set-up, the crediting of removed pieces, barriers, tops and buried
// pieces to the goal counters through the flying icons, and the start of the win at the landing
// of the last needed icon. The game's own tables are used (CHO_* pieces, gathering barriers,
// buried pieces); the rules object stands in a small scene with the goal-flight host and a HUD.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Driver.h"
#include "LevelTest.h"
#include "board/CandyObj.h"
#include "board/GameLogic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "engine/services/Random.h"
#include "engine/store/Prefs.h"
#include "foundation/DataManager.h"
#include "hud/GamePanelUI.h"
#include "level/Bubble.h"
#include "level/CandyIco.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "obstacles/BarrierObj.h"
#include "obstacles/IceCreamObj.h"
#include "obstacles/TopObj.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"

namespace {

namespace fs = std::filesystem;
using Goal = LevelManager::LevelObject;

class PassLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Random::Seed(7);
    ResetLevelStatics();
    PassLevel::iMoveCount = 0;
    UI::ResetInstanceForTests();
    std::string tmpl = (fs::temp_directory_path() / "fruvelle-rules-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    temp_ = tmpl;
    engine::Prefs::Open(temp_.string());

    // The game's own board tables.
    DataManager& dm = DataManager::Instance();
    dm.dDataGameSub = dm.LoadData("", "GameSub", false, "");
    dm.dDataGameObj = dm.LoadData("", "GameObj", false, "");
    dm.dDataGameTop = dm.LoadData("", "GameTop", false, "");
    dm.dDataGameBarrier = dm.LoadData("", "GameBarrier", false, "");
    dm.dDataIce = dm.LoadData("", "Ice", false, "");
    dm.dDataGameTransfer = dm.LoadData("", "GameTransfer", false, "");
    dm.initKeyCache();
    dm.isLoad = false;

    engine::GameObject::Create("BaseUIAnimation")->AddComponent<BaseUIAnimation>();
    engine::GameObject* go = engine::GameObject::Create("PassLevel");
    rules_ = go->AddComponent<PassLevel>();
    rules_->CenterBG = engine::GameObject::Create("CenterBG");
    rules_->CandyParent = engine::GameObject::Create("CandyParent");
    LevelManager::iNowMove = 20;
  }

  void TearDown() override {
    engine::World::Reset();
    UI::ResetInstanceForTests();
    engine::Prefs::Close();
    ResetLevelStatics();
    std::error_code ec;
    fs::remove_all(temp_, ec);
  }

  // A loaded level of `kind` with these goals, and the HUD: the next frame builds the counters.
  void Level(LevelsType kind, const std::vector<Goal>& goals) {
    LevelManager& lm = LevelManager::Instance();
    lm.levelTpye = kind;
    lm.ObjTarget = goals;
    lm.iAllTarget = int(goals.size());
    LevelManager::isNetLoadOver = true;
    engine::GameObject::Create("GamePanelUI")->AddComponent<GamePanelUI>();
    Frame();
    ASSERT_TRUE(rules_->isStartGame);
    ASSERT_EQ(rules_->AllTargetBubbles.size(), goals.size());
  }

  static void Frame() { engine::World::StepHeadless(); }
  // Steps frames until no goal icon flies (at most `seconds`).
  static void Land(double seconds = 3) {
    for (int i = 0; i < int(seconds * 60) && Flying() > 0; ++i) Frame();
  }
  static int Flying() { return BaseUIAnimation::action ? BaseUIAnimation::action->flyCount : 0; }

  int Value(size_t counter) const { return rules_->AllTargetBubbles.at(counter)->value; }

  // A piece removed straight below the first counter, `distance` units away (so its flight
  // length, and time, is known).
  void RemoveBelow(const std::string& key, float distance) {
    const engine::Vector3 at = rules_->AllTargetBubbles.at(0)->transform()->localPosition();
    rules_->RemoveTarget({at.x, at.y - distance, 0}, 0, 0, key, nullptr, 0.1f);
  }
  void Remove(const std::string& key) { rules_->RemoveTarget({0, 0, 0}, 2, 3, key, nullptr, 0.1f); }

  fs::path temp_;
  PassLevel* rules_ = nullptr;
};

TEST_F(PassLevelTest, GoalSetUpWaitsForTheLevelAndTheHudThenBuildsOneCounterPerGoal) {
  LevelManager& lm = LevelManager::Instance();
  lm.levelTpye = LevelsType::COMMON;
  lm.ObjTarget = {{"A", 12}, {"CO1", 7}, {"CHO", 3}};
  lm.iAllTarget = 3;
  PassLevel::iMoveCount = 4;
  Frame();
  EXPECT_FALSE(rules_->isStartGame) << "the level is not loaded yet";
  LevelManager::isNetLoadOver = true;
  Frame();
  EXPECT_FALSE(rules_->isStartGame) << "there is no HUD yet";
  engine::GameObject::Create("GamePanelUI")->AddComponent<GamePanelUI>();
  Frame();
  ASSERT_TRUE(rules_->isStartGame);
  EXPECT_FALSE(rules_->isUpdate);
  EXPECT_EQ(PassLevel::iMoveCount, 0);
  EXPECT_EQ(rules_->iAllTarget, 3);
  EXPECT_EQ(LevelManager::AllTargetNum, 22);
  const std::vector<float> xs = {-1.3f, -0.15f, 1.0f};
  const std::vector<std::pair<std::string, int>> want = {{"A", 12}, {"CO1", 7}, {"CHO", 3}};
  for (size_t i = 0; i < 3; ++i) {
    const Bubble* b = rules_->AllTargetBubbles[i].get();
    EXPECT_EQ(b->key, want[i].first);
    EXPECT_EQ(b->value, want[i].second);
    EXPECT_EQ(b->transform()->parent(), rules_->CenterBG->transform());
    EXPECT_FLOAT_EQ(b->transform()->localPosition().x, xs[i]);
    EXPECT_FLOAT_EQ(b->transform()->localPosition().y, 0.38f);
  }
  // Built once: a second loaded level does not add counters to this scene.
  Frame();
  EXPECT_EQ(rules_->AllTargetBubbles.size(), 3u);
}

// Five pieces of a goal of 3 removed before any icon lands: all five fly, the counter ends at
// -2, and the win starts at the landing of the third.
TEST_F(PassLevelTest, FiveRemovedForAGoalOfThreeFlyFiveAndTheWinStartsAtTheThirdLanding) {
  Level(LevelsType::COMMON, {{"A", 3}});
  // Flight lengths 4.0 .. 6.2 take 0.83 s to 1.19 s: the icons land one by one.
  for (float d : {4.0f, 4.8f, 5.3f, 5.8f, 6.2f}) RemoveBelow("A", d);
  EXPECT_EQ(Flying(), 5);
  EXPECT_EQ(Value(0), 3) << "a goal counts when its icon lands";

  int landings = 0, lastValue = 3;
  for (int i = 0; i < 180 && Flying() > 0; ++i) {
    Frame();
    if (Value(0) != lastValue) {
      ++landings;
      lastValue = Value(0);
      EXPECT_EQ(PassLevel::isWinFlag, landings >= 3) << "after landing " << landings;
    }
  }
  EXPECT_EQ(landings, 5);
  EXPECT_EQ(Value(0), -2);
  EXPECT_TRUE(PassLevel::isWinFlag);
  EXPECT_TRUE(engine::Log::Contains("Win~~~2"));
}

// Two counters of one key: the second gets icons only once the first has reached 0.
TEST_F(PassLevelTest, TwoCountersOfOneKeyFillInOrder) {
  Level(LevelsType::COMMON, {{"A", 2}, {"A", 2}});
  Remove("A");
  Remove("A");
  Remove("A");
  Land();
  EXPECT_EQ(Value(0), -1) << "all three were sent while the first counter still read 2";
  EXPECT_EQ(Value(1), 2);
  Remove("A");
  Land();
  EXPECT_EQ(Value(0), -1);
  EXPECT_EQ(Value(1), 1);
  EXPECT_FALSE(PassLevel::isWinFlag);
}

TEST_F(PassLevelTest, AColourBlockerCountsForAChocolateGoalWithTheChocolateIcon) {
  Level(LevelsType::COMMON, {{"CHO", 2}});
  Remove("CHO_LAN");
  ASSERT_EQ(Flying(), 1);
  std::vector<CandyIco*> icons;
  for (engine::GameObject* go : engine::GameObject::All())
    if (CandyIco* ico = go->GetComponent<CandyIco>()) icons.push_back(ico);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0]->icoType, "CHO");
  Land();
  EXPECT_EQ(Value(0), 1);
}

// Which removed key counts for which goal, over the game's tables.
TEST_F(PassLevelTest, RemovedKeysMatchGoalsByKeyBuriedPieceOrGatheringBarrier) {
  struct Case {
    const char* removed;
    const char* goal;
    bool counts;
  };
  const Case cases[] = {
      {"A", "A", true},
      {"A", "B", false},
      {"CHO_LAN", "CHO", true},  // every colour blocker is chocolate for the goals
      {"CHO_ZI", "CHO", true},
      {"CHO", "CHO_LAN", false},  // but not the other way round
      {"CO1", "CO2", true},       // the last biscuit layer counts for any gathering barrier
      {"CO2", "CO1", false},      // only the last layer does
      {"CO1", "BK1", false},      // ice does not gather
      {"BK2", "BK1", false},
      {"A_1_1", "A_1_2", true},  // any buried piece for any buried-piece goal
      {"A_1_1", "A", false},
      {"ZZZ", "ZZZ", true},  // a key no table defines still matches itself
      {"ZZZ", "A", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PassLevel::KeyMatches(PassLevel::GoalKey(c.removed), c.goal), c.counts)
        << c.removed << " for " << c.goal;
  }
}

TEST_F(PassLevelTest, NothingIsCreditedOnceWonOrOnTigerLevels) {
  Level(LevelsType::TIGER, {{"A", 3}});
  Remove("A");
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(Value(0), 3);

  LevelManager::Instance().levelTpye = LevelsType::COMMON;
  PassLevel::isWinFlag = true;
  Remove("A");
  EXPECT_EQ(Flying(), 0);
}

TEST_F(PassLevelTest, ATargetColourIsAPlainColourThatAnUnmetGoalAsksFor) {
  Level(LevelsType::COMMON, {{"B", 1}, {"CHO", 4}, {"C", 0}});
  EXPECT_TRUE(rules_->isTargetCandy(2));   // B
  EXPECT_FALSE(rules_->isTargetCandy(3));  // C: met
  EXPECT_FALSE(rules_->isTargetCandy(1));  // A: no goal
  EXPECT_FALSE(rules_->isTargetCandy(12)) << "above 6 is never a target colour";
  EXPECT_TRUE(rules_->isTarget("C"));
  EXPECT_FALSE(rules_->isTarget("CHO_LAN"));
  EXPECT_FALSE(rules_->CheckPass());
}

// removeObj credits a candy once, a "CO1" barrier once, other barriers and tops on every call,
// and a buried piece once (its object goes at the first call).
TEST_F(PassLevelTest, RemoveObjCreditsEachKindOfObjectAsOftenAsItsRuleSays) {
  Level(LevelsType::COMMON, {{"A", 9}, {"CO1", 9}, {"BK1", 9}, {"Z", 9}, {"A_2_1", 9}});
  engine::GameObject* host = engine::GameObject::Create("GameLogic");
  host->SetActive(false);  // only its crediting is used here
  GameLogic* logic = host->AddComponent<GameLogic>();

  auto object = [](const char* name) { return engine::GameObject::Create(name); };
  engine::GameObject* candy = object("candy");
  candy->AddComponent<CandyObj>()->candy.Key = "A";
  engine::GameObject* co1 = object("co1");
  co1->AddComponent<BarrierObj>()->barrier.Key = "CO1";
  engine::GameObject* ice = object("ice");
  ice->AddComponent<BarrierObj>()->barrier.Key = "BK1";
  engine::GameObject* top = object("top");
  top->AddComponent<TopObj>()->top.Key = "Z";
  engine::GameObject* buried = object("buried");
  buried->AddComponent<IceCreamObj>()->ice.Key = "A_1_1";

  const std::pair<ObjType, engine::GameObject*> objects[] = {{ObjType::CANDY, candy},
                                                             {ObjType::BARRIER, co1},
                                                             {ObjType::BARRIER, ice},
                                                             {ObjType::TOP, top},
                                                             {ObjType::ICE, buried}};
  for (int call = 0; call < 2; ++call)
    for (const auto& [type, go] : objects) logic->removeObj(type, go, 0, "");
  EXPECT_TRUE(buried->destroyPending());
  EXPECT_TRUE(candy->GetComponent<CandyObj>()->isFly);
  EXPECT_TRUE(co1->GetComponent<BarrierObj>()->isFly);
  EXPECT_FALSE(ice->GetComponent<BarrierObj>()->isFly) << "only CO1 barriers are marked";
  EXPECT_EQ(Flying(), 1 + 1 + 2 + 2 + 1);
  Land();
  EXPECT_EQ(Value(0), 8);  // the candy, once
  EXPECT_EQ(Value(1), 8);  // CO1, once
  EXPECT_EQ(Value(2), 7);  // BK1, every call
  EXPECT_EQ(Value(3), 7);  // the top, every call
  EXPECT_EQ(Value(4), 8);  // the buried piece, once
}

TEST_F(PassLevelTest, AKeyGivenToRemoveObjReplacesThePiecesKeyBeforeItIsCredited) {
  Level(LevelsType::COMMON, {{"B", 2}});
  engine::GameObject* host = engine::GameObject::Create("GameLogic");
  host->SetActive(false);
  GameLogic* logic = host->AddComponent<GameLogic>();
  engine::GameObject* candy = engine::GameObject::Create("candy");
  candy->AddComponent<CandyObj>()->candy.Key = "A";
  logic->removeObj(ObjType::CANDY, candy, 0, "B");
  EXPECT_EQ(candy->GetComponent<CandyObj>()->candy.Key, "B");
  EXPECT_EQ(Flying(), 1);
}

TEST_F(PassLevelTest, WinRunsItsBodyOnceAndWaitsForTheSplashBeforeTheBonus) {
  Level(LevelsType::COMMON, {{"A", 1}});
  rules_->StartRoutine(rules_->Win());
  EXPECT_TRUE(PassLevel::isWinFlag);
  rules_->StartRoutine(rules_->Win());  // a second start does nothing
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FALSE(engine::Log::Contains("PrepareKillSkill")) << "the splash has not finished";
  LevelManager::Instance().isPlayTipWinUI = true;
  for (int i = 0; i < 7; ++i) Frame();
  std::vector<std::string> lines = engine::Log::TakeLines();
  int bonus = 0;
  for (const std::string& line : lines) bonus += line.find("PrepareKillSkill") != std::string::npos;
  EXPECT_EQ(bonus, 1);
}

TEST_F(PassLevelTest, TheIdleClockCountsTicksOfATenthAndARestartClearsIt) {
  Level(LevelsType::COMMON, {{"A", 1}});
  rules_->ResetNowbCheckTipTime();
  for (int i = 0; i < 60; ++i) Frame();  // 1 s
  EXPECT_NEAR(rules_->iNowbCheckTipTime, 10, 1);
  rules_->ResetNowbCheckTipTime();
  EXPECT_EQ(rules_->iNowbCheckTipTime, 0);
}

TEST_F(PassLevelTest, TheGoalsCommandAnswersEveryCounterTheIconsInFlightAndTheFlags) {
  Driver driver(DriverOptions{});
  Level(LevelsType::COMMON, {{"A", 3}, {"CO1", 2}});
  Remove("A");
  Driver::Json answer = driver.Execute("goals");
  ASSERT_FALSE(answer.contains("error")) << answer.dump();
  EXPECT_EQ(answer["goals"],
            Driver::Json::parse(R"([{"key": "A", "value": 3}, {"key": "CO1", "value": 2}])"));
  EXPECT_EQ(answer["flyCount"], 1);
  EXPECT_EQ(answer["win"], false);
  EXPECT_EQ(answer["lose"], false);
  Land();
  EXPECT_EQ(driver.Execute("goals")["goals"][0]["value"], 2);

  engine::World::Reset();
  answer = driver.Execute("goals");
  EXPECT_TRUE(answer.contains("error")) << answer.dump();
  EXPECT_TRUE(driver.Execute("destroy 0 0").contains("error"));
}

}  // namespace

namespace {

TEST_F(PassLevelTest, TheLoseTipNamesTheOneOpenGoalOnlyOnSingleGoalLevels) {
  struct Case {
    LevelsType kind;
    std::vector<Goal> goals;
    bool tip;
  };
  const Case cases[] = {{LevelsType::COMMON, {{"B", 4}}, true},
                        {LevelsType::TIGER, {{"C", 4}}, true},
                        {LevelsType::COMMON, {{"A", 4}, {"B", 2}}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.kind)) + " with " + std::to_string(c.goals.size()));
    DataManager& dm = DataManager::Instance();
    dm.bLoseTip = false;
    dm.iLoseTipCount1 = -1;
    dm.iLoseTipCount2 = "?";
    Level(c.kind, c.goals);
    rules_->CheckLoseType();
    EXPECT_EQ(dm.bLoseTip, c.tip);
    if (c.tip) {
      EXPECT_EQ(dm.iLoseTipCount1, 4);
      EXPECT_EQ(dm.iLoseTipCount2, c.goals[0].key);
    } else {
      EXPECT_EQ(dm.iLoseTipCount1, -1);
    }
    TearDown();
    SetUp();
  }
  // A WOLF level gets no tip, whatever its goals.
  Level(LevelsType::COMMON, {{"A", 4}});
  LevelManager::Instance().levelTpye = LevelsType::WOLF;
  DataManager::Instance().bLoseTip = false;
  rules_->CheckLoseType();
  EXPECT_FALSE(DataManager::Instance().bLoseTip);
}

TEST_F(PassLevelTest, TheLoseStepWaitsForFlyingIconsAndEndsWithMovesBack) {
  Level(LevelsType::COMMON, {{"A", 1}});
  LevelManager::iNowMove = 2;
  rules_->PlayLoseAn(true);  // moves left: nothing
  LevelManager::iNowMove = 0;
  RemoveBelow("A", 3);  // an icon in flight that meets the goal
  ASSERT_EQ(Flying(), 1);
  rules_->PlayLoseAn(false);
  Land();
  EXPECT_TRUE(PassLevel::isWinFlag) << "the last icon still wins the level";
}

}  // namespace
