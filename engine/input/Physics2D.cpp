/*
 * Finds the colliders under a world point and ranks them by what draws on top. Collect filters by
 * enabled state, layer and shape, and builds a Hit with all the ranking values for each collider
 * that passes; Above then compares those hits. Both queries share these steps and differ only in
 * picking the best hit or sorting them all.
 */
#include "engine/input/Physics2D.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

bool LayerMatches(int layer, int mask) {
  if (layer < 0 || layer > 31) return mask == Physics2D::kAllLayers;
  // The unsigned cast makes the shift well defined for masks with the top bit set. Layer 3 with
  // mask 8 gives 8 >> 3 = 1, a match.
  return (static_cast<unsigned>(mask) >> layer) & 1u;
}

// Where an object stands in hierarchy pre-order: scene slot, root index, then sibling
// indices down to the object. A prefix (an ancestor) comes first.
std::vector<int> HierarchyPath(const GameObject* go) {
  // Filled from the object upwards and reversed at the end. The third child of the first root in
  // slot 0 gets {0, 0, 2}, and its parent {0, 0} compares as smaller.
  std::vector<int> path;
  const GameObject* g = go;
  for (; g->parent(); g = g->parent()) {
    const auto& siblings = g->parent()->children();
    path.push_back(int(std::find(siblings.begin(), siblings.end(), g) - siblings.begin()));
  }
  int slot = g->persistent() ? 1 : 0;
  const auto& roots = World::Roots(slot);
  int rootIndex = int(roots.size());
  for (size_t i = 0; i < roots.size(); ++i)
    if (roots[i].get() == g) rootIndex = int(i);
  path.push_back(rootIndex);
  path.push_back(slot);
  std::reverse(path.begin(), path.end());
  return path;
}

struct Hit {
  Collider2D* collider;
  std::tuple<int, int, int> sortKey;  // band, sorting layer, order
  float z;
  std::vector<int> path;
  int componentIndex;
};

Hit MakeHit(Collider2D* c) {
  GameObject* go = c->gameObject();
  Hit h{c, {0, 0, 0}, go->transform()->position().z, HierarchyPath(go), 0};
  if (auto* sr = go->GetComponent<SpriteRenderer>())
    h.sortKey = {0, sr->sortingLayer(), sr->sortingOrder()};  // world sprites are band 0
  const auto& comps = go->components();
  h.componentIndex = int(std::find(comps.begin(), comps.end(), c) - comps.begin());
  return h;
}

// True when `a` draws over `b`.
bool Above(const Hit& a, const Hit& b) {
  // Vectors compare element by element and a prefix is smaller, so a child ranks above its parent
  // in the path test below.
  if (a.sortKey != b.sortKey) return a.sortKey > b.sortKey;
  if (a.z != b.z) return a.z < b.z;
  if (a.path != b.path) return a.path > b.path;
  return a.componentIndex < b.componentIndex;
}

std::vector<Hit> Collect(Vector2 p, int mask) {
  std::vector<Hit> hits;
  for (Collider2D* c : Collider2D::All()) {
    if (!c->isActiveAndEnabled()) continue;
    if (!LayerMatches(c->gameObject()->layer(), mask)) continue;
    if (c->OverlapPoint(p)) hits.push_back(MakeHit(c));
  }
  return hits;
}

}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint, int layerMask) {
  std::vector<Hit> hits = Collect(worldPoint, layerMask);
  if (hits.empty()) return nullptr;
  // Above puts the topmost hit first, so the minimum is the topmost, found without a full sort.
  return std::min_element(hits.begin(), hits.end(), Above)->collider;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 worldPoint, int layerMask) {
  std::vector<Hit> hits = Collect(worldPoint, layerMask);
  std::sort(hits.begin(), hits.end(), Above);
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(h.collider);
  return out;
}

}  // namespace engine
