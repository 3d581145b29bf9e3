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
class GameObject;
}  // namespace engine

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

  // Keeping the board clear of the HUD. The HUD's top and bottom bars reach into the screen
  // by some pixels over the board's columns and over the goal counters above it; the board with
  // its frame and the counters (world y spans) must show between them with `margin` to spare.
  // When they already do nothing changes. Otherwise, as little as it takes and in this order:
  // the camera moves up or down, the counters come down toward the board (never closer than
  // `gap` above it), and the bars are drawn smaller (never below kMinBarScale), the content
  // then centred between them. The camera's size is left as the fit above set it.
  struct Span {
    float bottom = 0, top = 0;
  };
  struct Reach {
    float topOverBoardPx = 0, topOverCountersPx = 0, bottomPx = 0;
  };
  struct HudFit {
    float cameraY;
    float countersDrop;
    float barScale;
  };
  static constexpr float kMinBarScale = 0.6f;
  static HudFit FitBetweenBars(Span board, const Span* counters, float cameraY, float size,
                               float screenHeight, Reach reach, float margin, float gap);
  // The world rectangle of the loaded board's cells with their frame.
  engine::Rect BoardWorldRect() const;
  // The world rectangle of the sprites drawn under `counters` (the goal counters); false when
  // none is drawn.
  static bool DrawnWorldRect(engine::GameObject* counters, engine::Rect* out);
  // The live step: measures the board, the goal counters under `counters` and the HUD's bars,
  // then moves the main camera and the counters and scales the bars as FitBetweenBars says.
  // False when something it needs is missing (nothing changed).
  bool KeepClearOfHud(engine::GameObject* counters);

  static inline engine::Ref<Resolution> resolution;

  engine::Ref<engine::Transform> m_tranform;
  float devWidth = 7.2f;
};
