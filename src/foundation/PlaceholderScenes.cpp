/*
 * Fills a bare scene with a camera, a gradient background and one caption, and registers such
 * scenes by name together with the loading scene. Registration only stores builders; objects come
 * into being when a builder runs for a scene being loaded.
 */
#include "foundation/PlaceholderScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/LoadingScene.h"
#include "foundation/SceneUi.h"

void BuildPlaceholderScene(std::string_view caption) {
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(6.4f);
  camera->SetBackgroundColor(engine::Color::FromBytes(92, 46, 120));

  engine::Canvas* canvas = scene_ui::MakeCanvas("Canvas", 0);
  scene_ui::MakeStretchedImage("bg", canvas->transform(),
                               scene_ui::TrySprite("UI/Common/bg_gradient"));
  engine::Text* label =
      scene_ui::MakeText("Caption", canvas->transform(), std::string(caption), 56, {640, 120},
                         {0, 0}, engine::Color::FromBytes(96, 48, 140));
  label->SetFontStyle(engine::FontStyle::Bold);
}

void RegisterPlaceholderScenes() {
  struct Entry {
    const char* scene;
    const char* caption;
  };
  static const Entry entries[] = {
      {"MainScene", "Fruvelle"},
      {"LevelScene", "Map"},
      {"GameScene", "Level"},
      {"LevelEditor", "Level editor"},
  };
  for (const Entry& e : entries) {
    std::string caption = e.caption;
    if (std::string_view(e.scene) == "GameScene") {
      // The level scene plays the selected level.
      engine::Scenes::Register(e.scene, [] {
        // Reads the level number when the scene is built, not at registration, so the caption
        // follows the current selection: with iSelectNowLv at 12 it reads "Level 12".
        BuildPlaceholderScene("Level " + std::to_string(DataManager::iSelectNowLv));
      });
      continue;
    }
    // The caption is captured by value because the builder runs after this loop's local string is
    // gone.
    engine::Scenes::Register(e.scene, [caption] { BuildPlaceholderScene(caption); });
  }
  // The real loading scene, which every scene change passes through.
  LoadingScene::Register();
}
