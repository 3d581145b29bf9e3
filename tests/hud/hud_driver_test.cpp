// The display in the real level scene, seen through the driver's `hud` command: opened by the
// scene's UI root with the pop-up flag left clear, the moves and caption of level 1, the
// curtains closed until the start banner has gone, then a scoring swap lighting the bar.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/DriverRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class HudDriverTest : public driver_test::StoreDirTest {
 protected:
};

TEST_F(HudDriverTest, LevelOneShowsItsMovesCaptionAndOpensTheCurtainsAfterTheBanner) {
  // Level 1's tutorial asks first for the swap of (2, 4) and (3, 4), which lines up three
  // hearts in row 3.
  std::vector<Json> a =
      driver_test::RunDriver(dir_, "hud\nlevel 1\nhud\nwait 4\nhud\nswap 2 4 3 4\nwait 3\nhud\n",
                             "--seed 3 --lang English");
  ASSERT_EQ(a.size(), 8u);
  EXPECT_TRUE(a[0].contains("error")) << "no display outside a level: " << a[0].dump();
  ASSERT_FALSE(a[1].contains("error")) << a[1].dump();

  const Json& start = a[2];
  ASSERT_FALSE(start.contains("error")) << start.dump();
  EXPECT_EQ(start["moves"], "12");
  EXPECT_EQ(start["level"], "Level 1");
  EXPECT_EQ(start["score"], "0");
  EXPECT_EQ(start["curtains"], "closed") << "the start banner is still up";
  EXPECT_EQ(start["popupFlag"], false);
  EXPECT_EQ(start["stars"], Json::parse("[false, false, false]"));

  const Json& play = a[4];
  EXPECT_EQ(play["curtains"], "open");
  EXPECT_EQ(play["startShow"], false);
  EXPECT_EQ(play["ready"], true);
  EXPECT_EQ(play["popupFlag"], false);

  ASSERT_FALSE(a[5].contains("error")) << a[5].dump();
  const Json& scored = a[7];
  EXPECT_EQ(scored["moves"], "11");
  EXPECT_NE(scored["score"], "0");
  EXPECT_GT(scored["fill"].get<double>(), 0);
  // The mark of a reached star is lit once its star has flown in (1.6 s).
  for (int k = 0; k < 3; ++k) EXPECT_EQ(scored["stars"][k], scored["starsReached"][k]) << k;
}

}  // namespace
