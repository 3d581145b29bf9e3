#pragma once
// Shared set-up of the panel tests: a fresh world on a 720 x 1280 screen (the reference
// resolution: canvas units are screen pixels, the canvas centre is the screen centre), the
// event system and a finger on the headless clock, the panel framework and the test panels
// registered, tests/ui/data as the first resource root (its "UIPanelType" registry names the
// test templates), a fresh `UI` and the scene's "Canvas" with its "Mask".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProbePanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "foundation/GameTypes.h"
#include "ui/BasePanel.h"
#include "ui/UI.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

class PanelTest : public ::testing::Test {
 public:
  static constexpr float kScreenW = 720, kScreenH = 1280;

 protected:
  void SetUp() override;
  void TearDown() override;

  UI& ui() { return UI::Instance(); }
  engine::GameObject* mask() { return maskObject_; }
  engine::CanvasGroup* maskGroup();
  float maskAlpha();

  // The live panel on the stack (or still exiting) of a type, as the probe class.
  ProbePanel* Probe(UIPanelType type);
  static float Y(BasePanel* panel);
  // Labels of the stack, bottom first.
  std::vector<std::string> StackLabels();

  // Frames of 1/60 s.
  static void Step(int frames = 1);
  // Steps until the game clock reaches `seconds` since the test began (at least one frame).
  static void StepUntil(double seconds);
  // The game time now.
  static double Now();

  // Pointer helpers at canvas positions (the canvas centre is the origin).
  static engine::Vector2 At(float x, float y) { return {kScreenW / 2 + x, kScreenH / 2 + y}; }
  static void Down(engine::Vector2 p);
  static void Up(engine::Vector2 p);
  static void Move(engine::Vector2 p);
  static void Tap(engine::Vector2 p);

  engine::Canvas* canvas_ = nullptr;
  engine::GameObject* maskObject_ = nullptr;
};
