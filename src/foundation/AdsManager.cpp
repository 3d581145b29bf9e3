#include "foundation/AdsManager.h"

#include "foundation/PersistentRules.h"

void AdsManager::Awake() {
  ApplyRuleA(this, action);
}

void AdsManager::Start() {
  InitOver = true;
}
