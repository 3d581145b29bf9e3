// On a level with both a tutorial and a Tip panel (level 3), the tutorial's overlay with its
// Skip and DONE buttons stands aside while the Tip panel is open, and comes back as it was when
// the panel closes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "tests/common/DriverRun.h"

namespace {

using Json = nlohmann::ordered_json;

class TutorialBehindPanelTest : public driver_test::StoreDirTest {};

TEST_F(TutorialBehindPanelTest, TheOverlayWaitsForTheTipPanel) {
  const std::vector<Json> a = driver_test::RunDriver(
      dir_, "level 3\nwait 4\npanels\ntutorial\nclose-panel\nwait 1\ntutorial\n",
      "--seed 3 --lang English");
  ASSERT_EQ(a.size(), 7u);
  ASSERT_EQ(a[2]["panels"].size(), 1u) << a[2].dump();
  EXPECT_EQ(a[2]["panels"][0]["type"], "Hint");
  const Json& behind = a[3]["tutorial"];
  ASSERT_TRUE(behind.is_object()) << a[3].dump();
  EXPECT_TRUE(behind["shown"].get<bool>()) << "the step itself is ready";
  EXPECT_FALSE(behind["overlay"].get<bool>()) << "Skip and DONE must not show through the panel";
  const Json& after = a[6]["tutorial"];
  ASSERT_TRUE(after.is_object()) << a[6].dump();
  EXPECT_TRUE(after["overlay"].get<bool>());
  EXPECT_EQ(after["nextLabel"], "DONE");
}

}  // namespace
