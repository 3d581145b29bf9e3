#pragma once
// One-line tweens of the alpha and fill properties of sprites and UI components. Each tween has
// the component as its target: it dies silently with the component, and TweenManager's
// by-target controls find it. Red, green and blue stay as they are each step.
//
//   using namespace engine::tween;
//   DoFade(image, 0, 0.2f)->SetEase(engine::Ease::InSine);
//   DoFade(canvasGroup, 1, 0.15f);
//   DoFillAmount(bar, 0.75f, 0.5f);

#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class SpriteRenderer;

namespace tween {

// The alpha of a sprite renderer's colour.
TweenPtr DoFade(SpriteRenderer* renderer, float endAlpha, float duration);
// The alpha of a UI graphic's colour (an Image, a Text, a RawImage).
TweenPtr DoFade(Graphic* graphic, float endAlpha, float duration);
// A canvas group's alpha (it multiplies down its subtree).
TweenPtr DoFade(CanvasGroup* group, float endAlpha, float duration);
// A filled image's fill amount (0..1).
TweenPtr DoFillAmount(Image* image, float end, float duration);

}  // namespace tween
}  // namespace engine
