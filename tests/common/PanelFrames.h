// Frame stepping, the temporary player store and the panel world (engine reset, input, event
// system and the panel components registered) shared by the panel and HUD test fixtures.
// Test-only.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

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
#include "level_panels/RegisterLevelPanelComponents.h"
#include "ui/RegisterPanelComponents.h"

namespace panel_test {

// Runs `frames` headless engine frames.
inline void Step(int frames = 1) {
  for (int i = 0; i < frames; ++i) engine::World::StepHeadless();
}

// The game clock in seconds.
inline double Now() {
  return double(engine::Time::timeUs()) / 1e6;
}

// Steps until `seconds` of game time have passed since the call (at least one frame).
inline void StepFor(double seconds) {
  const double end = Now() + seconds;
  do {
    Step();
  } while (Now() < end - 1e-9);
}

// Makes a fresh directory from `pattern` (ending in XXXXXX) under the system temp directory,
// with a "store" folder in it, and opens the preferences there. Call through
// ASSERT_NO_FATAL_FAILURE.
inline void OpenTempStore(const std::string& pattern, std::filesystem::path* temp) {
  namespace fs = std::filesystem;
  std::string tmpl = (fs::temp_directory_path() / pattern).string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  *temp = tmpl;
  fs::create_directories(*temp / "store");
  ASSERT_TRUE(engine::Prefs::Open((*temp / "store").string()));
}

// Closes the preferences and removes the directory made by OpenTempStore.
inline void CloseTempStore(const std::filesystem::path& temp) {
  engine::Prefs::Close();
  std::error_code ec;
  std::filesystem::remove_all(temp, ec);
}

// A fresh world for stack panels on a 720 x 1280 screen: engine state reset, input and the
// event system installed, the UI and panel components registered, the log quiet and empty, the
// default resource roots with an empty cache.
inline void StartPanelWorld() {
  engine::World::Reset();
  engine::TweenManager::Reset();
  engine::Input::Reset();
  engine::EventSystem::Reset();
  engine::Input::InstallFrameHook();
  engine::EventSystem::Install();
  engine::RegisterUIComponents();
  engine::RegisterWidgetComponents();
  RegisterPanelComponents();
  RegisterLevelPanelComponents();
  engine::Camera::SetScreenSize(720, 1280);
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  engine::Resources::ResetRoots();
  engine::Resources::ClearCache();
}

// Undoes StartPanelWorld and drops the sounds recorded meanwhile.
inline void EndPanelWorld() {
  engine::World::Reset();
  engine::TweenManager::Reset();
  engine::Input::Reset();
  engine::EventSystem::Reset();
  engine::Resources::ResetRoots();
  engine::Resources::ClearCache();
  engine::Audio::TakePlays();
}

}  // namespace panel_test
