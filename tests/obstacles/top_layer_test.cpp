// The top layer built from a level: which cells get tops, their pictures, rope walls, and the
// lock test.
#include <gtest/gtest.h>

#include <array>

#include "../board/BoardTest.h"
#include "board/BoardArt.h"
#include "board/CandySpawner.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "obstacles/TopObj.h"
#include "obstacles/TopSpawner.h"

namespace {

// Maps a zero-based side to its renderer, while the wall flags count from one: side 0 is the
// picture for top1 and side 3 the one for top4. The index is not range-checked, so callers must
// pass 0 to 3.
engine::SpriteRenderer* Side(TopObj* top, int side) {
  engine::GameObject* go[] = {top->render.get(), top->render2.get(), top->render3.get(),
                              top->render4.get()};
  return go[side]->GetComponent<engine::SpriteRenderer>();
}

// Each test writes its own level and builds it before calling tops(), because the spawner is
// reached through a static pointer that is dereferenced without a check.
class TopLayerTest : public BoardTest {
 protected:
  TopSpawner& tops() { return *TopSpawner::spawn; }
};

// The third field of a top entry holds four wall digits, read left to right as top1 to top4.
// "1001" therefore sets the first and last flags, and "0110" on the neighbouring cell sets the
// middle two.
TEST_F(TopLayerTest, ARopeCell1001WallsItsUpperAndRightSides) {
  WriteLevel(950, 2, 1, {{"top", {"SZ2#0#1001# SZB#0#0110#"}}});
  ASSERT_TRUE(Build(950, false));
  TopObj* rope = tops().TopAt(0, 0);
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(rope->top.Key, "SZ2");
  EXPECT_TRUE(rope->top1);
  EXPECT_FALSE(rope->top2);
  EXPECT_FALSE(rope->top3);
  EXPECT_TRUE(rope->top4);
  EXPECT_EQ(rope->topKey1, "SZ2");
  EXPECT_EQ(rope->topKey4, "SZ2");
  // A side without a wall keeps an empty key, so the rope's own key is copied only to walled
  // sides.
  EXPECT_EQ(rope->topKey2, "");
  // A wall picture's index is the key's base plus the zero-based side: SZ2 has base 12, giving 12
  // for side 0 and 15 for side 3.
  EXPECT_EQ(Side(rope, 0)->sprite(), BoardArt::Entry("TopSprite", 12));
  EXPECT_EQ(Side(rope, 3)->sprite(), BoardArt::Entry("TopSprite", 15));
  EXPECT_EQ(Side(rope, 1)->sprite(), nullptr);
  EXPECT_EQ(Side(rope, 2)->sprite(), nullptr);

  TopObj* unbreakable = tops().TopAt(0, 1);
  ASSERT_NE(unbreakable, nullptr);
  EXPECT_FALSE(unbreakable->top1);
  EXPECT_TRUE(unbreakable->top2);
  EXPECT_TRUE(unbreakable->top3);
  EXPECT_FALSE(unbreakable->top4);
  // The same sum for SZB, whose base is 24: sides 1 and 2 give 25 and 26.
  EXPECT_EQ(Side(unbreakable, 1)->sprite(), BoardArt::Entry("TopSprite", 25));
  EXPECT_EQ(Side(unbreakable, 2)->sprite(), BoardArt::Entry("TopSprite", 26));
  EXPECT_EQ(Side(unbreakable, 0)->sprite(), nullptr);
}

// Both helpers are static, so no board is built. Bases lie four apart, one picture for each side,
// and a key that is no rope gives -1.
TEST(RopeWalls, BaseIndexAndSides) {
  EXPECT_EQ(TopObj::RopeBaseIndex("SZ1"), 8);
  EXPECT_EQ(TopObj::RopeBaseIndex("SZ2"), 12);
  EXPECT_EQ(TopObj::RopeBaseIndex("SZ3"), 16);
  EXPECT_EQ(TopObj::RopeBaseIndex("SZ4"), 20);
  EXPECT_EQ(TopObj::RopeBaseIndex("SZB"), 24);
  EXPECT_EQ(TopObj::RopeBaseIndex("X1"), -1);
  EXPECT_EQ(TopObj::RopeSides("1001"), (std::array<bool, 4>{true, false, false, true}));
  EXPECT_EQ(TopObj::RopeSides("0000"), (std::array<bool, 4>{}));
  // Digits missing from a short string count as no wall: "01" sets only the second side.
  EXPECT_EQ(TopObj::RopeSides("01"), (std::array<bool, 4>{false, true, false, false}));
}

// With all digits zero the top object is still created in its grid slot; only its flags and
// pictures stay empty.
TEST_F(TopLayerTest, ARopeWithoutWallsShowsNothing) {
  WriteLevel(951, 1, 1, {{"top", {"SZ3#0#0000#"}}});
  ASSERT_TRUE(Build(951, false));
  TopObj* rope = tops().TopAt(0, 0);
  ASSERT_NE(rope, nullptr);
  EXPECT_FALSE(rope->top1 || rope->top2 || rope->top3 || rope->top4);
  for (int side = 0; side < 4; ++side) EXPECT_EQ(Side(rope, side)->sprite(), nullptr) << side;
}

// Layer strings run from the top row down, so the second string of each layer is row 0. The "W" in
// "sub" is what leaves row 0, column 2 without a cell.
TEST_F(TopLayerTest, WhichCellsGetTopsAndTheirPictures) {
  // Row 0: "@" (none), a lock, a box cover over a hole, a door exit, a chain marker; row 1: a
  // flea, a double flea, a cake exit, a door entrance, an end marker.
  WriteLevel(952, 5, 2,
             {{"sub", {"", "X#@#0#@# X#@#0#@# W#@#0#@#"}},
              {"top",
               {"T#0#0000# T2#0#0000# S#0#0000# I#3#0000# topZ#0#0000#",
                "@#0#0# Z#0#0000# X1#0#0000# O#3#0000# topQ#0#0000#"}}});
  ASSERT_TRUE(Build(952, false));
  EXPECT_EQ(tops().TopAt(0, 0), nullptr);
  EXPECT_EQ(tops().TopAt(0, 2), nullptr);  // no cell, no top
  TopObj* lock = tops().TopAt(0, 1);
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->top.Position, Position(0, 1));
  // Columns lie 0.76 apart from an origin at column 0, so column 1 sits at x = 0.76, and row 0 at
  // y = 0.
  EXPECT_EQ(lock->transform()->localPosition(), engine::Vector3(0.76f, 0, 0));
  EXPECT_EQ(Side(lock, 0)->sprite(), BoardArt::Entry("TopSprite", 0));  // "Z" type 1

