// The map a new player first sees (the second start; the first goes straight into level 1):
// level 1's button shows whole on the screen, at the small, the reference and the tall screen.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/DriverRun.h"

namespace {

using Json = nlohmann::ordered_json;

class MapFirstButtonDriverTest : public driver_test::StoreDirTest {};

TEST_F(MapFirstButtonDriverTest, LevelOnesButtonShowsWholeOnANewPlayersMap) {
  for (const char* screen : {"540x960", "720x1280", "1080x2340"}) {
    SCOPED_TRACE(screen);
    std::filesystem::remove_all(dir_ / "store");
    std::filesystem::create_directories(dir_ / "store");
    const std::string options = std::string("--seed 5 --screen ") + screen;
    driver_test::RunDriver(dir_, "wait 5\n", options);
    const std::vector<Json> out = driver_test::RunDriver(dir_, "wait 5\nmap\n", options);
    ASSERT_EQ(out.size(), 2u);
    const Json& map = out[1];
    ASSERT_TRUE(map.contains("buttons")) << map.dump();
    EXPECT_EQ(map["passed"], 0);
    Json one;
    for (const Json& b : map["buttons"])
      if (b["level"] == 1) one = b;
    ASSERT_FALSE(one.is_null()) << map.dump();
    const double w = std::stod(screen), h = std::stod(std::strchr(screen, 'x') + 1);
    const Json& r = one["rect"];
    EXPECT_GE(r[0].get<double>(), 0) << r.dump();
    EXPECT_GE(r[1].get<double>(), 0) << r.dump();
    EXPECT_LE(r[0].get<double>() + r[2].get<double>(), w) << r.dump();
    EXPECT_LE(r[1].get<double>() + r[3].get<double>(), h) << r.dump();
  }
}

}  // namespace
