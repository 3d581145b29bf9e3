#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
const uint32_t kWhiteTexel = 0xFFFFFFFFu;

struct Tint {
  uint32_t r = 255, g = 255, b = 255, a = 255;
  bool identity() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

uint32_t Byte(float v) {
  if (!(v > 0)) return 0;  // NaN too
  return v >= 1 ? 255 : uint32_t(v * 255.0f + 0.5f);
}
Tint TintOf(const Color& c) {
  return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

inline uint32_t Div255(uint32_t x) {
  return (x + 127) / 255;
}

// Texel coordinates in 16.16 fixed point, held to a range where steps cannot overflow.
inline int64_t ToFixed(float v) {
  return int64_t(std::clamp(v, -16384.0f, 16384.0f) * 65536.0f);
}

// A texel times the tint.
inline uint32_t Apply(uint32_t t, const Tint& k) {
  return Div255((t & 255) * k.r) | Div255(((t >> 8) & 255) * k.g) << 8 |
         Div255(((t >> 16) & 255) * k.b) << 16 | Div255((t >> 24) * k.a) << 24;
}

// Straight-alpha `src` with alpha 1..254 over the opaque `dst`; the result stays opaque.
inline uint32_t Blend(uint32_t dst, uint32_t src, uint32_t a) {
  uint32_t ia = 255 - a;
  uint32_t rb = (src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * ia + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  uint32_t g = ((src >> 8) & 255) * a + ((dst >> 8) & 255) * ia + 0x80u;
  g = ((g + (g >> 8)) >> 8) & 255;
  return rb | g << 8 | kOpaque;
}

// Puts `src` over the pixel at `out`: opaque texels are stored without reading the picture,
// transparent ones leave it untouched.
inline void Put(uint32_t* out, uint32_t src) {
  uint32_t a = src >> 24;
  if (a == 255)
    *out = src;
  else if (a != 0)
    *out = Blend(*out, src, a);
}

#if defined(__SSE2__)
// Four pixels at a time, with the same rounding as the scalar code: x / 255 rounded is
// (x + 128 + ((x + 128) >> 8)) >> 8 for 0 <= x <= 65025.
inline __m128i Div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Four texels times the tint (lanes r, g, b, a, r, g, b, a).
inline __m128i Tint4(__m128i src, __m128i tint16) {
  const __m128i zero = _mm_setzero_si128();
  __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), tint16));
  __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(src, zero), tint16));
  return _mm_packus_epi16(lo, hi);
}

// Four texels over four pixels: opaque groups are stored, clear groups skipped.
inline void Put4(uint32_t* out, __m128i src) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(-16777216);  // 0xFF000000
  __m128i alpha = _mm_and_si128(src, opaque);
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), src);
    return;
  }
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) return;
  __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
  auto blend = [&](__m128i s16, __m128i d16) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
    __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, ia)));
  };
  __m128i lo = blend(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
  __m128i hi = blend(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
}
#endif

// An upright span: texels of `texRow` at 16.16 positions from `f` by `step` (all inside the
// row), tinted unless `plain`, over `count` pixels at `out`.
inline void PutRow(uint32_t* out, int count, const uint32_t* texRow, int64_t f, int64_t step,
                   bool plain, const Tint& tint) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i tint16 = _mm_setr_epi16(short(tint.r), short(tint.g), short(tint.b), short(tint.a),
                                        short(tint.r), short(tint.g), short(tint.b), short(tint.a));
  for (; i + 4 <= count; i += 4, f += 4 * step) {
    __m128i src =
        _mm_setr_epi32(int(texRow[f >> 16]), int(texRow[(f + step) >> 16]),
                       int(texRow[(f + 2 * step) >> 16]), int(texRow[(f + 3 * step) >> 16]));
    Put4(out + i, plain ? src : Tint4(src, tint16));
  }
#endif
  for (; i < count; ++i, f += step)
    Put(out + i, plain ? texRow[f >> 16] : Apply(texRow[f >> 16], tint));
}

bool Finite(const Vertex& v) {
  return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.uv.x) &&
         std::isfinite(v.uv.y);
}

// A pixel bound from a coordinate, held inside the int range.
int Bound(float v) {
  return int(std::clamp(v, -1e8f, 1e8f));
}

