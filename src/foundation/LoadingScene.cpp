/*
 * Builds the loading scene and moves the game from it to the scene named by ChangeSceneType. Build
 * wires the nodes into the script, Start fills heading and hint, and LoadTarget does the change
 * after a short wait. The hint index and the target kind come from DataManager, so both must be
 * set before this scene starts.
 */
#include "foundation/LoadingScene.h"

#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/DataManager.h"
#include "foundation/LoadingSceneUI.h"
#include "foundation/SceneManager.h"
#include "foundation/SceneUi.h"
#include "map/MapController.h"
#include "ui/UI.h"

void LoadingScene::Start() {
  LoadingSceneUI::SetHeading(LOADINGTEXT);
  StartRoutine(LoadTarget());
  LoadingSceneUI::ShowHint(DataManager::LoadingSceneImageIndex, LLoadingImg, explain_ImgObj,
                           nullptr, LOADINGTEXT_X);
}

engine::Routine LoadingScene::LoadTarget() {
  if (MapController::controller) MapController::controller->gameObject()->SetActive(false);
  co_await engine::Wait(0.1);
  DataManager& dm = DataManager::Instance();
  // The target is read after the wait, so a ChangeSceneType altered during that 0.1 s still
  // counts. With no name the routine ends here: the panels are not cleared and the overlay is not
  // hidden.
  std::optional<std::string> name = SceneManager::Instance().GetSceneName(dm.ChangeSceneType);
  if (!name) co_return;
  if (UI::HasInstance()) UI::Instance().ClearUI();
  engine::Scenes::Load(*name);
  if (LoadingSceneUI::action && dm.ChangeSceneType != EnumSceneType::LevelScene)
    LoadingSceneUI::action->HideLoadingSceneUI();
}

void LoadingScene::Build() {
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(6.4f);
  camera->SetBackgroundColor(engine::Color::FromBytes(92, 46, 120));

  engine::Canvas* canvas = scene_ui::MakeCanvas("LoadingCanvas", 0);
  engine::Image* picture = scene_ui::MakeStretchedImage(
      "explain_Img", canvas->transform(), scene_ui::TrySprite("UI/Common/bg_gradient"));
  const engine::Color ink = engine::Color::FromBytes(255, 255, 255);
  engine::Text* heading = scene_ui::MakeText(LoadingSceneUI::kLoadingText, canvas->transform(),
                                             "Loading...", 44, {640, 80}, {0, -420}, ink);
  engine::Text* hint =
      scene_ui::MakeText("LOADINGTEXT_X", canvas->transform(), "", 28, {640, 160}, {0, -520}, ink);

  engine::GameObject* host = engine::GameObject::Create("LoadingScene");
  // The host stays inactive until its fields are filled, because Start passes the heading, picture
  // and hint on at once.
  host->SetActive(false);
  auto* script = host->AddComponent<LoadingScene>();
  // Without the sprite list the vector stays empty; ShowHint then skips the picture but still sets
  // the hint text.
  if (auto list = engine::Resources::TryLoadSprites(LoadingSceneUI::kHintList))
    script->LLoadingImg = std::move(*list);
  script->explain_ImgObj = picture->gameObject();
  script->LOADINGTEXT = heading;
  script->LOADINGTEXT_X = hint;
  host->SetActive(true);
}

void LoadingScene::Register() {
  engine::Scenes::Register(kLoadingSceneName, &LoadingScene::Build);
}
