// Jelly, jelly machines, chains and chain covers on small built boards: which neighbours jelly
// takes, the recount of the jelly goal, the chain walk from its start marker to its end marker
// and the chain's removal once no cover is left, and the layers chain covers lose to blasts
// and to neighbours' removals. The frame loop is switched off.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../board/BoardTest.h"
#include "board/CandyObj.h"
#include "board/GameLogic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "level/Bubble.h"
#include "level/PassLevel.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopObj.h"
#include "obstacles/TopSpawner.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

class JellyChainTest : public BoardTest {
 protected:
  // A 3 x 3 board (rows listed from the top, row 2, down).
  void Make(const Layers& layers, const std::string& target = R"([{"A": 10}])") {
    WriteLevel(944, 3, 3, layers, R"({"F": 1})", target);
    const bool built = Build(944, false);
    std::string log;
    for (const std::string& line : engine::Log::TakeLines()) log += line + "\n";
    ASSERT_TRUE(built) << log;
    GameLogic::action->SetEnabled(false);
  }
  static TopObj* TopAt(int row, int col) { return TopSpawner::spawn->TopAt(row, col); }
  static std::string TopKey(int row, int col) { return TopSpawner::spawn->TopKeyAt(row, col); }
  static int Goal() { return PassLevel::action->AllTargetBubbles[0]->value; }
};

// Plain pieces round a level-1 jelly in the middle; "DG" is an obstacle piece.
const std::vector<std::string> kJellyMiddle = {
    "A#@#0#@# C#@#0#@# D#@#0#@#",
    "B#@#0#@# GD#@#0#@# C#@#0#@#",
    "A#@#0#@# D#@#0#@# B#@#0#@#",
};

// Jelly takes a plain resting piece without a special on a cell without a top; never a
// special, an obstacle piece, a moving piece or a piece under any top.
TEST_F(JellyChainTest, JellySpreadsOnlyToPlainRestingUncoveredPieces) {
  struct Case {
    const char* name;
    Layers layers;
    std::function<void(CandyObj*)> spoil;  // applied to the piece right of the jelly
  };
  std::vector<std::string> obstacle = kJellyMiddle;
  obstacle[1] = "B#@#0#@# GD#@#0#@# DG#@#0#@#";
  const std::vector<Case> cases = {
      {"special",
       {{"obj", kJellyMiddle}},
       [](CandyObj* p) { p->candy.skillType = SkillType::H_SKILL; }},
      {"moving", {{"obj", kJellyMiddle}}, [](CandyObj* p) { p->candy.State = CandyState::MOVING; }},
      {"obstacle", {{"obj", obstacle}}, nullptr},
      {"under a top",
       {{"obj", kJellyMiddle}, {"top", {"@#0#0# @#0#0# @#0#0#", "@#0#0# @#0#0# O#0#0#"}}},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.layers);
    CandyObj* jelly = Piece(1, 1);
    ASSERT_EQ(jelly->candy.Key, "GD");
    CandyObj* right = Piece(1, 2);
    if (c.spoil) c.spoil(right);
    const std::vector<CandyObj*> targets = jelly->getJelly();
    EXPECT_EQ(targets.size(), 3u);
    for (CandyObj* t : targets) EXPECT_NE(t, right);
    TearDown();
    SetUp();
  }
}

// After a spread the jelly goal counts every jelly piece on the board, covered ones too, even
// when that is more than it showed; an upgrade leaves the count alone.
TEST_F(JellyChainTest, ASpreadRecountsTheJellyGoalAndAnUpgradeDoesNot) {
  std::vector<std::string> obj = kJellyMiddle;
  obj[2] = "GD#@#0#@# D#@#0#@# B#@#0#@#";  // a covered jelly in the top-left corner
  Make({{"obj", obj}, {"top", {"X1#0#0# @#0#0# @#0#0#"}}}, R"([{"GD": 1}])");
  ASSERT_EQ(Goal(), 1);
  Piece(1, 1)->Jelly(1);
  int jelly = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (Piece(r, c)->candy.Key == "GD") ++jelly;
  EXPECT_EQ(jelly, 3);
  EXPECT_EQ(Goal(), 3);

  // A level-2 jelly grows an uncovered level-1 neighbour but not the one under the box.
  TearDown();
  SetUp();
  obj = {"GD#@#0#@# GD2#@#0#@# GD#@#0#@#", "B#@#0#@# C#@#0#@# D#@#0#@#",
         "A#@#0#@# D#@#0#@# B#@#0#@#"};
  Make({{"obj", obj}, {"top", {"X1#0#0# @#0#0# @#0#0#"}}}, R"([{"GD": 5}])");
  CandyObj* grower = Piece(2, 1);
  const std::vector<CandyObj*> targets = grower->getJellyCount();
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0], Piece(2, 2));
  grower->UpJelly();
  EXPECT_EQ(Piece(2, 2)->candy.Key, "GD2");
  EXPECT_EQ(Piece(2, 2)->candy.CandyType, 53);
  EXPECT_EQ(Piece(2, 0)->candy.Key, "GD");
  EXPECT_EQ(Goal(), 5);
}

