#pragma once
// Shared set-up of the small-widget tests: an empty world, a store in a temporary folder,
// fresh data singletons, and frame stepping on the headless clock.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "engine/store/Prefs.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "ui/RegisterSmallWidgets.h"

class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    DataManager::ResetInstanceForTests();
    std::string tmpl =
        (std::filesystem::temp_directory_path() / "fruvelle-widgets-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    temp_ = tmpl;
    ASSERT_TRUE(engine::Prefs::Open(temp_.string()));
    RegisterSmallWidgets();
  }
  void TearDown() override {
    engine::World::Reset();
    engine::Resources::ResetRoots();
    engine::Resources::ClearCache();
    engine::Prefs::Close();
    DataManager::ResetInstanceForTests();
    std::error_code ec;
    std::filesystem::remove_all(temp_, ec);
  }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::StepHeadless();
  }
  // Frames of `seconds` at 60 per second.
  static void StepSeconds(double seconds) { Step(int(seconds * 60 + 0.5)); }

  static GameController* NewController() {
    return engine::GameObject::Create("GameController")->AddComponent<GameController>();
  }

  const std::filesystem::path& temp() const { return temp_; }

 private:
  std::filesystem::path temp_;
};
