#pragma once
// Shared set-up of the HUD tests: a fresh world and tweens, a 720 x 1280 screen, a store in a
// temporary folder, the UI and HUD components registered, the test panel registry of
// tests/hud/data in front of the game's resources, a panel canvas, fresh singletons (the panel
// stack and the pop-up manager included) and the level gates, counters and live objects back
// at their start values.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"

// A component on an inactive object of its own: it never wakes, so its Start and routines stay
// out of the test.
template <typename T>
T* Asleep(const char* name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetActive(false);
  return go->AddComponent<T>();
}

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Frames of 1/60 s.
  static void Step(int frames = 1);
  // Steps until `seconds` of game time have passed since the call.
  static void StepFor(double seconds);
  static double Now();
  // The game scene's way: the display opened from its template "Prefabs/UI/GamePanelUI"
  // through the pop-up manager, the pop-up flag cleared after it, one frame stepped.
  static class GamePanelUI* OpenHud();

 private:
  std::filesystem::path temp_;
};
