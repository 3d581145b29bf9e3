#include "ui/BaseUIAnimation.h"

#include "foundation/PersistentRules.h"

void BaseUIAnimation::Awake() {
  ApplyRuleA(this, action);
}

void BaseUIAnimation::Start() {
  if (gameObject()->destroyPending()) return;
  flyCount = 0;
}
