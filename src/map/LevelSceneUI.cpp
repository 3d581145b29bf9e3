#include "map/LevelSceneUI.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/res/Props.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/InitGame.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "level/LevelManager.h"
#include "map/MapController.h"
#include "foundation/Saturating.h"

namespace {
bool LevelRuns() {
  return DataManager::Instance().ChangeSceneType == EnumSceneType::GameScene;
}
}  // namespace

void LevelSceneUI::Awake() {
  action = this;
}

void LevelSceneUI::Deserialize(const engine::Props& p) {
  GoldGameParent = p.GetComponent<engine::Text>("GoldGameParent");
  addGold = p.GetObject("addGold");
  addStar = p.GetObject("addStar");
  SetBtn = p.GetObject("SetBtn");
}

void LevelSceneUI::Start() {
  action = this;
  DataManager& dm = DataManager::Instance();
  UserManager& um = UserManager::Instance();
  if (dm.GetDBKey(DBKey::DB_AllLevelStar, 0) == 0) {
    int sum = 0;
    for (int n = 0; n <= um.iNowPassLevelID; ++n)
      sum = SaturatingAdd(sum, dm.GetDBKey(DBKey::LevelStar(n), 0));
    dm.SaveDBKey(DBKey::DB_AllLevelStar, sum);
  }
  um.ClearBackSkill();
  InitGame* init = InitGame::Action;
  if (MapController* map = MapController::controller; map && init && init->bFirstInLevelS)
    map->LevelMapUpdate();
  if (init) init->bFirstInLevelS = true;
  RefreshUI();
  CalcTime();
  if (GameController* gc = GameController::Instance; gc && gc->launchType == 2) gc->launchType = 3;
}

void LevelSceneUI::CalcTime() {
  DataManager& dm = DataManager::Instance();
  const int max = dm.iLoveMaxAll;
  const int period = LevelManager::Instance().ResTime;
  const int count = dm.GetDBKey(DBKey::DB_LoveCount, 0);
  if (count >= max) {
    iRtime = 0;
    dm.SaveDBKey(DBKey::DB_FullLoveTime, 0);
    return;
  }
  const int now = Util::GetNowTime();
  const int full = dm.GetDBKey(DBKey::DB_FullLoveTime, 0);
  if (full < now) {
    dm.SaveDBKey(DBKey::DB_LoveCount, max);
    dm.SaveDBKey(DBKey::DB_FullLoveTime, 0);
    return;
  }
  int64_t r = int64_t(full) - now;
  int64_t missing = 1;
  if (period > 0 && r > period) {  // a period of 0 or less would never end the count
    missing = (r + period - 1) / period;
    r -= (missing - 1) * int64_t(period);
  }
  iRtime = static_cast<int>(r);
  dm.SaveDBKey(DBKey::DB_LoveCount, static_cast<int>(max - missing));
}

void LevelSceneUI::SetNumber(engine::Text* label, int value) {
  if (LevelRuns() || !label) return;
  label->SetText(std::to_string(value));
}

void LevelSceneUI::RefreshUI() {
  if (LevelRuns()) return;
  UserManager& um = UserManager::Instance();
  iNowGold = um.getGold();
  SetNumber(GoldGameParent, iNowGold);
  if (addStar && (um.getLoveInfinite() > 0 || um.getPower() >= DataManager::Instance().iLoveMaxAll))
    addStar->SetActive(false);
}

void LevelSceneUI::ResEn() {
  if (LevelRuns()) return;
  SetNumber(GoldGameParent, UserManager::Instance().getGold());
}

void LevelSceneUI::ShowViewUI() {
  if (LevelRuns()) return;
  for (engine::GameObject* node : {addGold.get(), addStar.get(), SetBtn.get()})
    if (node)
      if (auto* button = node->GetComponent<engine::Button>()) button->SetEnabled(true);
}

void LevelSceneUI::IEUpdateGold(int iPercentage) {
  if (isUpdate) return;
  StartRoutine(UpdateGold(std::max(iPercentage, 1)));
}

void LevelSceneUI::ShowGoldStep(int value) {
  SetNumber(GoldGameParent, value);
  iNowGold = value;
  if (SoundController* sound = SoundController::Sound) sound->play("ui_shop_buy", 100);
}

engine::Routine LevelSceneUI::UpdateGold(int step) {
  const int gold = UserManager::Instance().getGold();
  for (int j = iNowGold; j <= gold; j += step) {
    isUpdate = true;
    co_await engine::Wait(0.001);
    ShowGoldStep(j);
  }
  for (int i = iNowGold; i <= gold; ++i) {
    isUpdate = true;
    co_await engine::Wait(0.001);
    ShowGoldStep(i);
  }
  iNowGold = gold;
  co_await engine::NextFrame();
  isUpdate = false;
}
