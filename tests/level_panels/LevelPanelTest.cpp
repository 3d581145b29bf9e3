/*
 * Builds and tears down the world around each level-panel test. Set-up goes from world to resource
 * root, store, static state and finally canvas, and tear-down ends with the store. The static
 * state is reset at both ends because it outlives a fixture object. Stepping and the clock go
 * through panel_test, so fixture and tests share one game time.
 */
#include "LevelPanelTest.h"

#include <stdlib.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/res/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/RegisterWidgets.h"
#include "foundation/DataManager.h"
#include "foundation/SceneManager.h"
#include "foundation/UserManager.h"
#include "hud/GamePanelUI.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "level/SpriteGirl.h"
#include "level_panels/ExitPanel.h"
#include "level_panels/GameQuitPanel.h"
#include "level_panels/LosePanel.h"
#include "level_panels/PausePanel.h"
#include "level_panels/ReadyGoPanel.h"
#include "level_panels/RegisterLevelPanelComponents.h"
#include "level_panels/TipWinPanel.h"
#include "level_panels/UnlookPanel.h"
#include "tests/common/PanelFrames.h"
#include "ui/PanelCanvas.h"
#include "ui/RegisterPanelComponents.h"

namespace fs = std::filesystem;

namespace {

// Clears the panel pointers too, since tests read a null `panel` as "not open".
void ResetState() {
  DataManager::ResetInstanceForTests();
  LevelManager::ResetInstanceForTests();
  UserManager::ResetInstanceForTests();
  SceneManager::ResetInstanceForTests();
  UI::ResetInstanceForTests();
  DataManager::iSelectNowLv = 1;
  DataManager::isreplay = false;
  LevelManager::LevelScore = 0;
  LevelManager::iNowMove = 0;
  PassLevel::isWinFlag = false;
  PassLevel::isLoseFlag = false;
  PassLevel::isLevelStart = false;
  ReadyGoPanel::panel.reset();
  TipWinPanel::panel.reset();
  UnlookPanel::panel.reset();
  LosePanel::panel.reset();
  PausePanel::panel.reset();
  ExitPanel::panel.reset();
  GameQuitPanel::panel.reset();
}

}  // namespace

void LevelPanelTest::SetUp() {
  panel_test::StartPanelWorld();
  engine::Resources::AddRoot(FRUVELLE_TEST_DATA);
  // A fatal failure inside a helper ends only that helper; the wrapper makes SetUp return as well.
  // GoogleTest then skips the test body but still runs TearDown.
  ASSERT_NO_FATAL_FAILURE(panel_test::OpenTempStore("fruvelle-level-panels-XXXXXX", &temp_));
  ResetState();
  // Drops plays recorded so far, so that a test counts its own.
  engine::Audio::TakePlays();
  PanelCanvas::Create();
}

void LevelPanelTest::TearDown() {
  ResetState();
  panel_test::EndPanelWorld();
  panel_test::CloseTempStore(temp_);
}

// A failed open is not reported here: tests check the panel and print `lastError`.
void LevelPanelTest::Open(UIPanelType type) {
  ui().OpenPanel(type);
  Step();
}

void LevelPanelTest::Step(int frames) {
  panel_test::Step(frames);
}

double LevelPanelTest::Now() {
  return panel_test::Now();
}

// Time moves in whole frames, so 0.01 s still takes one frame of 1/60 s.
void LevelPanelTest::StepFor(double seconds) {
  panel_test::StepFor(seconds);
}
