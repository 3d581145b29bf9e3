#pragma once
// Shared set-up of the HUD tests: a fresh world and tweens, a store in a temporary folder,
// fresh singletons (the panel stack included) and the level gates and counters back at their
// start values.

#include <gtest/gtest.h>

#include <filesystem>

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Frames of 1/60 s.
  static void Step(int frames = 1);
  // Steps until `seconds` of game time have passed since the call.
  static void StepFor(double seconds);
  static double Now();

 private:
  std::filesystem::path temp_;
};
