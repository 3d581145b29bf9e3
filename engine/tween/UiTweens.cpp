/*
 * Binds the alpha and fill properties of sprites and UI components to float tweens. Each public
 * function wraps its component in a getter and a setter and passes them to Property, which makes
 * the component a required target. The lambdas use the raw pointer unchecked and rely on that.
 */
#include "engine/tween/UiTweens.h"

#include <functional>
#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::tween {
namespace {

// A float property of `target`; a null target gives a tween that dies on its first step, as
// the transform helpers do.
TweenPtr Property(Object* target, std::function<float()> get, std::function<void(float)> set,
                  float end, float duration) {
  return Tweener<float>::Create(target, true, std::move(get), std::move(set), end, duration);
}

}  // namespace

TweenPtr DoFade(SpriteRenderer* r, float endAlpha, float duration) {
  return Property(
      r, [r] { return r->color().a; },
      [r](float a) {
        // Read afresh each step, so a tint changed during the fade is kept.
        Color c = r->color();
        c.a = a;
        r->SetColor(c);
      },
      endAlpha, duration);
}

TweenPtr DoFade(Graphic* g, float endAlpha, float duration) {
  return Property(
      g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, endAlpha, duration);
}

// The pointer's static type picks the overload, so a bare nullptr argument would be ambiguous.
TweenPtr DoFade(CanvasGroup* group, float endAlpha, float duration) {
  return Property(
      group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, endAlpha,
      duration);
}

TweenPtr DoFillAmount(Image* image, float end, float duration) {
  return Property(
      image, [image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); },
      end, duration);
}

}  // namespace engine::tween
