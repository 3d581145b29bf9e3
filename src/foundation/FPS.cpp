/*
 * Averages the rates of single frames over a countdown window and writes the mean to a text found
 * at start.
 */
#include "foundation/FPS.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void FPS::Start() {
  text_ = gameObject()->GetComponent<engine::Text>();
  if (!text_) {
    engine::Log::Info("FPS needs a text on its object; switched off");
    SetEnabled(false);
    return;
  }
  timeleft = updateInterval;
}

void FPS::Update() {
  if (!text_) return;
  const float dt = engine::Time::deltaTime();
  timeleft -= dt;
  // A frame of zero length adds no rate, which avoids a division by zero. At scale 1, a frame of
  // 0.02 s adds 50.
  if (dt > 0) accum += engine::Time::timeScale() / dt;
  ++frames;
  if (timeleft > 0) return;
  char buf[48];
  std::snprintf(buf, sizeof buf, "FPS - %.2f", frames > 0 ? double(accum) / frames : 0.0);
  text_->SetText(buf);
  accum = 0;
  frames = 0;
  timeleft = updateInterval;
}
