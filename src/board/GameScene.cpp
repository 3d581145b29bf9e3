#include "board/GameScene.h"

#include "board/CandySpawner.h"
#include "board/GribSpawner.h"
#include "board/RegisterBoardComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "level/LevelManager.h"
#include "obstacles/TopSpawner.h"

namespace {

engine::Ref<engine::GameObject> g_board;

// Where the container goes for a board of `width` columns and `height` rows, so that its middle
// lies where a 9 x 9 board's does.
engine::Vector3 ContainerPosition(int width, int height) {
  return {float(9 - width) * 0.38f, -float(height) * 0.38f - 0.5f, 0};
}

}  // namespace

engine::GameObject* GameScene::Board() {
  return g_board.get();
}

void RegisterGameScene() {
  RegisterBoardComponents();
  engine::Scenes::Register("GameScene", GameScene::Build);
}

bool GameScene::BuildLevelBoard() {
  GribSpawner* grib = GribSpawner::spawn.get();
  TopSpawner* tops = TopSpawner::spawn.get();
  CandySpawner* candies = CandySpawner::spawn.get();
  if (!grib || !tops || !candies) {
    engine::Log::Error("GameScene: the board has no spawners");
    return false;
  }
  grib->GribInit();
  tops->TopInit();
  for (int left = 1000;;) {
    const bool failed = candies->CandyInit();
    if (left < 1) break;
    --left;
    if (!failed) break;
  }
  grib->CornerInit();
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  if (engine::GameObject* board = Board())
    board->transform()->SetPosition(ContainerPosition(size.width, size.height));
  return true;
}

void GameScene::Build() {
  RegisterBoardComponents();
  if (GameController* gc = GameController::Instance.get()) gc->IsEditor = false;

  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetLocalPosition({kCameraX, kCameraY, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(kCameraSize);
  camera->SetBackgroundColor(engine::Color::FromBytes(92, 46, 120));

  auto boardTemplate = engine::Resources::TryLoadTemplate(kBoardTemplate);
  if (!boardTemplate) {
    engine::Log::Error(std::string("GameScene: no board template ") + kBoardTemplate);
    return;
  }
  g_board = engine::Instantiate(boardTemplate);

  LevelManager& lm = LevelManager::Instance();
  if (!DataManager::isLocalDataLeve) {
    LevelManager::isNetLoadOver = false;
    if (!lm.LoadLevelData(false, "")) return;  // the load logged its fault
  }
  BuildLevelBoard();
}
