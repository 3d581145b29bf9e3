#pragma once
// The in-level booster controller (live instance in `action`).
//
// Stand-in, completed by the booster issue (booster mode, aiming and the five boosters): only
// the aiming flag of the spoon, which nothing sets yet.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SkillLevel : public engine::Component {
 public:
  const char* typeName() const override { return "SkillLevel"; }
  void Awake() override { action = this; }

  static inline engine::Ref<SkillLevel> action;

  // A booster is armed: the idle hint and the dead-board test wait.
  bool bskill_spoon = false;
  // The spoon booster is aiming: the board takes no swap input.
  bool bskill_spoon_Switch = false;
};
