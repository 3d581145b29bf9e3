#pragma once
// Reveals a child a while after its object first runs: `obj` is hidden at once and shown
// again `ShowTime` seconds later. Both are template values: "ShowTime" (seconds) and "obj"
// (node path of the child).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class SetDelay : public engine::Component {
 public:
  const char* typeName() const override { return "SetDelay"; }
  void Start() override;

  float ShowTime = 0;
  engine::Ref<engine::GameObject> obj;

 private:
  engine::Routine Show();
};
