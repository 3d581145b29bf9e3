#include "meta/MessagePanel.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "meta/MetaPages.h"
#include "meta/SocialService.h"

namespace {
constexpr const char* kPanel = "MessagePanel";
constexpr const char* kGrid = "bg/messages_img_1/Messagegrid";
}  // namespace

std::string MessagePanel::CountText(int iCount) {
  const int shown = std::clamp(iCount, 0, kMaxShownCount);
  std::string text;
  try {
    text = DataManager::Instance().dDataLanguage["MessageText"][DataManager::Language];
  } catch (const std::exception&) {
    text = "MessageText";
  }
  return std::to_string(shown) + " / " + text;
}

void MessagePanel::InitUI() {
  panel = this;
  UpdateMesCount(0);
  InitLanguageFont();
  LoadFacebookMessage();
}

void MessagePanel::UpdateMesCount(int iCount) {
  engine::Text* label = detail.MessageText_Text.get();
  if (!label) return;
  label->gameObject()->SetActive(true);
  label->SetText(CountText(iCount));
}

void MessagePanel::InitLanguageFont() {
  meta_pages::SetText(detail.Setting_Connect_Text.get(), "Setting_Connect", kPanel);
  meta_pages::SetText(detail.MessageText_Text.get(), "MessageText", kPanel);
  meta_pages::SetText(detail.ConnectRemark_Text.get(), "ConnectRemark", kPanel);
}

void MessagePanel::AddHeight(float dy) {
  engine::Transform* grid = transform()->Find(kGrid);
  auto* rt = grid ? dynamic_cast<engine::RectTransform*>(grid) : nullptr;
  if (!rt) return;
  engine::Vector2 size = rt->sizeDelta();
  rt->SetSizeDelta({size.x, std::max(0.0f, size.y + dy)});
}

void MessagePanel::LoadFacebookMessage() {
  engine::Transform* row = transform()->Find("MsgTemplate/LMsg");
  engine::Transform* grid = transform()->Find(kGrid);
  if (!row || !grid || SocialService::messages.empty()) return;
  for (const std::string& message : SocialService::messages) {
    engine::GameObject* go = engine::Instantiate(row->gameObject(), grid);
    go->SetActive(true);
    if (engine::Transform* t = go->transform()->Find("MsgText"))
      if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->SetText(message);
    ++iNowCount;
    if (iNowCount > kRowsWithoutGrowing) AddHeight(kRowHeight);
  }
  UpdateMesCount(iNowCount);
}

void MessagePanel::OnFacebookLogin_Button() {
  meta_pages::ServiceAbsent();
}

void MessagePanel::UpdatePosition() {
  iNowCount = std::max(0, iNowCount - 1);
  UpdateMesCount(iNowCount);
  if (iNowCount >= kRowsWithoutGrowing) AddHeight(-kRowHeight);
}
