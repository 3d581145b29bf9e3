#include "foundation/InitGame.h"

#include <cctype>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/NativeBridge.h"
#include "engine/services/Random.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/PersistentRules.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "level/LevelManager.h"
#include "meta/GameActivity.h"
#include "meta/LotteryPanel.h"

void InitGame::Awake() {
  sTime = DBKey::Today();
  if (!ApplyRuleA(this, Action)) return;
  engine::NativeBridge::RegisterReceiver(this, gameObject()->name(), "RewardTime",
                                         [this](const std::string& text) { RewardTime(text); });
}

void InitGame::Start() {
  if (gameObject()->destroyPending()) return;  // a later copy on its way out
  Init();
}

void InitGame::OnApplicationPause(bool /*paused*/) {
  DataManager::Instance().SaveDBKey(DBKey::DB_PlayGame, sTime);
}

namespace {

// A "yyyyMMdd" day read as a number; false unless it is all digits.
bool DayNumber(const std::string& day, int& out) {
  if (day.empty() || day.size() > 9) return false;
  int v = 0;
  for (char c : day) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

}  // namespace

void InitGame::Init() {
  DataManager& dm = DataManager::Instance();
  UserManager& user = UserManager::Instance();
  const std::string today = Util::GetNowTime_Day();
  const int now = Util::GetNowTime();

  // 1. The lives constants of this run. The China edition keeps its own (5 lives a start, 30
  // at most, one every 300 s; the map's VIP check sets them) and is not a Google Play build.
  if (isChina) {
    dm.b_isGoolge = false;
  } else {
    LevelManager::Instance().ResTime = 1800;
    user.iCutLove = 1;
    dm.iLoveMaxAll = 5;
  }

  // 2. Levels 1 to 100 use their "_1" files.
  dm.SaveDBKey(DB_Level_10_Type, 2);
  dm.SaveDBKey(DB_Level_Type, 2);

  // 3. The moment of the first start.
  if (dm.GetDBKey(DB_FirstLoginGetNowTime, 0) == 0) dm.SaveDBKey(DB_FirstLoginGetNowTime, now);
  user.bFirstDay = engine::Clock::LocalDateKeyAt(dm.GetDBKey(DB_FirstLoginGetNowTime, 0)) == today;

  // 4. First gift set: the in-level boosters, their slots locked.
  if (dm.GetDBKey(DBKey::DB_FirstLogin, 0) == 0) {
    dm.SaveDBKey(DBKey::DB_FirstLogin, 1);
    for (int slot = 0; slot <= 5; ++slot) dm.SaveDBKey(DBKey::Numbered(DB_SkillOpen_, slot), 1);
    for (const char* key :
         {"skill_spoon", "skill_dropper", "skill_brush", "skill_xipai", "skill_cream"})
      user.BuySkill(key, 1);
  }

  // 5. Second gift set: the pre-level boosters. Its key alone decides "first start".
  iDB_FirstLogin = dm.GetDBKey(DBKey::DB_FirstLogin1, 0);
  if (iDB_FirstLogin == 0) {
    dm.SaveDBKey(DBKey::DB_FirstLogin1, 1);
    for (int slot : {9, 10, 11}) dm.SaveDBKey(DBKey::Numbered(DB_SkillOpen_, slot), 1);
    for (const char* key : {"skill_play1", "skill_play2", "skill_play3"}) user.BuySkill(key, 1);
  }

  // 6. The sign-in panel may open once in this run.
  dm.IsSignTan = true;
  // A lottery prize that a quit interrupted before its grant is granted now.
  LotteryPanel::GrantPendingPrize();
  // The timed events: the running one is kept, or the next one chosen.
  if (GameActivity* activity = GameActivity::activity.get()) activity->IEStart();

  // 7. Booster slots earned by progress open at every start, whatever they hold.
  const int passed = dm.GetDBKey(DBKey::DB_iNowPassLevelID, 0);
  user.iNowPassLevelID = passed;
  for (const SlotUnlock& unlock : kSlotUnlocks)
    if (passed >= unlock.level) dm.SaveDBKey(DBKey::Numbered(DB_SkillOpen_, unlock.slot), 0);

  // 8. The update check belongs to builds other than the Google Play build: never here.

  // 9. Days away: the plain difference of the two day numbers.
  const std::string lastDay = dm.GetDBKey(DBKey::DB_PlayGame, sTime);
  int todayNumber = 0;
  int lastNumber = 0;
  if (DayNumber(today, todayNumber) && DayNumber(lastDay, lastNumber)) {
    dm.lastLoginTime = todayNumber - lastNumber;
  } else {
    engine::Log::Error("start-up: the last play day \"" + lastDay +
                       "\" is not a date; counted as today");
    dm.lastLoginTime = 0;
  }

  // 10. Daily challenges: opened on the first start, one added a day.
  bool first = false;
  const int open = dm.GetDBKey(DB_ChallengeOpen, 0);
  if (open == 1) {
    first = false;
  } else if (open == 0 && dm.GetDBKey(DBKey::DB_iNowPassLevelID, 0) >= 0) {
    dm.SaveDBKey(DB_ChallengeOpen, 1);
    first = true;
  } else {
    return;
  }
  const std::string dayKey = DBKey::DB_OpenToDayUI + today;
  if (dm.GetDBKey(dayKey, 0) == 0 && AddChallenge(first)) dm.SaveDBKey(dayKey, 1);
}

bool InitGame::AddChallenge(bool bFirst) {
  DataManager& dm = DataManager::Instance();
  if (bFirst) {
    dm.SaveDBKey(DBKey::ChallengeSlot(1), 1);
    return true;
  }
  int slots[3];
  for (int i = 0; i < 3; ++i) slots[i] = dm.GetDBKey(DBKey::ChallengeSlot(i + 1), 0);
  int id = 0;
  do {
    id = engine::Random::Range(2, 21);
  } while (id == slots[0] || id == slots[1] || id == slots[2]);
  for (int i = 0; i < 3; ++i)
    if (slots[i] == 0) {
      dm.SaveDBKey(DBKey::ChallengeSlot(i + 1), id);
      return true;
    }
  return false;
}

void InitGame::RewardTime(const std::string& result) {
  if (result == "0") {
    sNetChinaTime = "0";
    return;
  }
  if (result.size() < 10) return;
  int64_t seconds = 0;
  for (size_t i = 0; i < 10; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(result[i]))) return;
    seconds = seconds * 10 + (result[i] - '0');
  }
  sNetChinaTime = engine::Clock::LocalDateKeyAt(seconds);
}
