// The overlay animations of booster mode: one opening routine with three optional parts (the
// icon popping in with its sound, a button growing in after 0.4 s, a mask fading in), used by
// the booster mode's top overlay, the board mask and the HUD's bottom mask. Closing has none.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "foundation/SoundController.h"
#include "ui/BaseUIAnimation.h"

namespace tw = engine::tween;

void BaseUIAnimation::OpenSkillOverlay(engine::GameObject* icon, engine::GameObject* button,
                                       engine::Image* mask) {
  if (icon) {
    if (SoundController* sound = SoundController::Sound.get()) sound->playNow("item_use");
    engine::Transform* t = icon->transform();
    const engine::Vector3 scale = t->localScale();
    t->SetLocalScale({0, 0, 1});
    tw::DoScale(t, scale, 0.7f)->SetEase(engine::Ease::OutBounce);
  }
  if (button) {
    engine::Transform* t = button->transform();
    const engine::Vector3 scale = t->localScale();
    t->SetLocalScale({0, 0, 1});
    tw::DoScale(t, scale, 0.5f)->SetDelay(0.4f)->SetEase(engine::Ease::OutBack);
  }
  if (mask) {
    // The alpha the mask was set to, kept from its first opening: a fade cut short by a quick
    // close and reopen must not leave it lighter for good.
    const float alpha = maskAlpha_.try_emplace(mask, mask->color().a).first->second;
    engine::Color c = mask->color();
    c.a = 0;
    mask->SetColor(c);
    tw::DoFade(mask, alpha, 0.5f);
  }
}
