/*
 * Builds and tears down the world that the shop panel tests run in, and drives it with game time
 * and simulated taps. Before a test body runs, the world starts, a temporary store opens, the
 * shared state is cleared, and the language table and canvas are put in place, in that order. The
 * game keeps its singletons, current panels and level flags in statics that outlive a test, so the
 * same reset runs before and after each one. Time moves on only when a test steps frames, and a
 * tap steps its own.
 */
#include "ShopPanelTest.h"

#include <stdlib.h>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/res/Resources.h"
#include "engine/services/Ads.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/RegisterWidgets.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/SceneManager.h"
#include "foundation/UserManager.h"
#include "hud/GamePanelUI.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "level_panels/LosePanel.h"
#include "level_panels/RegisterLevelPanelComponents.h"
#include "shop/BuyCoinCarnalPanel.h"
#include "shop/BuyDaojuLb1Panel.h"
#include "shop/BuyDaojuLb2Panel.h"
#include "shop/BuySkillPanel.h"
#include "shop/FreeDropsPanel.h"
#include "shop/GoogleVideoPanel.h"
#include "shop/LoseBuyStepPanel.h"
#include "shop/LoveSalePanel.h"
#include "shop/SugerGiftPanel.h"
#include "shop/SuperSalePanel.h"
#include "tests/common/PanelFrames.h"
#include "ui/PanelCanvas.h"
#include "ui/RegisterPanelComponents.h"

namespace fs = std::filesystem;

namespace {

// Instances go first, then the plain statics, which dropping an instance leaves untouched. A test
// that uses a panel with its own static pointer not listed here has to reset that pointer in its
// own TearDown.
void ResetState() {
  DataManager::ResetInstanceForTests();
  LevelManager::ResetInstanceForTests();
  UserManager::ResetInstanceForTests();
  SceneManager::ResetInstanceForTests();
  UI::ResetInstanceForTests();
  DataManager::iSelectNowLv = 1;
  DataManager::isreplay = false;
  LevelManager::iNowMove = 0;
  LevelManager::ilevelMove = 0;
  PassLevel::isWinFlag = false;
  PassLevel::isLoseFlag = false;
  GamePanelUI::action.reset();
  LosePanel::panel.reset();
  LoseBuyStepPanel::panel.reset();
  BuySkillPanel::panel.reset();
  FreeDropsPanel::panel.reset();
  GoogleVideoPanel::panel.reset();
  SuperSalePanel::panel.reset();
  LoveSalePanel::panel.reset();
  SugerGiftPanel::panel.reset();
  BuyCoinCarnalPanel::panel.reset();
  BuyDaojuLb1Panel::panel.reset();
  BuyDaojuLb2Panel::panel.reset();
  InitGame::isChina = false;
  engine::Ads::Reset();
}

}  // namespace

void ShopPanelTest::SetUp() {
  panel_test::StartPanelWorld();
  // The store opens before the reset and the table load, so the new DataManager works on the
  // temporary folder. A fatal failure here leaves SetUp at once.
  ASSERT_NO_FATAL_FAILURE(panel_test::OpenTempStore("fruvelle-shop-XXXXXX", &temp_));
  ResetState();
  DataManager& dm = DataManager::Instance();
  dm.dDataLanguage = dm.LoadData("", "Language", false, "");
  DataManager::Language = "English";
  engine::Audio::TakePlays();
  PanelCanvas::Create();
}

void ShopPanelTest::TearDown() {
  // Runs while the world still exists, since the statics refer to panels living in it.
  ResetState();
  panel_test::EndPanelWorld();
  panel_test::CloseTempStore(temp_);
}

void ShopPanelTest::Open(UIPanelType type) {
  ui().OpenPanel(type);
  Step();
}

void ShopPanelTest::Step(int frames) {
  panel_test::Step(frames);
}

double ShopPanelTest::Now() {
  return panel_test::Now();
}

void ShopPanelTest::StepFor(double seconds) {
  panel_test::StepFor(seconds);
}

// The asserts return from this function only; the calling test carries on after a failed lookup.
void ShopPanelTest::TapNode(BasePanel* panel, const char* path) {
  engine::Transform* t = panel->transform()->Find(path);
  ASSERT_NE(t, nullptr) << path;
  engine::Canvas* canvas = panel->GetComponentInParent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  // Layout is brought up to date first, because the node's position is read straight afterwards
  // and turned into screen coordinates.
  canvas->rootCanvas()->UpdateRootLayout();
  const engine::Vector3 world = t->position();
  const engine::Vector2 at = canvas->rootCanvas()->WorldToScreen({world.x, world.y});
  engine::Input::FeedPointerDown(at.x, at.y);
  // Press and release fall in separate frames, so the event system sees a button held and then let
  // go.
  Step();
  engine::Input::FeedPointerUp(at.x, at.y);
  Step();
}
