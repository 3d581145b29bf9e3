#include "engine/render/Rasterizer.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/render/RasterWorkers.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define FRUVELLE_SSE41_KERNELS 1
#define FRUVELLE_SSE41 __attribute__((target("sse4.1")))
#define FRUVELLE_AVX2 __attribute__((target("avx2")))
#endif

namespace engine {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
const uint32_t kWhiteTexel = 0xFFFFFFFFu;
// A picture unused for this many frames gives its premultiplied copy back.
constexpr uint64_t kPictureKeepFrames = 300;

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

// ---- straight-alpha texels (solid colours and one-to-one sampling) ----------------------------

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
                   bool plain, const Tint& tint, bool vector) {
  int i = 0;
#if defined(__SSE2__)
  if (vector) {
    const __m128i tint16 =
        _mm_setr_epi16(short(tint.r), short(tint.g), short(tint.b), short(tint.a), short(tint.r),
                       short(tint.g), short(tint.b), short(tint.a));
    for (; i + 4 <= count; i += 4, f += 4 * step) {
      __m128i src =
          _mm_setr_epi32(int(texRow[f >> 16]), int(texRow[(f + step) >> 16]),
                         int(texRow[(f + 2 * step) >> 16]), int(texRow[(f + 3 * step) >> 16]));
      Put4(out + i, plain ? src : Tint4(src, tint16));
    }
  }
#else
  (void)vector;
#endif
  for (; i < count; ++i, f += step)
    Put(out + i, plain ? texRow[f >> 16] : Apply(texRow[f >> 16], tint));
}

// ---- premultiplied texels (filtered sampling) ---------------------------------------------------

// A tint for premultiplied texels: colour channels carry the tint's alpha too.
struct Shade {
  uint32_t r = 255, g = 255, b = 255, a = 255;
  bool plain = true;    // no tint at all
  bool opaque = false;  // every sample is opaque: stored without reading the picture
};

Shade ShadeOf(const Tint& t, bool opaqueTexels) {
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
constexpr uint32_t kBias = 0x80808080u;
constexpr int kSpareTexels = 4;

struct Picture {
  uint64_t version = 0;
  int w = 0, h = 0, stride = 0;
  bool opaque = false;
  uint64_t lastUse = 0;
  std::vector<uint32_t> px;
  // Per row: the first and last texel with any alpha (first > last when the row is clear).
  std::vector<int32_t> first, last;
};

void BuildPicture(const Texture& t, Picture* p) {
  const int w = t.width(), h = t.height(), stride = w + 1;
  p->w = w;
  p->h = h;
  p->stride = stride;
  p->version = t.version();
  p->px.assign(size_t(stride) * size_t(h + 1) + kSpareTexels, kBias);
  p->first.assign(size_t(h) + 1, w);
  p->last.assign(size_t(h) + 1, -1);
  const uint32_t* src = t.pixels().data();
  uint32_t all = 0xFFFFFFFFu;
  for (int y = 0; y < h; ++y) {
    const uint32_t* in = src + size_t(y) * size_t(w);
    uint32_t* out = p->px.data() + size_t(y) * size_t(stride);
    int first = w, last = -1;
    for (int x = 0; x < w; ++x) {
      const uint32_t texel = in[x];
      all &= texel;
      if (texel >> 24) {
        first = std::min(first, x);
        last = x;
      }
      out[x] = Premultiply(texel) ^ kBias;
    }
    out[w] = out[w - 1];
    p->first[size_t(y)] = first;
    p->last[size_t(y)] = last;
  }
  std::copy_n(p->px.data() + size_t(h - 1) * size_t(stride), stride,
              p->px.data() + size_t(h) * size_t(stride));
  p->first[size_t(h)] = p->first[size_t(h) - 1];
  p->last[size_t(h)] = p->last[size_t(h) - 1];
  p->opaque = (all >> 24) == 255;
}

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

// Any span: the texel position moves by (du, dv) a pixel.
void FilteredSpanScalar(uint32_t* out, int count, const Filter& f, int64_t u, int64_t v,
                        int32_t du, int32_t dv, const Shade& s) {
  for (int i = 0; i < count; ++i, u += du, v += dv)
    ShadeOne(out + i, SampleFiltered(f, Clamp32(u), Clamp32(v)), s);
}

// An upright span: the texel column and weights of each pixel from a table, one pair of texel
// rows from `row` with vertical weight `fy`.
void UprightSpanScalar(uint32_t* out, int count, const int32_t* ix, const uint64_t* w,
                       const uint32_t* row, int stride, int fy, const Shade& s) {
  for (int i = 0; i < count; ++i)
    ShadeOne(out + i, Bilinear(row + ix[i], stride, int(w[i] >> 8) & 255, fy), s);
}

#if defined(FRUVELLE_SSE41_KERNELS)
FRUVELLE_SSE41 inline __m128i Div255r8(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Four premultiplied samples, shaded, over four pixels.
FRUVELLE_SSE41 inline void Shade4(uint32_t* out, __m128i p, const Shade& s, __m128i shade16) {
  const __m128i zero = _mm_setzero_si128();
  if (!s.plain)
    p = _mm_packus_epi16(Div255r8(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), shade16)),
                         Div255r8(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), shade16)));
  if (s.opaque) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), p);
    return;
  }
  const __m128i opaque = _mm_set1_epi32(-16777216);  // 0xFF000000
  __m128i alpha = _mm_and_si128(p, opaque);
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), p);
    return;
  }
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) return;
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
  const __m128i alphaLo = _mm_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
  const __m128i alphaHi =
      _mm_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
  const __m128i c255 = _mm_set1_epi16(255);
  __m128i lo = Div255r8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero),
                                        _mm_sub_epi16(c255, _mm_shuffle_epi8(p, alphaLo))));
  __m128i hi = Div255r8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero),
                                        _mm_sub_epi16(c255, _mm_shuffle_epi8(p, alphaHi))));
  __m128i r = _mm_or_si128(_mm_adds_epu8(_mm_packus_epi16(lo, hi), p), opaque);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), r);
}

FRUVELLE_SSE41 inline __m128i Shade16(const Shade& s) {
  return _mm_setr_epi16(short(s.r), short(s.g), short(s.b), short(s.a), short(s.r), short(s.g),
                        short(s.b), short(s.a));
}

// Two pixels' texel pairs (8 bytes each, at a and b) with their channels interleaved: r0 r1
// g0 g1 b0 b1 a0 a1 for each pixel, as pmaddubsw weighs them.
FRUVELLE_SSE41 inline __m128i Pairs(const uint32_t* a, const uint32_t* b) {
  const __m128i mix = _mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
  return _mm_shuffle_epi8(
      _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b))),
      mix);
}

