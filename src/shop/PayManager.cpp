#include "shop/PayManager.h"

#include "engine/core/Scene.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/PersistentRules.h"
#include "level/PassLevel.h"

void PayManager::Awake() {
  ApplyRuleA(this, pay);
}

void PayManager::Pay(std::string_view /*productId*/) {
  if (GameController::Instance) GameController::Instance->ShowPayLoading();
}

void PayManager::VideoCallBack(std::string_view placement) {
  DataManager& dm = DataManager::Instance();
  const std::string key = DBKey::Day(DBKey::FB_adsnum);
  dm.SaveDBKey(key, dm.GetDBKey(key, 0) + 1);
  // The win overlay's free gold, granted while the level scene still shows it.
  if (placement == "winPlay" && PassLevel::action &&
      engine::Scenes::activeSceneName() != "LevelScene")
    PassLevel::action->ResAdForWinUI();
}
