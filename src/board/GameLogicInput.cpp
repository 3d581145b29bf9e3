// The touch input of the frame loop: drag measurement and swap acceptance.
#include "board/GameLogic.h"

void GameLogic::CandySelecter() {}

engine::GameObject* GameLogic::GetSelectObj() {
  return nullptr;
}
