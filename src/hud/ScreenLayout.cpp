/*
 * Adjusts an object's scale or height once, in Start, from the screen's width / height ratio.
 */
#include "hud/ScreenLayout.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace {

// A height of 0 gives ratio 0, which neither shrinks nor lifts; 1080 by 1920 gives 0.5625, which
// lifts only.
float ScreenRatio() {
  const int h = engine::Camera::screenHeight();
  return h > 0 ? float(engine::Camera::screenWidth()) / float(h) : 0;
}

}  // namespace

void GameScreenUI::Start() {
  if (Shrinks(ScreenRatio())) transform()->SetLocalScale({0.9f, 0.9f, 0});
}

void ScreenPeople::Start() {
  const float ratio = ScreenRatio();
  engine::Log::Info("-----------iphone fr = " + std::to_string(ratio));
  if (const float lift = Lift(ratio); lift != 0) {
    engine::Vector3 at = transform()->localPosition();
    at.y += lift;
    transform()->SetLocalPosition(at);
  }
}
