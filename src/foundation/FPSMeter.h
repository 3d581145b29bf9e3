/*
 * Holds the two marks, start time and start frame, from which the frame rate of the current period
 * is measured.
 */
#pragma once
// The developers' second frame-rate counter; see FPS.h.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class FPSMeter : public engine::Component {
 public:
  const char* typeName() const override { return "FPSMeter"; }
  void Start() override;
  void Update() override;

  static constexpr float kPeriod = 0.5f;
  engine::Ref<engine::Text> m_text;
  // Both marks must move together, or the quotient would mix two periods.
  float m_cycleStartTime = 0;
  int m_cycleStartFrame = 0;
};
