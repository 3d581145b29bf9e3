/*
 * Binds the level's component names to their C++ classes in the engine's registry, keyed by
 * string.
 */
#include "level/RegisterLevelComponents.h"

#include "level/CandyShuffleParent.h"

#include "engine/res/ComponentRegistry.h"
#include "level/Bubble.h"
#include "level/CandyIco.h"
#include "level/PassLevel.h"
#include "level/SpriteGirl.h"
#include "level/WolfUI.h"
#include "level/player_pandaCs.h"

void RegisterLevelComponents() {
  engine::ComponentRegistry::Register<SpriteGirl>("SpriteGirl");
  engine::ComponentRegistry::Register<player_pandaCs>("player_pandaCs");
  engine::ComponentRegistry::RegisterType<WolfUI>("WolfUI");
  engine::ComponentRegistry::RegisterType<Bubble>("Bubble");
  engine::ComponentRegistry::RegisterType<CandyIco>("CandyIco");
  // PassLevel and CandyShuffleParent are registered with a lambda that hands the properties to
  // Deserialize; SpriteGirl and player_pandaCs are registered by name alone.
  engine::ComponentRegistry::Register<PassLevel>(
      "PassLevel", [](PassLevel& pl, const engine::Props& p) { pl.Deserialize(p); });
  engine::ComponentRegistry::Register<CandyShuffleParent>(
      "CandyShuffleParent",
      [](CandyShuffleParent& b, const engine::Props& p) { b.Deserialize(p); });
}
