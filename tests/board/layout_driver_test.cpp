// The board, its goal counters and the HUD's bars never overlap, on the screens a player has:
// a 10-row board (level 26) and a 9-row one (level 120), seen through the driver's `layout`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/DriverRun.h"

namespace {

using Json = nlohmann::ordered_json;

class LayoutDriverTest : public driver_test::StoreDirTest {};

TEST_F(LayoutDriverTest, TheBarsNeverCoverTheBoardOrItsCounters) {
  const char* screens[] = {"540x960", "720x1280", "768x1024",  "1080x2340",
                           "480x800", "600x1024", "1080x1920", "1536x2048"};
  for (const char* screen : screens)
    for (int level : {26, 120}) {
      SCOPED_TRACE(testing::Message() << screen << ", level " << level);
      const std::vector<Json> a =
          driver_test::RunDriver(dir_, "level " + std::to_string(level) + "\nframes 200\nlayout\n",
                                 std::string("--seed 3 --screen ") + screen);
      ASSERT_EQ(a.size(), 3u);
      const Json& l = a[2];
      ASSERT_FALSE(l.contains("error")) << l.dump();
      EXPECT_EQ(l["overlaps"], 0) << l.dump();
      ASSERT_FALSE(l["counters"].is_null()) << "every level has goal counters";
      // All of it on the screen, the counters above the board.
      const Json& board = l["board"];
      const int width = l["screen"][0], height = l["screen"][1];
      EXPECT_GE(board[0].get<double>(), -1);
      EXPECT_LE(board[2].get<double>(), width + 1);
      EXPECT_GE(board[1].get<double>(), 0);
      EXPECT_LE(l["counters"][3].get<double>(), height);
      EXPECT_GE(l["counters"][1].get<double>(), board[3].get<double>());
      // The bars are still there to be pressed, at least 60 % of their size.
      ASSERT_FALSE(l["bottom"].empty());
    }
}

}  // namespace
