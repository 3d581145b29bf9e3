#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {
namespace {

bool Before(const SortKey& a, const SortKey& b) {
  if (a.band != b.band) return a.band < b.band;
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
  if (a.order != b.order) return a.order < b.order;
  if (a.depth != b.depth) return a.depth > b.depth;  // farther (larger z) first
  return a.sequence < b.sequence;
}

}  // namespace

void DrawList::Clear() {
  commands_.clear();
  sequence_ = 0;
}

DrawCommand& DrawList::Add(SortKey key) {
  key.sequence = sequence_++;
  DrawCommand& cmd = commands_.emplace_back();
  cmd.key = key;
  return cmd;
}

void DrawList::AddQuad(SortKey key, const std::shared_ptr<Texture>& texture,
                       const Vector2 corners[4], float u0, float v0, float u1, float v1,
                       Color color, std::optional<Rect> clip) {
  DrawCommand& cmd = Add(key);
  cmd.texture = texture.get();
  cmd.keepAlive = texture;
  cmd.clip = clip;
  // Corners: bottom-left, bottom-right, top-right, top-left; v grows downwards in the texture.
  const Vertex bl{corners[0], {u0, v1}, color};
  const Vertex br{corners[1], {u1, v1}, color};
  const Vertex tr{corners[2], {u1, v0}, color};
  const Vertex tl{corners[3], {u0, v0}, color};
  // Top-left, top-right, bottom-right, then top-left, bottom-right, bottom-left: the layout the
  // rasteriser recognises as one quad.
  cmd.vertices.reserve(6);
  cmd.vertices.insert(cmd.vertices.end(), {tl, tr, br, tl, br, bl});
}

void DrawList::Sort() {
  // The keys with their places are sorted, then every command moves once: cheaper than moving
  // whole commands about, and the same comparisons on the same keys give the same order.
  const size_t n = commands_.size();
  order_.resize(n);
  for (size_t i = 0; i < n; ++i) order_[i] = {commands_[i].key, uint32_t(i)};
  auto before = [](const Keyed& a, const Keyed& b) { return Before(a.key, b.key); };
  std::sort(order_.begin(), order_.end(), before);
  sorted_.clear();
  sorted_.reserve(n);
  for (const Keyed& k : order_) sorted_.push_back(std::move(commands_[k.index]));
  commands_.swap(sorted_);
  sorted_.clear();
}

}  // namespace engine
