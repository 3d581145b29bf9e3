// The China edition's timed gift and VIP daily reward on the game clock.
#include <gtest/gtest.h>

#include <string>

#include "ShopPanelTest.h"
#include "engine/core/GameObject.h"
#include "engine/services/Clock.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/UserManager.h"
#include "shop/FreeDropsChinaPanel.h"
#include "shop/PayManager.h"
#include "shop/VipRewardChinaPanel.h"

namespace {

// 2024-03-15 in UTC, at a time of day.
int64_t At(int h, int m, int s) {
  // Depends on the UTC zone chosen in SetUp, so it has to be called from a test body and not from
  // a static initializer.
  return engine::Clock::LocalToUnix(2024, 3, 15, h, m, s);
}

// Runs the panels on a virtual clock that stands where a test sets it. TearDown gives back the
// real time and the default zone, as both are global and would carry over into later tests.
class ChinaGiftsTest : public ShopPanelTest {
 protected:
  void SetUp() override {
    // Must come first: the base SetUp turns the China flag off and replaces DataManager, which
    // would undo the settings below.
    ShopPanelTest::SetUp();
    ASSERT_TRUE(engine::Clock::SetTimeZone("UTC"));
    InitGame::isChina = true;
    engine::GameObject::Create("PayManager")->AddComponent<PayManager>();  // the grants
    DataManager::Instance().b_isGoolge = false;  // the China edition's build
  }
  void TearDown() override {
    InitGame::isChina = false;
    engine::Clock::UseRealTime();
    engine::Clock::SetTimeZone("");
    // The shared reset does not cover these two pointers, so they are cleared here.
    FreeDropsChinaPanel::panel.reset();
    VipRewardChinaPanel::panel.reset();
    ShopPanelTest::TearDown();
  }
  static void SetClock(int64_t t) { engine::Clock::SetVirtual(double(t)); }
  FreeDropsChinaPanel* OpenGift() {
    Open(UIPanelType::FreeDropsChina);
    EXPECT_TRUE(FreeDropsChinaPanel::panel) << ui().lastError;
    return FreeDropsChinaPanel::panel.get();
  }
  // A key that was never saved reads as 0, which the tests take as not claimed.
  static int Int(const std::string& k) { return DataManager::Instance().GetDBKey(k, 0); }
};

// Reward 13 stands for the two five-life packs. The claim is recorded under a key made of AM and
// the date, and that record, not the panel, stops a second claim.
TEST_F(ChinaGiftsTest, TheNoonGiftIsTwoFiveLifePacksOncePerDate) {
  SetClock(At(12, 10, 0));
  FreeDropsChinaPanel* gift = OpenGift();
  ASSERT_TRUE(gift);
  EXPECT_EQ(gift->RewardID, 13);
  EXPECT_EQ(gift->detail.TextCount_Text->text(), "x2");
  SetClock(At(12, 11, 0));
  gift->OnRetrytBtn();
  EXPECT_EQ(UserManager::Instance().getLove5(), 2);
  EXPECT_EQ(Int("FreeDropsChinaUIAM20240315"), 1);
  StepFor(1);
  EXPECT_FALSE(FreeDropsChinaPanel::panel) << "the claim closes the panel";

  // Still inside the noon window, so only the date record can refuse this claim.
  SetClock(At(12, 20, 0));
  gift = OpenGift();
  ASSERT_TRUE(gift);
  gift->OnRetrytBtn();
  EXPECT_EQ(UserManager::Instance().getLove5(), 2) << "a second claim the same date grants nothing";
}

TEST_F(ChinaGiftsTest, TheWindowsExcludeTheirEndsAndTheClaimTestsTheClockAgain) {
  // The four window ends and one time far from both windows. Each gives reward 1, and pressing the
  // button adds no five-life packs.
  for (int64_t t : {At(12, 0, 0), At(12, 30, 0), At(20, 0, 0), At(20, 30, 0), At(15, 0, 0)}) {
    SetClock(t);
    FreeDropsChinaPanel* gift = OpenGift();
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->RewardID, 1) << t;
    gift->OnRetrytBtn();
    StepFor(1);
  }
  EXPECT_EQ(UserManager::Instance().getLove5(), 0);

  // Opened one second before the end, the panel still offers reward 13. Claimed two seconds later,
  // it grants nothing and leaves the date key at 0.
  SetClock(At(12, 29, 59));
  FreeDropsChinaPanel* gift = OpenGift();
  ASSERT_TRUE(gift);
  EXPECT_EQ(gift->RewardID, 13);
  SetClock(At(12, 30, 1));
  gift->OnRetrytBtn();
  EXPECT_EQ(UserManager::Instance().getLove5(), 0) << "claimed after the window closed";
  EXPECT_EQ(Int("FreeDropsChinaUIAM20240315"), 0);
}

TEST_F(ChinaGiftsTest, TheEveningGiftIsOnePreLevelBooster) {
  SetClock(At(20, 5, 0));
  FreeDropsChinaPanel* gift = OpenGift();
  ASSERT_TRUE(gift);
  const int id = gift->RewardID;
  // Which booster comes up is drawn, so the test accepts the whole range. The check has to stop
  // the test, as the id is turned into a slot next: 9 - 8 = 1 up to 11 - 8 = 3.
  ASSERT_TRUE(id >= 9 && id <= 11) << id;
  const int before = UserManager::Instance().getSkill_play(id - 8);
  gift->OnRetrytBtn();
  EXPECT_EQ(UserManager::Instance().getSkill_play(id - 8), before + 1);
  EXPECT_EQ(Int("FreeDropsChinaUIPM20240315"), 1);
}

// The panel opens again after a claim, but the day's record keeps the gold at 15. A refused claim
// leaves it up for 1.5 s, which the checks bracket at 1.0 s and 2.2 s.
TEST_F(ChinaGiftsTest, TheVipRewardGrantsFifteenGoldOnceADay) {
  SetClock(At(9, 0, 0));
  Open(UIPanelType::VipRewardChina);
  ASSERT_TRUE(VipRewardChinaPanel::panel) << ui().lastError;
  VipRewardChinaPanel::panel->OnRetrytBtn();
  EXPECT_EQ(UserManager::Instance().getGold(), 15);
  StepFor(1);
  EXPECT_FALSE(VipRewardChinaPanel::panel);

  // The clock set back within the day: the day key holds.
  SetClock(At(8, 0, 0));
  Open(UIPanelType::VipRewardChina);
  ASSERT_TRUE(VipRewardChinaPanel::panel);
  VipRewardChinaPanel::panel->OnRetrytBtn();
  VipRewardChinaPanel::panel->OnRetrytBtn();  // a second press while it waits changes nothing
  EXPECT_EQ(UserManager::Instance().getGold(), 15);
  StepFor(1.0);
  EXPECT_TRUE(VipRewardChinaPanel::panel) << "closes 1.5 s later";
  StepFor(1.2);
  EXPECT_FALSE(VipRewardChinaPanel::panel);

  // One full day of seconds later, so the date changes while the time of day stays 9:00.
  SetClock(At(9, 0, 0) + 86400);
  Open(UIPanelType::VipRewardChina);
  ASSERT_TRUE(VipRewardChinaPanel::panel);
  VipRewardChinaPanel::panel->OnRetrytBtn();
  EXPECT_EQ(UserManager::Instance().getGold(), 30) << "the next day";
}

}  // namespace
