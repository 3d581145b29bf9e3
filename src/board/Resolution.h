#pragma once
// The camera fit of a level (live instance in `resolution`), on the board container. The
// game is laid out for a portrait screen of 720 x 1280 pixels, 7.2 world units wide; once per
// level the frame loop calls setScale, which widens the main camera's view on narrower screens
// so that those 7.2 units stay visible (size 6 on screens wider than 0.6093), and places the
// container so that a board of any size sits where a 9 x 9 board does.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Camera;
}

class Resolution : public engine::Component {
 public:
  static constexpr int BASE_WIDTH = 720;
  static constexpr int BASE_HEIGHT = 1280;

  const char* typeName() const override { return "Resolution"; }
  void Awake() override;

  // Fits the main camera to the screen and places the board container for the loaded level.
  void setScale();

  // The camera's orthographic size after the fit, for a screen of `aspect` (width / height)
  // and a scene camera of `size`.
  static float FitCameraSize(float aspect, float size, float devWidth = 7.2f);
  // The container's world position for a board of `width` columns and `height` rows; y is 1
  // in the level editor (`editor`).
  static engine::Vector3 ContainerPosition(int width, int height, bool editor);

  static inline engine::Ref<Resolution> resolution;

  engine::Ref<engine::Transform> m_tranform;
  float devWidth = 7.2f;
};
