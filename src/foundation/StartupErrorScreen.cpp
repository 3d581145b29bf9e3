/*
 * Builds a modal error overlay in the current scene: a canvas holding a shade, a panel and two
 * texts. An overlay left by an earlier call is removed first, so repeated calls end with one.
 */
#include "foundation/StartupErrorScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/SceneUi.h"

void StartupErrorScreen::Show(const std::string& message) {
  // Removed at once, since a removal put off to the end of the frame would leave two objects that
  // kTextPath could match.
  if (engine::GameObject* old = engine::GameObject::Find(kObjectName))
    engine::DestroyImmediate(old);
  engine::Canvas* canvas = scene_ui::MakeCanvas(kObjectName, 30000);
  engine::Transform* root = canvas->transform();
  engine::Image* shade = scene_ui::MakeStretchedImage("Shade", root, nullptr);
  shade->SetColor(engine::Color::FromBytes(24, 14, 30, 235));
  engine::Image* panel = scene_ui::MakeImage(
      "Panel", root, scene_ui::TrySprite("UI/Common/panel_bg"), {640, 560}, {0, 0});
  // Without the sprite, a pale fill keeps the dark text readable against the shade.
  if (panel->sprite())
    panel->SetType(engine::Image::Type::Sliced);
  else
    panel->SetColor(engine::Color::FromBytes(250, 240, 230));
  engine::Transform* p = panel->transform();
  scene_ui::MakeText("Title", p, "The game cannot start", 40, {580, 70}, {0, 200},
                     engine::Color::FromBytes(150, 40, 60));
  engine::Text* text = scene_ui::MakeText("Message", p, message, 26, {560, 380}, {0, -40},
                                          engine::Color::FromBytes(70, 40, 50));
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  text->SetAlignment(engine::TextAnchor::UpperCenter);
}
