// The driver's map command on a returning player's launch, and a tap on a level button through
// the screen rectangle it reports.
#include <gtest/gtest.h>

#include <string>

#include "app/Driver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "ui/UIManager.h"

using Json = nlohmann::ordered_json;

TEST(MapDriverTest, TheMapCommandReportsTheButtonsOnScreenAndTheirTapsWork) {
  engine::Log::SetEcho(false);
  UIManager::ResetInstanceForTests();
  // Declared outside the block so that the answers outlive the driver, which must be gone before
  // the world and the resource caches are reset.
  Json map, scene, panels;
  {
    Driver driver(DriverOptions{});
    driver.Boot();
    // These values are written before the wait in which the launch reaches the map. A first login
    // would lead into level 1 instead; three passed levels make level 4 the current one.
    ASSERT_FALSE(driver.Execute("prefs set DB_FirstLogin1 int 1").contains("error"));
    ASSERT_FALSE(driver.Execute("prefs set DB_iNowPassLevelID int 3").contains("error"));
    driver.Execute("prefs set DB_LevelStar_2 int 2");
    driver.Execute("wait 3");
    map = driver.Execute("map");
    ASSERT_FALSE(map.contains("error")) << map.dump();
    // Stays null if no button for level 4 is listed, which the assertion below catches before the
    // rectangle is read.
    Json four;
    for (const Json& b : map["buttons"])
      if (b["level"] == 4) four = b;
    ASSERT_FALSE(four.is_null()) << map.dump();
    const Json& r = four["rect"];
    // The rectangle holds left, top, width and height, and the tap goes to its centre: a left edge
    // of 100 and a width of 60 give x = 130.
    const double x = r[0].get<double>() + r[2].get<double>() / 2;
    const double y = r[1].get<double>() + r[3].get<double>() / 2;
    driver.Execute("tap " + std::to_string(x) + " " + std::to_string(y));
    driver.Execute("wait 0.5");
    scene = driver.Execute("scene");
    panels = driver.Execute("panels");
  }
  engine::World::Reset();
  engine::Resources::ResetRoots();
  engine::Resources::ClearCache();
  UIManager::ResetInstanceForTests();

  EXPECT_EQ(map["page"], 0);
  EXPECT_EQ(map["passed"], 3);
  EXPECT_EQ(map["nextLevelButton"], 4);
  EXPECT_EQ(map["lives"], 5);
  EXPECT_EQ(map["livesText"], "5");
  EXPECT_EQ(map["livesTimer"], "");
  // The label must be a plain number equal to the stored gold.
  EXPECT_EQ(map["gold"].get<int>(), std::stoi(map["goldText"].get<std::string>()));
  // The checks in the loop run only for buttons that are listed, so these flags make sure levels 2
  // and 5 were really there.
  bool sawTwo = false, sawFive = false;
  for (const Json& b : map["buttons"]) {
    if (b["level"] == 2) {
      sawTwo = true;
      EXPECT_EQ(b["stars"], 2);
      EXPECT_TRUE(b["number"].get<bool>());
    }
    if (b["level"] == 4) {
      EXPECT_TRUE(b["current"].get<bool>());
    }
    if (b["level"] == 5) {
      sawFive = true;
      // Level 5 lies beyond the current level, so its button shows no number.
      EXPECT_FALSE(b["number"].get<bool>());
    }
  }
  EXPECT_TRUE(sawTwo);
  EXPECT_TRUE(sawFive);
  // Level 4's pre-level panel opens (or, in a build without it, the level itself).
  bool play = false;
  for (const Json& p : panels["panels"]) play = play || p["type"] == "Play";
  EXPECT_TRUE(play || scene["kind"] == "GameScene") << scene.dump() << panels.dump();
}
