#pragma once
// The treasure box that flies across the level screen (template "Prefabs/Level/AwardBox"): from
// (640, 640) along a curved path in 40 s, then gone. A tap opens the treasure reward panel
// (SpecialAwards) and removes the box.

#include "engine/core/Component.h"

class AwardBox : public engine::Component {
 public:
  const char* typeName() const override { return "AwardBox"; }
  // The flight, and the box's button wired to OpenSpecialAwards.
  void Start() override;
  void OpenSpecialAwards();

  static constexpr float kFlightSeconds = 40.0f;
};
