#include "shop/PayManager.h"

#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/PersistentRules.h"

void PayManager::Awake() {
  ApplyRuleA(this, pay);
}

void PayManager::Pay(std::string_view /*productId*/) {
  if (GameController::Instance) GameController::Instance->ShowPayLoading();
}

void PayManager::VideoCallBack(std::string_view /*placement*/) {
  DataManager& dm = DataManager::Instance();
  const std::string key = DBKey::Day(DBKey::FB_adsnum);
  dm.SaveDBKey(key, dm.GetDBKey(key, 0) + 1);
}