// floor and ceil for values well inside the int range (no library call).
inline int FloorToInt(float v) {
  int i = int(v);
  return float(i) > v ? i - 1 : i;
}
inline int CeilToInt(float v) {
  int i = int(v);
  return float(i) < v ? i + 1 : i;
}

// The pixel columns whose centres x + 0.5 satisfy 0 <= a0 + d * (x + 0.5) < 1, intersected
// with [lo, hi).
void Span(float a0, float d, int* lo, int* hi) {
  if (d == 0) {
    if (!(a0 >= 0 && a0 < 1)) *hi = *lo;
    return;
  }
  float enter = -a0 / d, leave = (1 - a0) / d;  // centre positions of value 0 and 1
  int first, last;                              // inclusive
  if (d > 0) {
    first = CeilToInt(std::max(enter, -1e8f) - 0.5f);
    last = CeilToInt(std::min(leave, 1e8f) - 0.5f) - 1;
  } else {
    first = FloorToInt(std::max(leave, -1e8f) - 0.5f) + 1;
    last = FloorToInt(std::min(enter, 1e8f) - 0.5f);
  }
  *lo = std::max(*lo, first);
  *hi = std::min(*hi, last + 1);
}

// A quad as DrawList::AddQuad lays it out (top-left, top-right, bottom-right, top-left,
// bottom-right, bottom-left) whose corners, texture coordinates and colour make it an affine
// image of the texture region: one uniform colour, opposite sides parallel.
bool IsParallelogram(const Vertex* q) {
  auto same = [](const Vertex& a, const Vertex& b) {
    return a.position == b.position && a.uv == b.uv && a.color == b.color;
  };
  if (!same(q[0], q[3]) || !same(q[2], q[4])) return false;
  if (!(q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[5].color))
    return false;
  auto near = [](Vector2 a, Vector2 b, float eps) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
  };
  return near(q[0].position + q[2].position, q[1].position + q[5].position, 1e-3f) &&
         near(q[0].uv + q[2].uv, q[1].uv + q[5].uv, 1e-6f);
}

}  // namespace

struct Rasterizer::Source {
  const uint32_t* texels = &kWhiteTexel;
  int w = 1, h = 1;
  bool solid() const { return w == 1 && h == 1; }
};

void Rasterizer::SetTarget(uint32_t* pixels, int width, int height) {
  pixels_ = pixels;
  width_ = width;
  height_ = height;
}

void Rasterizer::Clear(Color color) {
  if (!pixels_) return;
  Tint t = TintOf(color);
  uint32_t word = t.r | t.g << 8 | t.b << 16 | kOpaque;
  std::fill(pixels_, pixels_ + size_t(width_) * size_t(height_), word);
}

void Rasterizer::DrawList(const engine::DrawList& list) {
  for (const DrawCommand& c : list.commands()) Draw(c);
}

bool Rasterizer::ClipFor(const DrawCommand& command, Clip* clip) const {
  *clip = {0, 0, width_, height_};
  if (command.clip) {
    const Rect& r = *command.clip;  // screen pixels, y up
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
        !std::isfinite(r.height))
      return false;
    auto round = [](float v) { return Bound(std::floor(v + 0.5f)); };
    clip->x0 = std::max(clip->x0, round(r.x));
    clip->x1 = std::min(clip->x1, round(r.xMax()));
    clip->y0 = std::max(clip->y0, round(float(height_) - r.yMax()));
    clip->y1 = std::min(clip->y1, round(float(height_) - r.y));
  }
  return clip->x0 < clip->x1 && clip->y0 < clip->y1;
}

void Rasterizer::Draw(const DrawCommand& command) {
  if (!pixels_) return;
  Clip clip;
  if (!ClipFor(command, &clip)) return;
  Source src;
  if (const Texture* t = command.texture) {
    if (t->width() <= 0 || t->height() <= 0 ||
        t->pixels().size() < size_t(t->width()) * size_t(t->height()))
      return;
    src.texels = t->pixels().data();
    src.w = t->width();
    src.h = t->height();
  }
  const std::vector<Vertex>& v = command.vertices;
  const size_t n = v.size() / 3 * 3;
  size_t i = 0;
  while (i < n) {
    if (!Finite(v[i]) || !Finite(v[i + 1]) || !Finite(v[i + 2])) {  // a broken transform
      i += 3;
      continue;
    }
    if (i + 6 <= n && Finite(v[i + 5]) && IsParallelogram(&v[i])) {
      DrawParallelogram(src, &v[i], clip);
      i += 6;
    } else {
      DrawTriangle(src, v[i], v[i + 1], v[i + 2], clip);
      i += 3;
    }
  }
}

