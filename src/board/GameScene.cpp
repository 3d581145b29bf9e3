/*
 * Registers the game scene under its name and builds it on demand: component types first, then the
 * panel canvas, then the scene template, whose instantiation brings the level's objects to life. A
 * template that fails to load sends the player back to the map through GameLogic::AbandonLevel.
 */
#include "board/GameScene.h"

#include <memory>
#include <string>

#include "board/GameLogic.h"
#include "board/RegisterBoardComponents.h"
#include "board/Resolution.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/ResourceError.h"
#include "engine/res/Resources.h"
#include "hud/RegisterHudComponents.h"
#include "level/RegisterLevelComponents.h"
#include "match/RegisterMatchComponents.h"
#include "ui/PanelCanvas.h"

// Null while no Resolution is live, so callers must check.
engine::GameObject* GameScene::Board() {
  Resolution* fit = Resolution::resolution.get();
  return fit ? fit->gameObject() : nullptr;
}

namespace {

void RegisterSceneComponents() {
  RegisterBoardComponents();
  RegisterLevelComponents();
  RegisterMatchComponents();
  RegisterHudComponents();
}

}  // namespace

void RegisterGameScene() {
  RegisterSceneComponents();
  engine::Scenes::Register("GameScene", GameScene::Build);
}

void GameScene::Build() {
  // Repeated here so that Build also works when called without RegisterGameScene.
  RegisterSceneComponents();
  PanelCanvas::Create(0);
  std::shared_ptr<const engine::Template> scene;
  try {
    scene = engine::Resources::LoadTemplate(kSceneTemplate);
  } catch (const engine::ResourceError& e) {
    GameLogic::AbandonLevel(std::string("The level scene cannot be built: ") + e.what());
    return;
  }
  engine::Instantiate(scene);
}
