/*
 * Settles a won level while a splash plays: it clears the replay marks, unlocks challenges, stores
 * stars and score, then closes on a timer. InitUI does the lasting work at once, and IEClose
 * afterwards only signals the waiting bonus and closes. Sound and music are skipped when their
 * controllers do not exist.
 */
#include "level_panels/TipWinPanel.h"

#include "engine/anim/Skeleton.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/MusicController.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "level/LevelManager.h"
#include "ui/UI.h"

void TipWinPanel::InitUI() {
  panel = this;
  DataManager& dm = DataManager::Instance();
  DataManager::isreplay = false;
  dm.SaveDBKey("FB_isreplay", 0);
  if (engine::Skeleton* splash = detail.ui_fruvelle_Skeleton.get())
    splash->SetAnimation(0, InitGame::isChina ? "add2" : "add", false);
  CheckChallenge();
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow("cheer");
  if (MusicController* music = MusicController::Music.get()) music->BG_Win_play();
  LevelManager& lm = LevelManager::Instance();
  UserManager::Instance().SetLevelStarAndScore(lm.iLevelIndex, lm.iStarResult,
                                               LevelManager::LevelScore);
  StartRoutine(IEClose());
}

void TipWinPanel::CheckChallenge() {
  DataManager& dm = DataManager::Instance();
  if (dm.GetDBKey(InitGame::DB_ChallengeOpen, 0) != 0) return;
  // Level 24 leaves here and level 25 goes on; the stored key then keeps later wins from filling
  // the slot again.
  if (LevelManager::Instance().iLevelIndex < 25) return;
  dm.SaveDBKey(InitGame::DB_ChallengeOpen, 1);
  if (InitGame* init = InitGame::Action.get()) init->AddChallenge(true);
}

engine::Routine TipWinPanel::IEClose() {
  co_await engine::Wait(1.8);
  LevelManager::Instance().isPlayTipWinUI = true;
  UI::Instance().ClosePanel(true, false);
}
