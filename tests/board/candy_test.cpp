// Setting a piece up from the piece table, and its moves between cells of the piece grid.
#include <gtest/gtest.h>

#include <string>

#include "BoardTest.h"
#include "board/BoardArt.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySetup.h"
#include "board/CandySpawner.h"
#include "board/GribSpawner.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// The renderer sits on the piece's render object, not on the piece itself, so every sprite check
// in these tests goes through here.
engine::SpriteRenderer* Sprite(CandyObj* piece) {
  return piece->render->GetComponent<engine::SpriteRenderer>();
}

// Gives one answer for any key, so Resolve can be called without a piece table behind it.
std::string NoSpecialType(std::string_view) {
  return {};
}

// The pure set-up rules, case by case.
TEST(CandySetupRules, TableTypesAndSpecialIds) {
  using P = CandySetup::Picture;
  // One row of the table: key, t and id go into Resolve, specialtype is what the lookup answers,
  // and the rest is the expected look. For T29 the type is 29 - 28 = 1 while the picture index
  // stays 29 - 1 = 28; for F_B it is 52 - 46 = 6 with index 51. So the colour and the picture are
  // derived separately from the same table number.
  struct Case {
    const char* key;
    int t;
    int id;
    const char* specialtype;  // of the key after set-up
    int candyType;
    SkillType skill;
    P picture;
    int index;
    const char* keyAfter;
  } cases[] = {
      {"A", 1, -1, "", 1, SkillType::NONE, P::Candy, 0, "A"},
      {"C", 3, 5, "", 3, SkillType::NONE, P::Candy, 2, "C"},  // id 5: no special
      {"C", 3, 6, "", 3, SkillType::NONE, P::Candy, 2, "C"},  // id 6: no special
      {"B", 2, 1, "", 2, SkillType::H_SKILL, P::SkillH, 1, "B"},
      {"B", 2, 2, "", 2, SkillType::V_SKILL, P::SkillV, 1, "B"},
      {"D", 4, 4, "", 4, SkillType::T_SKILL, P::SkillT, 3, "D"},
      {"E", 5, 3, "", 5, SkillType::L_SKILL, P::None, 0, "E"},
      {"F", 6, 7, "", 100, SkillType::C_SKILL, P::None, 0, "G"},
      {"CHO", 12, -1, "", 12, SkillType::NONE, P::Special, 0, "CHO"},
      {"T29", 29, -1, "", 1, SkillType::NONE, P::Candy, 28, "T29"},
      {"T34", 34, -1, "", 6, SkillType::NONE, P::Candy, 33, "T34"},
      {"T31", 31, 7, "", 3, SkillType::C_SKILL, P::None, 0, "G"},  // 29..34 win over the bomb
      {"A_B", 47, -1, "300", 1, SkillType::NONE, P::Candy, 46, "A_B"},
      {"F_B", 52, -1, "300", 6, SkillType::NONE, P::Candy, 51, "F_B"},
  };
  for (const Case& c : cases) {
    // The lookup returns this string whatever key it is asked for, so a row cannot tell which key
    // Resolve looked up. The colour-bomb case after the loop covers that.
    std::string st = c.specialtype;
    CandySetup::Look look =
        CandySetup::Resolve(c.key, c.t, c.id, [&](std::string_view) { return st; });
    EXPECT_EQ(look.candyType, c.candyType) << c.key << " id " << c.id;
    EXPECT_EQ(look.skillType, c.skill) << c.key << " id " << c.id;
    EXPECT_EQ(look.picture, c.picture) << c.key << " id " << c.id;
    // Rows with P::None carry 0 only as a filler, since an index means nothing without a picture.
    if (c.picture != P::None) {
      EXPECT_EQ(look.pictureIndex, c.index) << c.key << " id " << c.id;
    }
    EXPECT_EQ(look.key, c.keyAfter) << c.key << " id " << c.id;
    // The ball goes with L_SKILL and colourBomb with C_SKILL, so both flags are also checked to be
    // off in every other row.
    EXPECT_EQ(look.ball, c.skill == SkillType::L_SKILL) << c.key;
    EXPECT_EQ(look.colourBomb, c.skill == SkillType::C_SKILL) << c.key;
  }
  // A colour-changing key made a colour bomb takes the key "G", whose specialtype is not
  // "300": nothing is taken off the bomb's 100.
  CandySetup::Look bomb = CandySetup::Resolve(
      "A_B", 47, 7, [](std::string_view k) { return std::string(k == "A_B" ? "300" : ""); });
  // The lookup answers "300" for "A_B" alone, so asking with the old key would lower the type
  // below 100 and fail here.
  EXPECT_EQ(bomb.candyType, 100);
}

