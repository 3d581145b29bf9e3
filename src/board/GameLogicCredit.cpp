// Crediting removed objects to the level goals, and the daily-challenge counters of removed
// candies.
#include "board/GameLogic.h"

void GameLogic::removeObj(ObjType, engine::GameObject*, float, const std::string&) {}

void GameLogic::killCandyLog(const std::string&, ObjType) {}
