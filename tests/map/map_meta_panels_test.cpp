// The map menu's entries open their panels in the shipped game: Cd-Key the gift-code box, Mail
// the inbox, Friend the friends page; none is missing from the build.
#include <gtest/gtest.h>

#include <string>

#include "app/Driver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "foundation/DataManager.h"
#include "map/LevelSceneUI.h"
#include "meta/CdKeyPanel.h"
#include "meta/FriendsPanel.h"
#include "meta/MessagePanel.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

// Boots the whole game through the driver, opens three panels from the map HUD one after another
// and notes whether each panel's static handle got filled. Each panel is closed before the next is
// opened, and the results are kept in local flags that are checked after the world, resources and
// UI manager have been reset.
TEST(MapMetaPanelsTest, TheMenuEntriesOpenTheGiftCodeBoxTheInboxAndTheFriendsPage) {
  engine::Log::SetEcho(false);
  UIManager::ResetInstanceForTests();
  // The starting values are the failing ones, so a flag has to be earned by the run.
  bool notBuilt = true, cdkey = false, inbox = false, friends = false;
  {
    Driver driver(DriverOptions{});
    driver.Boot();
    ASSERT_FALSE(driver.Execute("prefs set DB_FirstLogin1 int 1").contains("error"));
    driver.Execute("wait 3");
    ASSERT_TRUE(LevelSceneUI::action);
    // Drops the messages of the boot, so the search below sees what the menu entries logged.
    engine::Log::Clear();
    auto closeAll = [&] {
      driver.Execute("wait 1");
      // Closes one panel per turn and waits half a second for it to leave the list before asking
      // again.
      while (!UI::Instance().Panels().empty()) {
        UI::Instance().ClosePanel(false, false);
        driver.Execute("wait 0.5");
      }
    };
    LevelSceneUI::action->ClickOpenCdKeyUI();
    driver.Execute("wait 1");
    cdkey = bool(CdKeyPanel::panel);
    closeAll();
    LevelSceneUI::action->OpenMessageUI();
    driver.Execute("wait 1");
    inbox = bool(MessagePanel::panel);
    closeAll();
    LevelSceneUI::action->OpenInvitesUI();
    driver.Execute("wait 1");
    friends = bool(FriendsPanel::panel);
    notBuilt = engine::Log::Contains("is not in this build yet");
  }
  engine::World::Reset();
  engine::Resources::ResetRoots();
  engine::Resources::ClearCache();
  UIManager::ResetInstanceForTests();
  DataManager::iSelectNowLv = 1;

  EXPECT_TRUE(cdkey);
  EXPECT_TRUE(inbox);
  EXPECT_TRUE(friends);
  EXPECT_FALSE(notBuilt);
}
