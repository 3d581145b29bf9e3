#include "engine/input/Collider2D.h"

namespace engine {
namespace {
// Never freed: colliders still owned by the world at exit unregister after static destructors.
std::vector<Collider2D*>& Registry() {
  static auto* all = new std::vector<Collider2D*>();
  return *all;
}
}  // namespace

Collider2D::Collider2D() {
  allIndex_ = Registry().size();
  Registry().push_back(this);
}

Collider2D::~Collider2D() {
  auto& all = Registry();
  // Swap-remove: order does not matter, queries sort their hits.
  if (allIndex_ < all.size() && all[allIndex_] == this) {
    all[allIndex_] = all.back();
    all[allIndex_]->allIndex_ = allIndex_;
    all.pop_back();
  }
}

const std::vector<Collider2D*>& Collider2D::All() {
  return Registry();
}

}  // namespace engine
