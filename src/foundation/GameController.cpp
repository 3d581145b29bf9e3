/*
 * Fills the shared picture lists and templates and builds the two overlays from them. Awake asks
 * ApplyRuleA whether this copy may go on; LoadTables then runs each entry through LoadList or
 * LoadTemplate, which gather the paths that failed. ShowToast and ShowPayLoading need their
 * template loaded first and return null without it. GetSkillCount reads the store and uses none of
 * the pictures.
 */
#include "foundation/GameController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "foundation/DataManager.h"
#include "foundation/GameControllerStart.h"
#include "foundation/PersistentRules.h"
#include "ui/RegisterSmallWidgets.h"
#include "ui/ShortMessage.h"

namespace {

// The position fixes the number GetSkillCount writes: "skill_spoon" is 1, "skill_play3" is 8.
// Reordering the entries would change what that text means.
const char* const kBoosterKeys[] = {"skill_spoon", "skill_xipai", "skill_brush", "skill_dropper",
                                    "skill_cream", "skill_play1", "skill_play2", "skill_play3"};

void LoadList(GameController::SpriteList& list, const char* name,
              std::vector<std::string>& missing) {
  // A filled list is left alone, so LoadTables can run again and retries only what is still empty.
  if (!list.empty()) return;
  std::string path = std::string(GameController::kListFolder) + name;
  // A list that loads but has no entries counts as missing, like one that fails to load.
  if (auto sprites = engine::Resources::TryLoadSprites(path); sprites && !sprites->empty())
    list = std::move(*sprites);
  else
    missing.push_back(path);
}

void LoadTemplate(GameController::TemplatePtr& t, const char* path,
                  std::vector<std::string>& missing) {
  if (t) return;
  t = engine::Resources::TryLoadTemplate(path);
  if (!t) missing.push_back(path);
}

}  // namespace

void GameController::Awake() {
  // False ends the wake here, so such a copy neither loads nor reports.
  if (!ApplyRuleA(this, Instance)) return;
  // The overlays carry the small widget components.
  RegisterSmallWidgets();
  std::vector<std::string> missing = LoadTables();
  if (missing.empty()) return;
  std::string line = "GameController: not made yet, left empty:";
  for (const std::string& m : missing) line += " " + m;
  engine::Log::Warning(line);
}

std::vector<std::string> GameController::LoadTables() {
  std::vector<std::string> missing;
  LoadList(CandySprite, "CandySprite", missing);
  LoadList(SpecialCandySprite, "SpecialCandySprite", missing);
  LoadList(Skill_H, "Skill_H", missing);
  LoadList(Skill_V, "Skill_V", missing);
  LoadList(Skill_L, "Skill_L", missing);
  LoadList(Skill_T, "Skill_T", missing);
  LoadList(Skill_SL, "Skill_SL", missing);
  LoadList(Skill_ST, "Skill_ST", missing);
  if (!Skil_G_7) {
    // The field holds one sprite, so the list goes into a local variable and only its first entry
    // is kept.
    SpriteList g7;
    LoadList(g7, "Skil_G_7", missing);
    if (!g7.empty()) Skil_G_7 = g7.front();
  }
  LoadList(CellSprite, "CellSprite", missing);
  LoadList(TopSprite, "TopSprite", missing);
  LoadList(BarrierSprite, "BarrierSprite", missing);
  LoadList(IceSprite, "IceSprite", missing);
  LoadList(IceSpriteSkill2, "IceSpriteSkill2", missing);
  LoadList(MapBtnType1, "MapBtnType1", missing);
  LoadList(MapBtnType2, "MapBtnType2", missing);

  LoadTemplate(CandyMachine, kCandyMachinePath, missing);
  LoadTemplate(jellyObj, kJellyPath, missing);
  LoadTemplate(jellyMachineObj, kJellyMachinePath, missing);
  LoadTemplate(wheellObj, kWheelPath, missing);
  LoadTemplate(par_door_in, kDoorInPath, missing);
  LoadTemplate(par_door_out, kDoorOutPath, missing);
  LoadTemplate(ShortMessageCanvasObj, kToastPath, missing);
  LoadTemplate(PayLoadingCanvasObj, kPayLoadingPath, missing);
  return missing;
}

engine::GameObject* GameController::ShowToast(std::string_view text) {
  if (!ShortMessageCanvasObj) {
    engine::Log::Error(std::string("GameController: no toast template ") + kToastPath);
    return nullptr;
  }
  engine::GameObject* toast = engine::Instantiate(ShortMessageCanvasObj);
  // A template without a ShortMessage still yields a toast; its text is left as it came and an
  // error is logged.
  if (ShortMessage* message = toast->GetComponentInChildren<ShortMessage>(true))
    message->SetText("    " + std::string(text) + "    ");
  else
    engine::Log::Error(std::string("GameController: the toast ") + kToastPath +
                       " has no ShortMessage");
  return toast;
}

engine::GameObject* GameController::ShowPayLoading() {
  if (!PayLoadingCanvasObj) {
    engine::Log::Error(std::string("GameController: no pay wait template ") + kPayLoadingPath);
    return nullptr;
  }
  engine::GameObject* overlay = engine::Instantiate(PayLoadingCanvasObj);
  // Set only once the overlay exists; without a template the flag keeps its value.
  DataManager::Instance().payLoadingShow = true;
  return overlay;
}

std::string GameController::GetSkillCount() const {
  DataManager& dm = DataManager::Instance();
  std::string out;
  int n = 1;
  for (const char* key : kBoosterKeys) {
    // The bar goes before each entry but the first: stocks of 3, 0 and 2 start the text as
    // "1#3|2#0|3#2".
    if (n > 1) out += '|';
    out += std::to_string(n++) + "#" + std::to_string(dm.GetDBKey(key, 0));
  }
  return out;
}

void GameController::DestroyObj(engine::GameObject* panel) {
  if (panel) engine::Destroy(panel);
}

engine::GameObject* GameController::TouchChecker(engine::Vector3 position) {
  return GameControllerStart::TouchChecker(position);
}
