// What a finished rewarded video grants, by placement.
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Ads.h"
#include "foundation/ConfigTable.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/SceneManager.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "hud/GamePanelUI.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "map/LevelSceneUI.h"
#include "map/MapController.h"
#include "shop/BuyGoldPanel.h"
#include "shop/PayManager.h"
#include "shop/ShopHooks.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"

namespace {

DataManager& dm() {
  return DataManager::Instance();
}

bool OnMap() {
  return dm().ChangeSceneType == EnumSceneType::LevelScene;
}

// A key that was never saved counts from 0, so the first call with a delta of 1 stores 1.
void AddInt(const std::string& key, int delta) {
  dm().SaveDBKey(key, dm().GetDBKey(key, 0) + delta);
}

// The catalogue placements pay only once the cool-down has passed.
bool CoolDownPlacement(std::string_view placement) {
  return placement == "buyGold" || placement == "AdFree";
}

}  // namespace

// Returns false and shows nothing when no video is ready; otherwise it passes on the ad service's
// answer. Nothing is granted here: the grant comes through VideoCallBack, which claims the
// finished video under its placement name.
bool PayManager::StartVideo(std::string_view placement) {
  if (!engine::Ads::IsRewardedVideoReady()) return false;
  return engine::Ads::ShowRewardedVideo(placement);
}

bool PayManager::HasVideo() const {
  return engine::Ads::IsRewardedVideoReady();
}

// The replay marks and the level index are written before ChangeScene, so they are in place by the
// time the game scene starts.
void PayManager::ReplayLostLevel() {
  DataManager::isreplay = true;
  LevelManager::Instance().iLevelIndex = DataManager::iSelectNowLv;
  dm().SaveDBKey("DB_ReteryTime", 1);
  dm().SaveDBKey("FB_Leveltype", "retry");
  SceneManager::Instance().ChangeScene(EnumSceneType::GameScene);
}

// Two gates come first: the finished video is claimed under its placement name, then the catalogue
// placements must be out of their cool-down. Past them the video is counted and the placement
// picks the grant. A name that matches no branch is counted but grants nothing.
void PayManager::VideoCallBack(std::string_view placement) {
  const std::string key(placement);
  // Only a video that the game itself showed for this placement, and that has not been paid
  // yet, is worth anything.
  if (!engine::Ads::ClaimCompletedVideo(key)) {
    // The name has not matched any claimed video at this point, so the log takes at most 64
    // characters of it.
    engine::Log::Warning("video result for \"" + key.substr(0, 64) +
                         "\" ignored: no finished video of the game's own to pay");
    return;
  }
  if (CoolDownPlacement(key) && UserManager::Instance().GetAdNeedTime() > 0) {
    engine::Log::Warning("video result for \"" + key + "\" ignored: its cool-down runs");
    return;
  }
  // Counted after both gates, so an ignored result does not raise the day's number.
  AddInt(DBKey::Day(DBKey::FB_adsnum), 1);

  if (key == "LosePanel") {
    ReplayLostLevel();
    return;
  }
  // This placement pays in every scene. Of the rest, "loseBuyStep", "BoxFree" and "winPlay" act
  // only away from the map, and "lottery", "google" and "AdFree" only on it.
  if (key == "buyGold") {
    BuyGoldPanel* shop = BuyGoldPanel::panel.get();
    AwardCatalogueVideo(shop != nullptr);
    StartRoutine(ClosePanelLater(2.5));
    if (OnMap() && LevelSceneUI::action) LevelSceneUI::action->LoadAdNeedTime();
  } else if (!OnMap()) {
    if (key == "loseBuyStep") {
      shop_hooks::VideoGrantLoseBuyStep();
      AddInt("GGVideoErrorCallBack" + Util::getInterNetTime(), 1);
    } else if (key == "BoxFree") {
      shop_hooks::VideoGrantBoxFree();
    } else if (key == "winPlay") {
      if (PassLevel* rules = PassLevel::action.get()) rules->ResAdForWinUI();
    }
  } else {
    if (key == "lottery") {
      shop_hooks::VideoGrantLottery();
    } else if (key == "google") {
      UserManager::Instance().addPower(1, true);
      AddInt("GGVideoCallBack" + Util::getInterNetTime(), 1);
      if (LevelSceneUI::action) LevelSceneUI::action->RefreshUI();
      if (UI::Instance().GetUICount() > 0) UI::Instance().ClosePanel(true, false);
    } else if (key == "AdFree") {
      AwardCatalogueVideo(false);
      if (LevelSceneUI::action) LevelSceneUI::action->LoadAdNeedTime();
    }
  }
  if (dm().ChangeSceneType == EnumSceneType::GameScene && GamePanelUI::action)
    GamePanelUI::action->ResetSkillIconAll();
}

