// The map's settings button opens the settings panel in the shipped game, and its language
// button stacks the language choice above it.
#include <gtest/gtest.h>

#include <string>

#include "app/Driver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "map/LevelSceneUI.h"
#include "meta/SelectLanguagePanel.h"
#include "meta/SettingPanel.h"
#include "ui/UIManager.h"

using Json = nlohmann::ordered_json;

// Boots the game through the driver, opens the settings from the map HUD and the language choice
// from the settings panel, and takes a snapshot of the panel list after each step. The snapshots
// are plain JSON, so they can still be examined after the driver is gone and the world, resources
// and UI manager have been reset.
TEST(MapSettingsTest, TheSettingsButtonOpensTheSettingsAndItsLanguageButtonTheChoice) {
  engine::Log::SetEcho(false);
  UIManager::ResetInstanceForTests();
  Json settings, language;
  bool notBuilt = true;
  {
    Driver driver(DriverOptions{});
    driver.Boot();
    ASSERT_FALSE(driver.Execute("prefs set DB_FirstLogin1 int 1").contains("error"));
    driver.Execute("wait 3");
    ASSERT_TRUE(LevelSceneUI::action);
    engine::Log::Clear();
    LevelSceneUI::action->OpenSettingUI();
    driver.Execute("wait 1");
    // Read before the language button is used, so it speaks for the settings panel alone.
    notBuilt = engine::Log::Contains("is not in this build yet");
    settings = driver.Execute("panels");
    ASSERT_TRUE(SettingPanel::panel);
    SettingPanel::panel->OnS_LanguageButton();
    driver.Execute("wait 1");
    language = driver.Execute("panels");
    EXPECT_TRUE(SelectLanguagePanel::panel);
  }
  engine::World::Reset();
  engine::Resources::ResetRoots();
  engine::Resources::ClearCache();
  UIManager::ResetInstanceForTests();

  EXPECT_FALSE(notBuilt);
  // Looks through a snapshot for a panel with the given type name, wherever it lies in the list.
  auto has = [](const Json& panels, const char* type) {
    for (const Json& p : panels["panels"])
      if (p["type"] == type) return true;
    return false;
  };
  EXPECT_TRUE(has(settings, "Setting")) << settings.dump();
  // The settings must still be listed in the second snapshot; this is what tells stacking from
  // replacing.
  EXPECT_TRUE(has(language, "Setting")) << language.dump();
  EXPECT_TRUE(has(language, "SelectLanguage")) << language.dump();
}
