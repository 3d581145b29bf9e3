// The daily features played through the driver as a player would: the sign-in on the map, the
// lottery's video and gold spins with the map button's waits, the prize of a spin a quit
// interrupted, challenges fed by a level and claimed or skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/DriverRun.h"

namespace {

using Json = nlohmann::ordered_json;
// 2026-03-10 12:00:00 UTC.
constexpr const char* kOptions = "--seed 11 --now 1773144000 --tz UTC";
// Must equal the --now value in kOptions, because the waits are checked as kNow plus some seconds.
// The day at the end of many keys below follows from the same moment.
constexpr int kNow = 1773144000;
constexpr const char* kLottery = "Canvas/LotteryPanel/bg_ft/";
constexpr const char* kRow = "Canvas/ChallengePanel/bg/Scroll/ChallengeFather/ChallengeObj/";

// Each run of the driver works on the test's own store directory, so a second run finds what the
// first one saved. The tests use this as quitting the game and starting it again, and get each
// run's answers back as a list of JSON values.
class DailyFeaturesDriverTest : public driver_test::StoreDirTest {
 protected:
  std::vector<Json> Run(const std::string& script) {
    return driver_test::RunDriver(dir_, script, kOptions);
  }
  // The answers of every "prefs get" in order, by key.
  static Json Pref(const std::vector<Json>& answers, const std::string& key) {
    // The last answer for a key wins. Answers with "stored" are passed over, so that only values
    // read back count. A key with no value gives a null Json, which some tests check for.
    Json last;
    for (const Json& a : answers)
      if (a.is_object() && a.value("key", "") == key && !a.contains("stored")) last = a;
    return last.is_null() || !last.contains("value") ? Json() : last["value"];
  }
  // Searches the compact text of each answer, so a pattern with a name and a value must have no
  // space after the colon.
  static bool AnyContains(const std::vector<Json>& answers, const std::string& text) {
    for (const Json& a : answers)
      if (a.dump().find(text) != std::string::npos) return true;
    return false;
  }
  static int Gold(const std::vector<Json>& answers) {
    // -1 means that no wallet answer came, which keeps a failed script from passing as 0 gold.
    // With several wallets the last one counts.
    int gold = -1;
    for (const Json& a : answers)
      if (a.is_object() && a.contains("gold") && a.contains("boosters")) gold = a["gold"];
    return gold;
  }
};

TEST_F(DailyFeaturesDriverTest, SignInOpensOnTheMapAndItsRewardArrives) {
  // This script never opens the panel itself: after the change of scene, 3 s are enough for the
  // map to offer it.
  const std::vector<Json> first =
      Run("prefs set DB_iNowPassLevelID int 12\n"
          "change-scene LevelScene\nwait 3\npanels\n"
          "press Canvas/SignPanel/Continue_Button\nwait 4\npanels\nwallet\n"
          "prefs get DB_GGQianDaoCount\nprefs get DB_Sgin_20260310\nprefs get "
          "DB_GGQianDaoBooL20260310\n");
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(AnyContains(first, "\"type\":\"Sign\""));
  EXPECT_EQ(Gold(first), 50);  // row 1: 50 gold
  EXPECT_EQ(Pref(first, "DB_GGQianDaoCount"), 1);
  EXPECT_EQ(Pref(first, "DB_Sgin_20260310"), 1);
  EXPECT_EQ(Pref(first, "DB_GGQianDaoBooL20260310"), 1);
  // The panel closed by itself 3.2 s after Continue.
  bool closed = false;
  // The list taken before the press holds the sign-in, so an empty list shows that it went away
  // without a close command.
  for (const Json& a : first)
    if (a.is_object() && a.contains("panels") && a["panels"].empty()) closed = true;
  EXPECT_TRUE(closed);
  // The same day again: not offered, and opened by hand nothing can be signed.
  const std::vector<Json> again =
      Run("change-scene LevelScene\nwait 3\npanels\nopen-panel Sign\nwait 1\n"
          "press Canvas/SignPanel/Continue_Button\nwait 4\nwallet\nprefs get DB_GGQianDaoCount\n");
  // Looks only at the answers to change-scene, wait and panels. After them the script opens the
  // sign-in by hand, and a search of the whole list would find that panel.
  EXPECT_FALSE(
      AnyContains(std::vector<Json>(again.begin(), again.begin() + 3), "\"type\":\"Sign\""));
  EXPECT_EQ(Gold(again), 50);
  EXPECT_EQ(Pref(again, "DB_GGQianDaoCount"), 1);
}

TEST_F(DailyFeaturesDriverTest, TheChinaSignInSignsTheSameDayKeysAndTheQueueGoesOn) {
  // Calls the driver directly because Run passes kOptions alone and the edition needs one more
  // option.
  const std::vector<Json> a = driver_test::RunDriver(
      dir_,
      "prefs set DB_iNowPassLevelID int 25\nchange-scene LevelScene\nwait 3\npanels\n"
      "press Canvas/SignPanel/Continue_Button\nwait 4\npanels\nwallet\n"
      "prefs get DB_GGQianDaoBooL20260310\nprefs get DB_Sgin_20260310\n",
      std::string(kOptions) + " --edition china");
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(AnyContains(a, "\"type\":\"SignChina\""));
  EXPECT_EQ(Gold(a), 50);
  EXPECT_EQ(Pref(a, "DB_GGQianDaoBooL20260310"), 1);
  EXPECT_EQ(Pref(a, "DB_Sgin_20260310"), 1);
  EXPECT_FALSE(AnyContains(a, "is not in this build yet"));
}

TEST_F(DailyFeaturesDriverTest, LotterySpinsByVideoThenWaitsOneHundredTwentySeconds) {
  // One whole spin by video. The next time is read 0.2 s after Stop, so it must be set by then and
  // not at the grant. The close button is pressed while the prize is still on its way, and the
  // last 8 s let the grant finish.
  const std::string spin = std::string("open-panel Lottery\nwait 1\npress ") + kLottery +
                           "BtLayout/ViewAd_Button\nwait 2\npress " + kLottery +
                           "BtLayout/Stop_Button\nwait 0.2\nprefs get DB_Lottey_NextTime\n"
                           "press " +
                           kLottery + "S_CloseButton\nwait 0.5\npanels\nwait 8\n";
  const std::vector<Json> a =
      Run("prefs set DB_iNowPassLevelID int 5\nchange-scene LevelScene\nwait 3\n" + spin +
          "prefs get DB_Lottey_DayNumber20260310\n"
          "prefs get DB_Lottey_ChargesPaid\nprefs get DB_Lottey_Prize\n"
          "wallet\nlog\n");
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(AnyContains(a, "rewarded video lottery completed"));
  const int next = Pref(a, "DB_Lottey_NextTime");
  EXPECT_GE(next, kNow + 120);
  // The game's clock runs on during the script: 3 + 1 + 2 + 0.2 s of waiting come before the read,
  // so a value near kNow + 126 is expected, and the ten seconds of room cover it.
  EXPECT_LE(next, kNow + 130);
  EXPECT_EQ(Pref(a, "DB_Lottey_DayNumber20260310"), 1);
  // A video spin does not raise the count of paid spins, and the stored prize is empty again after
  // the grant, so the next start has nothing left to give.
  EXPECT_EQ(Pref(a, "DB_Lottey_ChargesPaid"), 0);
  EXPECT_EQ(Pref(a, "DB_Lottey_Prize"), "");
  // The close button is refused from Stop to the grant.
  EXPECT_TRUE(AnyContains(a, "\"type\":\"Lottery\""));

  // The second spin of the day sets 300 s, the third none.
  const std::vector<Json> b = Run(
      "prefs set DB_Lottey_NextTime int 0\nchange-scene LevelScene\nwait 3\n" + spin +
      "prefs set DB_Lottey_NextTime int 0\n" + spin + "prefs get DB_Lottey_DayNumber20260310\n");
  // Gathers both reads of the key, since Pref would keep only the last. The script's own writes to
  // it carry "stored" and are left out.
  std::vector<int> waits;
  for (const Json& x : b)
    if (x.is_object() && x.value("key", "") == "DB_Lottey_NextTime" && x.contains("type") &&
        !x.contains("stored"))
      waits.push_back(x["value"]);
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_GE(waits[0], kNow + 300);
  EXPECT_LE(waits[0], kNow + 320);
  // The script wrote 0 just before this spin, and reading 0 after Stop shows that the third spin
  // set no new wait.
  EXPECT_EQ(waits[1], 0);
  // One spin from the first run and two from this one: the day's count is carried on through the
  // store.
  EXPECT_EQ(Pref(b, "DB_Lottey_DayNumber20260310"), 3);
}

TEST_F(DailyFeaturesDriverTest, LotteryFourthSpinCostsFiftyGoldAnd49IsNotEnough) {
  const std::string open = std::string("open-panel Lottery\nwait 1\npress ") + kLottery +
                           "BtLayout/pay_Button\nwait 0.3\n";
  // A day count of 3 written by hand makes the next spin the fourth, without playing three spins
  // first.
  const std::vector<Json> poor =
      Run("prefs set DB_iNowPassLevelID int 5\nprefs set db_gold int 49\n"
          "prefs set DB_Lottey_DayNumber20260310 int 3\nchange-scene LevelScene\nwait 3\n" +
          open + "ui-tree\nwallet\nprefs get DB_Lottey_ChargesPaid\n");
  ASSERT_FALSE(poor.empty());
  EXPECT_TRUE(AnyContains(poor, "Not enough gold!"));
  EXPECT_EQ(Gold(poor), 49);
  // Null, not 0: the refused spin must not have written the paid count at all.
  EXPECT_TRUE(Pref(poor, "DB_Lottey_ChargesPaid").is_null());
  // Only the gold changes from the run before; the day count of 3 is still in the store. One coin
  // more is enough, and 50 - 50 leaves 0.
  const std::vector<Json> rich = Run("prefs set db_gold int 50\nchange-scene LevelScene\nwait 3\n" +
                                     open + "wallet\nprefs get DB_Lottey_ChargesPaid\n");
  EXPECT_EQ(Gold(rich), 0);
  EXPECT_EQ(Pref(rich, "DB_Lottey_ChargesPaid"), 1);
}

TEST_F(DailyFeaturesDriverTest, APrizeStoredAtStopIsGrantedAtTheNextStart) {
  // Leaves the store as a quit between Stop and the grant would: the spin is counted and its prize
  // still waits.
  const std::vector<Json> a =
      Run("prefs set DB_Lottey_Prize string 6,30\nprefs set DB_Lottey_DayNumber20260310 int 1\n");
  ASSERT_FALSE(a.empty());
  // The wallet is the first command, so the prize must have been granted during start-up. The 30
  // of the stored "6,30" arrives as gold, and the key is emptied so that another start cannot
  // grant it again.
  const std::vector<Json> b = Run("wallet\nprefs get DB_Lottey_Prize\n");
  EXPECT_EQ(Gold(b), 30);
  EXPECT_EQ(Pref(b, "DB_Lottey_Prize"), "");
}

TEST_F(DailyFeaturesDriverTest, RemovingFiveRedPiecesRaisesAnActiveKillhongByFive) {
  // Five "A" pieces and a colour bomb next to one of them: the bomb's swap removes all five.
  const std::vector<Json> a =
      Run("prefs set DB_iNowPassLevelID int 30\nprefs set DB_ChallengeID2 int 4\n"
          "level 30\nwait 5\nsettle\n"
          "put 0 0 A\nput 8 7 A\nput 2 3 A\nput 7 1 A\nput 4 4 A\nput 4 5 C C_SKILL\n"
          "swap 4 4 4 5\nsettle\nprefs get 4Challengekillhong\n");
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(Pref(a, "4Challengekillhong"), 5);
}

TEST_F(DailyFeaturesDriverTest, AClaimGrantsTheRewardsAndASkipCostsTenGoldOnceADay) {
  // Challenge 1 ("pass", 3) complete: claim gives 50 gold, frees the slot, resets the counter.
  const std::vector<Json> claim =
      Run("prefs set DB_iNowPassLevelID int 30\nprefs set 1Challengepass int 3\n"
          "change-scene LevelScene\nwait 3\nopen-panel Challenge\nwait 1\n"
          "press " +
          std::string(kRow) +
          "N_ClaimButton\nwait 1\nwallet\n"
          "prefs get DB_ChallengeID1\nprefs get 1Challengepass\n");
  ASSERT_FALSE(claim.empty());
  EXPECT_EQ(Gold(claim), 50);
  EXPECT_EQ(Pref(claim, "DB_ChallengeID1"), 0);  // today's new challenge came at start-up
  EXPECT_EQ(Pref(claim, "1Challengepass"), 0);

  // Challenge 4 ("killhong") in slot 1 with 9 gold: the skip leads to the gold shop only.
  const std::string skip =
      "prefs set DB_ChallengeID1 int 4\nchange-scene LevelScene\nwait 3\n"
      "open-panel Challenge\nwait 1\npress " +
      std::string(kRow) + "N_SkipButton\nwait 1\n";
  // 9 is one short of the price of 10, so the gold and the challenge must both stay as they were.
  const std::vector<Json> poor =
      Run("prefs set db_gold int 9\n" + skip + "wallet\nprefs get DB_ChallengeID1\nlog\npanels\n");
  EXPECT_EQ(Gold(poor), 9);
  EXPECT_EQ(Pref(poor, "DB_ChallengeID1"), 4);
  EXPECT_TRUE(AnyContains(poor, "BuyGold"));

  // The shared script puts challenge 4 back into the slot first, so the skip has a known id to
  // replace. The price shows as 25 - 10 = 15.
  const std::vector<Json> paid = Run("prefs set db_gold int 25\n" + skip +
                                     "wallet\nprefs get DB_ChallengeID1\n"
                                     "prefs get DB_ChallengeRes20260310\ntable Challenge\n");
  EXPECT_EQ(Gold(paid), 15);
  const Json replaced = Pref(paid, "DB_ChallengeID1");
  // Checked before the conversions below, because turning a null Json into an int throws.
  ASSERT_TRUE(replaced.is_number());
  EXPECT_NE(replaced, 4);
  EXPECT_GE(int(replaced), 2);
  EXPECT_LE(int(replaced), 20);
  EXPECT_EQ(Pref(paid, "DB_ChallengeRes20260310"), 1);
  // A second skip the same day does nothing.
  const std::vector<Json> twice =
      Run("change-scene LevelScene\nwait 3\nopen-panel Challenge\nwait 1\npress " +
          std::string(kRow) + "N_SkipButton\nwait 1\nwallet\n");
  // The mark for today's skip is in the store from the run before, so the gold stays at 15 and
  // does not fall to 5.
  EXPECT_EQ(Gold(twice), 15);
}

TEST_F(DailyFeaturesDriverTest, TheMapsFreeVideoAfterStepNineGrantsStepOne) {
  const std::vector<Json> a =
      Run("prefs set DB_iNowPassLevelID int 5\nprefs set db_AwardCatalogueNumber int 9\n"
          "change-scene LevelScene\nwait 3\npress Canvas/LevelSceneUI/ParentRight/freebtn\nwait 2\n"
          "wallet\nprefs get db_AwardCatalogueNumber\nprefs get db_AdPointTime\n");
  ASSERT_FALSE(a.empty());
  // The step counter goes round: after 9 comes 1, not 10, and the reward and the wait are those of
  // step 1.
  EXPECT_EQ(Pref(a, "db_AwardCatalogueNumber"), 1);
  EXPECT_EQ(Gold(a), 20);  // step 1: 20 gold
  const Json wait = Pref(a, "db_AdPointTime");
  ASSERT_TRUE(wait.is_number());
  EXPECT_GE(int(wait), kNow + 300);  // step 1's cool-down
}

TEST_F(DailyFeaturesDriverTest, ARunningEventShowsItsButtonOnTheMapUntilItEnds) {
  const std::vector<Json> a =
      Run("prefs set DB_iNowPassLevelID int 5\nchange-scene LevelScene\nwait 3\nevent 5\nwait 1\n"
          "daily\nui-tree Canvas/LevelSceneUI/ParentLeft/SaleBtn\n");
  ASSERT_FALSE(a.empty());
  bool shown = false;
  int left = 0;
  for (const Json& x : a) {
    // Every answer with an event replaces the value, so the last one counts; 0 remains if no event
    // was reported.
    if (x.is_object() && x.contains("event") && x["event"].is_object())
      left = x["event"].value("secondsLeft", 0);
    // The text match needs "active" right after the name. It works because ordered_json keeps the
    // fields in the order in which the driver wrote them.
    if (x.is_object() && x.contains("tree") &&
        x.dump().find("\"SaleBtn\",\"active\":true") != std::string::npos)
      shown = true;
  }
  // A few seconds of the 24 hours have passed by the time of the answer, so the check allows up to
  // an hour less.
  EXPECT_GT(left, 23 * 3600);  // event 5 runs 24 hours
  EXPECT_TRUE(shown);
  // A day later it has ended: the next start chooses again and no button shows.
  const std::vector<Json> b = driver_test::RunDriver(
      dir_, "change-scene LevelScene\nwait 3\ndaily\n", "--seed 11 --now 1773234000 --tz UTC");
  bool ended = false;
  // The default of -1 keeps an answer without the field from passing as an ended event.
  for (const Json& x : b)
    if (x.is_object() && x.contains("event") && x["event"].is_object())
      ended = x["event"].value("secondsLeft", -1) == 0;
  EXPECT_TRUE(ended);
}

TEST_F(DailyFeaturesDriverTest, ATreasureBoxFliesInALevelAndItsVideoGrantsTheDrawnReward) {
  // A box time of 1 lies far in the past, so no wait is left and a box can fly during the 15 s in
  // the level.
  const std::vector<Json> a =
      Run("prefs set DB_iNowPassLevelID int 30\nprefs set db_BoxPointTime int 1\nlevel 30\n"
          "wait 15\npress Canvas/AwardBox\nwait 1\npanels\nwallet\n"
          "press Canvas/TreasureBoxPanel/BG/OkButton\nwait 3\npanels\nwallet\n"
          "prefs get db_BoxPointTime\n");
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(AnyContains(a, "\"type\":\"SpecialAwards\""));
  // The script asks for the wallet before and after the video, and the two answers are compared as
  // whole texts because the reward is drawn and may change a different field each time.
  std::vector<Json> wallets;
  for (const Json& x : a)
    if (x.is_object() && x.contains("boosters")) wallets.push_back(x);
  ASSERT_EQ(wallets.size(), 2u);
  // Something of the table was granted: gold, a booster or a life.
  EXPECT_NE(wallets[0].dump(), wallets[1].dump());
  const Json wait = Pref(a, "db_BoxPointTime");
  ASSERT_TRUE(wait.is_number());
  EXPECT_GE(int(wait), kNow + 600);  // the next box waits 600 to 1199 s
  // The longest wait is 1199 s, and the script itself waits 15 + 1 + 3 = 19 s before reading the
  // key, which makes about 1218 and leaves some room below the limit.
  EXPECT_LT(int(wait), kNow + 1230);
}

}  // namespace
