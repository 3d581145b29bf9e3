/*
 * Fills the boss bar once at the start and moves it in front of the scene and back for the
 * tutorial. Both tutorial calls go through SetOrders, which works on the references that
 * Deserialize has read.
 */
#include "level/WolfUI.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Props.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void WolfUI::Start() {
  action = this;
  if (engine::Image* fill = wolfBlood) fill->SetFillAmount(1);
  if (engine::Text* text = txtwolfBlood) text->SetText("100%");
}

// The slot order is one above the canvas order in both calls, so the icons draw over the bar.
// Absent objects or renderers are skipped.
void WolfUI::SetOrders(int canvasOrder, int slotOrder) {
  if (engine::GameObject* holder = _wolfF)
    if (auto* canvas = holder->GetComponent<engine::Canvas>()) canvas->SetSortingOrder(canvasOrder);
  for (const engine::Ref<engine::GameObject>& slot : lWolf)
    if (slot)
      if (auto* renderer = slot->GetComponent<engine::SpriteRenderer>())
        renderer->SetSortingOrder(slotOrder);
}

void WolfUI::GuideEnhanceSprite() {
  SetOrders(1001, 1002);
}
void WolfUI::GuideRestoreSprite() {
  SetOrders(2, 3);
}

void WolfUI::Deserialize(const engine::Props& p) {
  // Emptied first, so reading the properties again replaces the slots instead of adding to them.
  lWolf.clear();
  for (engine::GameObject* slot : p.GetObjects("lWolf")) lWolf.emplace_back(slot);
  _wolfF = p.GetObject("_wolfF");
  wolfBlood = p.GetComponent<engine::Image>("wolfBlood");
  txtwolfBlood = p.GetComponent<engine::Text>("txtwolfBlood");
}
