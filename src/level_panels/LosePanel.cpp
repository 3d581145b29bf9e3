#include "level_panels/LosePanel.h"

#include "foundation/DataManager.h"
#include "foundation/SceneManager.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "level/SpriteGirl.h"

namespace {

void BackToMapWithReplay() {
  DataManager& dm = DataManager::Instance();
  dm.bReplay = true;
  dm.iReplay = LevelManager::Instance().iLevelIndex;
  SceneManager::Instance().ChangeScene(EnumSceneType::LevelScene);
}

}  // namespace

void LosePanel::InitUI() {
  panel = this;
  PassLevel::isLoseFlag = true;
  if (SpriteGirl* girl = SpriteGirl::Instance) girl->PlayLoseAn(false);
}

void LosePanel::OnRetryt_Button() {
  DataManager::isreplay = true;
  if (DataManager::iSelectNowLv < 3) {
    LevelManager::Instance().iLevelIndex = DataManager::iSelectNowLv;
    SceneManager::Instance().ChangeScene(EnumSceneType::GameScene);
    return;
  }
  BackToMapWithReplay();
}

void LosePanel::OnRetryt_Button2() {
  OnRetryt_Button();
}

void LosePanel::OnS_CloseButton() {
  DataManager::isreplay = true;
  BackToMapWithReplay();
}
