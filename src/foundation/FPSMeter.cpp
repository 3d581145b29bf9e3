/*
 * Divides the frames counted since the last refresh by the unscaled time passed, so a change of
 * time scale does not alter the figure.
 */
#include "foundation/FPSMeter.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void FPSMeter::Start() {
  m_text = gameObject()->GetComponent<engine::Text>();
  m_cycleStartTime = engine::Time::unscaledTime();
  m_cycleStartFrame = engine::Time::frameCount();
}

void FPSMeter::Update() {
  const float now = engine::Time::unscaledTime();
  const float elapsed = now - m_cycleStartTime;
  if (elapsed < kPeriod) return;
  const int frames = engine::Time::frameCount() - m_cycleStartFrame;
  // 31 frames in 0.52 s make 59.6, shown as "60 fps".
  if (m_text) m_text->SetText(std::to_string(int(std::lround(frames / double(elapsed)))) + " fps");
  m_cycleStartTime = now;
  m_cycleStartFrame = engine::Time::frameCount();
}
