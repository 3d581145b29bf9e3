#include "foundation/AdsManager.h"

#include "foundation/PersistentRules.h"

void AdsManager::Awake() {
  ApplyRuleA(this, action);
}

void AdsManager::Start() {
  if (gameObject()->destroyPending()) return;
  InitOver = true;
}
