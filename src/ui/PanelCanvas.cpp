/*
 * Builds the canvas and its mask on the UI layer. Create ends by calling AddMask, so both ways of
 * setting up a scene give the same mask.
 */
#include "ui/PanelCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

engine::Canvas* PanelCanvas::Create(int sortingOrder) {
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(kCanvasName);
  go->SetLayer(engine::LayerMask::kUI);
  engine::Canvas* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(sortingOrder);
  AddMask(go->transform());
  return canvas;
}

engine::GameObject* PanelCanvas::AddMask(engine::Transform* canvas) {
  engine::GameObject* mask =
      engine::GameObject::CreateWith<engine::RectTransform>(kMaskName, canvas);
  mask->SetLayer(engine::LayerMask::kUI);
  static_cast<engine::RectTransform*>(mask->transform())->Stretch();
  engine::Image* image = mask->AddComponent<engine::Image>();
  image->SetColor(kMaskColor);
  // UI::FadeOutMask needs this group: without it that call returns false and no fade runs.
  mask->AddComponent<engine::CanvasGroup>();
  // UI::FadeInMask takes the inactive state as its cue to start from alpha 0.
  mask->SetActive(false);
  return mask;
}
