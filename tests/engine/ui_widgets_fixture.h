#pragma once
// Shared set-up of the widget tests: a fresh world with an overlay canvas on a 720 x 1280
// screen (the reference resolution, so reference units are screen pixels and the canvas centre
// is the screen centre), the event system installed, and a finger fed through engine::Input
// on the headless clock.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/RegisterWidgets.h"

namespace widgets_test {

using engine::Vector2;

inline constexpr float kScreenW = 720, kScreenH = 1280;
// Screen point of a canvas position (the canvas centre is the origin).
inline Vector2 At(float x, float y) {
  return {kScreenW / 2 + x, kScreenH / 2 + y};
}

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::Input::InstallFrameHook();
    engine::EventSystem::Install();
    engine::RegisterUIComponents();
    engine::RegisterWidgetComponents();
    engine::Camera::SetScreenSize(int(kScreenW), int(kScreenH));
    canvasGo = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas = canvasGo->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    engine::World::Reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
  }

  // A rectangle centred at (x, y) of the parent (the canvas when null).
  engine::RectTransform* Rect(const std::string& name, engine::GameObject* parent, float x, float y,
                              float w, float h) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(
        name, (parent ? parent : canvasGo)->transform());
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return rt;
  }
  engine::Image* Box(const std::string& name, engine::GameObject* parent, float x, float y, float w,
                     float h) {
    return Rect(name, parent, x, y, w, h)->gameObject()->AddComponent<engine::Image>();
  }
  engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, float x, float y,
                             float w = 200, float h = 80, int* clicks = nullptr) {
    engine::Image* img = Box(name, parent, x, y, w, h);
    auto* b = img->gameObject()->AddComponent<engine::Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::StepHeadless();
  }
  static void Down(Vector2 p) {
    engine::Input::FeedPointerDown(p.x, p.y);
    Step();
  }
  static void Move(Vector2 p) {
    engine::Input::FeedPointerMove(p.x, p.y);
    Step();
  }
  static void Up(Vector2 p) {
    engine::Input::FeedPointerUp(p.x, p.y);
    Step();
  }
  static void Tap(Vector2 p) {
    Down(p);
    Up(p);
  }
  // Press at `from`, move to `to` in `frames` even steps (one a frame), release there.
  static void Drag(Vector2 from, Vector2 to, int frames = 10, bool release = true) {
    Down(from);
    for (int i = 1; i <= frames; ++i) Move(Vector2::Lerp(from, to, float(i) / float(frames)));
    if (release) Up(to);
  }

  engine::GameObject* canvasGo = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace widgets_test
