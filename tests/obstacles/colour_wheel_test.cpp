// The colour wheel: one slot a quarter a turn, slots numbered clockwise, and the full wheel's
// firing on a resting board no sooner than 0.7 s later, never on a won level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../match/MatchBoard.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "engine/core/GameObject.h"
#include "level/PassLevel.h"

namespace {

using S = CandyState;

class ColourWheelTest : public MatchBoardTest {
 protected:
  // The anchor of the wheel on [row, col], with level rules (only their board-at-rest test is
  // used).
  CandyObj* WheelAt(int row, int col) {
    engine::GameObject* go = engine::GameObject::Create("PassLevel");
    PassLevel* rules = go->AddComponent<PassLevel>();
    rules->SetEnabled(false);
    PassLevel::action = rules;
    return Piece(row, col);
  }
  static std::vector<int> Full(const CandyObj* anchor) {
    std::vector<int> slots;
    for (int s = 1; s <= 8; ++s)
      if (anchor->isQingping[size_t(s - 1)]) slots.push_back(s);
    return slots;
  }
  static int Count(const std::vector<std::string>& played, const std::string& clip) {
    return int(std::count(played.begin(), played.end(), clip));
  }
  // Hits every part once (anchor, top-right, bottom-left, bottom-right), then a new turn.
  void Turn(int row, int col) {
    for (auto [r, c] : {std::pair{row, col}, std::pair{row, col + 1}, std::pair{row - 1, col},
                        std::pair{row - 1, col + 1}})
      Piece(r, c)->qingPing(0);
    CandySpawner::ClearisQingpingList();
  }
};

TEST_F(ColourWheelTest, OneSlotAQuarterATurnNumberedClockwise) {
  ASSERT_TRUE(Make({"QP QP^1 A", "QP^2 QP^3 B", "B C A"}));
  CandyObj* anchor = WheelAt(2, 0);
  for (int i = 0; i < 4; ++i) Piece(1, 1)->qingPing(0);  // bottom-right: quarter 3
  EXPECT_EQ(Full(anchor), (std::vector<int>{5}));
  Piece(2, 0)->qingPing(0);
  Piece(2, 1)->qingPing(0);
  Piece(1, 0)->qingPing(0);  // bottom-left: quarter 2 fills slot 7
  EXPECT_EQ(Full(anchor), (std::vector<int>{1, 3, 5, 7}));
  CandySpawner::ClearisQingpingList();
  Piece(1, 1)->qingPing(0);
  Piece(1, 0)->qingPing(0);
  EXPECT_EQ(Full(anchor), (std::vector<int>{1, 3, 5, 6, 7, 8}));
  // A quarter with both slots full takes nothing more; the others still complete the wheel.
  CandySpawner::ClearisQingpingList();
  Piece(1, 1)->qingPing(0);
  EXPECT_FALSE(anchor->isUseQP);
  Piece(2, 0)->qingPing(0);
  Piece(2, 1)->qingPing(0);
  EXPECT_EQ(Full(anchor).size(), 8u);
  EXPECT_TRUE(anchor->isUseQP);
  EXPECT_EQ(anchor->candy.State, S::REMOVE);
}

TEST_F(ColourWheelTest, AFullWheelFiresOnlyOnARestingBoardNoSoonerThanAfterSevenTenths) {
  ASSERT_TRUE(Make({"QP QP^1 A", "QP^2 QP^3 B", "B C A"}));
  CandyObj* anchor = WheelAt(2, 0);
  Turn(2, 0);
  Turn(2, 0);
  ASSERT_TRUE(anchor->isUseQP);
  Played();
  // The next removal pass puts the wheel back to rest; it stays on the board.
  rc_->Check();
  EXPECT_EQ(anchor->candy.State, S::NONE);
  // A falling piece holds it.
  Piece(0, 2)->candy.State = S::MOVE;
  StepFor(1.5);
  EXPECT_EQ(Count(Played(), "Audio/circle_candy_wheel"), 0);
  Piece(0, 2)->candy.State = S::NONE;
  StepFor(0.5);
  EXPECT_EQ(Count(Played(), "Audio/circle_candy_wheel"), 1);
  // A fired wheel takes no hits.
  anchor->isQingping.fill(false);
  Piece(1, 1)->qingPing(0);
  EXPECT_EQ(Full(anchor), std::vector<int>{});
}

TEST_F(ColourWheelTest, NoFireBeforeSevenTenthsNorOnAWonLevel) {
  ASSERT_TRUE(Make({"QP QP^1 A", "QP^2 QP^3 B", "B C A"}));
  CandyObj* anchor = WheelAt(2, 0);
  Turn(2, 0);
  Turn(2, 0);
  anchor->candy.State = S::NONE;
  Played();
  StepFor(0.6);  // fires at 0.7 s at the soonest, its sound 0.3 s after that
  StepFor(0.35);
  EXPECT_EQ(Count(Played(), "Audio/circle_candy_wheel"), 0);
  StepFor(0.3);
  EXPECT_EQ(Count(Played(), "Audio/circle_candy_wheel"), 1);

  ASSERT_TRUE(Make({"QP QP^1 A", "QP^2 QP^3 B", "B C A"}, 902));
  anchor = WheelAt(2, 0);
  PassLevel::isWinFlag = true;
  Turn(2, 0);
  Turn(2, 0);
  anchor->candy.State = S::NONE;
  Played();
  StepFor(3.0);
  EXPECT_EQ(Count(Played(), "Audio/circle_candy_wheel"), 0);
  PassLevel::isWinFlag = false;
}

}  // namespace
