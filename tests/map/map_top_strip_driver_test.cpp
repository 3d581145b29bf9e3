// The map's top strip (lives, gold, stars) stays on the screen on every screen shape.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/common/DriverRun.h"

namespace {

using Json = nlohmann::ordered_json;

// Runs the driver once per screen size, takes the UI tree it prints for the top panel, and walks
// that tree to check the left and right edges of the shown parts against the screen width.
class MapTopStripDriverTest : public driver_test::StoreDirTest {};

TEST_F(MapTopStripDriverTest, TheCountersOfTheTopStripLieWithinTheScreen) {
  for (const char* screen : {"540x960", "720x1280", "768x1024", "1080x2340"}) {
    SCOPED_TRACE(screen);
    // Each size starts from an empty store, so nothing saved by the previous run carries over.
    std::filesystem::remove_all(dir_ / "store");
    std::filesystem::create_directories(dir_ / "store");
    const std::string options = std::string("--seed 5 --screen ") + screen;
    const std::vector<Json> out = driver_test::RunDriver(
        dir_,
        "prefs set DB_iNowPassLevelID int 3\nchange-scene LevelScene\nwait 3\n"
        "ui-tree LevelSceneUI/TopPanel\n",
        options);
    // One reply per script line, so the ui-tree reply is the fourth, out[3].
    ASSERT_EQ(out.size(), 4u);
    const Json& tree = out[3];
    ASSERT_TRUE(tree.contains("tree")) << tree.dump();
    // stod stops at the "x", so "540x960" gives 540.
    const double w = std::stod(screen);
    int checked = 0;
    // Every shown counter part; the strip's own backdrop may run past the edges.
    std::function<void(const Json&, int)> walk = [&](const Json& node, int depth) {
      // A hidden node drops its whole subtree.
      if (!node.value("active", false)) return;
      if (depth >= 1 && node["name"] != "bg") {
        const Json& r = node["rect"];
        EXPECT_GE(r[0].get<double>(), -0.5) << node["name"] << " " << r.dump();
        EXPECT_LE(r[0].get<double>() + r[2].get<double>(), w + 0.5)
            << node["name"] << " " << r.dump();
        ++checked;
      }
      if (depth >= 1 && node["name"] == "bg") return;
      for (const Json& child : node.value("children", Json::array())) walk(child, depth + 1);
    };
    for (const Json& node : tree["tree"]) walk(node, 0);
    // Without this, an empty or hidden panel would pass with nothing compared.
    EXPECT_GT(checked, 5);
  }
}

}  // namespace