TEST(CandySetupRules, LooksOfTheSpecials) {
  CandySetup::Look plain = CandySetup::Resolve("C", 3, -1, NoSpecialType);
  using P = CandySetup::Picture;
  EXPECT_EQ(CandySetup::LookOfSkill(plain, SkillType::H_SKILL).picture, P::SkillH);
  // The index is the colour less one: type 3 gives 2, the same place in the skill pictures as in
  // the plain ones.
  EXPECT_EQ(CandySetup::LookOfSkill(plain, SkillType::V_SKILL).pictureIndex, 2);
  EXPECT_TRUE(CandySetup::LookOfSkill(plain, SkillType::L_SKILL).ball);
  // C_5_SKILL and C_SKILL both end with key "G", but this one has a picture and keeps colour 3,
  // while C_SKILL moves the type to 100. The key alone therefore does not tell the two apart.
  CandySetup::Look c5 = CandySetup::LookOfSkill(plain, SkillType::C_5_SKILL);
  EXPECT_EQ(c5.picture, P::SkillST);
  EXPECT_EQ(c5.key, "G");
  EXPECT_EQ(c5.candyType, 3);
  CandySetup::Look bomb = CandySetup::LookOfSkill(plain, SkillType::C_SKILL);
  EXPECT_EQ(bomb.candyType, 100);
  EXPECT_EQ(bomb.key, "G");
  // A cross special keeps the plain picture kind, so only skillType marks it.
  CandySetup::Look cross = CandySetup::LookOfSkill(plain, SkillType::CROSS_SKILL);
  EXPECT_EQ(cross.picture, P::Candy);
  EXPECT_EQ(cross.skillType, SkillType::CROSS_SKILL);
}

// Fixture for tests that need pieces on a built board, mostly a single piece in the bottom-left
// cell.
class PieceTest : public BoardTest {
 protected:
  // A 3 x 3 board whose bottom row holds the given obj cells.
  CandyObj* BuildWith(int level, const std::string& bottomRow) {
    // Level rows are written from top to bottom, but grid rows count from the bottom, so the last
    // string becomes row 0. Within a cell's text, '#' parts the fields: key, special id, part
    // index and a further field, with "@" where there is no value.
    WriteLevel(level, 3, 3, {{"obj", {"", "", bottomRow}}});
    // An ASSERT cannot be used in a function that returns a value, so a failed build is only
    // recorded here and each caller checks the returned piece for null.
    EXPECT_TRUE(Build(level));
    return Piece(0, 0);
  }
};

TEST_F(PieceTest, TableTypes29To34CountAsTheirColours) {
  WriteLevel(920, 6, 1,
             {{"obj", {"T29#@#0#@# T30#@#0#@# T31#@#0#@# T32#@#0#@# T33#@#0#@# T34#@#0#@#"}}});
  ASSERT_TRUE(Build(920, false));
  for (int col = 0; col < 6; ++col) {
    CandyObj* piece = Piece(0, col);
    ASSERT_NE(piece, nullptr);
    // Column 5 holds T34, which must count as colour 6 yet show picture 28 + 5 = 33, not the plain
    // picture of colour 6.
    EXPECT_EQ(piece->candy.CandyType, col + 1);
    // The picture of the table type.
    EXPECT_EQ(Sprite(piece)->sprite(), BoardArt::Entry("CandySprite", 28 + col));
  }
}

TEST_F(PieceTest, SpecialIdSevenMakesAColourBomb) {
  // Key B alone would be colour 2; special id 7 overrides both the key and the colour.
  CandyObj* piece = BuildWith(921, "B#7#0#@#");
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->candy.Key, "G");
  EXPECT_EQ(piece->candy.CandyType, 100);
  EXPECT_EQ(piece->candy.skillType, SkillType::C_SKILL);
  // The bomb's look has no picture, so the sprite stays empty and the skeleton below render is
  // what is seen.
  EXPECT_EQ(Sprite(piece)->sprite(), nullptr);
  // The colour-bomb visual spins under render.
  engine::Skeleton* ring = piece->render->GetComponentInChildren<engine::Skeleton>(true);
  ASSERT_NE(ring, nullptr);
  ASSERT_NE(ring->GetCurrent(0), nullptr);
}

