#include "hud/pandaSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

void pandaSkill::ResetScore() {
  skillReady = false;
  iScore = 0;
  iNowScore = 0;
  if (pandai_fxObj) engine::Destroy(pandai_fxObj);
  pandai_fxObj.reset();
  isShow = true;
  if (Scoreprogress) Scoreprogress->SetFillAmount(0);
}
