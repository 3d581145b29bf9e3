// The China edition's wallet: gems only in that edition, timed boosters counted with "select",
// pre-level boosters paid in gems.
#include <gtest/gtest.h>

#include <string>

#include "foundation/GameTypes.h"
#include "foundation/InitGame.h"
#include "wallet_fixture.h"

namespace {

using ChinaWalletTest = ChinaWalletFixture;

TEST_F(ChinaWalletTest, GemsAreAddedSpentAndReadOnlyInTheChinaEdition) {
  user().AddcnGb(4000);
  user().UsecnGb(1500);
  EXPECT_EQ(user().GetcnGb(), 2500);
  EXPECT_EQ(Int("DB_CNGBCount"), 2500);

  InitGame::isChina = false;
  EXPECT_EQ(user().GetcnGb(), 0) << "the global edition has no gems";
  user().AddcnGb(100);
  user().UsecnGb(100);
  EXPECT_EQ(Int("DB_CNGBCount"), 2500) << "and changes none";
}

// A reward display of item 6 shows what the edition grants for it: gems here, gold elsewhere.
TEST_F(ChinaWalletTest, ItemSixShowsTheGemPictureInTheChinaEdition) {
  EXPECT_EQ(RewardItem::IconPath(RewardItem::Gold), "UI/China/icon_gem");
  EXPECT_EQ(RewardItem::IconPath(RewardItem::ChinaGoldIcon), "Img/ShowIcon/boosters_icon_15");
  InitGame::isChina = false;
  EXPECT_EQ(RewardItem::IconPath(RewardItem::Gold), "Img/ShowIcon/boosters_icon_6");
}

TEST_F(ChinaWalletTest, SelectCountsTheTimedBoostersThatEndMoreThanAMinuteFromNow) {
  Set("skill_spoon", 2);
  // Ends: long past, 60 s (not counted), 61 s, a damaged entry, a short one, two hours.
  dm().SaveDBKey("DB_Skill_Count_Time_1",
                 std::to_string(kNow - 100) + "," + std::to_string(kNow + 60) + "," +
                     std::to_string(kNow + 61) + ",12ab34,99," + std::to_string(kNow + 7200));
  EXPECT_EQ(user().GetSkillTimeCount(1), 2);
  EXPECT_EQ(user().getSkill_spoon(true), 4);
  EXPECT_EQ(user().getSkill_spoon(false), 2) << "without select: the stock only";

  dm().SaveDBKey("DB_Skill_Count_Time_10", std::to_string(kNow + 86400));
  EXPECT_EQ(user().getSkill_play(2, true), 1) << "a kind held only as a timed booster";
  EXPECT_EQ(user().getSkill_play(2, false), 0);

  InitGame::isChina = false;
  EXPECT_EQ(user().getSkill_spoon(true), 2) << "the global edition counts no timed boosters";
}

TEST_F(ChinaWalletTest, PreLevelBoostersArePaidInGemsOtherBoostersInGold) {
  user().addGold(500);
  user().AddcnGb(9000);
  user().buySkill(6000, 2, Put_SkillType::play1);
  EXPECT_EQ(user().GetcnGb(), 3000);
  EXPECT_EQ(user().getGold(), 500);
  user().buySkill(150, 3, Put_SkillType::skill_spoon);
  EXPECT_EQ(user().getGold(), 350);
  EXPECT_EQ(user().GetcnGb(), 3000);
  EXPECT_EQ(user().getSkill_play(1), 2);
  EXPECT_EQ(user().getSkill_spoon(), 3);
}

}  // namespace