TEST_F(PieceTest, SpecialIdsFiveAndSixGiveAPlainPiece) {
  WriteLevel(922, 3, 1, {{"obj", {"C#5#0#@# C#6#0#@# C#1#0#@#"}}});
  ASSERT_TRUE(Build(922, false));
  for (int col : {0, 1}) {
    CandyObj* piece = Piece(0, col);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->candy.skillType, SkillType::NONE);
    EXPECT_EQ(piece->candy.nowSkillType, SkillType::NONE);
    EXPECT_EQ(piece->candy.CandyType, 3);
    EXPECT_EQ(Sprite(piece)->sprite(), BoardArt::Entry("CandySprite", 2));
  }
  // The third cell has the same key with id 1, which shows that the id is read and that 5 and 6
  // are the exceptions.
  EXPECT_EQ(Piece(0, 2)->candy.skillType, SkillType::H_SKILL);
  EXPECT_EQ(Sprite(Piece(0, 2))->sprite(), BoardArt::Entry("Skill_H", 2));
}

TEST_F(PieceTest, TheLSpecialShowsItsBall) {
  CandyObj* piece = BuildWith(923, "D#3#0#@#");
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->candy.skillType, SkillType::L_SKILL);
  EXPECT_EQ(Sprite(piece)->sprite(), nullptr);
  ASSERT_TRUE(piece->skill_ballObj);
  EXPECT_TRUE(piece->skill_ballObj->activeSelf());
  auto* ball = piece->skill_ballObj->transform()->Find("ball")->gameObject();
  // The ball is drawn at order 2, the same as the sprite of a piece at rest. D is colour 4, hence
  // index 3 in the next check.
  EXPECT_EQ(ball->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 2);
  EXPECT_EQ(ball->GetComponent<engine::SpriteRenderer>()->sprite(), BoardArt::Entry("Skill_L", 3));
  EXPECT_NE(piece->skill_ballObj->transform()->Find("di"), nullptr);
}

TEST_F(PieceTest, ASetUpPieceIsAtRestWithItsMarkersHidden) {
  CandyObj* piece = BuildWith(924, "A#@#0#@#");
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->candy.State, CandyState::NONE);
  EXPECT_EQ(piece->candy.Position, Position(0, 0));
  EXPECT_FALSE(piece->Tips->activeSelf());
  EXPECT_FALSE(piece->CellTips->activeSelf());
  EXPECT_FALSE(piece->CandyBombObj->activeSelf());
  EXPECT_EQ(Sprite(piece)->sortingOrder(), 2);
  EXPECT_TRUE(piece->GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_TRUE(piece->candyObjAnim);
  EXPECT_FLOAT_EQ(piece->candyObjAnim->delayTime, 0.05f);
  // Shape 1 with isUse set is the single-cell case; the anchor of a 2 x 2 machine has shape 4 with
  // isUse off.
  EXPECT_EQ(piece->shape, 1);
  EXPECT_TRUE(piece->candyObjAnim->isUse);
  EXPECT_FALSE(engine::Log::Contains("Tips==null"));
}

