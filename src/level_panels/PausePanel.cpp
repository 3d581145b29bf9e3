#include "level_panels/PausePanel.h"

#if __has_include("board/GameLogic.h")
#include "board/GameLogic.h"
#define FRUVELLE_HAS_GAMELOGIC 1
#endif

void PausePanel::InitUI() {
  panel = this;
#ifdef FRUVELLE_HAS_GAMELOGIC
  if (GameLogic* logic = GameLogic::action) logic->isTouch = false;
#endif
}
