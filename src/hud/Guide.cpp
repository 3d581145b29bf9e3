#include "hud/Guide.h"

engine::Routine Guide::NextGuide() {
  isOpenGuide = false;
  isguideCandyContr = 0;
  co_return;
}