// Horizontal results (a, b rows, two pixels each) to four samples: the vertical step, then
// the bias back and rounding.
FRUVELLE_SSE41 inline __m128i Finish(__m128i ha01, __m128i hb01, __m128i ha23, __m128i hb23,
                                     __m128i fy01, __m128i fy23) {
  const __m128i round = _mm_set1_epi16(16384 + 64);  // the bias back, and half of 128
  __m128i r01 = _mm_add_epi16(ha01, _mm_mulhrs_epi16(_mm_sub_epi16(hb01, ha01), fy01));
  __m128i r23 = _mm_add_epi16(ha23, _mm_mulhrs_epi16(_mm_sub_epi16(hb23, ha23), fy23));
  r01 = _mm_srai_epi16(_mm_add_epi16(r01, round), 7);
  r23 = _mm_srai_epi16(_mm_add_epi16(r23, round), 7);
  return _mm_packus_epi16(r01, r23);
}

// The general filtered span four pixels at a time: pmaddubsw does the horizontal weighting
// (texels as signed bytes), pmulhrsw the vertical.
FRUVELLE_SSE41 void FilteredSpanSse41(uint32_t* out, int count, const Filter& f, int64_t u,
                                      int64_t v, int32_t du, int32_t dv, const Shade& s) {
  const uint32_t* px = f.px;
  const int stride = f.stride;
  const __m128i lane = _mm_setr_epi32(0, 1, 2, 3);
  const __m128i du4 = _mm_mullo_epi32(_mm_set1_epi32(du), lane);
  const __m128i dv4 = _mm_mullo_epi32(_mm_set1_epi32(dv), lane);
  const __m128i uMin = _mm_set1_epi32(f.uMin), uMax = _mm_set1_epi32(f.uMax);
  const __m128i vMin = _mm_set1_epi32(f.vMin), vMax = _mm_set1_epi32(f.vMax);
  const __m128i m127 = _mm_set1_epi32(127), c128 = _mm_set1_epi32(128);
  const __m128i lo2 = _mm_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
  const __m128i hi2 = _mm_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
  const __m128i shade16 = Shade16(s);
  const __m128i stride4 = _mm_set1_epi32(stride);
  uint32_t tmp[4] = {0, 0, 0, 0};
  for (int i = 0; i < count; i += 4, u += 4 * int64_t(du), v += 4 * int64_t(dv)) {
    // The last one to three pixels go through a small buffer.
    const int k = std::min(4, count - i);
    uint32_t* dst = out + i;
    if (k < 4) {
      std::copy_n(out + i, k, tmp);
      dst = tmp;
    }
    __m128i U = _mm_add_epi32(_mm_set1_epi32(Clamp32(u)), du4);
    U = _mm_min_epi32(_mm_max_epi32(U, uMin), uMax);
    __m128i V = _mm_add_epi32(_mm_set1_epi32(Clamp32(v)), dv4);
    V = _mm_min_epi32(_mm_max_epi32(V, vMin), vMax);
    const __m128i idx =
        _mm_add_epi32(_mm_srai_epi32(U, 16), _mm_mullo_epi32(_mm_srai_epi32(V, 16), stride4));
    const __m128i fx = _mm_and_si128(_mm_srli_epi32(U, 9), m127);
    const __m128i fy = _mm_slli_epi32(_mm_and_si128(_mm_srli_epi32(V, 9), m127), 8);
    const uint32_t* p0 = px + _mm_cvtsi128_si32(idx);
    const uint32_t* p1 = px + _mm_extract_epi32(idx, 1);
    const uint32_t* p2 = px + _mm_extract_epi32(idx, 2);
    const uint32_t* p3 = px + _mm_extract_epi32(idx, 3);
    const __m128i w = _mm_or_si128(_mm_slli_epi32(fx, 8), _mm_sub_epi32(c128, fx));
    const __m128i w01 = _mm_shuffle_epi8(w, lo2), w23 = _mm_shuffle_epi8(w, hi2);
    const __m128i ha01 = _mm_maddubs_epi16(w01, Pairs(p0, p1));
    const __m128i hb01 = _mm_maddubs_epi16(w01, Pairs(p0 + stride, p1 + stride));
    const __m128i ha23 = _mm_maddubs_epi16(w23, Pairs(p2, p3));
    const __m128i hb23 = _mm_maddubs_epi16(w23, Pairs(p2 + stride, p3 + stride));
    Shade4(dst,
           Finish(ha01, hb01, ha23, hb23, _mm_shuffle_epi8(fy, lo2), _mm_shuffle_epi8(fy, hi2)), s,
           shade16);
    if (k < 4) std::copy_n(tmp, k, out + i);
  }
}

// Byte picks from a 16-byte window of four texels for two pixels whose texel pairs start at
// window texels oa and ob (0..2): mask [oa * 3 + ob].
struct WindowMasks {
  alignas(16) int8_t m[9][16];
  WindowMasks() {
    for (int oa = 0; oa < 3; ++oa)
      for (int ob = 0; ob < 3; ++ob)
        for (int c = 0; c < 4; ++c) {
          m[oa * 3 + ob][2 * c] = int8_t(4 * oa + c);
          m[oa * 3 + ob][2 * c + 1] = int8_t(4 * oa + 4 + c);
          m[oa * 3 + ob][8 + 2 * c] = int8_t(4 * ob + c);
          m[oa * 3 + ob][8 + 2 * c + 1] = int8_t(4 * ob + 4 + c);
        }
  }
};
const WindowMasks kWindowMasks;

// Two pixels' texel pairs at columns a and b (at most two apart) of the rows at `row` and
// `row + stride`, from one 16-byte load a row.
FRUVELLE_SSE41 inline void WindowPairs(const uint32_t* row, int stride, int a, int b,
                                       __m128i* top, __m128i* bottom) {
  const int start = std::min(a, b);
  const __m128i mask = _mm_load_si128(
      reinterpret_cast<const __m128i*>(kWindowMasks.m[(a - start) * 3 + (b - start)]));
  *top = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + start)), mask);
  *bottom = _mm_shuffle_epi8(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + start + stride)), mask);
}

// Four pixels of an upright span.
FRUVELLE_SSE41 inline void UprightGroup(uint32_t* out, const int32_t* ix, const uint64_t* w,
                                        const uint32_t* row, int stride, __m128i fy16,
                                        bool window, const Shade& s, __m128i shade16) {
  __m128i a01, b01, a23, b23;
  if (window) {
    WindowPairs(row, stride, ix[0], ix[1], &a01, &b01);
    WindowPairs(row, stride, ix[2], ix[3], &a23, &b23);
  } else {
    const uint32_t *p0 = row + ix[0], *p1 = row + ix[1];
    const uint32_t *p2 = row + ix[2], *p3 = row + ix[3];
    a01 = Pairs(p0, p1);
    b01 = Pairs(p0 + stride, p1 + stride);
    a23 = Pairs(p2, p3);
    b23 = Pairs(p2 + stride, p3 + stride);
  }
  const __m128i w01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w));
  const __m128i w23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + 2));
  Shade4(out,
         Finish(_mm_maddubs_epi16(w01, a01), _mm_maddubs_epi16(w01, b01),
                _mm_maddubs_epi16(w23, a23), _mm_maddubs_epi16(w23, b23), fy16, fy16),
         s, shade16);
}