void Rasterizer::DrawParallelogram(const Source& src, const Vertex* q, const Clip& clip) {
  const Tint tint = TintOf(q[0].color);
  if (tint.a == 0) return;
  const float H = float(height_);
  // Corners in picture pixels (y down): A top-left, B top-right, D bottom-left.
  const Vector2 A{q[0].position.x, H - q[0].position.y};
  const Vector2 B{q[1].position.x, H - q[1].position.y};
  const Vector2 D{q[5].position.x, H - q[5].position.y};
  const Vector2 C{q[2].position.x, H - q[2].position.y};
  const Vector2 e1 = B - A, e2 = D - A;
  const float det = e1.x * e2.y - e1.y * e2.x;
  if (std::fabs(det) < 1e-6f) return;
  // Position -> (s, t) in the unit square of the quad; (s, t) -> texel coordinates.
  const float dsdx = e2.y / det, dsdy = -e2.x / det;
  const float dtdx = -e1.y / det, dtdy = e1.x / det;
  const Vector2 uvA = q[0].uv, du = q[1].uv - q[0].uv, dv = q[5].uv - q[0].uv;
  const float fw = float(src.w), fh = float(src.h);

  int y0 = std::max(clip.y0, Bound(std::min({A.y, B.y, C.y, D.y})) - 1);
  int y1 = std::min(clip.y1, Bound(std::max({A.y, B.y, C.y, D.y})) + 1);
  int xMin = std::max(clip.x0, Bound(std::min({A.x, B.x, C.x, D.x})) - 1);
  int xMax = std::min(clip.x1, Bound(std::max({A.x, B.x, C.x, D.x})) + 1);
  if (y0 >= y1 || xMin >= xMax) return;

  const bool solid = src.solid();
  const uint32_t solidColour = Apply(src.texels[0], tint);
  if (solid && (solidColour >> 24) == 0) return;
  const bool plain = tint.identity();

  for (int y = y0; y < y1; ++y) {
    const float yc = float(y) + 0.5f;
    // s and t at the centre of column 0 of this row.
    const float s0 = (0.5f - A.x) * dsdx + (yc - A.y) * dsdy;
    const float t0 = (0.5f - A.x) * dtdx + (yc - A.y) * dtdy;
    int lo = xMin, hi = xMax;
    Span(s0 - 0.5f * dsdx, dsdx, &lo, &hi);
    Span(t0 - 0.5f * dtdx, dtdx, &lo, &hi);
    if (lo >= hi) continue;
    uint32_t* row = pixels_ + size_t(y) * size_t(width_);
    if (solid) {
      if ((solidColour >> 24) == 255) {
        std::fill(row + lo, row + hi, solidColour);
      } else {
        for (int x = lo; x < hi; ++x) Put(row + x, solidColour);
      }
      continue;
    }
    // Texel coordinates at column lo and their step per column.
    const float s = s0 + float(lo) * dsdx, t = t0 + float(lo) * dtdx;
    const float u = (uvA.x + s * du.x + t * dv.x) * fw;
    const float vv = (uvA.y + s * du.y + t * dv.y) * fh;
    const float stepU = (dsdx * du.x + dtdx * dv.x) * fw;
    const float stepV = (dsdx * du.y + dtdx * dv.y) * fh;
    const int count = hi - lo;
    uint32_t* out = row + lo;
    // Texel positions in 16.16 fixed point; arithmetic shifts floor, the clamps keep positions
    // a rounding error outside the region on its edge texels.
    const int64_t fu = ToFixed(u), fstepU = ToFixed(stepU);
    const int maxX = src.w - 1, maxY = src.h - 1;
    // The texel column of the first and last pixel; in between it moves monotonically, so
    // when both are inside the texture no pixel needs a clamp.
    const int64_t uEnd = fu + int64_t(count - 1) * fstepU;
    const bool inside =
        (fu >> 16) >= 0 && (fu >> 16) <= maxX && (uEnd >> 16) >= 0 && (uEnd >> 16) <= maxX;
    if (stepV == 0) {  // upright: one texel row for the whole span
      int ty = std::clamp(int(ToFixed(vv) >> 16), 0, maxY);
      const uint32_t* texRow = src.texels + size_t(ty) * size_t(src.w);
      int64_t f = fu;
      if (inside) {
        PutRow(out, count, texRow, f, fstepU, plain, tint);
      } else {
        for (int i = 0; i < count; ++i, f += fstepU) {
          uint32_t texel = texRow[std::clamp(int(f >> 16), 0, maxX)];
          Put(out + i, plain ? texel : Apply(texel, tint));
        }
      }
    } else {
      int64_t f = fu, g = ToFixed(vv);
      const int64_t fstepV = ToFixed(stepV);
      for (int i = 0; i < count; ++i, f += fstepU, g += fstepV) {
        int tx = std::clamp(int(f >> 16), 0, maxX);
        int ty = std::clamp(int(g >> 16), 0, maxY);
        uint32_t texel = src.texels[size_t(ty) * size_t(src.w) + size_t(tx)];
        Put(out + i, plain ? texel : Apply(texel, tint));
      }
    }
  }
}