TEST_F(PieceTest, AMultiCellPieceShowsItsPictureOnTheAnchorOnly) {
  // A 2 x 2 candy machine: part 0 on the top-left cell, parts 1 to 3 on the others.
  WriteLevel(925, 3, 2, {{"obj", {"FM#@#0#@# FM#@#1#@#", "FM#@#2#@# FM#@#3#@#"}}});
  ASSERT_TRUE(Build(925, false));
  // The first text row is the upper one, so part 0 lies on grid row 1 and parts 2 and 3 on row 0.
  CandyObj* anchor = Piece(1, 0);
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor->index, 0);
  EXPECT_EQ(anchor->shape, 4);
  EXPECT_FALSE(anchor->candyObjAnim->isUse);
  engine::Vector3 img = anchor->render->transform()->localPosition();
  // Half of the 0.76 cell step to the right and half down leads from the centre of the top-left
  // cell to the middle of the 2 x 2 block.
  EXPECT_NEAR(img.x, 0.38f, 1e-6f);
  EXPECT_NEAR(img.y, -0.38f, 1e-6f);
  // The machine visual stands where the picture goes; the piece's own sprite is off.
  ASSERT_TRUE(anchor->Machine);
  EXPECT_EQ(anchor->Machine->transform()->localPosition(), img);
  EXPECT_FALSE(Sprite(anchor)->enabled());
  // Each triple is row, column and expected part index. These parts hide their sprite and own no
  // machine visual, so the block is drawn once, by its anchor.
  for (auto [r, c, part] : {std::tuple{1, 1, 1}, {0, 0, 2}, {0, 1, 3}}) {
    CandyObj* p = Piece(r, c);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->index, part);
    EXPECT_FALSE(Sprite(p)->enabled());
    EXPECT_FALSE(p->Machine);
  }
}

TEST_F(PieceTest, ObstacleKindsGetTheirVisuals) {
  WriteLevel(926, 5, 1, {{"obj", {"GD2#@#0#@# FSQ#@#0#@# JNFSQ2#@#0#@# GDFSQ#@#0#@# C_B#@#0#@#"}}});
  ASSERT_TRUE(Build(926, false));
  CandyObj* jelly = Piece(0, 0);
  ASSERT_TRUE(jelly->candyJellyObj);
  engine::Skeleton* skin = jelly->candyJellyObj->GetComponent<engine::Skeleton>();
  EXPECT_EQ(skin->skinName(), "jelly2");
  EXPECT_FALSE(Sprite(jelly)->enabled());
  // FSQ and GDFSQ both fill candGunObj, while JNFSQ2 fills ejectorGunObj.
  ASSERT_TRUE(Piece(0, 1)->candGunObj);
  EXPECT_NE(Piece(0, 1)->candGunObj->GetComponent<engine::Skeleton>()->GetCurrent(0), nullptr);
  ASSERT_TRUE(Piece(0, 2)->ejectorGunObj);
  ASSERT_TRUE(Piece(0, 3)->candGunObj);
  // A colour-changing candy counts as its colour and shows its own picture.
  CandyObj* changing = Piece(0, 4);
  // C_B is third in the run that starts with A_B at 47, so its number is 49: colour 49 - 46 = 3,
  // picture index 49 - 1 = 48.
  EXPECT_EQ(changing->candy.CandyType, 3);
  EXPECT_EQ(Sprite(changing)->sprite(), BoardArt::Entry("CandySprite", 48));
  EXPECT_TRUE(Sprite(changing)->enabled());
}

TEST_F(PieceTest, MovesKeepThePieceGridInStep) {
  WriteLevel(927, 3, 3, {{"obj", {"@#@#0#G# @#@#0#G# @#@#0#G#", "", ""}}});
  ASSERT_TRUE(Build(927, false));
  CandySpawner& spawner = *CandySpawner::spawn;
  ASSERT_EQ(spawner.PieceAt(2, 0), nullptr);  // "G" starts the top row empty
  CandyObj* piece = spawner.PieceAt(1, 0);
  ASSERT_NE(piece, nullptr);

  // The first two arguments are the target row and column. Both slots are checked afterwards,
  // because a piece left in its old slot would stand in two cells at once.
  piece->DropTo(2, 0, 1, 1);
  EXPECT_EQ(spawner.PieceAt(2, 0), piece);
  EXPECT_EQ(spawner.PieceAt(1, 0), nullptr);
  EXPECT_EQ(piece->candy.Position, Position(2, 0));
  // The slot changes when the move starts; the piece is moving until its fall lands
  // (the animations have their own tests).
  EXPECT_EQ(piece->candy.State, CandyState::MOVE);
  EXPECT_FALSE(piece->candy.isShake);
  EXPECT_TRUE(piece->candy.PlayMoveEndAnim);
  EXPECT_EQ(piece->candy.iDropCount, 1);

  // The fall counter runs 1, 2, 3, 1; a diagonal slide leaves it alone.
  piece->DropTo(2, 1, 1, 1);
  // No frame runs between these calls: DropTo accepts a piece that is still in MOVE and updates
  // its slot and counter at once.
  piece->DropTo(2, 2, 1, 1);
  EXPECT_EQ(piece->candy.iDropCount, 3);
  // The flag must be up before DropTo is called, as the counter is decided in that call. It is
  // lowered by hand afterwards so that the next fall counts again, going from 3 to 1.
  piece->candy.binclinedDrop = true;
  piece->DropTo(2, 1, 2, 1);
  EXPECT_EQ(piece->candy.iDropCount, 3);
  piece->candy.binclinedDrop = false;
  piece->DropTo(2, 0, 1, 1);
  EXPECT_EQ(piece->candy.iDropCount, 1);

  // A move empties the slot of its cell whatever stands there.
  CandyObj* other = spawner.PieceAt(0, 0);
  // Puts another piece into the slot that the moving piece's Position still names. DropTo2 clears
  // by Position without comparing the occupant, so the other piece is lost from that slot.
  spawner.CandyObjArray.Set(2, 0, other);
  piece->DropTo2(2, 1);
  EXPECT_EQ(spawner.PieceAt(2, 0), nullptr);
  EXPECT_EQ(spawner.PieceAt(2, 1), piece);

  // The belt wrap stores the piece without emptying its old slot.
  piece->DropTo3(0, 2);
  EXPECT_EQ(spawner.PieceAt(0, 2), piece);
  EXPECT_EQ(spawner.PieceAt(2, 1), piece);
  EXPECT_EQ(piece->candy.State, CandyState::MOVE);
}

