/*
 * Keeps OK blocked until both consent boxes are ticked. InitUI sets the looks and texts and makes
 * each box call DetectionToggle, which recomputes isClick; OnOKButton trusts that flag alone, so
 * every change of a box has to pass through DetectionToggle.
 */
#include "meta/ProtocolPanel.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/res/Props.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/DataManager.h"
#include "meta/MetaPages.h"

namespace {
constexpr const char* kPanel = "ProtocolPanel";
}

void ProtocolPanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  const auto sprites = p.GetSprites("BtnSprite");
  // Stops at the shorter of the two lists: extra sprites are ignored, and a slot without one stays
  // empty for InitUI to fill.
  for (size_t i = 0; i < sprites.size() && i < BtnSprite.size(); ++i) BtnSprite[i] = sprites[i];
}

void ProtocolPanel::InitUI() {
  panel = this;
  // Only an empty slot is filled, so looks given by the template win over the common pictures.
  if (!BtnSprite[0]) BtnSprite[0] = engine::Resources::TryLoadSprite("UI/Common/btn_green");
  if (!BtnSprite[1]) BtnSprite[1] = engine::Resources::TryLoadSprite("UI/Common/btn_blue");
  meta_pages::SetText(detail.ProtocolTitle_Text.get(), "Protocol_Title", kPanel);
  meta_pages::SetText(detail.select1Text_Text.get(), "Protocol_Select1", kPanel);
  meta_pages::SetText(detail.select2Text_Text.get(), "Protocol_Select2", kPanel);
  meta_pages::SetText(detail.OKText_Text.get(), "Notice_OkText", kPanel);
  // The two texts are the privacy and terms pages' own, in the player's language.
  for (const auto& [view, key] : {std::pair{"bgImage/Select1ScrollView", "PrivacyPolicy_Text"},
                                  std::pair{"bgImage/Select2ScrollView", "TermsOfService_Text"}})
    if (engine::Transform* t = transform()->Find(std::string(view) + "/Viewport/Content"))
      meta_pages::SetText(t->gameObject()->GetComponent<engine::Text>(), key, kPanel);
  for (engine::Toggle* box : {detail.select1Toggle_Toggle.get(), detail.select2Toggle_Toggle.get()})
    if (box)
      box->onValueChanged.AddListener([self = engine::Ref<ProtocolPanel>(this)](bool) {
        if (self) self->DetectionToggle();
      });
  // Sets isClick and OK's look from the boxes' starting state, before any change event has come.
  DetectionToggle();
}

void ProtocolPanel::DetectionToggle() {
  engine::Toggle* a = detail.select1Toggle_Toggle.get();
  engine::Toggle* b = detail.select2Toggle_Toggle.get();
  // A missing box counts as not ticked, so OK then stays blocked.
  isClick = a && b && a->isOn() && b->isOn();
  // Index 0 is the usable look and 1 the unusable one; if that sprite could not be loaded, the
  // picture already on the button stays.
  if (engine::Image* ok = detail.OKButton_Image.get())
    if (const auto& look = BtnSprite[isClick ? 0 : 1]) ok->SetSprite(look);
}

void ProtocolPanel::OnOKButton() {
  if (!isClick) return;
  meta_pages::CloseTop();
  DataManager::Instance().SaveDBKey("DB_Anewuser", 1);
}