// Gives the next reward of the catalogue and starts the cool-down. With `overShop` the fly-in is
// attached to the open gold shop's object; otherwise it gets no parent.
void PayManager::AwardCatalogueVideo(bool overShop) {
  const int stored = dm().GetDBKey(DBKey::db_AwardCatalogueNumber, 0);
  // The number runs from 1 to 9 and wraps: 0 gives 1, 8 gives 9, 9 gives 1 again, and a negative
  // value also restarts at 1.
  const int n = stored >= 9 || stored < 0 ? 1 : stored + 1;
  // Saved before the row is read, so a damaged row is passed over next time: if row 4 is unusable,
  // the next video pays row 5.
  dm().SaveDBKey(DBKey::db_AwardCatalogueNumber, n);
  const ConfigTable::Row* row = dm().dDataAwardCatalogue.Find(std::to_string(n));
  int icon = 0, count = 0;
  try {
    if (row) {
      icon = ConfigTable::ToInt((*row)["icon"]);
      count = ConfigTable::ToInt((*row)["inumber1"]);
    }
  } catch (const std::exception& e) {
    // Both cells are parsed before anything is given, so a row with one bad cell pays nothing at
    // all.
    engine::Log::Error(std::string("AwardCatalogue row ") + std::to_string(n) + ": " + e.what());
    row = nullptr;
  }
  if (row) {
    // The wallet part holds in every scene; the map's fly-in only where the map is.
    MapController::SendReward(icon, count);
    if (BaseUIAnimation* anim = BaseUIAnimation::action.get()) {
      BuyGoldPanel* shop = overShop ? BuyGoldPanel::panel.get() : nullptr;
      anim->ShowProp({icon}, {count}, shop ? shop->gameObject() : nullptr);
    }
  } else {
    engine::Log::Error("AwardCatalogue: no usable row " + std::to_string(n));
  }
  try {
    // The cool-down is started even when no row could be paid. A failure is only logged, so the
    // caller still refreshes its panels afterwards.
    UserManager::Instance().SetAdCoolingTime();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("the video cool-down could not start: ") + e.what());
  }
  dm().SaveDBKey(DBKey::db_AwardCatalogueNumber, n);
}

engine::Routine PayManager::ClosePanelLater(double seconds) {
  co_await engine::Wait(seconds);
  // The panel stack can empty during the wait, so the count is tested after it.
  if (UI::Instance().GetUICount() > 0) UI::Instance().ClosePanel(true, false);
}

// Claims the same "google" video as VideoCallBack and gives the same single power, but in any
// scene, and then opens the Play panel instead of closing the top one.
void PayManager::VideoCallBack2() {
  if (!engine::Ads::ClaimCompletedVideo("google")) {
    engine::Log::Warning("VideoCallBack2 ignored: no finished video of the game's own to pay");
    return;
  }
  UserManager::Instance().addPower(1, true);
  AddInt("GGVideoCallBack" + Util::getInterNetTime(), 1);
  UI::Instance().OpenPanel(UIPanelType::Play);
}
