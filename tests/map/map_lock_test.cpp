// Passed levels show the open look on the map even when the store holds no star record for
// them (progress written by the store alone); the first unpassed level is open and the ones
// after it are locked.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/Driver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "foundation/DataManager.h"
#include "ui/UIManager.h"

using Json = nlohmann::ordered_json;

TEST(MapLockTest, PassedLevelsWithoutAStarRecordShowAsOpen) {
  engine::Log::SetEcho(false);
  UIManager::ResetInstanceForTests();
  Json map;
  {
    Driver driver(DriverOptions{});
    driver.Boot();
    ASSERT_FALSE(driver.Execute("prefs set DB_FirstLogin1 int 1").contains("error"));
    ASSERT_FALSE(driver.Execute("prefs set DB_iNowPassLevelID int 4").contains("error"));
    driver.Execute("prefs set DB_LevelStar_2 int 2");
    driver.Execute("wait 3");
    map = driver.Execute("map");
  }
  engine::World::Reset();
  engine::Resources::ResetRoots();
  engine::Resources::ClearCache();
  UIManager::ResetInstanceForTests();
  DataManager::iSelectNowLv = 1;  // the map's arrival selected the next level

  ASSERT_FALSE(map.contains("error")) << map.dump();
  std::map<int, bool> open;
  for (const Json& b : map["buttons"]) open[b["level"].get<int>()] = b["open"].get<bool>();
  for (int level : {1, 2, 3, 4, 5}) {
    ASSERT_TRUE(open.count(level)) << level << " " << map.dump();
    EXPECT_TRUE(open[level]) << level;
  }
  for (int level : {6, 7}) {
    if (open.count(level)) {
      EXPECT_FALSE(open[level]) << level;
    }
  }
}
