#include "foundation/MusicController.h"

#include "foundation/DataManager.h"
#include "foundation/PersistentRules.h"

void MusicController::Awake() {
  ApplyRuleA(this, Music);
  // Every copy applies the stored switch (the full Init_Music comes with the music issue).
  DataManager::Instance().loadSoundSetting();
}
