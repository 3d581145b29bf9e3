// Crediting removed objects to the level goals, and the daily-challenge counters of removed
// candies.
#include "board/CandyObj.h"
#include "board/GameLogic.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "foundation/DataManager.h"
#include "level/PassLevel.h"
#include "obstacles/BarrierObj.h"
#include "obstacles/IceCreamObj.h"
#include "obstacles/TopObj.h"

namespace {

// Without a live PassLevel the credit is silently dropped, though callers still set their flags
// and challenge counters.
void Credit(engine::Vector3 pos, int row, int col, const std::string& key,
            engine::GameObject* obj) {
  if (PassLevel* rules = PassLevel::action.get())
    rules->RemoveTarget(pos, row, col, key, obj, 0.1f);
}

}  // namespace

// Each case finds the component for its type, reads cell and key from it and passes them to
// Credit. An object lacking that component is ignored, as are types without a case. Only candy
// passes its position and object on; the rest send a zero position and null.
void GameLogic::removeObj(ObjType objType, engine::GameObject* gameObje, float /*dTime*/,
                          const std::string& key) {
  if (!gameObje) return;
  switch (objType) {
    case ObjType::CANDY: {
      CandyObj* piece = gameObje->GetComponent<CandyObj>();
      if (!piece || piece->isFly) return;
      // Set before crediting, so a further call for the same piece returns at the test above.
      piece->isFly = true;
      // A non-empty key replaces the piece's own, and both the goal credit and the challenge
      // counters below then use it.
      if (!key.empty()) piece->candy.Key = key;
      const Position at = piece->candy.Position;
      Credit(gameObje->transform()->localPosition(), at.row(), at.column(), piece->candy.Key,
             gameObje);
      killCandyLog(piece->candy.Key);
      break;
    }
    case ObjType::BARRIER: {
      BarrierObj* barrier = gameObje->GetComponent<BarrierObj>();
      if (!barrier || barrier->isFly) return;
      // Only CO1 sets isFly and adds to the challenge; other keys leave the flag alone, so each
      // call credits them.
      if (barrier->barrier.Key == "CO1") {
        barrier->isFly = true;
        DataManager::Instance().SetChallenge("killbg", 1, false, 0);
      }
      const Position at = barrier->barrier.Position;
      Credit({0, 0, 0}, at.row(), at.column(), barrier->barrier.Key, nullptr);
      break;
    }
    case ObjType::TOP: {
      TopObj* top = gameObje->GetComponent<TopObj>();
      if (!top) return;
      const Position at = top->top.Position;
      Credit({0, 0, 0}, at.row(), at.column(), top->top.Key, nullptr);
      break;
    }
    case ObjType::ICE: {
      // Destroyed by the first call; a second call in the same frame sees it going.
      if (gameObje->destroyPending()) return;
      IceCreamObj* ice = gameObje->GetComponent<IceCreamObj>();
      if (!ice) return;
      // Cell and key are copied out before Destroy, so the credit does not read from an object
      // that is going away.
      const Position at = ice->ice.Position;
      const std::string iceKey = ice->ice.Key;
      engine::Destroy(gameObje);
      Credit({0, 0, 0}, at.row(), at.column(), iceKey, nullptr);
      DataManager::Instance().SetChallenge("killxg", 1, false, 0);
      break;
    }
    default:
      break;
  }
}

// The letter keys must match exactly, while CHO may stand anywhere in the key, so one call raises
// at most one counter. Other keys count nothing.
void GameLogic::killCandyLog(const std::string& key, ObjType /*type*/) {
  DataManager& dm = DataManager::Instance();
  if (key == "D") dm.SetChallenge("killlv", 1, false, 0);
  if (key == "A") dm.SetChallenge("killhong", 1, false, 0);
  if (key == "B") dm.SetChallenge("killhuang", 1, false, 0);
  if (key.find("CHO") != std::string::npos) dm.SetChallenge("killqkl", 1, false, 0);
}
