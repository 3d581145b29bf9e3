/*
 * Shows the praise words over the board and switches the dark booster mask and the panda layers.
 * ShowEffectText turns a key into a style, then applies its picture, trigger and particle in that
 * order, skipping whatever is not present. The panda methods keep no state here: they pass the
 * request on to the overlay, bar and icon through their own live instances. Deserialize has to run
 * before Start, which hides the mask and fills the label it provides.
 */
#include "hud/GameUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "hud/GamePanelUI.h"
#include "hud/Guide.h"
#include "hud/SkillBg.h"
#include "hud/pandaSkill.h"
#include "ui/BaseUIAnimation.h"

namespace {
constexpr const char* kAnimNode = "Panel/Text_anim";
}  // namespace

void GameUI::Awake() {
  action = this;
}

void GameUI::Start() {
  action = this;
  CloseSkill(false);
  if (youwin) {
    // An empty colour table falls back to white, and the same colour is passed for both colour
    // arguments.
    const std::vector<engine::Color>& colors = DataManager::Instance().LanguageColor;
    const engine::Color first = colors.empty() ? engine::Color::white() : colors[0];
    DataManager::Instance().SetLanguageFont(youwin.get(), first, first, 0, "WINPANEL_youwin",
                                            "Public");
  }
}

void GameUI::OnDestroy() {
  // Only the current holder clears the reference, so an old overlay that is destroyed after a new
  // one has registered leaves the new one in place.
  if (action.get() == this) action.reset();
}

void GameUI::OpenSkill() {
  if (!SkillMaskBg) return;
  SkillMaskBg->gameObject()->SetActive(true);
  if (BaseUIAnimation* anim = BaseUIAnimation::action.get())
    anim->OpenSkillblackBackgroundCenter(SkillMaskBg.get());
}

void GameUI::CloseSkill(bool bAnimation) {
  if (!SkillMaskBg) return;
  if (bAnimation)
    if (BaseUIAnimation* anim = BaseUIAnimation::action.get())
      anim->CloseSkillblackBackgroundCenter(SkillMaskBg.get());
  SkillMaskBg->gameObject()->SetActive(false);
}

void GameUI::OpenBgFrozen() {
  // The flag is set by CloseBgFrozen(true) and by the tutorial's panda step, and Guide::CloseGuide
  // clears it, so until then the layers stay closed.
  if (const Guide* guide = Guide::action.get(); guide && guide->_PANDASKILL) return;
  if (SkillBg* top = SkillBg::action.get()) top->OpenSkill(true);
  if (GamePanelUI* hud = GamePanelUI::action.get()) hud->OpenSkill(true);
  if (pandaSkill* panda = pandaSkill::action.get()) panda->ClickPanda(true);
}

void GameUI::Deserialize(const engine::Props& p) {
  TextEffectObj = p.GetObject("TextEffectObj");
  ListImgText = p.GetSprites("ListImgText");
  FX_par_great = p.GetTemplate("FX_par_great");
  FX_par_amazing = p.GetTemplate("FX_par_amazing");
  FX_par_wonderful = p.GetTemplate("FX_par_wonderful");
  mAnim = p.GetComponent<engine::Animator>("mAnim");
  // The mask and the label are optional: without the property the reference keeps its value, and
  // the methods that use it test it first.
  if (p.Has("SkillMaskBg")) SkillMaskBg = p.GetComponent<engine::Image>("SkillMaskBg");
  if (p.Has("youwin")) youwin = p.GetComponent<engine::Text>("youwin");
}

std::optional<GameUI::PraiseStyle> GameUI::PraiseStyleOf(std::string_view key) {
  if (key == "good") return PraiseStyle{0, "show1", PraiseParticle::None, 0};
  if (key == "great") return PraiseStyle{1, "show1", PraiseParticle::Great, 2};
  if (key == "perfect") return PraiseStyle{3, "show2", PraiseParticle::Amazing, 2};
  if (key == "wonderful") return PraiseStyle{5, "show2", PraiseParticle::Wonderful, 3};
  return std::nullopt;
}

engine::GameObject* GameUI::AnimNode() const {
  engine::Transform* node = transform()->Find(kAnimNode);
  return node ? node->gameObject() : nullptr;
}

void GameUI::ShowEffectText(std::string_view skey) {
  const std::optional<PraiseStyle> style = PraiseStyleOf(skey);
  if (!style) return;
  engine::GameObject* animNode = AnimNode();
  // An animator found on the node replaces the one from the template for later calls too;
  // otherwise the template's stays in use.
  if (animNode)
    if (auto* found = animNode->GetComponent<engine::Animator>()) mAnim = found;

  // The picture list may be shorter than the styles expect: "wonderful" needs index 5, so at least
  // six entries. With fewer, the old picture stays while the trigger and particle still play.
  if (TextEffectObj && size_t(style->sprite) < ListImgText.size())
    if (auto* img = TextEffectObj->GetComponent<engine::Image>()) {
      img->SetSprite(ListImgText[size_t(style->sprite)]);
      // Has to follow SetSprite, because the native size is taken from the sprite the image holds.
      img->SetNativeSize();
    }
  if (mAnim) mAnim->SetTrigger(style->trigger);

  TemplatePtr fx;
  engine::Transform* parent = nullptr;
  bool atNodePlace = false;  // placed at the animated node's own local position
  switch (style->particle) {
    case PraiseParticle::None:
      // A word without a particle is complete here, since its picture and trigger have already
      // been applied.
      return;
    case PraiseParticle::Great:
    case PraiseParticle::Wonderful:
      fx = style->particle == PraiseParticle::Great ? FX_par_great : FX_par_wonderful;
      parent = animNode ? animNode->transform() : transform();
      atNodePlace = animNode != nullptr;
      break;
    case PraiseParticle::Amazing:
      fx = FX_par_amazing;
      parent = TextEffectObj ? TextEffectObj->transform() : transform();
      break;
  }
  if (!fx) return;
  engine::GameObject* particle = engine::Instantiate(fx, parent);
  if (!particle) return;
  if (atNodePlace) particle->transform()->SetLocalPosition(animNode->transform()->localPosition());
  if (style->lifetime > 0) engine::Destroy(particle, style->lifetime);
}

// Unlike opening, closing does not test the tutorial flag, so layers that are already up can still
// be taken down while the flag is set. Setting it first means an OpenBgFrozen call that follows is
// refused.
void GameUI::CloseBgFrozen(bool isGuide) {
  if (isGuide)
    if (Guide* guide = Guide::action.get()) guide->_PANDASKILL = true;
  if (pandaSkill* panda = pandaSkill::action.get()) panda->ClickPanda(false);
  if (SkillBg* top = SkillBg::action.get()) top->CloseSkill(true, false);
  if (GamePanelUI* hud = GamePanelUI::action.get()) hud->CloseSkill(true, true);
}
