// The start show on a real board (the small fixture boards of the match tests): with all three
// pre-level boosters the +5 moves fire at 4 s, the colour bomb at 4.1 s and lands on a plain
// piece 0.8 s later, the striped special at 6.1 s and lands at 6.9 s, each spending its
// booster; the window stays open 9.5 s. With only the striped booster it fires at 4 s, after
// the 3.5 s window.
#include <gtest/gtest.h>

#include "../match/MatchBoard.h"
#include "foundation/UserManager.h"
#include "hud/GamePanelUI.h"

namespace {

class StartShowBoardTest : public MatchBoardTest {
 protected:
  void TearDown() override {
    DataManager& dm = DataManager::Instance();
    dm.bSelectPlaySkill1 = dm.bSelectPlaySkill2 = dm.bSelectPlaySkill3 = false;
    dm.bplayGameSkill = false;
    MatchBoardTest::TearDown();
  }
  static int Specials(SkillType kind) {
    int n = 0;
    const auto size = LevelManager::Instance().GribVisibleSize;
    for (int r = 0; r < size.height; ++r)
      for (int c = 0; c < size.width; ++c)
        if (CandyObj* p = Piece(r, c)) {
          const SkillType s = p->candy.skillType;
          if (s == kind || (kind == SkillType::H_SKILL && s == SkillType::V_SKILL)) ++n;
        }
    return n;
  }
  static int Stock(const char* key) { return DataManager::Instance().GetDBKey(key, 0); }
  static void StartHud() {
    engine::GameObject::Create("GamePanelUI")->AddComponent<GamePanelUI>();
    engine::World::StepHeadless();
  }
};

const std::vector<std::string> kBoard = {"A B C A B", "B C A B C", "C A B C A", "A B C A B"};

TEST_F(StartShowBoardTest, AllThreeBoostersFireInTheirOrder) {
  ASSERT_TRUE(Make(kBoard));
  DataManager& dm = DataManager::Instance();
  UserManager& um = UserManager::Instance();
  um.AddSkill(1, Put_SkillType::play1);
  um.AddSkill(1, Put_SkillType::play2);
  um.AddSkill(1, Put_SkillType::play3);
  dm.bSelectPlaySkill1 = dm.bSelectPlaySkill2 = dm.bSelectPlaySkill3 = true;
  LevelManager::iNowMove = 10;
  const double start = Now();
  StartHud();
  auto at = [&](double t) { StepFor(start + t - Now()); };
  at(3.95);
  EXPECT_TRUE(dm.bSelectPlaySkill1 && dm.bSelectPlaySkill2 && dm.bSelectPlaySkill3);
  at(4.05);
  EXPECT_FALSE(dm.bSelectPlaySkill1) << "+5 moves at 4 s";
  EXPECT_TRUE(dm.bSelectPlaySkill3) << "the bomb waits till 4.1 s";
  at(4.15);
  EXPECT_FALSE(dm.bSelectPlaySkill3);
  EXPECT_EQ(Specials(SkillType::C_SKILL), 0) << "still flying";
  at(5.0);
  EXPECT_EQ(Specials(SkillType::C_SKILL), 1);
  EXPECT_EQ(Stock("skill_play3"), 0);
  EXPECT_TRUE(dm.bSelectPlaySkill2);
  at(6.15);
  EXPECT_FALSE(dm.bSelectPlaySkill2) << "the striped special at 6.1 s";
  EXPECT_EQ(Specials(SkillType::H_SKILL), 0);
  at(7.0);
  EXPECT_EQ(Specials(SkillType::H_SKILL), 1);
  EXPECT_EQ(Stock("skill_play2"), 0);
  EXPECT_EQ(LevelManager::iNowMove, 15);
  at(9.4);
  EXPECT_TRUE(dm.bplayGameSkill) << "the window is 9.5 s";
  at(9.6);
  EXPECT_FALSE(dm.bplayGameSkill);
}

TEST_F(StartShowBoardTest, TheStripedBoosterAloneFiresAfterItsWindow) {
  ASSERT_TRUE(Make(kBoard));
  DataManager& dm = DataManager::Instance();
  UserManager::Instance().AddSkill(1, Put_SkillType::play2);
  dm.bSelectPlaySkill2 = true;
  const double start = Now();
  StartHud();
  auto at = [&](double t) { StepFor(start + t - Now()); };
  at(3.6);
  EXPECT_FALSE(dm.bplayGameSkill) << "the window is 3.5 s";
  EXPECT_TRUE(dm.bSelectPlaySkill2);
  at(4.05);
  EXPECT_FALSE(dm.bSelectPlaySkill2);
  at(4.9);
  EXPECT_EQ(Specials(SkillType::H_SKILL), 1);
  EXPECT_EQ(Stock("skill_play2"), 0);
}

}  // namespace
