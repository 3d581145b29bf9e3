/*
 * Puts a shifted copy of the graphic's vertices, in a single colour, ahead of the originals, so
 * the copy is drawn first and the graphic covers it.
 */
#include "engine/ui/Shadow.h"

namespace engine {

void Shadow::SetEffectColor(Color c) {
  effectColor_ = c;
  SetGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 d) {
  effectDistance_ = d;
  SetGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool on) {
  useGraphicAlpha_ = on;
  SetGraphicDirty();
}

// `out` must not be `vertices` itself, since push_back could invalidate the loop.
void Shadow::AppendCopy(const std::vector<UIVertex>& vertices, Vector2 offset,
                        std::vector<UIVertex>& out) const {
  for (const UIVertex& v : vertices) {
    UIVertex c = v;
    c.position = v.position + offset;
    c.color = effectColor_;
    // Effect alpha 0.5 on a vertex of alpha 0.4 gives 0.2.
    if (useGraphicAlpha_) c.color.a = effectColor_.a * v.color.a;
    out.push_back(c);
  }
}

void Shadow::ModifyMesh(UIMesh& mesh) {
  if (mesh.vertices.empty()) return;
  std::vector<UIVertex> out;
  out.reserve(mesh.vertices.size() * 2);
  AppendCopy(mesh.vertices, effectDistance_, out);
  out.insert(out.end(), mesh.vertices.begin(), mesh.vertices.end());
  mesh.vertices = std::move(out);
}

}  // namespace engine
