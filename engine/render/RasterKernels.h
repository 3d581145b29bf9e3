#pragma once
// The rasteriser's pixel work: colours and tints, the premultiplied copies of textures that
// filtered sampling reads, and the span kernels that fill a run of pixels of one row. Each
// kernel exists as portable code and, on x86, as SSE4.1 and AVX2 code that computes the very
// same numbers; `level` picks one (never above what the machine has: see MachineLevel).
//
// Pixels and texels are 0xAABBGGRR words (bytes R, G, B, A). The picture drawn into is opaque
// and stays so.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine::raster {

inline constexpr uint32_t kOpaque = 0xFF000000u;
inline constexpr uint32_t kWhiteTexel = 0xFFFFFFFFu;

// Vector code levels.
inline constexpr int kPortable = 0, kSse41 = 1, kAvx2 = 2;
// The best level this machine runs.
int MachineLevel();

struct Tint {
  uint32_t r = 255, g = 255, b = 255, a = 255;
  bool identity() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

inline uint32_t Byte(float v) {
  if (!(v > 0)) return 0;  // NaN too
  return v >= 1 ? 255 : uint32_t(v * 255.0f + 0.5f);
}
inline Tint TintOf(const Color& c) {
  return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

inline uint32_t Div255(uint32_t x) {
  return (x + 127) / 255;
}
// x / 255 rounded, as the vector code computes it: (x + 128) * 257 >> 16, exact for x <= 65025.
inline uint32_t Div255r(uint32_t x) {
  return ((x + 128) * 257) >> 16;
}

// Texel coordinates in 16.16 fixed point, held to a range where steps cannot overflow.
inline int64_t ToFixed(float v) {
  return int64_t(std::clamp(v, -16384.0f, 16384.0f) * 65536.0f);
}
// A step per pixel in 16.16; beyond 256 texels a pixel the picture is noise anyway.
inline int32_t StepFixed(float v) {
  return int32_t(std::clamp(v, -256.0f, 256.0f) * 65536.0f);
}
inline int32_t Clamp32(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, -(int64_t(1) << 30), int64_t(1) << 30));
}

// ---- straight-alpha texels (solid colours and one-to-one sampling) ---------------------------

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

// An upright span: texels of `texRow` at 16.16 positions from `f` by `step` (all inside the
// row), tinted unless `plain`, over `count` pixels at `out`.
void PutRow(uint32_t* out, int count, const uint32_t* texRow, int64_t f, int64_t step, bool plain,
            const Tint& tint, int level);

// One straight-alpha colour `src` over `count` pixels at `out` (a translucent solid shape).
void PutSolid(uint32_t* out, int count, uint32_t src, int level);

// ---- premultiplied texels (filtered sampling) ---------------------------------------------------

// A tint for premultiplied texels: colour channels carry the tint's alpha too.
struct Shade {
  uint32_t r = 255, g = 255, b = 255, a = 255;
  bool plain = true;    // no tint at all
  bool opaque = false;  // every sample is opaque: stored without reading the picture
};

inline Shade ShadeOf(const Tint& t, bool opaqueTexels) {
  Shade s;
  s.r = Div255r(t.r * t.a);
  s.g = Div255r(t.g * t.a);
  s.b = Div255r(t.b * t.a);
  s.a = t.a;
  s.plain = t.identity();
  s.opaque = opaqueTexels && t.a == 255;
  return s;
}

inline uint32_t Premultiply(uint32_t t) {
  uint32_t a = t >> 24;
  if (a == 255) return t;
  if (a == 0) return 0;
  return Div255r((t & 255) * a) | Div255r(((t >> 8) & 255) * a) << 8 |
         Div255r(((t >> 16) & 255) * a) << 16 | a << 24;
}

inline uint32_t ApplyShade(uint32_t p, const Shade& s) {
  return Div255r((p & 255) * s.r) | Div255r(((p >> 8) & 255) * s.g) << 8 |
         Div255r(((p >> 16) & 255) * s.b) << 16 | Div255r((p >> 24) * s.a) << 24;
}

// Premultiplied `p` over the opaque pixel at `out`.
inline void PutPremultiplied(uint32_t* out, uint32_t p) {
  uint32_t a = p >> 24;
  if (a == 255) {
    *out = p;
    return;
  }
  if (a == 0) return;
  const uint32_t ia = 255 - a, d = *out;
  uint32_t r = std::min(255u, (p & 255) + Div255r((d & 255) * ia));
  uint32_t g = std::min(255u, ((p >> 8) & 255) + Div255r(((d >> 8) & 255) * ia));
  uint32_t b = std::min(255u, ((p >> 16) & 255) + Div255r(((d >> 16) & 255) * ia));
  *out = r | g << 8 | b << 16 | kOpaque;
}

