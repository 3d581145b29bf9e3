#pragma once
// The game's first scene for now: the title "Fruvelle" over a row of fruit drops and a loading
// bar that fills, on a warm gradient. Everything is drawn with sprites made from generated
// pixels (a small pixel font for the title), so the scene needs no files.
//
// Both programs use it: `fruvelle` (in a window) and the headless driver (RegisterFirstScene,
// then build kFirstSceneName).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

inline constexpr const char kFirstSceneName[] = "StartScene";

// Registers the first scene under kFirstSceneName.
void RegisterFirstScene();

namespace first_scene {

// World layout: the camera shows 9.6 units of height, so one unit is 100 pixels of a
// 540 x 960 screen.
inline constexpr float kOrthographicSize = 4.8f;
inline constexpr float kTitleY = 1.6f;
inline constexpr float kTitleCell = 0.09f;  // one pixel-font cell, in units
inline constexpr float kDropsY = 0.25f;
inline constexpr float kBarY = -2.6f;
inline constexpr float kBarWidth = 3.6f;
inline constexpr float kBarHeight = 0.22f;
inline constexpr float kFillSeconds = 2.0f;

// Builds the scene's objects into the current scene.
void Build();

// Fills the bar from the left over kFillSeconds, then holds it full.
class LoadingBar : public engine::Component {
 public:
  const char* typeName() const override { return "LoadingBar"; }
  float progress() const { return progress_; }
  void SetFill(engine::Transform* fill) { fill_ = fill; }

  void Start() override;
  void Update() override;

 private:
  void Apply();
  engine::Ref<engine::Transform> fill_;
  float progress_ = 0;
};

}  // namespace first_scene
