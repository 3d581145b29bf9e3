#pragma once
// Shared set-up of the pop-up tests: a fresh world on a 720 x 1280 screen with a main camera,
// the persistent BaseUIAnimation, a fresh store in memory and fresh singletons, the one-pop-up
// flags cleared, and tests/ui/data/popups before the default resource roots (its
// "Prefabs/UI/<kind>" templates carry PopupProbe pop-ups with a child "Panel").

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupProbe.h"
#include "engine/core/GameObject.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UIManager.h"

class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static UIManager& manager() { return UIManager::Instance(); }
  // The open pop-up of a kind as the probe class (null when none is open).
  static PopupProbe* Open(EnumUIType kind);
  // The kinds in the open map whose objects live, in kind order.
  static std::vector<std::string> OpenKinds();
  static float PanelY(engine::GameObject* popup);

  static void Step(int frames = 1);
  static double Now();

  BaseUIAnimation* animation_ = nullptr;
};