inline void ShadeOne(uint32_t* out, uint32_t p, const Shade& s) {
  if (!s.plain) p = ApplyShade(p, s);
  if (s.opaque)
    *out = p;
  else
    PutPremultiplied(out, p);
}

// A texture's premultiplied copy for filtered sampling. Each row has one more texel repeating
// its last one and one more row repeats the last row, so a sample reads its right and lower
// neighbours without a test; a few spare texels at the end let a kernel read 16 bytes from any
// texel. Every byte is stored biased by 128 (xor 0x80): the signed form the kernels multiply.
inline constexpr uint32_t kBias = 0x80808080u;
inline constexpr int kSpareTexels = 4;

struct Picture {
  uint64_t version = 0;
  int w = 0, h = 0, stride = 0;
  bool opaque = false;
  uint64_t lastUse = 0;
  std::vector<uint32_t> px;
  // Per row: the first and last texel with any alpha (first > last when the row is clear).
  std::vector<int32_t> first, last;
};

// Makes `p` the premultiplied copy of `t` (any size above zero).
void BuildPicture(const Texture& t, Picture* p, int level);

// Where filtered samples come from: texel positions in 16.16 with texel centres on whole
// numbers, clamped to the centres of the edge texels of the region being drawn.
struct Filter {
  const uint32_t* px = nullptr;
  int stride = 0;
  int32_t uMin = 0, uMax = 0, vMin = 0, vMax = 0;
  const int32_t* first = nullptr;  // per texel row, see Picture
  const int32_t* last = nullptr;
};

// Seven-bit weights of a texel column pair, as the kernels lay them out: the bytes 128 - fx, fx
// four times (once for each channel).
inline uint64_t WeightPattern(int fx) {
  return uint64_t(uint32_t(128 - fx) | uint32_t(fx) << 8) * 0x0001000100010001ull;
}

// One bilinear sample from the two texel rows at `p` and `p + stride`. Weights have 7 bits:
// horizontally t0 * (128 - fx) + t1 * fx, then vertically a + round((b - a) * fy / 128), then
// round(/ 128). The vector kernels compute the very same numbers.
inline uint32_t Bilinear(const uint32_t* p, int stride, int fx, int fy) {
  const uint32_t t00 = p[0] ^ kBias, t10 = p[1] ^ kBias;
  const uint32_t t01 = p[stride] ^ kBias, t11 = p[stride + 1] ^ kBias;
  uint32_t out = 0;
  for (int c = 0; c < 32; c += 8) {
    int ha = int((t00 >> c) & 255) * (128 - fx) + int((t10 >> c) & 255) * fx;
    int hb = int((t01 >> c) & 255) * (128 - fx) + int((t11 >> c) & 255) * fx;
    int r = ha + (((hb - ha) * (fy << 8) + 16384) >> 15);
    out |= uint32_t((r + 64) >> 7) << c;
  }
  return out;
}

inline uint32_t SampleFiltered(const Filter& f, int32_t u, int32_t v) {
  u = std::clamp(u, f.uMin, f.uMax);
  v = std::clamp(v, f.vMin, f.vMax);
  return Bilinear(f.px + ptrdiff_t(v >> 16) * f.stride + (u >> 16), f.stride, (u >> 9) & 127,
                  (v >> 9) & 127);
}

// An upright quad's column table: each pixel's texel column and weights, and for the pair of
// pixels starting there the first texel of a four-texel window holding both pairs of texels
// (when they are at most two apart) and which bytes of it to pick. A table has kTablePad more
// entries than its quad has columns, repeating the last, so a kernel may run a whole group of
// pixels past the end of a span.
inline constexpr int kTablePad = 8;

struct Columns {
  const int32_t* ix;
  const uint64_t* w;
  const int32_t* start;
  const uint8_t* mask;
};

// A filtered span in any direction: the texel position (u, v) (16.16, texel centres on whole
// numbers) moves by (du, dv) a pixel.
void FilteredSpan(int level, uint32_t* out, int count, const Filter& f, int64_t u, int64_t v,
                  int32_t du, int32_t dv, const Shade& s);
// A filtered upright span: the columns from a table (`c` at the span's first pixel), one pair of
// texel rows from `row` with vertical weight `fy`; `window`: neighbouring pixels' columns are
// at most two texels apart.
void UprightSpan(int level, uint32_t* out, int count, const Columns& c, const uint32_t* row,
                 int stride, int fy, bool window, const Shade& s);

}  // namespace engine::raster
