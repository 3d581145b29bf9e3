#include "engine/ui/Outline.h"

namespace engine {

void Outline::ModifyMesh(UIMesh& mesh) {
  if (mesh.vertices.empty()) return;
  const Vector2 d = effectDistance();
  std::vector<UIVertex> out;
  out.reserve(mesh.vertices.size() * 5);
  AppendCopy(mesh.vertices, {d.x, d.y}, out);
  AppendCopy(mesh.vertices, {d.x, -d.y}, out);
  AppendCopy(mesh.vertices, {-d.x, d.y}, out);
  AppendCopy(mesh.vertices, {-d.x, -d.y}, out);
  out.insert(out.end(), mesh.vertices.begin(), mesh.vertices.end());
  mesh.vertices = std::move(out);
}

}  // namespace engine
