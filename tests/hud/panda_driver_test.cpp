// The panda free swap played through the driver on level 20, as a player's taps and drags go:
// nothing before the meter is full; with it full the icon beside the board arms and disarms;
// armed, the first drag swaps two neighbours that make no line, spending no move, and the next
// drag is judged by the ordinary rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/common/DriverRun.h"

namespace {

using Json = nlohmann::ordered_json;

class PandaDriverTest : public driver_test::StoreDirTest {
 protected:
  std::vector<Json> Run(const std::string& script) {
    return driver_test::RunDriver(dir_, "level 20\nwait 4\n" + script, "--seed 3 --lang English");
  }
};

TEST_F(PandaDriverTest, TheIconArmsOnlyWhenFullAndASecondTapDisarms) {
  const std::vector<Json> a =
      Run("booster panda\npanda ready\nbooster panda\nbooster panda\nbooster panda\n");
  ASSERT_EQ(a.size(), 7u);
  EXPECT_FALSE(a[2]["ready"].get<bool>());
  EXPECT_FALSE(a[2]["armed"].get<bool>()) << "an empty meter does nothing: " << a[2].dump();
  EXPECT_EQ(a[3]["fill"], 1.0) << "the ring shows the full meter";
  EXPECT_TRUE(a[4]["armed"].get<bool>()) << a[4].dump();
  EXPECT_TRUE(a[5]["disarmed"].get<bool>()) << a[5].dump();
  EXPECT_TRUE(a[6]["armed"].get<bool>()) << a[6].dump();
}

TEST_F(PandaDriverTest, TheFirstDragSwapsFreeTheNextIsJudgedNormally) {
  // (0, 4) and (0, 5) make no line on this board: the free swap takes them all the same.
  const std::vector<Json> a =
      Run("swaps\npanda ready\nbooster panda\nswap 0 4 0 5\nswap 0 4 0 5\nswap 3 0 3 1\n");
  ASSERT_EQ(a.size(), 8u);
  const Json& legal = a[2]["swaps"];
  auto isLegal = [&](std::vector<int> s) {
    return std::find(legal.begin(), legal.end(), Json(s)) != legal.end();
  };
  ASSERT_FALSE(isLegal({0, 4, 0, 5})) << "the free pair must make no line";
  ASSERT_TRUE(isLegal({3, 0, 3, 1}));
  ASSERT_TRUE(a[4]["armed"].get<bool>()) << a[4].dump();
  const int moves = a[5]["moves"].get<int>() + a[5]["movesSpent"].get<int>();

  EXPECT_TRUE(a[5]["exchanged"].get<bool>()) << "the free swap needs no line: " << a[5].dump();
  EXPECT_EQ(a[5]["movesSpent"], 0);
  // Swapping them back makes no line either: now it is refused and costs nothing.
  EXPECT_FALSE(a[6]["exchanged"].get<bool>()) << a[6].dump();
  EXPECT_EQ(a[6]["movesSpent"], 0);
  // The board is as it started, and an ordinary move spends one.
  EXPECT_TRUE(a[7]["exchanged"].get<bool>()) << a[7].dump();
  EXPECT_EQ(a[7]["movesSpent"], 1);
  EXPECT_EQ(a[7]["moves"], moves - 1);
}

TEST_F(PandaDriverTest, PandaReadyWantsItsWord) {
  const std::vector<Json> a = Run("panda\npanda full\n");
  ASSERT_EQ(a.size(), 4u);
  EXPECT_TRUE(a[2].contains("error"));
  EXPECT_TRUE(a[3].contains("error"));
}

}  // namespace