TEST_F(PieceTest, SwapsAndBouncesReturnToRest) {
  CandyObj* piece = BuildWith(928, "A#@#0#@#");
  ASSERT_NE(piece, nullptr);
  // The limit of 120 frames lets a piece that never comes to rest fail the following check instead
  // of hanging the test.
  auto settle = [piece] {
    for (int i = 0; i < 120 && piece->candy.State != CandyState::NONE; ++i) Frame();
  };
  piece->MoveTo({0.76f, 0, 0});
  EXPECT_EQ(piece->candy.State, CandyState::MOVE);
  settle();
  EXPECT_EQ(piece->candy.State, CandyState::NONE);
  // The comparison is exact, so the move has to end on the target itself and not merely close to
  // it.
  EXPECT_EQ(piece->transform()->localPosition(), engine::Vector3(0.76f, 0, 0));

  // The end of a move must not put a piece that is being removed back to rest.
  piece->candy.State = CandyState::REMOVING;
  piece->MoveEnd();
  EXPECT_EQ(piece->candy.State, CandyState::REMOVING);

  piece->candy.State = CandyState::MOVE;
  piece->SetBackAnimation(Piece(0, 1)->gameObject());
  EXPECT_EQ(piece->candy.State, CandyState::MOVE);  // already moving: nothing
  piece->candy.State = CandyState::NONE;
  piece->SetBackAnimation2(1);
  EXPECT_EQ(piece->candy.State, CandyState::MOVE);
  settle();
  EXPECT_EQ(piece->candy.State, CandyState::NONE);

  // With false, a piece in CHANGE is left alone while one in MOVING comes to rest; with true,
  // CHANGE is ended as well.
  piece->candy.State = CandyState::CHANGE;
  piece->DropEndAnimChangeState(false);
  EXPECT_EQ(piece->candy.State, CandyState::CHANGE);
  piece->candy.State = CandyState::MOVING;
  piece->DropEndAnimChangeState(false);
  EXPECT_EQ(piece->candy.State, CandyState::NONE);
  piece->candy.State = CandyState::CHANGE;
  piece->DropEndAnimChangeState(true);
  EXPECT_EQ(piece->candy.State, CandyState::NONE);
}

TEST_F(PieceTest, BusyStates) {
  CandyObj* piece = BuildWith(929, "A#@#0#@#");
  ASSERT_NE(piece, nullptr);
  // The two lists are complementary. WAIT and WAITREMOVE count as busy, but CHANGE, REMOVE and
  // DROP do not, which the names do not suggest.
  for (CandyState s : {CandyState::MOVE, CandyState::MOVING, CandyState::REMOVING, CandyState::WAIT,
                       CandyState::WAITREMOVE}) {
    piece->candy.State = s;
    EXPECT_TRUE(piece->IsBusy()) << Name(s);
  }
  for (CandyState s : {CandyState::NONE, CandyState::CHANGE, CandyState::REMOVE,
                       CandyState::REMOVEEND, CandyState::MOVEEND, CandyState::DROP}) {
    piece->candy.State = s;
    EXPECT_FALSE(piece->IsBusy()) << Name(s);
  }
  piece->candy.State = CandyState::NONE;
  // The state is NONE here, so the shaking flag alone makes the piece busy; looking at State is
  // not enough.
  piece->candyObjAnim->IsFouronShaking = true;
  EXPECT_TRUE(piece->IsBusy());
}

