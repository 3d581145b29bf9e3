#include "foundation/InitGame.h"

#include <cctype>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/services/Clock.h"
#include "engine/services/NativeBridge.h"
#include "engine/services/Random.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/PersistentRules.h"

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

void InitGame::Init() {
  DataManager& dm = DataManager::Instance();
  iDB_FirstLogin = dm.GetDBKey(DBKey::DB_FirstLogin1, 0);
  if (iDB_FirstLogin == 0) dm.SaveDBKey(DBKey::DB_FirstLogin1, 1);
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
