#include "HudTest.h"

#include <stdlib.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "foundation/DataManager.h"
#include "hud/GamePanelUI.h"
#include "hud/GameUI.h"
#include "hud/pandaSkill.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "ui/UI.h"

namespace fs = std::filesystem;

namespace {

void ResetState() {
  DataManager::ResetInstanceForTests();
  LevelManager::ResetInstanceForTests();
  UI::ResetInstanceForTests();
  LevelManager::iNowMove = 0;
  LevelManager::LevelScore = 0;
  PassLevel::isWinFlag = false;
  PassLevel::isLoseFlag = false;
  PassLevel::isLevelStart = false;
  GamePanelUI::action.reset();
  GameUI::action.reset();
  pandaSkill::action.reset();
}

}  // namespace

void HudTest::SetUp() {
  engine::World::Reset();
  engine::TweenManager::Reset();
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  engine::Resources::ClearCache();
  std::string tmpl = (fs::temp_directory_path() / "fruvelle-hud-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  temp_ = tmpl;
  fs::create_directories(temp_ / "store");
  ASSERT_TRUE(engine::Prefs::Open((temp_ / "store").string()));
  ResetState();
}

void HudTest::TearDown() {
  ResetState();
  engine::World::Reset();
  engine::TweenManager::Reset();
  engine::Prefs::Close();
  std::error_code ec;
  fs::remove_all(temp_, ec);
}

void HudTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine::World::StepHeadless();
}

double HudTest::Now() {
  return double(engine::Time::timeUs()) / 1e6;
}

void HudTest::StepFor(double seconds) {
  const double end = Now() + seconds;
  do {
    Step();
  } while (Now() < end - 1e-9);
}
