// The end-of-moves check: it polls until the board is quiet (no cannon, no moving piece, no icon
// in flight, no end-of-turn step, no colour wheel), then offers extra moves once per run-out,
// only while goals remain and the level is not won; and the readiness query of boosters,
// pause and the panda swap.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "HudTest.h"
#include "OfferProbe.h"
#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "hud/GamePanelUI.h"
#include "hud/SkillLevel.h"
#include "level/Bubble.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "shop/LoseBuyStepPanel.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"

namespace {

// Runs routines for the level rules, which sleep in these tests.
class RoutineHost : public engine::Component {
 public:
  const char* typeName() const override { return "RoutineHost"; }
};

// A level in play with one piece on a 1 x 1 board, one unmet goal, the shared animation
// holder and the end-of-turn step, all at rest; the display without a template.
class EndOfMovesTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    OfferProbe::entered = 0;
    LevelManager& lm = LevelManager::Instance();
    lm.GribVisibleSize = {1, 1};
    rules_ = Asleep<PassLevel>("PassLevel");
    PassLevel::action = rules_;
    goal_ = Asleep<Bubble>("goal");
    goal_->key = "A";
    goal_->value = 3;
    rules_->AllTargetBubbles.push_back(goal_);
    CandySpawner* spawner = Asleep<CandySpawner>("CandySpawner");
    CandySpawner::spawn = spawner;
    piece_ = Asleep<CandyObj>("piece");
    piece_->candy.Key = "A";
    spawner->CandyObjArray = BoardGrid<engine::Ref<CandyObj>>(1, 1);
    spawner->CandyObjArray.Set(0, 0, piece_);
    anim_ = Asleep<BaseUIAnimation>("BaseUIAnimation");
    BaseUIAnimation::action = anim_;
    drop_ = Asleep<DropController>("DropController");
    DropController::Controlle = drop_;

    host_ = engine::GameObject::Create("host")->AddComponent<RoutineHost>();
    hud_ = engine::GameObject::Create("GamePanelUI")->AddComponent<GamePanelUI>();
    hud_->imovetext = engine::GameObject::Create("moves")->AddComponent<engine::Text>();
    Step();
    LevelManager::iNowMove = 0;
  }
  // The moves display showing 0, as after the last swap.
  void RunOut() { hud_->SetMovesView(0, 0); }
  // The dead-board test's trigger: the check started on another object than the display.
  void DeadBoard() { host_->StartRoutine(hud_->OpenResultUI()); }
  // Steps until the offer has been entered, at most `seconds`; the seconds it took.
  double UntilOffer(double seconds) {
    const double start = Now();
    while (OfferProbe::entered == 0 && Now() - start < seconds) Step();
    return Now() - start;
  }
  static void CloseOffer() { UI::Instance().ClosePanel(false, false); }

  PassLevel* rules_ = nullptr;
  RoutineHost* host_ = nullptr;
  Bubble* goal_ = nullptr;
  CandyObj* piece_ = nullptr;
  BaseUIAnimation* anim_ = nullptr;
  DropController* drop_ = nullptr;
  GamePanelUI* hud_ = nullptr;
};

TEST_F(EndOfMovesTest, AQuietBoardGetsTheOfferAfterOnePoll) {
  RunOut();
  // 0.1 s, then 0.01 s, one poll and its 0.2 s wait.
  const double took = UntilOffer(2);
  EXPECT_EQ(OfferProbe::entered, 1);
  EXPECT_NEAR(took, 0.31, 0.04);
  EXPECT_TRUE(hud_->isOpenLoseBuyStep);
}

struct BusyCase {
  const char* name;
  std::function<void(EndOfMovesTest&, bool)> busy;  // make busy (true) or quiet (false)
  friend void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }
};

class BusyBoardTest : public EndOfMovesTest, public ::testing::WithParamInterface<BusyCase> {
 public:
  CandyObj* piece() { return piece_; }
  BaseUIAnimation* anim() { return anim_; }
  DropController* drop() { return drop_; }
};

TEST_P(BusyBoardTest, TheOfferWaitsUntilTheBoardIsQuiet) {
  GetParam().busy(*this, true);
  RunOut();
  StepFor(3);
  EXPECT_EQ(OfferProbe::entered, 0) << "still polling";
  EXPECT_FALSE(hud_->isOpenLoseBuyStep);
  GetParam().busy(*this, false);
  const double took = UntilOffer(1);
  EXPECT_EQ(OfferProbe::entered, 1);
  EXPECT_LE(took, 0.45) << "the next poll sees the quiet board, 0.2 s later the offer";
}