void Rasterizer::DrawTriangle(const Source& src, const Vertex& va, const Vertex& vb,
                              const Vertex& vc, const Clip& clip) {
  const float H = float(height_);
  const Vertex* v[3] = {&va, &vb, &vc};
  Vector2 p[3];
  for (int i = 0; i < 3; ++i) p[i] = {v[i]->position.x, H - v[i]->position.y};
  auto edge = [](Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  float area = edge(p[0], p[1], p[2]);
  if (std::fabs(area) < 1e-6f) return;
  if (area < 0) {  // one winding for all
    std::swap(p[1], p[2]);
    std::swap(v[1], v[2]);
    area = -area;
  }
  // A pixel centre exactly on an edge belongs to one of the two triangles sharing it.
  auto owns = [](Vector2 a, Vector2 b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    return dy < 0 || (dy == 0 && dx > 0);
  };
  const bool own[3] = {owns(p[1], p[2]), owns(p[2], p[0]), owns(p[0], p[1])};

  int y0 = std::max(clip.y0, Bound(std::min({p[0].y, p[1].y, p[2].y})) - 1);
  int y1 = std::min(clip.y1, Bound(std::max({p[0].y, p[1].y, p[2].y})) + 1);
  int x0 = std::max(clip.x0, Bound(std::min({p[0].x, p[1].x, p[2].x})) - 1);
  int x1 = std::min(clip.x1, Bound(std::max({p[0].x, p[1].x, p[2].x})) + 1);
  const bool solid = src.solid();
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = pixels_ + size_t(y) * size_t(width_);
    for (int x = x0; x < x1; ++x) {
      Vector2 c{float(x) + 0.5f, float(y) + 0.5f};
      float w[3] = {edge(p[1], p[2], c), edge(p[2], p[0], c), edge(p[0], p[1], c)};
      bool inside = true;
      for (int k = 0; k < 3 && inside; ++k) inside = w[k] > 0 || (w[k] == 0 && own[k]);
      if (!inside) continue;
      float l0 = w[0] / area, l1 = w[1] / area, l2 = w[2] / area;
      Color col{
          v[0]->color.r * l0 + v[1]->color.r * l1 + v[2]->color.r * l2,
          v[0]->color.g * l0 + v[1]->color.g * l1 + v[2]->color.g * l2,
          v[0]->color.b * l0 + v[1]->color.b * l1 + v[2]->color.b * l2,
          v[0]->color.a * l0 + v[1]->color.a * l1 + v[2]->color.a * l2,
      };
      uint32_t texel = src.texels[0];
      if (!solid) {
        float u = v[0]->uv.x * l0 + v[1]->uv.x * l1 + v[2]->uv.x * l2;
        float vv = v[0]->uv.y * l0 + v[1]->uv.y * l1 + v[2]->uv.y * l2;
        int tx = std::clamp(FloorToInt(std::clamp(u, -1.0f, 2.0f) * float(src.w)), 0, src.w - 1);
        int ty = std::clamp(FloorToInt(std::clamp(vv, -1.0f, 2.0f) * float(src.h)), 0, src.h - 1);
        texel = src.texels[size_t(ty) * size_t(src.w) + size_t(tx)];
      }
      Put(row + x, Apply(texel, TintOf(col)));
    }
  }
}

}  // namespace engine
