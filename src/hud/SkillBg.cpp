/*
 * Shows and hides the booster overlay's parts. OpenSkill brings up the mask and the overlay,
 * ShowSkillIcon then adds the icon and its text, and CloseSkill hides the icons, texts and overlay
 * again. Template properties may be absent, so each part is tested before it is used.
 */
#include "hud/SkillBg.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/res/Props.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "ui/BaseUIAnimation.h"

namespace {

constexpr const char* kIconNames[] = {"game_icon_spoon", "game_icon_dropper", "game_icon_brush",
                                      "game_icon_xipai", "game_icon_cream"};

// Falls back to white when no language colours are loaded, so that index 0 is not read from an
// empty list.
engine::Color FirstLanguageColor() {
  const std::vector<engine::Color>& colors = DataManager::Instance().LanguageColor;
  return colors.empty() ? engine::Color::white() : colors[0];
}

void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void SkillBg::Deserialize(const engine::Props& p) {
  if (p.Has("maskBg")) maskBg = p.GetComponent<engine::Image>("maskBg");
  if (p.Has("overlay")) overlay = p.GetObject("overlay");
  for (size_t i = 0; i < icons.size(); ++i)
    if (p.Has(kIconNames[i])) icons[i] = p.GetObject(kIconNames[i]);
  if (p.Has("game_remark")) game_remark = p.GetObject("game_remark");
  if (p.Has("SKILLREMARK")) SKILLREMARK = p.GetComponent<engine::Text>("SKILLREMARK");
  if (p.Has("pandaRemark")) pandaRemark = p.GetObject("pandaRemark");
  if (p.Has("PANDASKILLREMARK"))
    PANDASKILLREMARK = p.GetComponent<engine::Text>("PANDASKILLREMARK");
}

void SkillBg::Start() {
  // Published before closing, so other code can reach the overlay from its first frame on.
  action = this;
  CloseSkill(false, false);
}

void SkillBg::OnDestroy() {
  // Another instance may have taken `action` since; the test keeps this one from clearing it.
  if (action.get() == this) action.reset();
}

std::string SkillBg::RemarkKey(Put_SkillType kind) {
  const int k = int(kind);
  // Kind 3 gives "SKILLREMARK3"; a kind outside 1 to 5 gives "SKILLREMARK0".
  return "SKILLREMARK" + std::to_string(k >= 1 && k <= 5 ? k : 0);
}

void SkillBg::OpenSkill(bool isPanda) {
  if (maskBg) maskBg->gameObject()->SetActive(true);
  Show(overlay.get(), true);
  // The panda layer's line: its BgFrozen label fills itself when first shown.
  if (isPanda) Show(pandaRemark.get(), true);
  if (BaseUIAnimation* anim = BaseUIAnimation::action.get())
    anim->OpenSkillblackBackgroundTop(maskBg.get());
}

void SkillBg::ShowSkillIcon(Put_SkillType kind) {
  BaseUIAnimation* anim = BaseUIAnimation::action.get();
  if (!anim) return;
  const int k = int(kind);
  // Kinds count from 1 and the array from 0: kind 5 uses icons[4]. The range is tested before the
  // index is formed.
  if (k >= 1 && k <= 5 && icons[size_t(k - 1)]) {
    icons[size_t(k - 1)]->SetActive(true);
    anim->OpenSkillIcon(icons[size_t(k - 1)].get(), nullptr);
  }
  if (SKILLREMARK)
    DataManager::Instance().SetLanguageFont(SKILLREMARK.get(), FirstLanguageColor(),
                                            FirstLanguageColor(), 0, RemarkKey(kind), "Public");
  Show(game_remark.get(), true);
}

void SkillBg::CloseSkill(bool /*bAnimation*/, bool /*isPanda*/) {
  // All icons are hidden, not just the last one shown, since the armed kind is not stored here.
  for (const auto& icon : icons) Show(icon.get(), false);
  Show(overlay.get(), false);
  Show(game_remark.get(), false);
  Show(pandaRemark.get(), false);
}

void BgFrozen::Start() {
  if (engine::Text* label = gameObject()->GetComponent<engine::Text>())
    DataManager::Instance().SetLanguageFont(label, FirstLanguageColor(), FirstLanguageColor(), 0,
                                            "PANDASKILLREMARK", "Public");
}