INSTANTIATE_TEST_SUITE_P(
    Causes, BusyBoardTest,
    ::testing::Values(BusyCase{"GoalIconInFlight",
                               [](EndOfMovesTest& t, bool on) {
                                 static_cast<BusyBoardTest&>(t).anim()->flyCount = on ? 1 : 0;
                               }},
                      BusyCase{"EndOfTurnStep",
                               [](EndOfMovesTest& t, bool on) {
                                 static_cast<BusyBoardTest&>(t).drop()->nowUserTransfer = on;
                               }},
                      BusyCase{"PieceMoving",
                               [](EndOfMovesTest& t, bool on) {
                                 static_cast<BusyBoardTest&>(t).piece()->candy.State =
                                     on ? CandyState::MOVING : CandyState::NONE;
                               }},
                      BusyCase{"LandingShake",
                               [](EndOfMovesTest& t, bool on) {
                                 static_cast<BusyBoardTest&>(t).piece()->candy.isShake = on;
                               }},
                      BusyCase{"ColourWheelDischarging",
                               [](EndOfMovesTest& t, bool on) {
                                 static_cast<BusyBoardTest&>(t).piece()->isUseQP = on;
                               }},
                      // (A ready cannon holds it too while it has something to shoot at:
                      // tests/obstacles/cannons_test.cpp.)
                      BusyCase{"CannonShotInFlight",
                               [](EndOfMovesTest& t, bool on) {
                                 static_cast<BusyBoardTest&>(t).piece()->isFSQShooting = on;
                               }}),
    [](const ::testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });

TEST_F(EndOfMovesTest, TwoTriggersTogetherMakeOneOffer) {
  RunOut();
  StepFor(0.05);
  DeadBoard();  // the dead-board test finds no move a moment later
  ASSERT_LT(UntilOffer(1), 1);
  CloseOffer();  // even with the panel gone, the second check must not offer again
  StepFor(1);
  EXPECT_EQ(OfferProbe::entered, 1);
  EXPECT_TRUE(hud_->isOpenLoseBuyStep);
}

TEST_F(EndOfMovesTest, BoughtMovesSpentWithoutAWinBringTheOfferBack) {
  RunOut();
  ASSERT_LT(UntilOffer(1), 1);
  // The offer's purchase: five moves, the guard cleared, the panel closed.
  LevelManager::iNowMove += 5;
  hud_->SetMovesView(LevelManager::iNowMove, 0.68f);
  hud_->isOpenLoseBuyStep = false;
  CloseOffer();
  StepFor(1);
  EXPECT_EQ(hud_->imovetext->text(), "5");
  LevelManager::iNowMove = 0;
  RunOut();
  StepFor(1);
  EXPECT_EQ(OfferProbe::entered, 2);
}

TEST_F(EndOfMovesTest, ADeclinedOfferIsNotMadeAgain) {
  RunOut();
  ASSERT_LT(UntilOffer(1), 1);
  CloseOffer();  // declined: the guard stays set, the lose panel follows
  RunOut();
  DeadBoard();
  StepFor(1);
  EXPECT_EQ(OfferProbe::entered, 1);
}

struct StandDownCase {
  const char* name;
  std::function<void(EndOfMovesTest&)> meanwhile;  // while the check polls
  bool guardSet;                                   // isOpenLoseBuyStep afterwards
  friend void PrintTo(const StandDownCase& c, std::ostream* os) { *os << c.name; }
};

class StandDownTest : public EndOfMovesTest, public ::testing::WithParamInterface<StandDownCase> {
 public:
  Bubble* goal() { return goal_; }
  GamePanelUI* hud() { return hud_; }
};

