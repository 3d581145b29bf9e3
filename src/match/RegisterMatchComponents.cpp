/*
 * Pairs four component classes with the string names they are registered under, in one function
 * that keeps no state of its own.
 */
#include "match/RegisterMatchComponents.h"

#include "engine/res/ComponentRegistry.h"
#include "match/EffectSpawner.h"
#include "match/RemoveControlle.h"
#include "match/SkillController.h"
#include "match/skill_ball.h"

void RegisterMatchComponents() {
  // The name is a separate literal, so renaming a class does not change the string it is
  // registered under.
  engine::ComponentRegistry::RegisterType<RemoveControlle>("RemoveControlle");
  engine::ComponentRegistry::RegisterType<EffectSpawner>("EffectSpawner");
  engine::ComponentRegistry::RegisterType<SkillController>("SkillController");
  engine::ComponentRegistry::RegisterType<skill_ball>("skill_ball");
}
