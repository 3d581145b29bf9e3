#include "engine/ui/Outline.h"

#include <cmath>

#include "engine/ui/FontLibrary.h"

namespace engine {
namespace {

// An upright quad as UIMesh::AddQuad lays it out (top-left, top-right, bottom-right, top-left,
// bottom-right, bottom-left) with one colour and the texture upright on it.
bool UprightQuad(const UIVertex* q) {
  auto same = [](const UIVertex& a, const UIVertex& b) {
    return a.position == b.position && a.uv == b.uv && a.color == b.color;
  };
  if (!same(q[0], q[3]) || !same(q[2], q[4])) return false;
  if (!(q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[5].color))
    return false;
  const UIVertex &tl = q[0], &tr = q[1], &br = q[2], &bl = q[5];
  return tl.position.y == tr.position.y && bl.position.y == br.position.y &&
         tl.position.x == bl.position.x && tr.position.x == br.position.x &&
         tr.position.x > tl.position.x && tl.position.y > bl.position.y && tl.uv.y == tr.uv.y &&
         bl.uv.y == br.uv.y && tl.uv.x == bl.uv.x && tr.uv.x == br.uv.x && tr.uv.x > tl.uv.x &&
         bl.uv.y > tl.uv.y;
}

// A texture coordinate as a whole pixel of a page `size` wide; false when it is not one.
bool PagePixel(float uv, int size, int* out) {
  const float p = uv * float(size);
  *out = int(std::lround(p));
  return std::fabs(p - float(*out)) < 1e-2f;
}

}  // namespace

void Outline::ModifyMesh(UIMesh& mesh) {
  if (mesh.vertices.empty()) return;
  if (OutlineGlyphs(mesh)) return;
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

bool Outline::OutlineGlyphs(UIMesh& mesh) const {
  const int page = FontLibrary::PageOf(mesh.texture.get());
  const std::vector<UIVertex>& v = mesh.vertices;
  if (page < 0 || v.size() % 6 != 0) return false;
  const int size = mesh.texture->width();
  const Vector2 d = effectDistance();
  const Color tint = effectColor();
  if (!std::isfinite(d.x) || !std::isfinite(d.y)) return false;
  UIMesh ring;
  ring.vertices.reserve(v.size() * 2);
  for (size_t i = 0; i < v.size(); i += 6) {
    const UIVertex* q = &v[i];
    if (!UprightQuad(q)) return false;
    int x0, y0, x1, y1;
    if (!PagePixel(q[0].uv.x, size, &x0) || !PagePixel(q[0].uv.y, size, &y0) ||
        !PagePixel(q[2].uv.x, size, &x1) || !PagePixel(q[2].uv.y, size, &y1))
      return false;
    // Texels per local unit, to turn the distance (local units) into glyph pixels.
    const float unitsX = q[1].position.x - q[0].position.x;
    const float unitsY = q[0].position.y - q[5].position.y;
    const float rx = float(x1 - x0) / unitsX, ry = float(y1 - y0) / unitsY;
    FontLibrary::OutlineSlot slot;
    if (!FontLibrary::PlaceOutline(page, x0, y0, x1 - x0, y1 - y0, d.x * rx, d.y * ry, tint.a,
                                   &slot))
      return false;
    const float padX = float(slot.padX) / rx, padY = float(slot.padY) / ry;
    const float left = q[0].position.x - padX, right = q[1].position.x + padX;
    const float top = q[0].position.y + padY, bottom = q[5].position.y - padY;
    const float inv = 1.0f / float(size);
    Color c = tint;
    c.a = useGraphicAlpha() ? q[0].color.a : 1.0f;
    ring.AddQuad({left, bottom}, {right, bottom}, {right, top}, {left, top},
                 {float(slot.x) * inv, float(slot.y) * inv},
                 {float(slot.x + slot.width) * inv, float(slot.y + slot.height) * inv}, c);
  }
  ring.vertices.insert(ring.vertices.end(), v.begin(), v.end());
  mesh.vertices = std::move(ring.vertices);
  return true;
}

}  // namespace engine
