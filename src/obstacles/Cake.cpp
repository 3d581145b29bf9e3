// Cakes ("DG") and cake exits (tops "S"): a resting cake on an exit is collected, and after
// every goal credit the cake check asks the refill for a new cake while the "DG" goal still
// needs some and no cake rests on the board.
#include <string>

#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "engine/core/Routine.h"
#include "level/Bubble.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopSpawner.h"

namespace {

constexpr const char* kCake = "DG";
constexpr const char* kCakeExit = "S";
constexpr double kCakeCheckWait = 0.1;

}  // namespace

void CandyObj::shouji(CandyObj* obj) {
  if (!obj || obj->candy.Key != kCake) return;
  if (obj->candy.State != CandyState::NONE) return;
  TopSpawner* tops = TopSpawner::spawn.get();
  if (!tops) return;
  if (tops->TopKeyAt(obj->candy.Position.row(), obj->candy.Position.column()) != kCakeExit) return;
  obj->Destroy();
}

int RemoveControlle::RestingCakes() {
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return 0;
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  int count = 0;
  for (int row = 0; row < size.height; ++row)
    for (int col = 0; col < size.width; ++col)
      if (CandyObj* piece = spawner->PieceAt(row, col))
        if (piece->candy.Key == kCake && piece->candy.State == CandyState::NONE) ++count;
  return count;
}

void RemoveControlle::UpdateCakeRequest() {
  const int resting = RestingCakes();
  int needed = 0;
  if (PassLevel* rules = PassLevel::action.get())
    for (const engine::Ref<Bubble>& counter : rules->AllTargetBubbles)
      if (counter && counter->key == kCake) needed += counter->value;
  if (resting >= 2)
    addDangao = 0;
  else if (resting == 0 && needed > 0)
    addDangao = 1;
}

engine::Routine RemoveControlle::checkAddDangao() {
  co_await engine::Wait(kCakeCheckWait);
  UpdateCakeRequest();
}