// A machine with only specials and covered cells round it makes nothing, and the goal is
// still recounted; with a plain neighbour it makes one level-1 jelly.
TEST_F(JellyChainTest, AJellyMachineMakesJellyOnlyOnAFreeNeighbour) {
  const std::vector<std::string> obj = {
      "A#@#0#@# C#@#0#@# D#@#0#@#", "B#@#0#@# GDFSQ#@#0#@# C#@#0#@#", "A#@#0#@# D#@#0#@# B#@#0#@#"};
  Make({{"obj", obj}, {"top", {"@#0#0# X1#0#0# @#0#0#"}}}, R"([{"GD": 4}])");
  for (auto [r, c] : Cells{{0, 1}, {1, 0}, {1, 2}})
    Piece(r, c)->candy.skillType = SkillType::V_SKILL;
  Piece(1, 1)->JellyMachine();
  EXPECT_EQ(Goal(), 0);
  for (auto [r, c] : Cells{{0, 1}, {1, 0}, {1, 2}, {2, 1}}) EXPECT_NE(Piece(r, c)->candy.Key, "GD");

  Piece(1, 0)->candy.skillType = SkillType::NONE;
  Piece(1, 1)->JellyMachine();
  EXPECT_EQ(Piece(1, 0)->candy.Key, "GD");
  EXPECT_EQ(Piece(1, 0)->candy.CandyType, 44);
  EXPECT_EQ(Goal(), 1);
}

// ---- chains -----------------------------------------------------------------------------

