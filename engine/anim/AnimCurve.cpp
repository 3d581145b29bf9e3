#include "engine/anim/AnimCurve.h"

#include "engine/core/Math.h"

namespace engine {
namespace {

float Bezier1D(float s, float p1, float p2) {
  float u = 1 - s;
  return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

}  // namespace

float AnimCurve::Apply(float t) const {
  t = mathf::Clamp01(t);
  switch (kind) {
    case Kind::Linear:
      return t;
    case Kind::Stepped:
      return t >= 1 ? 1.0f : 0.0f;
    case Kind::Eased:
      return Easing::Evaluate(ease, t);
    case Kind::Bezier: {
      // x(s) is monotonic for control x in 0..1: bisection finds s with x(s) = t; a fixed
      // number of steps keeps the result identical on every machine.
      float lo = 0, hi = 1;
      for (int i = 0; i < 30; ++i) {
        float mid = (lo + hi) * 0.5f;
        if (Bezier1D(mid, c1x, c2x) < t)
          lo = mid;
        else
          hi = mid;
      }
      return Bezier1D((lo + hi) * 0.5f, c1y, c2y);
    }
  }
  return t;
}

}  // namespace engine