TEST_F(PieceTest, HintMarkersAndTheirTimer) {
  CandyObj* piece = BuildWith(930, "A#@#0#@#");
  ASSERT_NE(piece, nullptr);
  // The checks after five and eight frames bracket the end of the 0.1 time without fixing the
  // exact frame.
  piece->ShowTips(0.1f);
  EXPECT_TRUE(piece->Tips->activeSelf());
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(piece->Tips->activeSelf());
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(piece->Tips->activeSelf());

  // A time of 0 means no timer: the marker outlasts 30 frames, far more than the timed one, and
  // goes only with NowHideTips.
  piece->ShowTips(0);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_TRUE(piece->Tips->activeSelf());
  piece->NowHideTips();
  EXPECT_FALSE(piece->Tips->activeSelf());

  piece->ShowCellTips();
  EXPECT_TRUE(piece->CellTips->activeSelf());
  piece->HideCellTips();
  EXPECT_FALSE(piece->CellTips->activeSelf());

  piece->ChangeCandySwitchHigh(true, 50);
  EXPECT_EQ(Sprite(piece)->sortingOrder(), 50);
  // Switching off brings back the resting order 2, although 50 is passed again.
  piece->ChangeCandySwitchHigh(false, 50);
  EXPECT_EQ(Sprite(piece)->sortingOrder(), 2);

  piece->isFly = true;
  // The flag is cleared after a delay, not in the call: it is still up after one frame and down
  // after seven.
  piece->changeflystate();
  Frame();
  EXPECT_TRUE(piece->isFly);
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_FALSE(piece->isFly);
}

TEST_F(PieceTest, TheStandInsOfTheRemovalStep) {
  CandyObj* piece = BuildWith(931, "C_B#@#0#@#");
  ASSERT_NE(piece, nullptr);
  EXPECT_FALSE(piece->RemoveSkill());
  piece->candy.State = CandyState::CHANGE;
  // Besides the key, the picture index goes from the colour-changing 48 to 2, that of colour 3,
  // and the piece leaves CHANGE for NONE.
  piece->ChangeToSkill(SkillType::V_SKILL, true, false, true);
  EXPECT_EQ(piece->candy.Key, "C");  // a colour-changing candy takes its plain key
  EXPECT_EQ(piece->candy.skillType, SkillType::V_SKILL);
  EXPECT_EQ(piece->candy.State, CandyState::NONE);
  EXPECT_EQ(Sprite(piece)->sprite(), BoardArt::Entry("Skill_V", 2));
  // A piece that is already special can be changed again: key C becomes G, colour 3 becomes 100,
  // and the Skill_V sprite has to be cleared.
  piece->ChangeToSkill(SkillType::C_SKILL, true, false, true);
  EXPECT_EQ(piece->candy.Key, "G");
  EXPECT_EQ(piece->candy.CandyType, 100);
  EXPECT_EQ(Sprite(piece)->sprite(), nullptr);
}

TEST(FallSteps, ByDistance) {
  // d is the fall distance and n the expected number of cells. Whole multiples of the 0.76 step
  // give their own count, as 4.56 / 0.76 = 6. In between it is not plain rounding: 0.99 is still 1
  // but 1 is already 2, below the midpoint of 1.14.
  struct Case {
    float d;
    int n;
  } cases[] = {{0.76f, 1}, {0.99f, 1}, {1, 2},     {1.52f, 2}, {2.28f, 3}, {3.04f, 4},
               {3.5f, 5},  {3.8f, 5},  {4.56f, 6}, {5.32f, 7}, {6.08f, 8}, {6.84f, 9}};
  for (const Case& c : cases) EXPECT_EQ(CandyObjAnim::CheckFallGridNum(c.d), c.n) << c.d;
}

}  // namespace
