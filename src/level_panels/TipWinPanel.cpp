#include "level_panels/TipWinPanel.h"

#include "foundation/MusicController.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "level/LevelManager.h"
#include "ui/UI.h"

void TipWinPanel::InitUI() {
  panel = this;
  if (SoundController* sound = SoundController::Sound) sound->playNow("cheer");
  if (MusicController* music = MusicController::Music) music->BG_Win_play();
  LevelManager& lm = LevelManager::Instance();
  UserManager::Instance().SetLevelStarAndScore(lm.iLevelIndex, lm.iStarResult,
                                               LevelManager::LevelScore);
  StartRoutine(IEClose());
}

engine::Routine TipWinPanel::IEClose() {
  co_await engine::Wait(1.8);
  LevelManager::Instance().isPlayTipWinUI = true;
  UI::Instance().ClosePanel(true, false);
}
