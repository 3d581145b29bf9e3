#pragma once
// The persistent local-notification planner (rule B, live instance in `GPUSH`): the first copy
// survives scene changes; a later copy stays in its own scene, and each copy takes the field
// again on its first frame.
//
// Stand-in: the rule is real. The notification issue adds the planning from the "GamePush"
// table (which no live flow schedules) and the id counting of the facade.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GamePush : public engine::Component {
 public:
  const char* typeName() const override { return "GamePush"; }
  void Awake() override;
  void Start() override;

  static inline engine::Ref<GamePush> GPUSH;
};
