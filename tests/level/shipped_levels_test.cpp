// Every level file the game ships loads into the level model with the game's own tables, in
// both variants of levels 1 to 100.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/store/Prefs.h"
#include "foundation/DataManager.h"
#include "level/LevelManager.h"

namespace {

TEST(ShippedLevelsTest, EveryLevelFileLoads) {
  engine::Log::SetEcho(false);
  engine::Prefs::OpenInMemory();
  engine::Resources::ResetRoots();
  DataManager::ResetInstanceForTests();
  LevelManager::ResetInstanceForTests();
  DataManager& dm = DataManager::Instance();
  ASSERT_NO_THROW(dm.LocalStaticLoadData());

  std::vector<std::string> failures;
  for (int variant : {2, 1}) {
    engine::Prefs::SetInt("DB_Level_Type", variant);
    for (int level = 1; level <= DataManager::iLevelMax; ++level) {
      if (variant == 1 && (level <= 25 || level > 100)) continue;  // the same file again
      DataManager::iSelectNowLv = level;
      if (!LevelManager::Instance().LoadLevelData(false, ""))
        failures.push_back(LevelManager::Instance().loadError);
    }
  }
  EXPECT_TRUE(failures.empty()) << failures.size()
                                << " level files fail, the first: " << failures.front();

  DataManager::iSelectNowLv = 1;
  DataManager::ResetInstanceForTests();
  LevelManager::ResetInstanceForTests();
  engine::Prefs::Close();
  engine::Log::Clear();
}

}  // namespace
