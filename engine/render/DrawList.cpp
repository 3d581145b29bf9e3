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
  std::sort(commands_.begin(), commands_.end(),
            [](const DrawCommand& a, const DrawCommand& b) { return Before(a.key, b.key); });
}

}  // namespace engine
