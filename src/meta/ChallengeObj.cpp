#include "meta/ChallengeObj.h"

#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"

void ChallengeObj::Btn1() {
  DataManager& dm = DataManager::Instance();
  dm.SaveDBKey(DBKey::ChallengeSlot(index), 0);
  const std::string today = DBKey::Day(DBKey::DB_OpenToDayUI);
  if (dm.GetDBKey(today, 0) == 0 && InitGame::Action && InitGame::Action->AddChallenge(false))
    dm.SaveDBKey(today, 1);
}
