#include "foundation/GamePush.h"

#include "foundation/PersistentRules.h"

void GamePush::Awake() {
  ApplyRuleB(this, GPUSH);
}

void GamePush::Start() {
  GPUSH = this;
}
