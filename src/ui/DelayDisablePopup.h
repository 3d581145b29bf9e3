#pragma once
// Removes its object a while after the object is enabled: every time the object is enabled a
// timed routine waits 2.5 s and destroys it. Disabling the object earlier stops the wait;
// enabling it again starts a new one. Carried by templates of short-lived pop-ups.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class DelayDisablePopup : public engine::Component {
 public:
  static constexpr float kLifeSeconds = 2.5f;

  const char* typeName() const override { return "DelayDisablePopup"; }
  void OnEnable() override;

 private:
  engine::Routine RemoveLater();
};
