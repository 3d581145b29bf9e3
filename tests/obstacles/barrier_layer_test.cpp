// The barrier layer under the pieces and the buried pieces beneath it, on small built boards:
// hits step a barrier down its layers and credit each key, floors that never react stay, a
// top that absorbs a removal shields the barrier, and a buried piece is collected on the hit
// that clears the last barrier over its cells. The frame loop is switched off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../board/BoardTest.h"
#include "board/CandyObj.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "level/Bubble.h"
#include "level/PassLevel.h"
#include "obstacles/BarrierObj.h"
#include "obstacles/IceCreamObj.h"
#include "ui/BaseUIAnimation.h"

namespace {

// A 3 x 4 board with no ready line. Rows are listed from the top (row 3) down.
const std::vector<std::string> kObj = {
    "A#@#0#@# C#@#0#@# D#@#0#@#",
    "B#@#0#@# D#@#0#@# C#@#0#@#",
    "A#@#0#@# C#@#0#@# D#@#0#@#",
    "A#@#0#@# D#@#0#@# C#@#0#@#",
};

class BarrierLayerTest : public BoardTest {
 protected:
  void Make(const Layers& extra, const std::string& target = R"([{"A": 10}])") {
    Layers layers = extra;
    if (!layers.count("obj")) layers["obj"] = kObj;
    WriteLevel(943, 3, 4, layers, R"({"F": 1})", target);
    const bool built = Build(943, false);
    log_.clear();
    for (const std::string& line : engine::Log::TakeLines()) log_ += line + "\n";
    ASSERT_TRUE(built) << log_;
    ASSERT_TRUE(GameLogic::action);
    GameLogic::action->SetEnabled(false);
    // The goal icons fly to their counters through the scene's UI animations.
    if (!BaseUIAnimation::action)
      engine::GameObject::Create("BaseUIAnimation")->AddComponent<BaseUIAnimation>();
  }
  static BarrierObj* BarrierAt(int row, int col) { return GribSpawner::spawn->BarrierAt(row, col); }
  // The goal counter of goal i once the credit's flying icons have landed.
  static int Goal(size_t i) {
    for (int f = 0; f < 120; ++f) Frame();
    PassLevel* rules = PassLevel::action.get();
    if (!rules || i >= rules->AllTargetBubbles.size()) return -1;
    return rules->AllTargetBubbles[i]->value;
  }
  // Removes the piece on [row, col] and steps frames until it and the hit are through.
  static void RemovePiece(int row, int col) {
    CandyObj* piece = Piece(row, col);
    ASSERT_NE(piece, nullptr);
    engine::Ref<CandyObj> ref(piece);
    piece->Destroy();
    for (int i = 0; i < 60 && ref; ++i) Frame();
  }
  // One barrier row of the top row: `key` in the left cell, none elsewhere.
  static std::vector<std::string> TopLeft(const std::string& key) {
    return {key + "#0# N#0# N#0#", "N#0# N#0# N#0#", "N#0# N#0# N#0#", "N#0# N#0# N#0#"};
  }
  std::string log_;
};

// Each hit credits the barrier's current key and steps it down by "nextlevel"; the last layer
// leaves the cell. A key that does not react is never changed. The type (and so the break
// effect) stays that of the key the barrier was made with.
TEST_F(BarrierLayerTest, HitsStepABarrierDownItsLayers) {
  struct Case {
    const char* key;
    std::vector<std::string> after;  // the key after each hit; "" once gone
  };
  for (const Case& c : {Case{"BK3", {"BK2", "BK1", ""}}, Case{"CO2", {"CO1", ""}},
                        Case{"BK1", {""}}, Case{"PDB", {"PDB", "PDB", "PDB"}}}) {
    SCOPED_TRACE(c.key);
    Make({{"barrier", TopLeft(std::string(c.key) + "")}});
    BarrierObj* barrier = BarrierAt(3, 0);
    ASSERT_NE(barrier, nullptr);
    engine::Ref<BarrierObj> ref(barrier);
    const int type = barrier->barrier.Type;
    for (const std::string& next : c.after) {
      barrier->CheckRemove();
      if (next.empty()) {
        EXPECT_EQ(BarrierAt(3, 0), nullptr);
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_FALSE(ref) << "the barrier object goes";
        break;
      }
      ASSERT_EQ(BarrierAt(3, 0), barrier);
      EXPECT_EQ(barrier->barrier.Key, next);
      EXPECT_EQ(barrier->barrier.Type, type);
    }
    TearDown();
    SetUp();
  }
}

// A three-layer ice barrier is credited once with each key: a goal of "BK1" counts only the
// last hit. The cookie family shares one goal through its last layer.
TEST_F(BarrierLayerTest, AThreeLayerBarrierIsCreditedOncePerKey) {
  Make({{"barrier", TopLeft("BK3")}}, R"([{"BK1": 1}, {"BK3": 1}])");
  BarrierObj* barrier = BarrierAt(3, 0);
  ASSERT_NE(barrier, nullptr);
  barrier->CheckRemove();
  EXPECT_EQ(Goal(0), 1);
  EXPECT_EQ(Goal(1), 0) << "the first hit credits BK3";
  barrier->CheckRemove();
  EXPECT_EQ(Goal(0), 1) << "BK2 is no goal here";
  barrier->CheckRemove();
  EXPECT_EQ(Goal(0), 0);
  EXPECT_EQ(BarrierAt(3, 0), nullptr);
}

// A piece removed from the cell hits its barrier; a top that takes the hit (a box layer that
// does not pass it down) leaves the barrier as it was.
TEST_F(BarrierLayerTest, ARemovalHitsTheBarrierUnlessATopAbsorbsIt) {
  Make({{"barrier", TopLeft("BK2")}});
  RemovePiece(3, 0);
  ASSERT_NE(BarrierAt(3, 0), nullptr);
  EXPECT_EQ(BarrierAt(3, 0)->barrier.Key, "BK1");
  TearDown();
  SetUp();

  Make({{"barrier", TopLeft("BK2")}, {"top", {"X1#0#0# @#0#0# @#0#0#"}}});
  CandyObj* piece = Piece(3, 0);
  ASSERT_NE(piece, nullptr);
  piece->Destroy();
  for (int i = 0; i < 30; ++i) Frame();
  ASSERT_NE(BarrierAt(3, 0), nullptr);
  EXPECT_EQ(BarrierAt(3, 0)->barrier.Key, "BK2");
}

// A buried piece stays while any of its cells has a barrier (stepping down is not enough) and
// is collected, with its goal credited and its grid slots cleared, when the last one goes.
TEST_F(BarrierLayerTest, ABuriedPieceIsCollectedWhenItsLastBarrierGoes) {
  Make({{"barrier", {"BK1#0# N#0# N#0#", "BK2#0# N#0# N#0#", "N#0# N#0# N#0#", "N#0# N#0# N#0#"}},
        {"ice", {"A_1_1#0#N# X#0#N# X#0#N#", "A_1_1#1#N# X#0#N# X#0#N#"}}},
       R"([{"A_1_1": 1}])");
  IceCreamObj* ice = GribSpawner::spawn->IceAt(3, 0);
  ASSERT_NE(ice, nullptr);
  EXPECT_EQ(GribSpawner::spawn->IceAt(2, 0), ice);
  engine::Ref<IceCreamObj> ref(ice);
  BarrierAt(3, 0)->CheckRemove();
  EXPECT_TRUE(ref) << "the cell below still has a barrier";
  BarrierAt(2, 0)->CheckRemove();
  EXPECT_TRUE(ref) << "stepping down is not enough";
  EXPECT_EQ(Goal(0), 1);
  BarrierAt(2, 0)->CheckRemove();
  EXPECT_EQ(Goal(0), 0);
  EXPECT_EQ(GribSpawner::spawn->IceAt(3, 0), nullptr);
  EXPECT_EQ(GribSpawner::spawn->IceAt(2, 0), nullptr);
  Frame();
  EXPECT_FALSE(ref);
}

// A buried piece with no barrier over any of its cells could never be collected: the level
// build says so, naming the level and the cell. One with a barrier is not reported.
TEST_F(BarrierLayerTest, ABuriedPieceWithNoBarrierIsReported) {
  const std::vector<std::string> ice = {"X#0#N# A_1_2#0#N# A_1_2#1#N#"};
  Make({{"ice", ice}});
  EXPECT_NE(log_.find("level 943: the buried piece A_1_2 at row 3, column 1 has no barrier"),
            std::string::npos)
      << log_;
  TearDown();
  SetUp();
  Make({{"ice", ice}, {"barrier", {"N#0# N#0# BK1#0#"}}});
  EXPECT_EQ(log_.find("has no barrier"), std::string::npos) << log_;
}

}  // namespace

namespace {

// A belt step slides the barrier one cell (0.76) at its speed of 8: 0.095 s.
TEST_F(BarrierLayerTest, ABeltStepSlidesTheBarrierToItsCell) {
  Make({{"barrier", TopLeft("BK1")}});
  BarrierObj* barrier = BarrierAt(3, 0);
  ASSERT_NE(barrier, nullptr);
  const engine::Vector3 from = barrier->transform()->localPosition();
  barrier->DropTo(3, 1);
  EXPECT_EQ(BarrierAt(3, 0), nullptr);
  EXPECT_EQ(BarrierAt(3, 1), barrier);
  Frame();
  EXPECT_GT(barrier->transform()->localPosition().x, from.x);
  EXPECT_LT(barrier->transform()->localPosition().x, from.x + 0.76f - 1e-3f);
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_NEAR(barrier->transform()->localPosition().x, from.x + 0.76f, 1e-4f);
}

}  // namespace