// The upright span four pixels at a time. With `window` (neighbouring pixels' texel columns at
// most two apart) two pixels' texel pairs come from one 16-byte load a row. The last one to
// three pixels go through a small buffer, with their table entries repeated.
FRUVELLE_SSE41 void UprightSpanSse41(uint32_t* out, int count, const int32_t* ix,
                                     const uint64_t* w, const uint32_t* row, int stride, int fy,
                                     bool window, const Shade& s) {
  const __m128i fy16 = _mm_set1_epi16(short(fy << 8));
  const __m128i shade16 = Shade16(s);
  int i = 0;
  for (; i + 4 <= count; i += 4)
    UprightGroup(out + i, ix + i, w + i, row, stride, fy16, window, s, shade16);
  if (const int k = count - i; k > 0) {
    int32_t tix[4];
    uint64_t tw[4];
    uint32_t tmp[4] = {0, 0, 0, 0};
    for (int j = 0; j < 4; ++j) {
      tix[j] = ix[i + std::min(j, k - 1)];
      tw[j] = w[i + std::min(j, k - 1)];
    }
    std::copy_n(out + i, k, tmp);
    UprightGroup(tmp, tix, tw, row, stride, fy16, window, s, shade16);
    std::copy_n(tmp, k, out + i);
  }
}

// ---- the same with AVX2: eight pixels at a time, lanes holding pixels 0-3 and 4-7 ----------

FRUVELLE_AVX2 inline __m256i Div255r16(__m256i x) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

FRUVELLE_AVX2 inline __m256i Two(const void* lo, const void* hi) {
  return _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(static_cast<const __m128i*>(lo))),
      _mm_loadu_si128(static_cast<const __m128i*>(hi)), 1);
}

// Eight premultiplied samples, shaded, over eight pixels.
FRUVELLE_AVX2 inline void Shade8(uint32_t* out, __m256i p, const Shade& s, __m256i shade16) {
  const __m256i zero = _mm256_setzero_si256();
  if (!s.plain)
    p = _mm256_packus_epi16(
        Div255r16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(p, zero), shade16)),
        Div255r16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(p, zero), shade16)));
  if (s.opaque) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), p);
    return;
  }
  const __m256i opaque = _mm256_set1_epi32(-16777216);  // 0xFF000000
  const __m256i alpha = _mm256_and_si256(p, opaque);
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, opaque)) == -1) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), p);
    return;
  }
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) return;
  const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
  const __m256i alphaLo = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1,
                                           3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
  const __m256i alphaHi =
      _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1, 11,
                       -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
  const __m256i c255 = _mm256_set1_epi16(255);
  const __m256i lo = Div255r16(_mm256_mullo_epi16(
      _mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(c255, _mm256_shuffle_epi8(p, alphaLo))));
  const __m256i hi = Div255r16(_mm256_mullo_epi16(
      _mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(c255, _mm256_shuffle_epi8(p, alphaHi))));
  const __m256i r = _mm256_or_si256(_mm256_adds_epu8(_mm256_packus_epi16(lo, hi), p), opaque);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), r);
}

// Texel pairs of the pixel pairs (a, b) and (c, d): one in each lane, top and bottom row.
FRUVELLE_AVX2 inline void WindowPairs2(const uint32_t* row, int stride, const int32_t* ix,
                                       __m256i* top, __m256i* bottom) {
  const int s0 = std::min(ix[0], ix[1]), s1 = std::min(ix[4], ix[5]);
  const __m256i mask = Two(kWindowMasks.m[(ix[0] - s0) * 3 + (ix[1] - s0)],
                           kWindowMasks.m[(ix[4] - s1) * 3 + (ix[5] - s1)]);
  *top = _mm256_shuffle_epi8(Two(row + s0, row + s1), mask);
  *bottom = _mm256_shuffle_epi8(Two(row + s0 + stride, row + s1 + stride), mask);
}

FRUVELLE_AVX2 inline __m256i Pairs2(const uint32_t* a, const uint32_t* b, const uint32_t* c,
                                    const uint32_t* d) {
  const __m256i mix = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4,
                                       1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
  auto pair = [](const uint32_t* x, const uint32_t* y) {
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(x)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(y)));
  };
  return _mm256_shuffle_epi8(
      _mm256_inserti128_si256(_mm256_castsi128_si256(pair(a, b)), pair(c, d), 1), mix);
}

FRUVELLE_AVX2 void UprightSpanAvx2(uint32_t* out, int count, const int32_t* ix,
                                   const uint64_t* w, const uint32_t* row, int stride, int fy,
                                   bool window, const Shade& s) {
  const __m256i fy16 = _mm256_set1_epi16(short(fy << 8));
  const __m256i round = _mm256_set1_epi16(16384 + 64);
  const __m256i shade16 =
      _mm256_setr_epi16(short(s.r), short(s.g), short(s.b), short(s.a), short(s.r), short(s.g),
                        short(s.b), short(s.a), short(s.r), short(s.g), short(s.b), short(s.a),
                        short(s.r), short(s.g), short(s.b), short(s.a));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const int32_t* x = ix + i;
    // Lanes: pixels 0, 1 | 4, 5 and 2, 3 | 6, 7, so packing puts all eight back in order.
    __m256i a0, b0, a1, b1;
    if (window) {
      WindowPairs2(row, stride, x, &a0, &b0);
      WindowPairs2(row, stride, x + 2, &a1, &b1);
    } else {
      a0 = Pairs2(row + x[0], row + x[1], row + x[4], row + x[5]);
      b0 = Pairs2(row + x[0] + stride, row + x[1] + stride, row + x[4] + stride,
                  row + x[5] + stride);
      a1 = Pairs2(row + x[2], row + x[3], row + x[6], row + x[7]);
      b1 = Pairs2(row + x[2] + stride, row + x[3] + stride, row + x[6] + stride,
                  row + x[7] + stride);
    }
    const __m256i w0 = Two(w + i, w + i + 4), w1 = Two(w + i + 2, w + i + 6);
    const __m256i ha0 = _mm256_maddubs_epi16(w0, a0), hb0 = _mm256_maddubs_epi16(w0, b0);
    const __m256i ha1 = _mm256_maddubs_epi16(w1, a1), hb1 = _mm256_maddubs_epi16(w1, b1);
    __m256i r0 = _mm256_add_epi16(ha0, _mm256_mulhrs_epi16(_mm256_sub_epi16(hb0, ha0), fy16));
    __m256i r1 = _mm256_add_epi16(ha1, _mm256_mulhrs_epi16(_mm256_sub_epi16(hb1, ha1), fy16));
    r0 = _mm256_srai_epi16(_mm256_add_epi16(r0, round), 7);
    r1 = _mm256_srai_epi16(_mm256_add_epi16(r1, round), 7);
    Shade8(out + i, _mm256_packus_epi16(r0, r1), s, shade16);
  }
  if (i < count) UprightSpanSse41(out + i, count - i, ix + i, w + i, row, stride, fy, window, s);
}

