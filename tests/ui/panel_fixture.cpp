/*
 * Builds and clears the world each panel test runs in, and gives the tests frame stepping, pointer
 * input and a view of the panels. The engine's state is global, so it is reset both before and
 * after a test. Time moves only when a helper steps the headless world, which makes tween timings
 * repeatable to the frame. The pointer helpers feed an event and then step, so its effect can be
 * checked as soon as they return.
 */
#include "panel_fixture.h"

#include <cmath>

#include "TestPanel.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/res/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/RegisterWidgets.h"
#include "ui/PanelCanvas.h"
#include "ui/RegisterPanelComponents.h"

#ifdef FRUVELLE_TEST_PANEL_BINDINGS
#include "GeneratedTestPanels.h"
#endif

void PanelTest::SetUp() {
  engine::World::Reset();
  engine::TweenManager::Reset();
  engine::Input::Reset();
  engine::EventSystem::Reset();
  engine::Input::InstallFrameHook();
  engine::EventSystem::Install();
  engine::RegisterUIComponents();
  engine::RegisterWidgetComponents();
  RegisterPanelComponents();
  ProbePanel::Register();
#ifdef FRUVELLE_TEST_PANEL_BINDINGS
  RegisterGeneratedTestPanels();
  TestPanel::panel.reset();
#endif
  engine::Camera::SetScreenSize(int(kScreenW), int(kScreenH));
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  engine::Resources::ClearCache();
  engine::Resources::AddRoot(FRUVELLE_TEST_DATA);
  // Comes after the test root is added, so a new instance reads the test registry.
  UI::ResetInstanceForTests();
  ProbePanel::journal.clear();
  canvas_ = PanelCanvas::Create();
  maskObject_ = canvas_->gameObject()->transform()->Find(PanelCanvas::kMaskName)->gameObject();
}

void PanelTest::TearDown() {
  // The instance goes first, while the world its panels live in still exists.
  UI::ResetInstanceForTests();
  engine::World::Reset();
  engine::TweenManager::Reset();
  engine::Input::Reset();
  engine::EventSystem::Reset();
  engine::Resources::ResetRoots();
  engine::Resources::ClearCache();
}

engine::CanvasGroup* PanelTest::maskGroup() {
  return maskObject_->GetComponent<engine::CanvasGroup>();
}

float PanelTest::maskAlpha() {
  return maskGroup()->alpha();
}

ProbePanel* PanelTest::Probe(UIPanelType type) {
  // Searches the dictionary, not the stack, so a panel that is still sliding out is found. A
  // destroyed panel or one of another class gives null.
  auto it = ui().panelDict.find(type);
  if (it == ui().panelDict.end() || !it->second) return nullptr;
  return dynamic_cast<ProbePanel*>(it->second.get());
}

float PanelTest::Y(BasePanel* panel) {
  return panel->transform()->localPosition().y;
}

std::vector<std::string> PanelTest::StackLabels() {
  std::vector<std::string> out;
  for (BasePanel* p : ui().Panels()) {
    auto* probe = dynamic_cast<ProbePanel*>(p);
    out.push_back(probe ? probe->label : p->gameObject()->name());
  }
  return out;
}

void PanelTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine::World::StepHeadless();
}

double PanelTest::Now() {
  return double(engine::Time::timeUs()) / 1e6;
}

void PanelTest::StepUntil(double seconds) {
  // Compares in microseconds, the clock's own unit. From time 0, StepUntil(1.0) runs 60 frames.
  do {
    Step();
  } while (engine::Time::timeUs() < engine::Time::SecondsToUs(seconds));
}

void PanelTest::Down(engine::Vector2 p) {
  engine::Input::FeedPointerDown(p.x, p.y);
  Step();
}

void PanelTest::Up(engine::Vector2 p) {
  engine::Input::FeedPointerUp(p.x, p.y);
  Step();
}

void PanelTest::Move(engine::Vector2 p) {
  engine::Input::FeedPointerMove(p.x, p.y);
  Step();
}

void PanelTest::Tap(engine::Vector2 p) {
  // Press and release fall in separate frames, so a tap takes two.
  Down(p);
  Up(p);
}
