/*
 * Turns a sprite, or a plain colour, into quads and triangles that fill the element's rectangle.
 * PopulateMesh picks the drawing method by type, and the helpers above the class methods map
 * positions in the rectangle to the sprite's region of its texture. The setters store a value and
 * mark the vertices dirty, so geometry is computed from the current fields when the mesh is
 * populated. Sliced and Tiled fall back to Simple when their own pattern cannot be built.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Sprites tiled beyond this many copies are stretched instead (a tiny sprite over a big
// rectangle would otherwise build a huge mesh).
constexpr int kMaxTiles = 4096;

// The sprite's region in texture coordinates: left, top, right, bottom (v grows downwards).
struct UvBox {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  // The texture point at a fraction (fx from the left, fy from the bottom) of the region.
  Vector2 At(float fx, float fy) const { return {u0 + (u1 - u0) * fx, v1 + (v0 - v1) * fy}; }
};

// Divides the sprite's pixel rectangle by the texture size: x 32 and width 64 in a texture 256
// wide give u from 0.125 to 0.375. Without a usable texture the default box stays, which also
// avoids dividing by zero.
UvBox SpriteUv(const Sprite* s) {
  UvBox box;
  if (!s || !s->texture() || s->texture()->width() <= 0 || s->texture()->height() <= 0) return box;
  float tw = float(s->texture()->width()), th = float(s->texture()->height());
  const Rect& r = s->rect();
  box.u0 = r.x / tw;
  box.u1 = (r.x + r.width) / tw;
  box.v0 = r.y / th;
  box.v1 = (r.y + r.height) / th;
  return box;
}

// A vertex at local point `p` of the drawn rectangle `r`, textured from `uv` by position.
UIVertex VertexAt(Vector2 p, const Rect& r, const UvBox& uv, Color c) {
  // A rectangle with no width or height maps to fraction 0 instead of dividing by zero.
  float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
  float fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
  return {p, uv.At(fx, fy), c};
}

// The part of `r` from fraction x0..x1 (left to right) and y0..y1 (bottom to top), with the
// matching part of the texture region.
void AddPart(UIMesh& mesh, const Rect& r, const UvBox& uv, float x0, float y0, float x1, float y1,
             Color c) {
  Vector2 bl{r.x + r.width * x0, r.y + r.height * y0};
  Vector2 tr{r.x + r.width * x1, r.y + r.height * y1};
  Vector2 uvTl = uv.At(x0, y1), uvBr = uv.At(x1, y0);
  mesh.AddQuad(bl, {tr.x, bl.y}, tr, {bl.x, tr.y}, uvTl, uvBr, c);
}

// Where a ray from `c` at `angle` (radians) leaves the rectangle `r` (c inside or on its edge).
Vector2 RayExit(Vector2 c, float angle, const Rect& r) {
  constexpr float kEps = 1e-6f;
  float dx = std::cos(angle), dy = std::sin(angle);
  // Each edge the ray heads towards offers a distance, and the smallest is the one it meets first.
  // Components within kEps of zero are skipped, since such a ray runs parallel to that pair of
  // edges. From (50, 50) in a 100 by 100 rectangle at angle 0, t is 50 and the exit is (100, 50).
  float t = 1e30f;
  if (dx > kEps) t = std::min(t, (r.xMax() - c.x) / dx);
  if (dx < -kEps) t = std::min(t, (r.x - c.x) / dx);
  if (dy > kEps) t = std::min(t, (r.yMax() - c.y) / dy);
  if (dy < -kEps) t = std::min(t, (r.y - c.y) / dy);
  // If no edge was found, or rounding put it behind the start, the exit collapses to the centre
  // itself.
  if (t > 1e29f || t < 0) t = 0;
  Vector2 p{c.x + dx * t, c.y + dy * t};
  // Rounding can leave the point slightly outside; clamping keeps both it and its texture
  // coordinate within the rectangle.
  p.x = std::clamp(p.x, r.x, r.xMax());
  p.y = std::clamp(p.y, r.y, r.yMax());
  return p;
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> s) {
  if (s == sprite_) return;
  sprite_ = std::move(s);
  SetVerticesDirty();
}
void Image::SetType(Type t) {
  type_ = t;
  SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
  fillMethod_ = m;
  SetVerticesDirty();
}
// The number is stored as given and read according to the fill method: the straight fills test for
// Right or Top and treat other values as the opposite side, while Radial wraps it into 0..3.
void Image::SetFillOrigin(int origin) {
  fillOrigin_ = origin;
  SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
  // NaN becomes 0 first, so the comparison on the next line works on an ordinary number.
  float a = mathf::Clamp01(std::isnan(amount) ? 0.0f : amount);
  if (a == fillAmount_) return;
  fillAmount_ = a;
  SetVerticesDirty();
}
void Image::SetFillClockwise(bool on) {
  fillClockwise_ = on;
  SetVerticesDirty();
}
void Image::SetFillCenter(bool on) {
  fillCenter_ = on;
  SetVerticesDirty();
}
void Image::SetPreserveAspect(bool on) {
  preserveAspect_ = on;
  SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float m) {
  // The multiplier is used as a divisor, so it never drops below 0.01; zero, negative values and
  // NaN all end up there.
  ppuMultiplier_ = m > 0.01f ? m : 0.01f;
  SetVerticesDirty();
}

// A sprite of 200 pixels per unit with multiplier 2 gives 4, so a 20 pixel border is drawn 5 units
// wide.
float Image::pixelsPerUnit() const {
  float ppu = sprite_ ? sprite_->pixelsPerUnit() : Canvas::kReferencePixelsPerUnit;
  return ppu / Canvas::kReferencePixelsPerUnit * ppuMultiplier_;
}

// Leaves the multiplier out, so a 64 pixel sprite at 200 pixels per unit is 32 units whatever the
// multiplier; Tiled divides by it separately.
Vector2 Image::nativeSize() const {
  if (!sprite_) return {};
  float ppu = sprite_->pixelsPerUnit() / Canvas::kReferencePixelsPerUnit;
  return {sprite_->rect().width / ppu, sprite_->rect().height / ppu};
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite_) return;
  Vector2 size = nativeSize();
  rt->SetSizeWithCurrentAnchors(0, size.x);
  rt->SetSizeWithCurrentAnchors(1, size.y);
  SetVerticesDirty();
}

bool Image::hasBorder() const {
  return sprite_ && !sprite_->border().empty();
}

float Image::preferredWidth() const {
  if (!sprite_) return 0;
  if (type_ == Type::Sliced || type_ == Type::Tiled) {
    const SpriteBorder& b = sprite_->border();
    if (!b.empty()) return (b.left + b.right) / pixelsPerUnit();
  }
  // Reached by simple and filled images, and by sliced or tiled ones whose sprite has no border.
  return nativeSize().x;
}

float Image::preferredHeight() const {
  if (!sprite_) return 0;
  if (type_ == Type::Sliced || type_ == Type::Tiled) {
    const SpriteBorder& b = sprite_->border();
    if (!b.empty()) return (b.bottom + b.top) / pixelsPerUnit();
  }
  return nativeSize().y;
}

Rect Image::DrawRect(const Rect& r) const {
  // Empty sprites and rectangles come back unchanged, because both aspect ratios below divide by a
  // height.
  if (!preserveAspect_ || !sprite_ || sprite_->rect().width <= 0 || sprite_->rect().height <= 0 ||
      r.width <= 0 || r.height <= 0)
    return r;
  float spriteAspect = sprite_->rect().width / sprite_->rect().height;
  float rectAspect = r.width / r.height;
  RectTransform* rt = rectTransform();
  Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
  Rect out = r;
  // The rectangle is wider than the sprite, so height limits the fit and the pivot shares out the
  // spare width. A square sprite in 200 by 100 becomes 100 wide, moved right by 50 at pivot 0.5.
  if (rectAspect > spriteAspect) {
    out.width = r.height * spriteAspect;
    out.x = r.x + (r.width - out.width) * pivot.x;
  } else {
    out.height = r.width / spriteAspect;
    out.y = r.y + (r.height - out.height) * pivot.y;
  }
  return out;
}

void Image::PopulateMesh(UIMesh& mesh) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  if (sprite_ && sprite_->texture()) mesh.texture = sprite_->texture();
  switch (type_) {
    case Type::Simple:
      Simple(mesh, DrawRect(r));
      break;
    case Type::Sliced:
      // Sliced reads sprite_ without a null check, so this test must come first: hasBorder is
      // false when there is no sprite.
      if (hasBorder())
        Sliced(mesh, r);
      else
        Simple(mesh, r);
      break;
    case Type::Tiled:
      Tiled(mesh, r);
      break;
    case Type::Filled:
      Filled(mesh, DrawRect(r));
      break;
  }
}

void Image::Simple(UIMesh& mesh, const Rect& r) const {
  AddPart(mesh, r, SpriteUv(sprite_.get()), 0, 0, 1, 1, color_);
}

void Image::Sliced(UIMesh& mesh, const Rect& r) const {
  const SpriteBorder& b = sprite_->border();
  const UvBox uv = SpriteUv(sprite_.get());
  const float ppu = pixelsPerUnit();
  float left = b.left / ppu, right = b.right / ppu, bottom = b.bottom / ppu, top = b.top / ppu;
  // Borders larger than the rectangle shrink together.
  if (left + right > r.width && left + right > 0) {
    // Left and right of 30 each in a width of 40 give k = 2/3, so both become 20 and the middle
    // column vanishes. The texture fractions further down still use the full border, so its whole
    // picture is squeezed in.
    float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float sw = sprite_->rect().width, sh = sprite_->rect().height;
  // Four lines per axis bound the three columns and rows; cell (i, j) lies between lines i and i +
  // 1, and j and j + 1, with j counting up from the bottom.
  const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
  // Fractions of the sprite region at the slice lines.
  const float fx[4] = {0, sw > 0 ? b.left / sw : 0, sw > 0 ? 1 - b.right / sw : 1, 1};
  const float fy[4] = {0, sh > 0 ? b.bottom / sh : 0, sh > 0 ? 1 - b.top / sh : 1, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter_) continue;
      // Missing borders, or borders that take up the whole length, leave cells without area.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      Vector2 bl{xs[i], ys[j]}, tr{xs[i + 1], ys[j + 1]};
      mesh.AddQuad(bl, {tr.x, bl.y}, tr, {bl.x, tr.y}, uv.At(fx[i], fy[j + 1]),
                   uv.At(fx[i + 1], fy[j]), color_);
    }
}

void Image::Tiled(UIMesh& mesh, const Rect& r) const {
  Vector2 tile = nativeSize() / ppuMultiplier_;
  // Also the path for an image without a sprite, whose native size is zero.
  if (tile.x <= 0 || tile.y <= 0) {
    Simple(mesh, r);
    return;
  }
  // The counts stay in double until the limit is checked, so a huge ratio is rejected before the
  // conversion to int.
  double nx = std::ceil(double(r.width) / tile.x), ny = std::ceil(double(r.height) / tile.y);
  if (nx * ny > kMaxTiles) {
    Simple(mesh, r);
    return;
  }
  const UvBox uv = SpriteUv(sprite_.get());
  for (int j = 0; j < int(ny); ++j) {
    float y0 = r.y + tile.y * float(j), y1 = std::min(r.yMax(), y0 + tile.y);
    // The share of the tile that fits, 1 except in a cut row. For width 250 and tiles of 100 there
    // are three columns, and the last spans 200 to 250 with fx = 0.5. Texture is taken from the
    // tile's bottom-left, so the cut loses its top and right.
    float fy = (y1 - y0) / tile.y;
    for (int i = 0; i < int(nx); ++i) {
      float x0 = r.x + tile.x * float(i), x1 = std::min(r.xMax(), x0 + tile.x);
      float fx = (x1 - x0) / tile.x;
      if (x1 <= x0 || y1 <= y0) continue;
      mesh.AddQuad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, uv.At(0, fy), uv.At(fx, 0), color_);
    }
  }
}

void Image::Filled(UIMesh& mesh, const Rect& r) const {
  if (fillAmount_ <= 0) return;
  const UvBox uv = SpriteUv(sprite_.get());
  const float f = fillAmount_;
  switch (fillMethod_) {
    // The texture region is cut by the same fractions as the rectangle, so the fill uncovers the
    // sprite rather than squeezing it.
    case FillMethod::Horizontal:
      if (fillOrigin_ == int(OriginHorizontal::Right))
        AddPart(mesh, r, uv, 1 - f, 0, 1, 1, color_);
      else
        AddPart(mesh, r, uv, 0, 0, f, 1, color_);
      return;
    case FillMethod::Vertical:
      if (fillOrigin_ == int(OriginVertical::Top))
        AddPart(mesh, r, uv, 0, 1 - f, 1, 1, color_);
      else
        AddPart(mesh, r, uv, 0, 0, 1, f, color_);
      return;
    default:
      // A complete radial fill is just the whole rectangle, so one quad replaces the fan and
      // Radial only sees amounts below 1.
      if (f >= 1)
        AddPart(mesh, r, uv, 0, 0, 1, 1, color_);
      else
        Radial(mesh, r);
      return;
  }
}

void Image::Radial(UIMesh& mesh, const Rect& r) const {
  // The centre of the sweep and the range of directions (degrees, counter-clockwise from +x)
  // that cover the rectangle from it; the sweep runs from `start` over `span` degrees.
  Vector2 c = r.center();
  float start = 0, span = 0;
  // Wraps any integer into 0..3 for the tables below, negative ones included: -1 becomes 3 and 5
  // becomes 1.
  const int o = ((fillOrigin_ % 4) + 4) % 4;
  if (fillMethod_ == FillMethod::Radial90) {
    static constexpr float kLow[4] = {0, 270, 180,
                                      90};  // BottomLeft, TopLeft, TopRight, BottomRight
    c = {o == 2 || o == 3 ? r.xMax() : r.x, o == 1 || o == 2 ? r.yMax() : r.y};
    span = 90;
    // A clockwise sweep begins at the high end of the corner's 90 degrees and runs down, the other
    // begins at the low end and runs up.
    start = fillClockwise_ ? kLow[o] + 90 : kLow[o];
  } else if (fillMethod_ == FillMethod::Radial180) {
    static constexpr float kInward[4] = {90, 0, 270, 180};  // Bottom, Left, Top, Right
    switch (o) {
      case 0:
        c = {c.x, r.y};
        break;
      case 1:
        c = {r.x, c.y};
        break;
      case 2:
        c = {c.x, r.yMax()};
        break;
      default:
        c = {r.xMax(), c.y};
        break;
    }
    span = 180;
    // The table holds the direction pointing into the rectangle, and the sweep covers 90 degrees
    // on either side of it.
    start = fillClockwise_ ? kInward[o] + 90 : kInward[o] - 90;
  } else {
    static constexpr float kStart[4] = {270, 0, 90, 180};  // Bottom, Right, Top, Left
    span = 360;
    start = kStart[o];
  }
  float sweep = span * fillAmount_;
  // Work counter-clockwise from `lo` to `hi`.
  float lo = fillClockwise_ ? start - sweep : start;
  // For Radial360 from the bottom, clockwise at 0.25, start is 270 and sweep 90, so the range is
  // 180 to 270: the bottom-left quarter.
  float hi = lo + sweep;
  const float loR = lo * kDeg2Rad, hiR = hi * kDeg2Rad;

  const UvBox uv = SpriteUv(sprite_.get());
  struct Point {
    float angle;
    Vector2 p;
  };
  // Room for the two ends of the sweep plus all four corners; a further kind of point would need a
  // larger array.
  Point points[6];
  int n = 0;
  points[n++] = {loR, RayExit(c, loR, r)};
  // Corners inside the sweep must become outline points, otherwise a triangle would cut straight
  // across them.
  const Vector2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  Point inside[4];
  int m = 0;
  for (const Vector2& k : corners) {
    Vector2 d = k - c;
    // In Radial90 the centre is one of the corners, and a zero vector has no direction.
    if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;  // the centre itself
    // atan2 answers within -180 to 180 degrees, while the sweep may start elsewhere, so the angle
    // is shifted by full turns into the one beginning at loR. With loR at 180 degrees, a corner at
    // -135 becomes 225.
    float a = std::atan2(d.y, d.x);
    while (a < loR) a += 2 * kPi;
    while (a >= loR + 2 * kPi) a -= 2 * kPi;
    if (a > loR && a < hiR) inside[m++] = {a, k};
  }
  // The fan joins neighbouring points, so the corners must follow the sweep rather than their
  // order in the array.
  std::sort(inside, inside + m, [](const Point& x, const Point& y) { return x.angle < y.angle; });
  for (int i = 0; i < m; ++i) points[n++] = inside[i];
  points[n++] = {hiR, RayExit(c, hiR, r)};

  const UIVertex centre = VertexAt(c, r, uv, color_);
  for (int i = 0; i + 1 < n; ++i) {
    Vector2 a = points[i].p, b = points[i + 1].p;
    // Twice the signed area of the triangle; it vanishes when both points lie in line with the
    // centre.
    float cross = (a.x - c.x) * (b.y - c.y) - (a.y - c.y) * (b.x - c.x);
    if (std::fabs(cross) < 1e-6f) continue;  // no area
    mesh.AddTriangle(centre, VertexAt(a, r, uv, color_), VertexAt(b, r, uv, color_));
  }
}

}  // namespace engine