bool HasSse41() {
  static const bool has = __builtin_cpu_supports("sse4.1");
  return has;
}
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// ---- shapes ---------------------------------------------------------------------------------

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

// Texels per pixel that make a shape one to one: upright (or mirrored), same size.
bool OneToOne(float dudx, float dudy, float dvdx, float dvdy) {
  constexpr float kEps = 1e-3f;
  return std::fabs(std::fabs(dudx) - 1) < kEps && std::fabs(std::fabs(dvdy) - 1) < kEps &&
         std::fabs(dudy) < kEps && std::fabs(dvdx) < kEps;
}

enum class Sampling : uint8_t { Solid, Nearest, Filtered };

struct Clip {
  int x0, y0, x1, y1;  // pixel rows and columns, y down, half-open
};

// A triangle's edges and the planes of its texture coordinates and colours over the picture.
struct TriangleSetup {
  Vector2 p[3];
  bool own[3];
  float area;
  Vertex v[3];
  bool uniform;  // one colour
  // u, v in texels and colour as a + dx * x + dy * y at pixel centres (x, y) (y down).
  float u0, udx, udy, v0, vdx, vdy;
};

// One shape of the frame, ready to draw any band of rows.
struct Item {
  bool triangle = false;
  Sampling sampling = Sampling::Solid;
  bool plain = true;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounds within the clip, half-open
  Tint tint;
  uint32_t solid = 0;  // the solid colour (straight alpha), Sampling::Solid
  const uint32_t* texels = nullptr;  // straight texels, Sampling::Nearest
  int tw = 1, th = 1;
  Filter filter;  // Sampling::Filtered
  Shade shade;
  // Parallelogram: corner A (top-left) in picture pixels, y down; (s, t) over the quad; the
  // texture point at A and along the two sides.
  Vector2 A;
  float dsdx = 0, dsdy = 0, dtdx = 0, dtdy = 0;
  Vector2 uvA, du, dv;
  int triangleIndex = -1;
  // Filtered upright quads: the offset of their column table (texel column and weights of
  // each pixel column from x0), and whether neighbouring columns are at most two texels apart.
  int table = -1;
  bool window = false;
  int spanLo = 0, spanHi = 0;  // their columns (the same on every row)
};

}  // namespace

struct Rasterizer::Impl {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int threads = 0;  // asked for; 0 = automatic
  int level = Rasterizer::kAvx2;  // asked for
  uint64_t frame = 0;
  std::vector<Item> items;
  std::vector<TriangleSetup> triangles;
  std::vector<int32_t> columnTexel;  // column tables of upright filtered quads
  std::vector<uint64_t> columnWeights;
  std::unordered_map<uint64_t, Picture> pictures;  // by texture id
  std::unique_ptr<RasterWorkers> workers;
  pid_t workersPid = 0;

  int Level() const {
#if defined(FRUVELLE_SSE41_KERNELS)
    if (level >= Rasterizer::kAvx2 && HasAvx2() && HasSse41()) return Rasterizer::kAvx2;
    if (level >= Rasterizer::kSse41 && HasSse41()) return Rasterizer::kSse41;
#endif
    return Rasterizer::kPortable;
  }
  bool useSse41() const { return Level() >= Rasterizer::kSse41; }

  int ThreadCount() const {
    if (threads > 0) return threads;
    unsigned hw = std::thread::hardware_concurrency();
    return int(std::clamp(hw / 2, 1u, 4u));
  }

  RasterWorkers* Workers(int count) {
    // A forked child has none of its parent's threads: it makes its own.
    if (workers && (workers->helpers() != count - 1 || workersPid != ::getpid()))
      workers.reset();
    if (!workers) {
      if (workersPid != 0 && workersPid != ::getpid()) (void)workers.release();
      workers = std::make_unique<RasterWorkers>(count - 1);
      workersPid = ::getpid();
    }
    return workers.get();
  }

  const Picture* PictureFor(const Texture& t) {
    Picture& p = pictures[t.id()];
    if (p.version != t.version() || p.w != t.width() || p.h != t.height()) BuildPicture(t, &p);
    p.lastUse = frame;
    return &p;
  }

  void ForgetUnusedPictures() {
    if (frame % 64 != 0) return;
    for (auto it = pictures.begin(); it != pictures.end();)
      if (it->second.lastUse + kPictureKeepFrames < frame)
        it = pictures.erase(it);
      else
        ++it;
  }

  bool ClipFor(const DrawCommand& command, Clip* clip) const;
  void Prepare(const DrawCommand& command);
  void PrepareQuad(const Texture* texture, const Vertex* q, const Clip& clip);
  void PrepareTriangle(const Texture* texture, const Vertex& a, const Vertex& b, const Vertex& c,
                       const Clip& clip);
  void Run();
  void DrawRows(int yBegin, int yEnd) const;
  void QuadRows(const Item& it, int yBegin, int yEnd) const;
  void UprightRows(const Item& it, int yBegin, int yEnd) const;
  void TriangleRows(const Item& it, int yBegin, int yEnd) const;
  void UprightSpan(uint32_t* out, int count, const int32_t* ix, const uint64_t* w,
                   const uint32_t* row, int stride, int fy, bool window, const Shade& s) const {
#if defined(FRUVELLE_SSE41_KERNELS)
    if (const int l = Level(); l >= Rasterizer::kSse41) {
      if (l >= Rasterizer::kAvx2)
        UprightSpanAvx2(out, count, ix, w, row, stride, fy, window, s);
      else
        UprightSpanSse41(out, count, ix, w, row, stride, fy, window, s);
      return;
    }
#endif
    (void)window;
    UprightSpanScalar(out, count, ix, w, row, stride, fy, s);
  }
  void FilteredSpan(uint32_t* out, int count, const Filter& f, int64_t u, int64_t v, int32_t du,
                    int32_t dv, const Shade& s) const {
#if defined(FRUVELLE_SSE41_KERNELS)
    if (useSse41()) {
      FilteredSpanSse41(out, count, f, u, v, du, dv, s);
      return;
    }
#endif
    FilteredSpanScalar(out, count, f, u, v, du, dv, s);
  }
};

Rasterizer::Rasterizer() : impl_(std::make_unique<Impl>()) {}
Rasterizer::~Rasterizer() {
  // A forked child must not join threads it does not have.
  if (impl_->workers && impl_->workersPid != ::getpid()) (void)impl_->workers.release();
}

