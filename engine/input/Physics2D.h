#pragma once
// Point queries over the 2D colliders of active objects.
//
// "Topmost" is the collider that draws on top, decided in this order:
//   1. the larger sorting key (band, sorting layer, sorting order) of a SpriteRenderer on the
//      collider's object; an object without one counts as band 0, layer 0, order 0;
//   2. the smaller world z (z toward the viewer is negative, as the draw list sorts: within one
//      order larger z draws first, farther away);
//   3. later in hierarchy order (pre-order over the scene's roots, then the persistent ones),
//      as later siblings draw over earlier ones;
//   4. on one object, the earlier collider component.

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Collider2D.h"

namespace engine {

class Physics2D {
 public:
  static constexpr int kAllLayers = ~0;

  // The topmost collider containing `worldPoint` whose object's layer is in `layerMask` (bit
  // `1 << layer`), or null. Objects on layers outside 0..31 match only kAllLayers.
  static Collider2D* OverlapPoint(Vector2 worldPoint, int layerMask = kAllLayers);
  // Every such collider, topmost first.
  static std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint, int layerMask = kAllLayers);
};

}  // namespace engine
