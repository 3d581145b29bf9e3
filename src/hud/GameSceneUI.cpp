/*
 * Opens the head-up display as the scene starts, clears bGameingOpenUI after that call, and
 * changes to LevelScene when Stop is called.
 */
#include "hud/GameSceneUI.h"

#include "foundation/DataManager.h"
#include "foundation/GameTypes.h"
#include "foundation/SceneManager.h"
#include "ui/UIManager.h"

void GameSceneUI::Start() {
  UIManager::Instance().OpenUI(EnumUIType::GamePanelUI, {});
  DataManager::Instance().bGameingOpenUI = false;
}

void GameSceneUI::Stop(const std::any& /*_listener*/, const std::any& /*_args*/,
                       const std::any& /*_params*/) {
  SceneManager::Instance().ChangeScene(EnumSceneType::LevelScene);
}
