#pragma once
// Shared set-up of the level-panel tests: a fresh world on a 720 x 1280 screen, the panel
// framework and the level panels registered, tests/level_panels/data first among the resource
// roots (its "UIPanelType" registry names the test templates of the panels), a fresh `UI` with
// the scene's "Canvas" and "Mask", a store in a temporary folder, and fresh singletons and
// level gates.

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/GameTypes.h"
#include "ui/BasePanel.h"
#include "ui/UI.h"

class LevelPanelTest : public ::testing::Test {
 public:
  // Frames of 1/60 s.
  static void Step(int frames = 1);
  // Steps until `seconds` of game time have passed since the call.
  static void StepFor(double seconds);
  static double Now();

 protected:
  void SetUp() override;
  void TearDown() override;

  UI& ui() { return UI::Instance(); }
  // Opens a panel through the stack and runs the frame in which it first runs.
  void Open(UIPanelType type);
  // The live panel of a type (on the stack or still exiting), as T.
  template <typename T>
  T* Live(UIPanelType type) {
    auto it = ui().panelDict.find(type);
    if (it == ui().panelDict.end() || !it->second) return nullptr;
    return dynamic_cast<T*>(it->second.get());
  }
  const std::filesystem::path& temp() const { return temp_; }

 private:
  std::filesystem::path temp_;
};