void Rasterizer::SetTarget(uint32_t* pixels, int width, int height) {
  impl_->pixels = pixels;
  impl_->width = width;
  impl_->height = height;
}
int Rasterizer::width() const {
  return impl_->width;
}
int Rasterizer::height() const {
  return impl_->height;
}

void Rasterizer::SetThreads(int count) {
  impl_->threads = std::max(0, count);
}
int Rasterizer::threads() const {
  return impl_->ThreadCount();
}
void Rasterizer::SetVectorLevel(int level) {
  impl_->level = std::clamp(level, int(kPortable), int(kAvx2));
}
int Rasterizer::vectorLevel() const {
  return impl_->Level();
}

void Rasterizer::Clear(Color color) {
  if (!impl_->pixels) return;
  Tint t = TintOf(color);
  uint32_t word = t.r | t.g << 8 | t.b << 16 | kOpaque;
  std::fill(impl_->pixels, impl_->pixels + size_t(impl_->width) * size_t(impl_->height), word);
}

void Rasterizer::Draw(const DrawCommand& command) {
  Impl& s = *impl_;
  if (!s.pixels) return;
  ++s.frame;
  s.items.clear();
  s.triangles.clear();
  s.columnTexel.clear();
  s.columnWeights.clear();
  s.Prepare(command);
  s.Run();
}

void Rasterizer::DrawList(const engine::DrawList& list) {
  Impl& s = *impl_;
  if (!s.pixels) return;
  ++s.frame;
  s.ForgetUnusedPictures();
  s.items.clear();
  s.triangles.clear();
  s.columnTexel.clear();
  s.columnWeights.clear();
  for (const DrawCommand& c : list.commands()) s.Prepare(c);
  s.Run();
}

bool Rasterizer::Impl::ClipFor(const DrawCommand& command, Clip* clip) const {
  *clip = {0, 0, width, height};
  if (command.clip) {
    const Rect& r = *command.clip;  // screen pixels, y up
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
        !std::isfinite(r.height))
      return false;
    auto round = [](float v) { return Bound(std::floor(v + 0.5f)); };
    clip->x0 = std::max(clip->x0, round(r.x));
    clip->x1 = std::min(clip->x1, round(r.xMax()));
    clip->y0 = std::max(clip->y0, round(float(height) - r.yMax()));
    clip->y1 = std::min(clip->y1, round(float(height) - r.y));
  }
  return clip->x0 < clip->x1 && clip->y0 < clip->y1;
}

void Rasterizer::Impl::Prepare(const DrawCommand& command) {
  Clip clip;
  if (!ClipFor(command, &clip)) return;
  const Texture* texture = command.texture;
  if (texture && (texture->width() <= 0 || texture->height() <= 0 ||
                  texture->pixels().size() < size_t(texture->width()) * size_t(texture->height())))
    return;
  const std::vector<Vertex>& v = command.vertices;
  const size_t n = v.size() / 3 * 3;
  size_t i = 0;
  while (i < n) {
    if (!Finite(v[i]) || !Finite(v[i + 1]) || !Finite(v[i + 2])) {  // a broken transform
      i += 3;
      continue;
    }
    if (i + 6 <= n && Finite(v[i + 5]) && IsParallelogram(&v[i])) {
      PrepareQuad(texture, &v[i], clip);
      i += 6;
    } else {
      PrepareTriangle(texture, v[i], v[i + 1], v[i + 2], clip);
      i += 3;
    }
  }
}

namespace {

// What a shape samples: a solid colour for no texture or a single texel, the texels as they are
// for a one-to-one mapping, the filtered picture otherwise.
Sampling SamplingFor(const Texture* t, float dudx, float dudy, float dvdx, float dvdy) {
  if (!t || (t->width() == 1 && t->height() == 1)) return Sampling::Solid;
  return OneToOne(dudx, dudy, dvdx, dvdy) ? Sampling::Nearest : Sampling::Filtered;
}

// The texel range [lo, hi) a texture coordinate range covers, at least one texel.
void RegionOf(float a, float b, int size, int* lo, int* hi) {
  float x0 = std::min(a, b) * float(size), x1 = std::max(a, b) * float(size);
  *lo = std::clamp(FloorToInt(std::clamp(x0 + 1e-3f, -1.0f, float(size))), 0, size - 1);
  *hi = std::clamp(CeilToInt(std::clamp(x1 - 1e-3f, -1.0f, float(size))), *lo + 1, size);
}

}  // namespace

