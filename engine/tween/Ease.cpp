/*
 * Turns a progress fraction into an eased one with closed formulas and no mutable state. Evaluate
 * settles the end points and NaN first, then picks a formula by enum value; the Bounce cases share
 * OutBounce and the Elastic cases share ElasticShape. InOut forms run the In shape squeezed into
 * the first half and the Out shape into the second, meeting at 0.5. Name looks the enum value up
 * in a table kept in the same order.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas of the same steepness, each shifted to its own low point and raised so that
// neighbours meet. At t = 0.5 the second one applies: t becomes about -0.0455, and 7.5625 * t * t
// + 0.75 gives about 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Elastic shape shared by the three curves: amplitude a (at least 1), period p, phase shift s.
struct ElasticShape {
  float a, p, s;
  // The phase shift makes a * Wave(0) equal -1, which is what lets the curves land on their end
  // values. With a = 1 that is a quarter period; a larger a needs the smaller shift from asin(1 /
  // a). Raising a to 1 first also keeps asin within its domain.
  ElasticShape(float amplitude, float period) : a(amplitude), p(period) {
    if (a < 1) {
      a = 1;
      s = p / 4;
    } else {
      s = p / kTwoPi * std::asin(1 / a);
    }
  }
  float Wave(float u) const { return std::sin((u - s) * kTwoPi / p); }
};

}  // namespace

float Easing::Evaluate(Ease ease, float t, float param, float period) {
  // These two exits make the ends exact. Expo and Elastic only come close by formula: InExpo near
  // 0 would give 2^-10, about 0.001, instead of 0. They also keep the square roots of the Circ
  // curves on non-negative values.
  if (!(t > 0)) return 0;  // NaN counts as 0
  if (t >= 1) return 1;
  // Zero, negative and NaN parameters all fall back to the default here.
  const float k = param > 0 ? param : kDefaultOvershoot;  // overshoot of the Back curves
  const float amp = param > 0 ? param : 1.0f;             // amplitude of the Elastic curves
  switch (ease) {
    case Ease::Linear:
    // Count is not a curve; it is listed so that it reads as Linear, as does an out-of-range value
    // through the return after the switch.
    case Ease::Count:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -2 * t * t + 4 * t - 1;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      float u = t - 1;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      float u = 2 * t - 2;
      return 1 - 0.5f * u * u * u * u;
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      float u = t - 1;
      return u * u * u * u * u + 1;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16 * t * t * t * t * t;
      float u = 2 * t - 2;
      return 0.5f * u * u * u * u * u + 1;
    }
    case Ease::InExpo:
      return std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t < 0.5f) return 0.5f * std::pow(2.0f, 20 * t - 10);
      return 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: {
      float u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
      float u = 2 * t - 2;
      return 0.5f * (std::sqrt(1 - u * u) + 1);
    }
    case Ease::InBack:
      // Negative while t < k / (k + 1), about 0.63 with the default k, so the value first pulls
      // back below its start.
      return t * t * ((k + 1) * t - k);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((k + 1) * u + k) + 1;
    }
    case Ease::InOutBack: {
      float s = k * 1.525f;
      float u = 2 * t;
      // Both halves give 0.5 at the middle whatever s is: u = 1 leaves (s + 1) - s, and u = -1
      // leaves -(s + 1) + s + 2.
      if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
      u -= 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::InBounce:
      // OutBounce run backwards in time and flipped in value.
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return 0.5f * (1 - OutBounce(1 - 2 * t));
      return 0.5f * OutBounce(2 * t - 1) + 0.5f;
    case Ease::InElastic: {
      ElasticShape e(amp, period > 0 ? period : 0.3f);
      float u = t - 1;
      // The power grows from about 0.001 to 1 as u goes from -1 to 0, so the swings build up
      // towards the end.
      return -(e.a * std::pow(2.0f, 10 * u) * e.Wave(u));
    }
    case Ease::OutElastic: {
      ElasticShape e(amp, period > 0 ? period : 0.3f);
      return e.a * std::pow(2.0f, -10 * t) * e.Wave(t) + 1;
    }
    case Ease::InOutElastic: {
      ElasticShape e(amp, period > 0 ? period : 0.45f);
      float u = 2 * t - 1;
      if (u < 0) return -0.5f * (e.a * std::pow(2.0f, 10 * u) * e.Wave(u));
      return 0.5f * e.a * std::pow(2.0f, -10 * u) * e.Wave(u) + 1;
    }
  }
  return t;
}

const char* Easing::Name(Ease ease) {
  static const char* const kNames[] = {
      "Linear",      "InSine",   "OutSine",   "InOutSine",   "InQuad",    "OutQuad",
      "InOutQuad",   "InCubic",  "OutCubic",  "InOutCubic",  "InQuart",   "OutQuart",
      "InOutQuart",  "InQuint",  "OutQuint",  "InOutQuint",  "InExpo",    "OutExpo",
      "InOutExpo",   "InCirc",   "OutCirc",   "InOutCirc",   "InBack",    "OutBack",
      "InOutBack",   "InBounce", "OutBounce", "InOutBounce", "InElastic", "OutElastic",
      "InOutElastic"};
  // Checks the number of names, not their order: a new curve must take the same position here as
  // in the enum.
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == size_t(Ease::Count));
  // A negative value turns into a huge size_t, so the single comparison below rejects it as well.
  size_t i = size_t(ease);
  return i < size_t(Ease::Count) ? kNames[i] : "?";
}

}  // namespace engine
