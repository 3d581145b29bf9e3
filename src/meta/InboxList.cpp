/*
 * Keeps an inbox's count label and list height in step with its rows. The caller owns the count
 * and passes it by reference: Load raises it once per row made, and Take lowers it when a row
 * goes, redraws the label and undoes the growth that Load added.
 */
#include "meta/InboxList.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "meta/MetaPages.h"
#include "meta/SocialService.h"

namespace inbox {

namespace {
void AddHeight(engine::Transform* grid, float dy) {
  auto* rt = grid ? dynamic_cast<engine::RectTransform*>(grid) : nullptr;
  if (!rt) return;
  const engine::Vector2 size = rt->sizeDelta();
  rt->SetSizeDelta({size.x, std::max(0.0f, size.y + dy)});
}
}  // namespace

std::string CountText(int count) {
  const int shown = std::clamp(count, 0, kMaxShownCount);
  std::string text;
  try {
    text = DataManager::Instance().dDataLanguage["MessageText"][DataManager::Language];
  } catch (const std::exception&) {
    // When the lookup throws, the key stands in for the text and the number is still shown.
    text = "MessageText";
  }
  return std::to_string(shown) + " / " + text;
}

void ShowCount(engine::Text* label, int count) {
  if (!label) return;
  label->gameObject()->SetActive(true);
  label->SetText(CountText(count));
}

void SetTexts(engine::Text* connect, engine::Text* count, engine::Text* remark, const char* panel) {
  meta_pages::SetText(connect, "Setting_Connect", panel);
  meta_pages::SetText(count, "MessageText", panel);
  meta_pages::SetText(remark, "ConnectRemark", panel);
}

void Load(engine::Transform* rowTemplate, engine::Transform* grid, int& count) {
  if (!rowTemplate || !grid) return;
  for (const std::string& message : SocialService::messages) {
    engine::GameObject* go = engine::Instantiate(rowTemplate->gameObject(), grid);
    go->SetActive(true);
    if (engine::Transform* t = go->transform()->Find("MsgText"))
      if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->SetText(message);
    ++count;
    // Tested after the increment: starting from 0 with 8 messages, rows 7 and 8 add 140 each, 280
    // in all.
    if (count > kRowsWithoutGrowing) AddHeight(grid, kRowHeight);
  }
}

void Take(engine::Transform* grid, engine::Text* label, int& count) {
  count = std::max(0, count - 1);
  ShowCount(label, count);
  // Tested after the decrement to mirror Load: going from 7 to 6 takes 140 off, from 6 to 5
  // nothing, as the sixth row added no height.
  if (count >= kRowsWithoutGrowing) AddHeight(grid, -kRowHeight);
}

}  // namespace inbox