void Rasterizer::Impl::PrepareQuad(const Texture* texture, const Vertex* q, const Clip& clip) {
  Item it;
  it.tint = TintOf(q[0].color);
  if (it.tint.a == 0) return;
  const float H = float(height);
  // Corners in picture pixels (y down): A top-left, B top-right, D bottom-left.
  const Vector2 A{q[0].position.x, H - q[0].position.y};
  const Vector2 B{q[1].position.x, H - q[1].position.y};
  const Vector2 D{q[5].position.x, H - q[5].position.y};
  const Vector2 C{q[2].position.x, H - q[2].position.y};
  const Vector2 e1 = B - A, e2 = D - A;
  const float det = e1.x * e2.y - e1.y * e2.x;
  if (std::fabs(det) < 1e-6f) return;
  // Position -> (s, t) in the unit square of the quad; (s, t) -> texel coordinates.
  it.A = A;
  it.dsdx = e2.y / det;
  it.dsdy = -e2.x / det;
  it.dtdx = -e1.y / det;
  it.dtdy = e1.x / det;
  it.uvA = q[0].uv;
  it.du = q[1].uv - q[0].uv;
  it.dv = q[5].uv - q[0].uv;

  it.y0 = std::max(clip.y0, Bound(std::min({A.y, B.y, C.y, D.y})) - 1);
  it.y1 = std::min(clip.y1, Bound(std::max({A.y, B.y, C.y, D.y})) + 1);
  it.x0 = std::max(clip.x0, Bound(std::min({A.x, B.x, C.x, D.x})) - 1);
  it.x1 = std::min(clip.x1, Bound(std::max({A.x, B.x, C.x, D.x})) + 1);
  if (it.y0 >= it.y1 || it.x0 >= it.x1) return;

  const float fw = texture ? float(texture->width()) : 1, fh = texture ? float(texture->height()) : 1;
  const float dudx = (it.dsdx * it.du.x + it.dtdx * it.dv.x) * fw;
  const float dudy = (it.dsdy * it.du.x + it.dtdy * it.dv.x) * fw;
  const float dvdx = (it.dsdx * it.du.y + it.dtdx * it.dv.y) * fh;
  const float dvdy = (it.dsdy * it.du.y + it.dtdy * it.dv.y) * fh;
  it.sampling = SamplingFor(texture, dudx, dudy, dvdx, dvdy);
  it.plain = it.tint.identity();
  if (texture) {
    it.tw = texture->width();
    it.th = texture->height();
  }
  switch (it.sampling) {
    case Sampling::Solid:
      it.solid = Apply(texture ? texture->pixels()[0] : kWhiteTexel, it.tint);
      if ((it.solid >> 24) == 0) return;
      break;
    case Sampling::Nearest:
      it.texels = texture->pixels().data();
      break;
    case Sampling::Filtered: {
      const Picture* pic = PictureFor(*texture);
      it.filter.px = pic->px.data();
      it.filter.stride = pic->stride;
      // Samples stay inside the quad's own texture region.
      int u0, u1, v0, v1;
      float umin = std::min({it.uvA.x, it.uvA.x + it.du.x, it.uvA.x + it.dv.x,
                             it.uvA.x + it.du.x + it.dv.x});
      float umax = std::max({it.uvA.x, it.uvA.x + it.du.x, it.uvA.x + it.dv.x,
                             it.uvA.x + it.du.x + it.dv.x});
      float vmin = std::min({it.uvA.y, it.uvA.y + it.du.y, it.uvA.y + it.dv.y,
                             it.uvA.y + it.du.y + it.dv.y});
      float vmax = std::max({it.uvA.y, it.uvA.y + it.du.y, it.uvA.y + it.dv.y,
                             it.uvA.y + it.du.y + it.dv.y});
      RegionOf(umin, umax, pic->w, &u0, &u1);
      RegionOf(vmin, vmax, pic->h, &v0, &v1);
      it.filter.uMin = u0 << 16;
      it.filter.uMax = (u1 - 1) << 16;
      it.filter.vMin = v0 << 16;
      it.filter.vMax = (v1 - 1) << 16;
      it.filter.first = pic->first.data();
      it.filter.last = pic->last.data();
      it.shade = ShadeOf(it.tint, pic->opaque);
      if (dvdx == 0 && dudy == 0) {
        // Upright: every row samples the same texel columns; work them out once.
        it.table = int(columnTexel.size());
        it.spanLo = it.x0;
        it.spanHi = it.x1;
        Span((0.5f - A.x) * it.dsdx - 0.5f * it.dsdx, it.dsdx, &it.spanLo, &it.spanHi);
        const float s = (float(it.x0) + 0.5f - A.x) * it.dsdx + (float(it.y0) + 0.5f - A.y) * it.dsdy;
        const float t = (float(it.x0) + 0.5f - A.x) * it.dtdx + (float(it.y0) + 0.5f - A.y) * it.dtdy;
        const int64_t u = ToFixed((it.uvA.x + s * it.du.x + t * it.dv.x) * fw - 0.5f);
        const int32_t step = StepFixed(dudx);
        int previous = 0;
        it.window = true;
        for (int x = it.x0; x < it.x1; ++x) {
          const int32_t uc = std::clamp(Clamp32(u + int64_t(x - it.x0) * step), it.filter.uMin,
                                        it.filter.uMax);
          const int col = uc >> 16;
          if (x > it.x0 && std::abs(col - previous) > 2) it.window = false;
          previous = col;
          columnTexel.push_back(col);
          columnWeights.push_back(WeightPattern((uc >> 9) & 127));
        }
      }
      break;
    }
  }
  items.push_back(it);
}

