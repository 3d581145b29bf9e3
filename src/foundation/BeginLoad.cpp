/*
 * Runs two routines side by side: one cycles the dots, the other chooses a scene, loads it held
 * back and then fills the bar. The choice is written to DataManager and GameController before the
 * load begins, so both are set by the time the new scene starts.
 */
#include "foundation/BeginLoad.h"

#include <string>

#include "engine/core/Log.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/GameControllerStart.h"
#include "foundation/InitGame.h"

void BeginLoad::Start() {
  DataManager::Instance().isOpenSign = false;
  StartRoutine(Dots());
  StartRoutine(FirstLoad());
}

void BeginLoad::SetLoadingPercentage(int percent) {
  if (loadingBar) loadingBar->SetFillAmount(float(percent) / 100.0f);
  if (loadingNum) loadingNum->SetText(std::to_string(percent) + "%");
}

engine::Routine BeginLoad::Dots() {
  static const char* const kFrames[] = {"Loading", "Loading.", "Loading..", "Loading..."};
  for (int i = 0; !isLoadingEnd; i = (i + 1) % 4) {
    co_await engine::Wait(0.5);
    if (loadingText) loadingText->SetText(kFrames[i]);
  }
}

engine::Routine BeginLoad::FirstLoad() {
  co_await engine::Wait(0.1);
  // A start-up that could not load its data stays on its error screen.
  if (GameControllerStart::StartupFailed()) co_return;

  DataManager& dm = DataManager::Instance();
  InitGame* init = InitGame::Action;
  GameController* controller = GameController::Instance;
  const char* target = nullptr;
  // Without an InitGame object the start counts as a first one and goes to GameScene.
  if (init && init->iDB_FirstLogin != 0) {
    if (controller) controller->launchType = 2;
    dm.ChangeSceneType = EnumSceneType::LevelScene;
    target = "LevelScene";
  } else {
    if (controller) controller->launchType = 1;
    // While this value stays non-zero, another pass through here takes the LevelScene branch.
    if (init) init->iDB_FirstLogin = 1;
    dm.ChangeSceneType = EnumSceneType::GameScene;
    target = "GameScene";
  }
  operation = engine::Scenes::LoadAsync(target);
  operation->allowSceneActivation = false;

  // With activation held back, 0.9 is taken as fully loaded.
  while (operation->progress() < 0.9f) {
    if (operation->isDone()) co_return;  // the scene could not be loaded (already logged)
    toProgress = int(operation->progress()) * 100;
    co_await engine::NextFrame();
  }
  displayProgress = 0;
  toProgress = 100;
  while (displayProgress < toProgress) {
    // One step a frame makes the fill last 100 frames, about 1.7 s at 60 frames a second.
    co_await engine::EndOfFrame();
    ++displayProgress;
    SetLoadingPercentage(displayProgress);
  }
  operation->allowSceneActivation = true;
}