// The walk from the start marker: a ring leaves the start link away from the end marker beside
// it and goes round; a straight chain stops where a two-exit link reaches the end marker; a
// one-exit link lists the plain piece on its exit and goes no further; exits off the board or
// onto a missing piece lead nowhere.
TEST_F(JellyChainTest, TheChainWalkFollowsTheLinksToTheEndMarker) {
  struct Case {
    const char* name;
    std::vector<std::string> obj, top;
    std::pair<int, int> start;
    Cells walk;
  };
  const std::string plain = "A#@#0#@# C#@#0#@# D#@#0#@#";
  const std::vector<Case> cases = {
      {"ring",
       {plain, "bgs1#@#0#@# bgs2#@#0#@# D#@#0#@#", "bgs3#@#0#@# bgs4#@#0#@# C#@#0#@#"},
       {"@#0#0# @#0#0# @#0#0#", "topQ#0#0# @#0#0# @#0#0#", "topZ#0#0# @#0#0# @#0#0#"},
       {1, 0},
       {{1, 0}, {1, 1}, {0, 1}, {0, 0}}},
      {"straight",
       {"bgs5#@#0#@# bgs9#@#0#@# bgs9#@#0#@#", "B#@#0#@# C#@#0#@# D#@#0#@#", plain},
       {"topQ#0#0# @#0#0# topZ#0#0#"},
       {2, 0},
       {{2, 0}, {2, 1}, {2, 2}}},
      {"one exit onto a plain piece",
       {"bgs5#@#0#@# A#@#0#@# bgs9#@#0#@#", "B#@#0#@# C#@#0#@# D#@#0#@#", plain},
       {"topQ#0#0# @#0#0# @#0#0#"},
       {2, 0},
       {{2, 0}, {2, 1}}},
      {"two-exit start without an end marker",
       {"A#@#0#@# bgs9#@#0#@# bgs9#@#0#@#", "B#@#0#@# C#@#0#@# D#@#0#@#", plain},
       {"@#0#0# topQ#0#0# @#0#0#"},
       {2, 1},
       {{2, 1}}},
      {"exit off the board",
       {plain, "B#@#0#@# C#@#0#@# D#@#0#@#", "A#@#0#@# C#@#0#@# bgs8#@#0#@#"},
       {"@#0#0# @#0#0# @#0#0#", "@#0#0# @#0#0# @#0#0#", "@#0#0# @#0#0# topQ#0#0#"},
       {0, 2},
       {{0, 2}}},
      {"second exit off the board",
       {"A#@#0#@# C#@#0#@# D#@#0#@#", "B#@#0#@# C#@#0#@# A#@#0#@#",
        "A#@#0#@# C#@#0#@# bgs3#@#0#@#"},
       {"@#0#0# @#0#0# @#0#0#", "@#0#0# @#0#0# topZ#0#0#", "@#0#0# @#0#0# topQ#0#0#"},
       {0, 2},
       {{0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make({{"obj", c.obj}, {"top", c.top}});
    EXPECT_EQ(RemoveControlle::ChainCells(c.start.first, c.start.second), c.walk);
    TearDown();
    SetUp();
  }
}

// A chain stays while a cover is left anywhere on it; once none is, every listed piece starts
// its removal and both markers leave the top grid, so the chain goes once.
TEST_F(JellyChainTest, AChainGoesWithItsLastCover) {
  Make({{"obj",
         {"bgs5#@#0#@# bgs9#@#0#@# bgs9#@#0#@#", "B#@#0#@# C#@#0#@# D#@#0#@#",
          "A#@#0#@# C#@#0#@# D#@#0#@#"}},
        {"top", {"topQ#0#0# bgdj1#0#0# topZ#0#0#"}}},
       R"([{"bgs9": 2}])");
  // The scene's removal step was taken away for the tiny board; the check needs none of its
  // state.
  RemoveControlle* rc =
      engine::GameObject::Create("RemoveControlle")->AddComponent<RemoveControlle>();
  rc->CheckHuaSuo(2, 0);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(Piece(2, c)->candy.State, CandyState::NONE) << c;

  ASSERT_TRUE(TopAt(2, 1)->RemoveTopBySuo());
  EXPECT_EQ(TopKey(2, 1), "");
  rc->CheckHuaSuo(2, 0);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(Piece(2, c)->candy.State, CandyState::REMOVING) << c;
  EXPECT_EQ(TopAt(2, 0), nullptr);
  EXPECT_EQ(TopAt(2, 2), nullptr);
}

// Chain covers: two blasts in one pass take two layers (the blast hit ignores the new layer's
// lock); a blast then a neighbour's removal in the same pass take one. The blast hit acts on
// chain covers only: any other top is left unmarked.
TEST_F(JellyChainTest, ChainCoversLoseOneLayerPerHitAndTheNewLayerIsLockedForThePass) {
  Make({{"obj", kJellyMiddle}, {"top", {"bgdj3#0#0# Z#0#0# bgdj3#0#0#"}}});
  ASSERT_TRUE(TopAt(2, 0)->RemoveTopBySuo());
  ASSERT_EQ(TopKey(2, 0), "bgdj2");
  EXPECT_TRUE(TopAt(2, 0)->xzlock);
  ASSERT_TRUE(TopAt(2, 0)->RemoveTopBySuo());
  EXPECT_EQ(TopKey(2, 0), "bgdj1");

  ASSERT_TRUE(TopAt(2, 2)->RemoveTopBySuo());
  EXPECT_FALSE(TopAt(2, 2)->CheckByGroundRemove()) << "locked for the rest of the pass";
  EXPECT_EQ(TopKey(2, 2), "bgdj2");

  TopObj* lock = TopAt(2, 1);
  EXPECT_FALSE(lock->RemoveTopBySuo());
  EXPECT_FALSE(lock->isRemove);
  EXPECT_EQ(TopKey(2, 1), "Z");

  // A removal on the cover's own cell takes one layer too.
  TopAt(2, 0)->xzlock = false;
  EXPECT_TRUE(TopAt(2, 0)->CheckRemove());
  EXPECT_EQ(TopKey(2, 0), "");
}

}  // namespace
