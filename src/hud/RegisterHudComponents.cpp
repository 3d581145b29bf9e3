/*
 * Ties the HUD's component classes to the names under which the template registry knows them. Each
 * string is a key of its own: renaming a class does not change it, and it has to stay equal to the
 * name the templates use.
 */
#include "hud/RegisterHudComponents.h"

#include "engine/res/ComponentRegistry.h"
#include "hud/GamePanelUI.h"
#include "hud/GameSceneUI.h"
#include "hud/GameUI.h"
#include "hud/Guide.h"
#include "hud/GuideUI.h"
#include "hud/ScreenLayout.h"
#include "hud/SkillBg.h"
#include "hud/SkillLevel.h"
#include "hud/pandaSkill.h"

void RegisterHudComponents() {
  engine::ComponentRegistry::RegisterType<GamePanelUI>("GamePanelUI");
  engine::ComponentRegistry::RegisterType<GameUI>("GameUI");
  engine::ComponentRegistry::RegisterType<GameSceneUI>("GameSceneUI");
  engine::ComponentRegistry::RegisterType<Guide>("Guide");
  engine::ComponentRegistry::RegisterType<GuideUI>("GuideUI");
  engine::ComponentRegistry::RegisterType<SkillLevel>("SkillLevel");
  engine::ComponentRegistry::RegisterType<pandaSkill>("pandaSkill");
  engine::ComponentRegistry::RegisterType<pandaSkillCon>("pandaSkillCon");
  engine::ComponentRegistry::RegisterType<fx_prop_rotation>("fx_prop_rotation");
  // Several classes share a header: GameScreenUI and ScreenPeople come from ScreenLayout.h,
  // BgFrozen from SkillBg.h.
  engine::ComponentRegistry::RegisterType<GameScreenUI>("GameScreenUI");
  engine::ComponentRegistry::RegisterType<SkillBg>("SkillBg");
  engine::ComponentRegistry::RegisterType<BgFrozen>("BgFrozen");
  engine::ComponentRegistry::RegisterType<ScreenPeople>("ScreenPeople");
}
