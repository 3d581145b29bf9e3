#pragma once
// Easing curves: the standard Penner set. Every curve maps 0 to 0 and 1 to 1; Back and Elastic
// overshoot in between.

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
  Count,
};

struct Easing {
  // Overshoot of the Back curves.
  static constexpr float kDefaultOvershoot = 1.70158f;

  // The eased value of `t` (clamped to 0..1). `overshootOrAmplitude` is the overshoot of the
  // Back curves (0: 1.70158) and the amplitude of the Elastic ones (0: 1; values below 1 count
  // as 1); `period` is the Elastic period (0: 0.3, or 0.45 for InOutElastic).
  static float Evaluate(Ease ease, float t, float overshootOrAmplitude = 0, float period = 0);
  static const char* Name(Ease ease);
};

}  // namespace engine
