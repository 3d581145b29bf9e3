// The shop's driver commands: a purchase as a tile starts it, completed by the stand-in store
// and granted once (a replayed answer grants nothing), and a rewarded video finished on demand.
#include <gtest/gtest.h>

#include <string>

#include "tests/common/DriverRun.h"

namespace {

using driver_test::RunDriver;

// Each test sends a script of commands to the driver and checks the answers by position: a[0]
// answers the first line and quit has an answer too. The size check comes first, so a missing
// answer stops the test before a wrong index is read.
class ShopDriverTest : public driver_test::StoreDirTest {};

TEST_F(ShopDriverTest, BuyCompleteAndReplay) {
  const auto a = RunDriver(dir_,
                           "scene LevelScene\nframes 30\nbuy Fruvelle_199_01\nbuy Fruvelle_199_01\n"
                           "purchases complete\npurchases replay\npurchases status\n"
                           "buy NoSuchPack\nquit\n",
                           "");
  ASSERT_EQ(a.size(), 9u);
  EXPECT_EQ(a[2]["product"], "Fruvelle_199_01");
  EXPECT_EQ(a[2]["requested"], true);
  EXPECT_EQ(a[2]["granted"], false);
  EXPECT_EQ(a[2]["pending"], 1);
  EXPECT_EQ(a[3]["requested"], false) << "within five seconds of the first";
  EXPECT_EQ(a[4]["completed"], 1);
  // The gain is measured against the gold reported with the request, so the wallet's starting
  // amount doesn't matter.
  EXPECT_EQ(a[4]["gold"], int(a[2]["gold"]) + 330);
  EXPECT_EQ(a[4]["unacknowledged"], 0);
  EXPECT_EQ(a[5]["replayed"], true);
  EXPECT_EQ(a[5]["gold"], a[4]["gold"]) << "a replayed answer grants nothing";
  EXPECT_EQ(a[6]["pending"], 0);
  // An unknown product is answered as not requested, and the script goes on to quit.
  EXPECT_EQ(a[7]["requested"], false);
}

TEST_F(ShopDriverTest, AVideoFinishedOnDemandPaysItsPlacementOnce) {
  const auto a =
      RunDriver(dir_,
                "scene LevelScene\nframes 30\nads complete\nopen-panel BuyGold\nframes 60\n"
                "press BuyGoldPanel/bg/goldbg11/goldbg12/Buygrld/LgoldFree/N_FreeiMoneyBtn\n"
                "frames 20\nads status\nads complete\nwallet\nads fail\nquit\n",
                "");
  ASSERT_EQ(a.size(), 12u);
  EXPECT_EQ(a[2]["finished"], false) << "no video was running";
  EXPECT_EQ(a[7]["showing"], true);
  EXPECT_EQ(a[8]["finished"], true);
  EXPECT_EQ(a[9]["gold"], 20) << "the first step of the award catalogue";
  // This is the wallet's whole balance and not a difference, so it also relies on the run starting
  // with no gold.
  EXPECT_EQ(a[10]["finished"], false);
}

}  // namespace
