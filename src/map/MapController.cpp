#include "map/MapController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/LoadingSceneUI.h"
#include "foundation/SceneManager.h"
#include "foundation/SceneUi.h"
#include "foundation/UserManager.h"
#include "level/LevelManager.h"
#include "map/LevelSceneUI.h"
#include "ui/BaseUIAnimation.h"
#include "ui/PanelCanvas.h"
#include "ui/UI.h"

void MapController::Awake() {
  controller = this;
}

void MapController::Start() {
  // The stand-in's one page is in as soon as the map runs.
  LoadMapCount = mapLoadEndCount;
  if (LevelText) LevelText->SetText("Level " + std::to_string(NextLevel()));
  StartRoutine(checkLoadEnd());
}

void MapController::OnDestroy() {
  if (controller.get() == this) controller.reset();
}

engine::Routine MapController::checkLoadEnd() {
  for (;;) {
    co_await engine::Wait(0.1);
    if (LoadMapCount == mapLoadEndCount && LoadMapCount != 0) break;
  }
  if (LoadingSceneUI::action) LoadingSceneUI::action->HideLoadingSceneUI();
  MoveCandyPeople();
  OpenReplay();
}

void MapController::OpenReplay() {
  DataManager& dm = DataManager::Instance();
  if (!dm.bReplay) return;
  dm.bReplay = false;
  DataManager::iSelectNowLv = dm.iReplay;
  LevelManager::Instance().iLevelIndex = dm.iReplay;
  UI::Instance().OpenPanel(UIPanelType::Play);
}

void MapController::MoveCandyPeople() {}

void MapController::LevelMapUpdate() {}

int MapController::NextLevel() {
  return std::clamp(UserManager::Instance().iNowPassLevelID + 1, 1, DataManager::iLevelMax);
}

void MapController::OnPlayButton() {
  if (!DataManager::bClick) return;
  if (BaseUIAnimation::action) BaseUIAnimation::action->ClickButton(PlayButton);
  StartRoutine(PlayAfterClick());
}

engine::Routine MapController::PlayAfterClick() {
  co_await engine::Wait(DataManager::btnAnimationTime);
  const int level = NextLevel();
  DataManager::iSelectNowLv = level;
  LevelManager::Instance().iLevelIndex = level;
  UI::Instance().OpenPanel(UIPanelType::Play);
}

void MapController::Build() {
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(6.4f);
  camera->SetBackgroundColor(engine::Color::FromBytes(92, 46, 120));

  engine::Canvas* canvas = scene_ui::MakeCanvas(PanelCanvas::kCanvasName, 0);
  engine::Transform* root = canvas->transform();
  scene_ui::MakeStretchedImage("bg", root, scene_ui::TrySprite("UI/Common/bg_gradient"));
  const engine::Color violet = engine::Color::FromBytes(96, 48, 140);
  const engine::Color ink = engine::Color::FromBytes(255, 255, 255);
  engine::Text* title =
      scene_ui::MakeText("Caption", root, "Map", 64, {640, 120}, {0, 380}, violet);
  title->SetFontStyle(engine::FontStyle::Bold);
  engine::Text* level = scene_ui::MakeText("LevelText", root, "", 44, {640, 80}, {0, 160}, violet);

  engine::Image* button = scene_ui::MakeImage(
      "PlayButton", root, scene_ui::TrySprite("UI/Common/btn_green"), {320, 120}, {0, -120});
  if (button->sprite())
    button->SetType(engine::Image::Type::Sliced);
  else
    button->SetColor(engine::Color::FromBytes(80, 190, 90));
  auto* click = button->gameObject()->AddComponent<engine::Button>();
  engine::Text* label =
      scene_ui::MakeText("PlayText", button->transform(), "Play", 48, {300, 100}, {0, 4}, ink);
  label->SetFontStyle(engine::FontStyle::Bold);
  label->SetRaycastTarget(false);
  PanelCanvas::AddMask(root);

  // The map HUD with its gold counter.
  engine::Text* gold =
      scene_ui::MakeText("GoldGameParent", root, "", 40, {300, 60}, {220, 580}, violet);
  engine::GameObject* hudObj = engine::GameObject::Create("LevelSceneUI");
  hudObj->SetActive(false);
  hudObj->AddComponent<LevelSceneUI>()->GoldGameParent = gold;
  hudObj->SetActive(true);

  engine::GameObject* host = engine::GameObject::Create("MapController");
  host->SetActive(false);
  auto* map = host->AddComponent<MapController>();
  map->PlayButton = button->gameObject();
  map->LevelText = level;
  host->SetActive(true);
  click->onClick.AddListener([ref = engine::Ref<MapController>(map)] {
    if (ref) ref->OnPlayButton();
  });
}

void MapController::Register() {
  engine::Scenes::Register(kSceneName, &MapController::Build);
}
