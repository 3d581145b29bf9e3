#include "level_panels/ExitPanel.h"

#include "engine/app/App.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/SceneManager.h"
#include "ui/UI.h"

void ExitPanel::InitUI() {
  panel = this;
}

void ExitPanel::OnS_Close_Button() {
  UI::Instance().ClosePanel(true, false);
}

void ExitPanel::OnContinue_Button() {
  UI::Instance().ClosePanel(true, false);
}

void ExitPanel::OnSure_Button() {
  if (GameController* gc = GameController::Instance; gc && gc->launchType == 1) gc->launchType = 3;
  DataManager& dm = DataManager::Instance();
  switch (dm.ChangeSceneType) {
    case EnumSceneType::None:
    case EnumSceneType::MainScene:
      engine::App::Quit();
      return;
    case EnumSceneType::LevelScene:
      SceneManager::Instance().ChangeScene(EnumSceneType::MainScene);
      return;
    default:
      dm.bOpenReplay = false;
      SceneManager::Instance().ChangeScene(EnumSceneType::LevelScene);
      return;
  }
}
