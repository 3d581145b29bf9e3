#include "meta/GameActivity.h"

#include "foundation/PersistentRules.h"

void GameActivity::Awake() {
  ApplyRuleA(this, activity);
}
