#pragma once
// How a keyed value travels from one key to the next: straight (linear), held until the next
// key (stepped), along a cubic Bezier timing curve from (0, 0) to (1, 1) with two control
// points (the "bezier-lite" of our clip files), or along one of the tween eases.
//
// In clip files a key's "curve" is "linear" (the default), "stepped", [cx1, cy1, cx2, cy2], or
// an ease name such as "OutQuad".

#include "engine/tween/Ease.h"

namespace engine {

struct AnimCurve {
  enum class Kind { Linear, Stepped, Bezier, Eased };
  Kind kind = Kind::Linear;
  float c1x = 0, c1y = 0, c2x = 1, c2y = 1;  // Bezier control points
  Ease ease = Ease::Linear;

  // The fraction of the way from this key to the next at fraction `t` (0..1) of the time
  // between them. Stepped gives 0 until the next key is reached.
  float Apply(float t) const;
};

}  // namespace engine