void Rasterizer::Impl::PrepareTriangle(const Texture* texture, const Vertex& va, const Vertex& vb,
                                       const Vertex& vc, const Clip& clip) {
  const float H = float(height);
  TriangleSetup t;
  t.v[0] = va;
  t.v[1] = vb;
  t.v[2] = vc;
  for (int i = 0; i < 3; ++i) t.p[i] = {t.v[i].position.x, H - t.v[i].position.y};
  auto edge = [](Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  t.area = edge(t.p[0], t.p[1], t.p[2]);
  if (std::fabs(t.area) < 1e-6f) return;
  if (t.area < 0) {  // one winding for all
    std::swap(t.p[1], t.p[2]);
    std::swap(t.v[1], t.v[2]);
    t.area = -t.area;
  }
  // A pixel centre exactly on an edge belongs to one of the two triangles sharing it.
  auto owns = [](Vector2 a, Vector2 b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    return dy < 0 || (dy == 0 && dx > 0);
  };
  t.own[0] = owns(t.p[1], t.p[2]);
  t.own[1] = owns(t.p[2], t.p[0]);
  t.own[2] = owns(t.p[0], t.p[1]);
  t.uniform = t.v[0].color == t.v[1].color && t.v[0].color == t.v[2].color;

  Item it;
  it.triangle = true;
  it.y0 = std::max(clip.y0, Bound(std::min({t.p[0].y, t.p[1].y, t.p[2].y})) - 1);
  it.y1 = std::min(clip.y1, Bound(std::max({t.p[0].y, t.p[1].y, t.p[2].y})) + 1);
  it.x0 = std::max(clip.x0, Bound(std::min({t.p[0].x, t.p[1].x, t.p[2].x})) - 1);
  it.x1 = std::min(clip.x1, Bound(std::max({t.p[0].x, t.p[1].x, t.p[2].x})) + 1);
  if (it.y0 >= it.y1 || it.x0 >= it.x1) return;

  // The planes of u and v (in texels) over the picture.
  const float fw = texture ? float(texture->width()) : 1, fh = texture ? float(texture->height()) : 1;
  auto plane = [&](float a0, float a1, float a2, float* at0, float* dx, float* dy) {
    // a(c) = sum a_k * edge_k(c) / area, with edge_k linear in c.
    const Vector2* p = t.p;
    const float k0 = a0 / t.area, k1 = a1 / t.area, k2 = a2 / t.area;
    // edge(a, b, c) = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)
    auto coef = [&](Vector2 a, Vector2 b, float k, float* c0, float* cx, float* cy) {
      *cx += -(b.y - a.y) * k;
      *cy += (b.x - a.x) * k;
      *c0 += (-(b.x - a.x) * a.y + (b.y - a.y) * a.x) * k;
    };
    *at0 = *dx = *dy = 0;
    coef(p[1], p[2], k0, at0, dx, dy);
    coef(p[2], p[0], k1, at0, dx, dy);
    coef(p[0], p[1], k2, at0, dx, dy);
  };
  plane(t.v[0].uv.x * fw, t.v[1].uv.x * fw, t.v[2].uv.x * fw, &t.u0, &t.udx, &t.udy);
  plane(t.v[0].uv.y * fh, t.v[1].uv.y * fh, t.v[2].uv.y * fh, &t.v0, &t.vdx, &t.vdy);

  it.sampling = SamplingFor(texture, t.udx, t.udy, t.vdx, t.vdy);
  it.tint = TintOf(t.v[0].color);
  it.plain = it.tint.identity();
  if (t.uniform && it.tint.a == 0) return;
  switch (it.sampling) {
    case Sampling::Solid:
      it.solid = texture ? texture->pixels()[0] : kWhiteTexel;  // tinted per pixel
      break;
    case Sampling::Nearest:
      it.texels = texture->pixels().data();
      it.tw = texture->width();
      it.th = texture->height();
      break;
    case Sampling::Filtered: {
      const Picture* pic = PictureFor(*texture);
      it.filter.px = pic->px.data();
      it.filter.stride = pic->stride;
      it.filter.uMin = it.filter.vMin = 0;
      it.filter.uMax = (pic->w - 1) << 16;
      it.filter.vMax = (pic->h - 1) << 16;
      it.shade = ShadeOf(it.tint, pic->opaque);
      break;
    }
  }
  it.tw = texture ? texture->width() : 1;
  it.th = texture ? texture->height() : 1;
  it.triangleIndex = int(triangles.size());
  triangles.push_back(t);
  items.push_back(it);
}

void Rasterizer::Impl::Run() {
  if (items.empty()) return;
  const int count = ThreadCount();
  if (count <= 1 || height < 32) {
    DrawRows(0, height);
    return;
  }
  // More bands than threads, so a band full of work does not hold up the frame.
  const int bands = std::min(count * 4, std::max(1, height / 16));
  const int rows = (height + bands - 1) / bands;
  Workers(count)->Run(bands, [&](int band) {
    DrawRows(band * rows, std::min(height, (band + 1) * rows));
  });
}

void Rasterizer::Impl::DrawRows(int yBegin, int yEnd) const {
  for (const Item& it : items) {
    if (it.y1 <= yBegin || it.y0 >= yEnd) continue;
    const int y0 = std::max(it.y0, yBegin), y1 = std::min(it.y1, yEnd);
    if (it.triangle)
      TriangleRows(it, y0, y1);
    else if (it.table >= 0)
      UprightRows(it, y0, y1);
    else
      QuadRows(it, y0, y1);
  }
}

void Rasterizer::Impl::QuadRows(const Item& it, int yBegin, int yEnd) const {
  const Vector2 A = it.A;
  for (int y = yBegin; y < yEnd; ++y) {
    const float yc = float(y) + 0.5f;
    // s and t at the centre of column 0 of this row.
    const float s0 = (0.5f - A.x) * it.dsdx + (yc - A.y) * it.dsdy;
    const float t0 = (0.5f - A.x) * it.dtdx + (yc - A.y) * it.dtdy;
    int lo = it.x0, hi = it.x1;
    Span(s0 - 0.5f * it.dsdx, it.dsdx, &lo, &hi);
    Span(t0 - 0.5f * it.dtdx, it.dtdx, &lo, &hi);
    if (lo >= hi) continue;
    uint32_t* row = pixels + size_t(y) * size_t(width);
    const int count = hi - lo;
    uint32_t* out = row + lo;
    if (it.sampling == Sampling::Solid) {
      if ((it.solid >> 24) == 255) {
        std::fill(out, out + count, it.solid);
      } else {
        for (int x = 0; x < count; ++x) Put(out + x, it.solid);
      }
      continue;
    }
    // Texture coordinates at column lo and their step per column.
    const float s = s0 + float(lo) * it.dsdx, t = t0 + float(lo) * it.dtdx;
    const float u = it.uvA.x + s * it.du.x + t * it.dv.x;
    const float v = it.uvA.y + s * it.du.y + t * it.dv.y;
    const float stepU = it.dsdx * it.du.x + it.dtdx * it.dv.x;
    const float stepV = it.dsdx * it.du.y + it.dtdx * it.dv.y;
    if (it.sampling == Sampling::Filtered) {
      // Texel centres on whole numbers.
      FilteredSpan(out, count, it.filter, ToFixed(u * float(it.tw) - 0.5f),
                   ToFixed(v * float(it.th) - 0.5f), StepFixed(stepU * float(it.tw)),
                   StepFixed(stepV * float(it.th)), it.shade);
      continue;
    }
    // Nearest: texel positions in 16.16 fixed point; arithmetic shifts floor, the clamps keep
    // positions a rounding error outside the region on its edge texels.
    const float fw = float(it.tw), fh = float(it.th);
    const int64_t fu = ToFixed(u * fw), fstepU = ToFixed(stepU * fw);
    const int maxX = it.tw - 1, maxY = it.th - 1;
    // The texel column of the first and last pixel; in between it moves monotonically, so
    // when both are inside the texture no pixel needs a clamp.
    const int64_t uEnd = fu + int64_t(count - 1) * fstepU;
    const bool inside =
        (fu >> 16) >= 0 && (fu >> 16) <= maxX && (uEnd >> 16) >= 0 && (uEnd >> 16) <= maxX;
    if (stepV == 0) {  // upright: one texel row for the whole span
      int ty = std::clamp(int(ToFixed(v * fh) >> 16), 0, maxY);
      const uint32_t* texRow = it.texels + size_t(ty) * size_t(it.tw);
      int64_t f = fu;
      if (inside) {
        PutRow(out, count, texRow, f, fstepU, it.plain, it.tint, Level() > Rasterizer::kPortable);
      } else {
        for (int i = 0; i < count; ++i, f += fstepU) {
          uint32_t texel = texRow[std::clamp(int(f >> 16), 0, maxX)];
          Put(out + i, it.plain ? texel : Apply(texel, it.tint));
        }
      }
    } else {
      int64_t f = fu, g = ToFixed(v * fh);
      const int64_t fstepV = ToFixed(stepV * fh);
      for (int i = 0; i < count; ++i, f += fstepU, g += fstepV) {
        int tx = std::clamp(int(f >> 16), 0, maxX);
        int ty = std::clamp(int(g >> 16), 0, maxY);
        uint32_t texel = it.texels[size_t(ty) * size_t(it.tw) + size_t(tx)];
        Put(out + i, it.plain ? texel : Apply(texel, it.tint));
      }
    }
  }
}

void Rasterizer::Impl::UprightRows(const Item& it, int yBegin, int yEnd) const {
  const Filter& f = it.filter;
  const int lo = it.spanLo, count = it.spanHi - it.spanLo;
  if (count <= 0) return;
  const int32_t* ix = columnTexel.data() + it.table + (lo - it.x0);
  const uint64_t* w = columnWeights.data() + it.table + (lo - it.x0);
  const bool rising = ix[0] <= ix[count - 1];
  const float s = (float(lo) + 0.5f - it.A.x) * it.dsdx;
  for (int y = yBegin; y < yEnd; ++y) {
    // Upright: t follows the row alone, the columns are the table's.
    const float t = (float(y) + 0.5f - it.A.y) * it.dtdy;
    if (!(t >= 0 && t < 1)) continue;
    const float v = it.uvA.y + s * it.du.y + t * it.dv.y;
    const int32_t vc = std::clamp(Clamp32(ToFixed(v * float(it.th) - 0.5f)), f.vMin, f.vMax);
    const int iy = vc >> 16;
    // Less the pixels at either end whose four texels are all clear.
    const int first = std::min(f.first[iy], f.first[iy + 1]);
    const int last = std::max(f.last[iy], f.last[iy + 1]);
    if (first > last) continue;
    int a, b;
    if (rising) {
      a = int(std::partition_point(ix, ix + count, [&](int c) { return c + 1 < first; }) - ix);
      b = int(std::partition_point(ix, ix + count, [&](int c) { return c <= last; }) - ix);
    } else {
      a = int(std::partition_point(ix, ix + count, [&](int c) { return c > last; }) - ix);
      b = int(std::partition_point(ix, ix + count, [&](int c) { return c + 1 >= first; }) - ix);
    }
    if (a >= b) continue;
    UprightSpan(pixels + size_t(y) * size_t(width) + lo + a, b - a, ix + a, w + a,
                f.px + ptrdiff_t(iy) * f.stride, f.stride, (vc >> 9) & 127, it.window, it.shade);
  }
}

void Rasterizer::Impl::TriangleRows(const Item& it, int yBegin, int yEnd) const {
  const TriangleSetup& t = triangles[size_t(it.triangleIndex)];
  const Vector2* p = t.p;
  auto edge = [](Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  auto weights = [&](Vector2 c, float w[3]) {
    w[0] = edge(p[1], p[2], c);
    w[1] = edge(p[2], p[0], c);
    w[2] = edge(p[0], p[1], c);
  };
  auto inside = [&](int x, float yc) {
    float w[3];
    weights({float(x) + 0.5f, yc}, w);
    for (int k = 0; k < 3; ++k)
      if (!(w[k] > 0 || (w[k] == 0 && t.own[k]))) return false;
    return true;
  };
  const Vector2 from[3] = {p[1], p[2], p[0]}, to[3] = {p[2], p[0], p[1]};
  for (int y = yBegin; y < yEnd; ++y) {
    const float yc = float(y) + 0.5f;
    // The row's span from the three edge lines, then made exact at both ends with the same
    // test every pixel would get.
    float lo = float(it.x0), hi = float(it.x1);
    bool empty = false;
    for (int k = 0; k < 3 && !empty; ++k) {
      // edge_k at (x, yc) is a + b * x.
      const float b = -(to[k].y - from[k].y);
      const float a = (to[k].x - from[k].x) * (yc - from[k].y) + (to[k].y - from[k].y) * from[k].x;
      if (b > 0)
        lo = std::max(lo, -a / b - 0.5f);
      else if (b < 0)
        hi = std::min(hi, -a / b + 0.5f);
      else if (a < 0)
        empty = true;
    }
    if (empty) continue;
    int x0 = std::clamp(FloorToInt(std::clamp(lo, -1e8f, 1e8f)), it.x0, it.x1);
    int x1 = std::clamp(CeilToInt(std::clamp(hi, -1e8f, 1e8f)), x0, it.x1);
    while (x0 < x1 && !inside(x0, yc)) ++x0;
    while (x1 > x0 && !inside(x1 - 1, yc)) --x1;
    if (x0 == x1) {
      // The estimate missed: a sliver of a row lies within a pixel of it, or nothing does.
      int found = -1;
      for (int x = std::max(it.x0, x0 - 1); x <= std::min(it.x1 - 1, x0 + 1) && found < 0; ++x)
        if (inside(x, yc)) found = x;
      if (found < 0) continue;
      x0 = found;
      x1 = found + 1;
    }
    while (x0 > it.x0 && inside(x0 - 1, yc)) --x0;
    while (x1 < it.x1 && inside(x1, yc)) ++x1;
    if (x0 >= x1) continue;
    uint32_t* row = pixels + size_t(y) * size_t(width);
    const float cx = float(x0) + 0.5f;
    if (t.uniform) {
      const int count = x1 - x0;
      uint32_t* out = row + x0;
      switch (it.sampling) {
        case Sampling::Solid: {
          const uint32_t c = Apply(it.solid, it.tint);
          for (int i = 0; i < count; ++i) Put(out + i, c);
          break;
        }
        case Sampling::Nearest: {
          const float u = t.u0 + t.udx * cx + t.udy * yc, v = t.v0 + t.vdx * cx + t.vdy * yc;
          int64_t f = ToFixed(u), g = ToFixed(v);
          const int64_t fu = ToFixed(t.udx), fv = ToFixed(t.vdx);
          for (int i = 0; i < count; ++i, f += fu, g += fv) {
            int tx = std::clamp(int(f >> 16), 0, it.tw - 1);
            int ty = std::clamp(int(g >> 16), 0, it.th - 1);
            uint32_t texel = it.texels[size_t(ty) * size_t(it.tw) + size_t(tx)];
            Put(out + i, it.plain ? texel : Apply(texel, it.tint));
          }
          break;
        }
        case Sampling::Filtered: {
          const float u = t.u0 + t.udx * cx + t.udy * yc, v = t.v0 + t.vdx * cx + t.vdy * yc;
          FilteredSpan(out, count, it.filter, ToFixed(u - 0.5f), ToFixed(v - 0.5f),
                       StepFixed(t.udx), StepFixed(t.vdx), it.shade);
          break;
        }
      }
      continue;
    }
    // Colours that change over the triangle: each pixel on its own.
    for (int x = x0; x < x1; ++x) {
      const Vector2 c{float(x) + 0.5f, yc};
      float w[3];
      weights(c, w);
      const float l0 = w[0] / t.area, l1 = w[1] / t.area, l2 = w[2] / t.area;
      const Color col{
          t.v[0].color.r * l0 + t.v[1].color.r * l1 + t.v[2].color.r * l2,
          t.v[0].color.g * l0 + t.v[1].color.g * l1 + t.v[2].color.g * l2,
          t.v[0].color.b * l0 + t.v[1].color.b * l1 + t.v[2].color.b * l2,
          t.v[0].color.a * l0 + t.v[1].color.a * l1 + t.v[2].color.a * l2,
      };
      const Tint tint = TintOf(col);
      const float u = t.u0 + t.udx * c.x + t.udy * yc, v = t.v0 + t.vdx * c.x + t.vdy * yc;
      switch (it.sampling) {
        case Sampling::Solid:
          Put(row + x, Apply(it.solid, tint));
          break;
        case Sampling::Nearest: {
          int tx = std::clamp(int(ToFixed(u) >> 16), 0, it.tw - 1);
          int ty = std::clamp(int(ToFixed(v) >> 16), 0, it.th - 1);
          Put(row + x, Apply(it.texels[size_t(ty) * size_t(it.tw) + size_t(tx)], tint));
          break;
        }
        case Sampling::Filtered: {
          const uint32_t sample =
              SampleFiltered(it.filter, Clamp32(ToFixed(u - 0.5f)), Clamp32(ToFixed(v - 0.5f)));
          ShadeOne(row + x, sample, ShadeOf(tint, false));
          break;
        }
      }
    }
  }
}

}  // namespace engine