  TopObj* exit = tops().TopAt(0, 3);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(Side(exit, 0)->sprite(), BoardArt::Entry("TopSprite", 1));
  EXPECT_EQ(Side(exit, 0)->sortingOrder(), 5);
  EXPECT_EQ(Side(tops().TopAt(1, 3), 0)->sortingOrder(), 5);

  for (auto [r, c] : {std::pair{0, 4}, {1, 4}}) {  // markers get no picture
    TopObj* marker = tops().TopAt(r, c);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(Side(marker, 0)->sprite(), nullptr);
  }

  TopObj* flea = tops().TopAt(1, 0);
  ASSERT_NE(flea, nullptr);
  ASSERT_TRUE(flea->tiaosao);
  // A flea is drawn by the skeleton on its tiaosao object, so the ordinary sprite object is
  // switched off.
  EXPECT_FALSE(flea->render->activeSelf());
  TopObj* doubleFlea = tops().TopAt(1, 1);
  ASSERT_TRUE(doubleFlea->tiaosao);
  EXPECT_EQ(doubleFlea->tiaosao->GetComponent<engine::Skeleton>()->skinName(), "flea2");
  EXPECT_NE(flea->tiaosao->GetComponent<engine::Skeleton>()->skinName(), "flea2");

  TopObj* cakeExit = tops().TopAt(1, 2);
  ASSERT_NE(cakeExit, nullptr);
  // The cake exit's sprite object is inactive, yet its sprite and sorting order are still
  // assigned.
  EXPECT_FALSE(cakeExit->render->activeSelf());
  EXPECT_EQ(Side(cakeExit, 0)->sprite(), BoardArt::Entry("TopSprite", 3));
  EXPECT_EQ(Side(cakeExit, 0)->sortingOrder(), 5);
}

TEST_F(TopLayerTest, CheckLock) {
  WriteLevel(953, 3, 1, {{"top", {"Z#0#0000# S#0#0000# @#0#0#"}}});
  ASSERT_TRUE(Build(953, false));
  EXPECT_TRUE(tops().CheckLock(0, 0));   // a lock: "shuffle" "Y"
  EXPECT_FALSE(tops().CheckLock(0, 1));  // a cake exit: "shuffle" "N"
  EXPECT_FALSE(tops().CheckLock(0, 2));  // no top
  // Positions outside the 3 x 1 board count as locked: below it, right of the last column and
  // above its single row.
  EXPECT_TRUE(tops().CheckLock(-1, 0));
  EXPECT_TRUE(tops().CheckLock(0, 3));
  EXPECT_TRUE(tops().CheckLock(1, 0));
}

TEST_F(TopLayerTest, NewTopOnlyOnACellWithAPiece) {
  WriteLevel(954, 2, 1, {{"obj", {"A#@#0#@# @#@#0#G#"}}});
  ASSERT_TRUE(Build(954, false));
  // Confirms the precondition first: the "@" entry left this cell without a piece, so the refusal
  // below comes from that and not from a top already there.
  ASSERT_EQ(CandySpawner::spawn->PieceAt(0, 1), nullptr);
  tops().NewTop(0, 1, "X1");
  EXPECT_EQ(tops().TopAt(0, 1), nullptr);
  tops().NewTop(0, 0, "X1");
  ASSERT_NE(tops().TopAt(0, 0), nullptr);
  EXPECT_EQ(tops().TopAt(0, 0)->top.Key, "X1");
  // ObjTmp refers to the game object of the top just created.
  EXPECT_EQ(tops().ObjTmp.get(), tops().TopAt(0, 0)->gameObject());
}

}  // namespace
