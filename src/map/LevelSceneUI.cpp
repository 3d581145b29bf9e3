#include "map/LevelSceneUI.h"

#include <cstdint>

#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "level/LevelManager.h"

namespace {
bool LevelRuns() {
  return DataManager::Instance().ChangeSceneType == EnumSceneType::GameScene;
}
}  // namespace

void LevelSceneUI::Awake() {
  action = this;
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

void LevelSceneUI::RefreshUI() {
  if (LevelRuns()) return;
  iNowGold = UserManager::Instance().getGold();
}

void LevelSceneUI::ResEn() {
  if (LevelRuns()) return;
}
