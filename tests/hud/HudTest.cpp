/*
 * Builds and clears the shared world that every HUD test runs in. The game keeps its singletons,
 * flags and live-object handles in statics that outlive a test, so SetUp and TearDown both go
 * through ResetState, next to resets of the engine's own world, tweens and resources. SetUp
 * registers components before a test can open the display from its template. The stepping helpers
 * forward to the ones shared with the panel tests.
 */
#include "HudTest.h"

#include <stdlib.h>

#include "OfferProbe.h"
#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/res/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/RegisterWidgets.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "hud/GamePanelUI.h"
#include "hud/GameUI.h"
#include "hud/RegisterHudComponents.h"
#include "hud/SkillLevel.h"
#include "hud/pandaSkill.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/RemoveControlle.h"
#include "shop/LoseBuyStepPanel.h"
#include "tests/common/PanelFrames.h"
#include "ui/BaseUIAnimation.h"
#include "ui/PanelCanvas.h"
#include "ui/RegisterPanelComponents.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {

void ResetState() {
  DataManager::ResetInstanceForTests();
  LevelManager::ResetInstanceForTests();
  UI::ResetInstanceForTests();
  UIManager::ResetInstanceForTests();
  DataManager::iSelectNowLv = 1;
  DataManager::isPanda = false;
  DataManager::bSkillIng = false;
  LevelManager::iNowMove = 0;
  LevelManager::LevelScore = 0;
  LevelManager::isNetLoadOver = false;
  PassLevel::isWinFlag = false;
  PassLevel::isLoseFlag = false;
  PassLevel::isLevelStart = false;
  // These handles are static too; resetting them keeps one test from reaching an object of the
  // test before it.
  PassLevel::action.reset();
  GamePanelUI::action.reset();
  GameUI::action.reset();
  pandaSkill::action.reset();
  SkillLevel::action.reset();
  CandySpawner::spawn.reset();
  DropController::Controlle.reset();
  RemoveControlle::Controlle.reset();
  BaseUIAnimation::action.reset();
  LoseBuyStepPanel::panel.reset();
  SoundController::Sound.reset();
}

}  // namespace

void HudTest::SetUp() {
  engine::World::Reset();
  engine::TweenManager::Reset();
  engine::RegisterUIComponents();
  engine::RegisterWidgetComponents();
  RegisterPanelComponents();
  RegisterHudComponents();
  engine::Camera::SetScreenSize(720, 1280);
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  engine::Resources::ClearCache();
  engine::Resources::AddRoot(FRUVELLE_TEST_DATA);
  // A fatal assertion inside a helper leaves only that helper, so the wrapper is what stops SetUp
  // when the store does not open.
  ASSERT_NO_FATAL_FAILURE(panel_test::OpenTempStore("fruvelle-hud-XXXXXX", &temp_));
  ResetState();
  engine::Audio::TakePlays();
  PanelCanvas::Create();
  OfferProbe::Register();
}

void HudTest::TearDown() {
  ResetState();
  engine::World::Reset();
  engine::TweenManager::Reset();
  engine::Resources::ResetRoots();
  engine::Resources::ClearCache();
  engine::Audio::TakePlays();
  // Last, once the world and the singletons have been reset.
  panel_test::CloseTempStore(temp_);
}

void HudTest::Step(int frames) {
  panel_test::Step(frames);
}

double HudTest::Now() {
  return panel_test::Now();
}

void HudTest::StepFor(double seconds) {
  panel_test::StepFor(seconds);
}

GamePanelUI* HudTest::OpenHud() {
  UIManager::Instance().OpenUI(EnumUIType::GamePanelUI, {});
  DataManager::Instance().bGameingOpenUI = false;
  Step();
  // Null when no display has published itself, so callers check the result before using it.
  return GamePanelUI::action.get();
}
