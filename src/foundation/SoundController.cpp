#include "foundation/SoundController.h"

#include "foundation/DataManager.h"
#include "foundation/PersistentRules.h"

void SoundController::Awake() {
  ApplyRuleA(this, Sound);
  DataManager::Instance().loadSoundSetting();
}
