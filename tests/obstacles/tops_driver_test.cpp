// The top layer through the driver's `board` answer: each top's key and layer, the jump state
// of fleas, rope walls by side, and the cells locked for the move search.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/common/DriverRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class TopsDriverTest : public driver_test::StoreDirTest {
 protected:
  // The `board` answer of a level just opened.
  Json BoardOf(int level) {
    std::vector<Json> a =
        driver_test::RunDriver(dir_, "level " + std::to_string(level) + "\nboard\n", "--seed 2");
    if (a.size() != 2 || a[1].contains("error")) return Json();
    return a[1];
  }
};

TEST_F(TopsDriverTest, LocksAreListedWithTheirLayerAndTheirCellsAreLocked) {
  Json b = BoardOf(9);
  ASSERT_TRUE(b.contains("topList")) << b.dump();
  ASSERT_FALSE(b["topList"].empty());
  const int height = b["size"]["height"];
  for (const Json& t : b["topList"]) {
    EXPECT_EQ(t["key"], "Z");
    EXPECT_EQ(t["layer"], 1);
    EXPECT_TRUE(t["locked"].get<bool>());
    EXPECT_FALSE(t.contains("flea"));
    // The locked rows are drawn like the other grids: top row first, "L" on a locked cell.
    const std::string row = b["locked"][size_t(height - 1 - t["row"].get<int>())];
    EXPECT_EQ(row[size_t(2 * t["col"].get<int>())], 'L') << row;
  }
}

TEST_F(TopsDriverTest, FleasShowTheirJumpStateAndRopesTheirWalls) {
  Json fleas = BoardOf(35);
  bool sawFlea = false;
  for (const Json& t : fleas["topList"]) {
    if (t["key"] != "T") continue;
    sawFlea = true;
    ASSERT_TRUE(t.contains("flea")) << t.dump();
    EXPECT_FALSE(t["flea"]["isJump"].get<bool>());
    EXPECT_FALSE(t["flea"]["LockTop"].get<bool>());
  }
  EXPECT_TRUE(sawFlea);

  Json ropes = BoardOf(52);
  bool sawWall = false;
  for (const Json& t : ropes["topList"]) {
    if (t["key"].get<std::string>().find("SZ") == std::string::npos) continue;
    ASSERT_TRUE(t.contains("walls")) << t.dump();
    for (const auto& [side, level] : t["walls"].items()) {
      sawWall = true;
      EXPECT_TRUE(side == "up" || side == "down" || side == "left" || side == "right") << side;
      EXPECT_EQ(level.get<std::string>().substr(0, 2), "SZ");
    }
    EXPECT_GE(t["layer"].get<int>(), t["walls"].empty() ? 0 : 1);
    EXPECT_FALSE(t["locked"].get<bool>());
  }
  EXPECT_TRUE(sawWall);
}

}  // namespace
