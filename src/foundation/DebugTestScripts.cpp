/*
 * Developer-only scene components: each Start returns at once unless DeveloperMode is on, and
 * otherwise sets off one small trial: a counting button, a path tween or a panel.
 */
#include "foundation/DebugTestScripts.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/DeveloperMode.h"
#include "foundation/SceneUi.h"
#include "ui/UI.h"

void TestCase::Start() {
  if (!DeveloperMode::On()) return;
  engine::Log::Info("TestCase: started");
  engine::Text* label = scene_ui::MakeText("Event", transform(), "Event", 24, {160, 60}, {0, 0},
                                           engine::Color{1, 1, 1, 1});
  auto* button = label->gameObject()->AddComponent<engine::Button>();
  // The listener captures a raw this, so it must not be invoked once this component is destroyed.
  button->onClick.AddListener([this] {
    ++presses;
    engine::Log::Info("TestCase: Event pressed");
  });
}

void testANI::Start() {
  if (!DeveloperMode::On()) return;
  // Copies the constant points into a vector that can be moved into the tween.
  std::vector<engine::Vector3> path(std::begin(kPoints), std::end(kPoints));
  engine::tween::DoLocalPath(transform(), std::move(path), kSeconds, engine::PathType::CatmullRom,
                             10);
}

void testStart::Start() {
  if (!DeveloperMode::On()) return;
  UI::Instance().OpenPanel(UIPanelType::BuyChina);
}
