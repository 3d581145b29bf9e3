#pragma once
// Shared set-up of the shop panel tests: a fresh world on a 720 x 1280 screen, the panel
// framework and the game's panels registered, the game's own panel registry and templates, the
// English language table, a fresh `UI` with the scene's "Canvas" and "Mask", a store in a
// temporary folder, and fresh singletons and level state.

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/GameTypes.h"
#include "ui/BasePanel.h"
#include "ui/UI.h"

class ShopPanelTest : public ::testing::Test {
 public:
  // Frames of 1/60 s.
  static void Step(int frames = 1);
  // Steps until `seconds` of game time have passed since the call.
  static void StepFor(double seconds);
  static double Now();
  // A tap on the centre of the node at `path` below a panel, placed on the screen by the
  // panel's canvas.
  static void TapNode(BasePanel* panel, const char* path);

 protected:
  void SetUp() override;
  void TearDown() override;

  UI& ui() { return UI::Instance(); }
  // Opens a panel through the stack and runs the frame in which it first runs.
  void Open(UIPanelType type);

 private:
  std::filesystem::path temp_;
};