TEST_P(StandDownTest, NoOfferOpens) {
  anim_->flyCount = 1;  // the last move's icons still fly
  RunOut();
  StepFor(0.5);
  GetParam().meanwhile(*this);
  anim_->flyCount = 0;
  StepFor(2);
  EXPECT_EQ(OfferProbe::entered, 0);
  EXPECT_EQ(hud_->isOpenLoseBuyStep, GetParam().guardSet);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandDownTest,
    ::testing::Values(
        StandDownCase{"TheCascadeWonTheLevel", [](EndOfMovesTest&) { PassLevel::isWinFlag = true; },
                      false},
        StandDownCase{"MovesWereAdded", [](EndOfMovesTest&) { LevelManager::iNowMove = 5; }, false},
        StandDownCase{"EveryGoalMetBeforeTheWinIsFlagged",
                      [](EndOfMovesTest& t) { static_cast<StandDownTest&>(t).goal()->value = 0; },
                      true},
        StandDownCase{"TheOfferIsAlreadyOpen",
                      [](EndOfMovesTest&) {
                        LoseBuyStepPanel::panel =
                            engine::GameObject::Create("offer")->AddComponent<LoseBuyStepPanel>();
                      },
                      true}),
    [](const ::testing::TestParamInfo<StandDownCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(EndOfMovesTest, TheBonusCountdownAfterAWinEndsTheCheckAtOnce) {
  PassLevel::isWinFlag = true;
  for (int i = 0; i < 3; ++i) hud_->SetMovesView(2 - i - 1, 0.2f * float(i));
  StepFor(2);
  EXPECT_EQ(hud_->imovetext->text(), "0");
  EXPECT_EQ(OfferProbe::entered, 0);
  EXPECT_FALSE(hud_->isOpenLoseBuyStep);
}

TEST_F(EndOfMovesTest, AWolfLevelWaitsOneSecondMoreForTheBoss) {
  LevelManager::Instance().levelTpye = LevelsType::WOLF;
  RunOut();
  StepFor(0.35);
  EXPECT_TRUE(hud_->isOpenLoseBuyStep);
  EXPECT_EQ(OfferProbe::entered, 0);
  StepFor(0.9);
  EXPECT_EQ(OfferProbe::entered, 0);
  StepFor(0.1);
  EXPECT_EQ(OfferProbe::entered, 1);
}

TEST_F(EndOfMovesTest, ACheckHostedElsewhereOutlivesTheDisplayQuietly) {
  DeadBoard();
  engine::Destroy(hud_->gameObject());
  StepFor(1);
  EXPECT_EQ(OfferProbe::entered, 0);
}

// ---- readiness ------------------------------------------------------------------------------

struct ReadyCase {
  const char* name;
  std::function<void(EndOfMovesTest&)> spoil;
  friend void PrintTo(const ReadyCase& c, std::ostream* os) { *os << c.name; }
};

class ReadinessTest : public EndOfMovesTest, public ::testing::WithParamInterface<ReadyCase> {
 public:
  CandyObj* piece() { return piece_; }
  BaseUIAnimation* anim() { return anim_; }
  DropController* drop() { return drop_; }
};

TEST_P(ReadinessTest, EachConditionAloneRefuses) {
  LevelManager::iNowMove = 5;
  StepFor(0.6);  // the start show's window has closed
  ASSERT_TRUE(hud_->CheckUseSkill());
  GetParam().spoil(*this);
  EXPECT_FALSE(hud_->CheckUseSkill());
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, ReadinessTest,
    ::testing::Values(
        ReadyCase{"NoLevelRules", [](EndOfMovesTest&) { PassLevel::action.reset(); }},
        ReadyCase{"PieceFalling",
                  [](EndOfMovesTest& t) {
                    static_cast<ReadinessTest&>(t).piece()->candy.State = CandyState::MOVE;
                  }},
        ReadyCase{"PieceShaking",
                  [](EndOfMovesTest& t) {
                    static_cast<ReadinessTest&>(t).piece()->candy.isShake = true;
                  }},
        ReadyCase{"Won", [](EndOfMovesTest&) { PassLevel::isWinFlag = true; }},
        ReadyCase{"EndOfTurnStep",
                  [](EndOfMovesTest& t) {
                    static_cast<ReadinessTest&>(t).drop()->nowUserTransfer = true;
                  }},
        ReadyCase{"IconInFlight",
                  [](EndOfMovesTest& t) { static_cast<ReadinessTest&>(t).anim()->flyCount = 2; }},
        ReadyCase{"NoMovesLeft", [](EndOfMovesTest&) { LevelManager::iNowMove = 0; }},
        ReadyCase{"StartShow",
                  [](EndOfMovesTest&) { DataManager::Instance().bplayGameSkill = true; }},
        ReadyCase{"BoosterMode",
                  [](EndOfMovesTest&) {
                    SkillLevel* skills = Asleep<SkillLevel>("SkillLevel");
                    SkillLevel::action = skills;
                    skills->bskill_spoon_Switch = true;
                  }},
        ReadyCase{"PandaArmed", [](EndOfMovesTest&) { DataManager::isPanda = true; }}),
    [](const ::testing::TestParamInfo<ReadyCase>& info) { return std::string(info.param.name); });

TEST_F(EndOfMovesTest, AColourWheelDischargesWhileAnyPieceUsesIt) {
  EXPECT_FALSE(hud_->isUseQP());
  piece_->isUseQP = true;
  EXPECT_TRUE(hud_->isUseQP());
  CandySpawner::spawn.reset();
  EXPECT_FALSE(hud_->isUseQP()) << "no board, no wheel";
}

}  // namespace
