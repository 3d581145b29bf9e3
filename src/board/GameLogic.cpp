#include "board/GameLogic.h"

bool GameLogic::DelayUpdata() {
  return false;
}
