#include "level/RegisterLevelComponents.h"

#include "engine/res/ComponentRegistry.h"
#include "level/PassLevel.h"
#include "level/SpriteGirl.h"
#include "level/WolfUI.h"
#include "level/player_pandaCs.h"

void RegisterLevelComponents() {
  engine::ComponentRegistry::Register<SpriteGirl>("SpriteGirl");
  engine::ComponentRegistry::Register<player_pandaCs>("player_pandaCs");
  engine::ComponentRegistry::RegisterType<WolfUI>("WolfUI");
  engine::ComponentRegistry::Register<PassLevel>(
      "PassLevel", [](PassLevel& pl, const engine::Props& p) {
        pl.lSpecialSprite = p.GetSprites("lSpecialSprite");
      });
}
