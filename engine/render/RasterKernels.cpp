#include "engine/render/RasterKernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define FRUVELLE_SSE41_KERNELS 1
#define FRUVELLE_SSE41 __attribute__((target("sse4.1")))
#define FRUVELLE_AVX2 __attribute__((target("avx2")))
#endif

namespace engine::raster {
namespace {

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

// Any span: the texel position moves by (du, dv) a pixel.
void FilteredSpanScalar(uint32_t* out, int count, const Filter& f, int64_t u, int64_t v, int32_t du,
                        int32_t dv, const Shade& s) {
  for (int i = 0; i < count; ++i, u += du, v += dv)
    ShadeOne(out + i, SampleFiltered(f, Clamp32(u), Clamp32(v)), s);
}

// An upright span: the columns from a table, one pair of texel rows from `row` with vertical
// weight `fy`.
void UprightSpanScalar(uint32_t* out, int count, const Columns& c, const uint32_t* row, int stride,
                       int fy, const Shade& s) {
  for (int i = 0; i < count; ++i)
    ShadeOne(out + i, Bilinear(row + c.ix[i], stride, int(c.w[i] >> 8) & 255, fy), s);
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
  return _mm_shuffle_epi8(_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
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

// Two pixels' texel pairs (the pair of pixels at column i, i + 1) of the rows at `row` and
// `row + stride`, from one 16-byte load a row.
FRUVELLE_SSE41 inline void WindowPairs(const uint32_t* row, int stride, const Columns& c, int i,
                                       __m128i* top, __m128i* bottom) {
  const __m128i mask = _mm_load_si128(reinterpret_cast<const __m128i*>(kWindowMasks.m[c.mask[i]]));
  const uint32_t* at = row + c.start[i];
  *top = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), mask);
  *bottom = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + stride)), mask);
}

// Four pixels of an upright span, columns i to i + 3.
FRUVELLE_SSE41 inline void UprightGroup(uint32_t* out, const Columns& c, int i, const uint32_t* row,
                                        int stride, __m128i fy16, bool window, const Shade& s,
                                        __m128i shade16) {
  __m128i a01, b01, a23, b23;
  if (window) {
    WindowPairs(row, stride, c, i, &a01, &b01);
    WindowPairs(row, stride, c, i + 2, &a23, &b23);
  } else {
    const uint32_t *p0 = row + c.ix[i], *p1 = row + c.ix[i + 1];
    const uint32_t *p2 = row + c.ix[i + 2], *p3 = row + c.ix[i + 3];
    a01 = Pairs(p0, p1);
    b01 = Pairs(p0 + stride, p1 + stride);
    a23 = Pairs(p2, p3);
    b23 = Pairs(p2 + stride, p3 + stride);
  }
  const __m128i w01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.w + i));
  const __m128i w23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.w + i + 2));
  Shade4(out,
         Finish(_mm_maddubs_epi16(w01, a01), _mm_maddubs_epi16(w01, b01),
                _mm_maddubs_epi16(w23, a23), _mm_maddubs_epi16(w23, b23), fy16, fy16),
         s, shade16);
}

// The upright span four pixels at a time. With `window` (neighbouring pixels' texel columns at
// most two apart) two pixels' texel pairs come from one 16-byte load a row. The last one to
// three pixels are drawn through a small buffer.
FRUVELLE_SSE41 void UprightSpanSse41(uint32_t* out, int count, const Columns& c,
                                     const uint32_t* row, int stride, int fy, bool window,
                                     const Shade& s) {
  const __m128i fy16 = _mm_set1_epi16(short(fy << 8));
  const __m128i shade16 = Shade16(s);
  int i = 0;
  for (; i + 4 <= count; i += 4) UprightGroup(out + i, c, i, row, stride, fy16, window, s, shade16);
  if (const int k = count - i; k > 0) {
    uint32_t tmp[4] = {0, 0, 0, 0};
    std::copy_n(out + i, k, tmp);
    UprightGroup(tmp, c, i, row, stride, fy16, window, s, shade16);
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
    p = _mm256_packus_epi16(Div255r16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(p, zero), shade16)),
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

// Texel pairs of the pixel pairs at columns i and i + 4: one in each lane, top and bottom row.
FRUVELLE_AVX2 inline void WindowPairs2(const uint32_t* row, int stride, const Columns& c, int i,
                                       __m256i* top, __m256i* bottom) {
  const __m256i mask = Two(kWindowMasks.m[c.mask[i]], kWindowMasks.m[c.mask[i + 4]]);
  const uint32_t *a = row + c.start[i], *b = row + c.start[i + 4];
  *top = _mm256_shuffle_epi8(Two(a, b), mask);
  *bottom = _mm256_shuffle_epi8(Two(a + stride, b + stride), mask);
}

FRUVELLE_AVX2 inline __m128i PairOf(const uint32_t* x, const uint32_t* y) {
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(x)),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(y)));
}

FRUVELLE_AVX2 inline __m256i Pairs2(const uint32_t* a, const uint32_t* b, const uint32_t* c,
                                    const uint32_t* d) {
  const __m256i mix = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4,
                                       1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
  return _mm256_shuffle_epi8(
      _mm256_inserti128_si256(_mm256_castsi128_si256(PairOf(a, b)), PairOf(c, d), 1), mix);
}

// Eight pixels of an upright span. Lanes hold pixels 0, 1 | 4, 5 and 2, 3 | 6, 7, so packing
// puts all eight back in order.
FRUVELLE_AVX2 inline void UprightGroup8(uint32_t* out, const Columns& c, int i, const uint32_t* row,
                                        int stride, __m256i fy16, bool window, const Shade& s,
                                        __m256i shade16) {
  const __m256i round = _mm256_set1_epi16(16384 + 64);
  __m256i a0, b0, a1, b1;
  if (window) {
    WindowPairs2(row, stride, c, i, &a0, &b0);
    WindowPairs2(row, stride, c, i + 2, &a1, &b1);
  } else {
    const int32_t* x = c.ix + i;
    a0 = Pairs2(row + x[0], row + x[1], row + x[4], row + x[5]);
    b0 = Pairs2(row + x[0] + stride, row + x[1] + stride, row + x[4] + stride, row + x[5] + stride);
    a1 = Pairs2(row + x[2], row + x[3], row + x[6], row + x[7]);
    b1 = Pairs2(row + x[2] + stride, row + x[3] + stride, row + x[6] + stride, row + x[7] + stride);
  }
  const __m256i w0 = Two(c.w + i, c.w + i + 4), w1 = Two(c.w + i + 2, c.w + i + 6);
  const __m256i ha0 = _mm256_maddubs_epi16(w0, a0), hb0 = _mm256_maddubs_epi16(w0, b0);
  const __m256i ha1 = _mm256_maddubs_epi16(w1, a1), hb1 = _mm256_maddubs_epi16(w1, b1);
  __m256i r0 = _mm256_add_epi16(ha0, _mm256_mulhrs_epi16(_mm256_sub_epi16(hb0, ha0), fy16));
  __m256i r1 = _mm256_add_epi16(ha1, _mm256_mulhrs_epi16(_mm256_sub_epi16(hb1, ha1), fy16));
  r0 = _mm256_srai_epi16(_mm256_add_epi16(r0, round), 7);
  r1 = _mm256_srai_epi16(_mm256_add_epi16(r1, round), 7);
  Shade8(out, _mm256_packus_epi16(r0, r1), s, shade16);
}

// The lanes below `k` (1 to 7) set: the pixels of a span's last, short group. Masked loads and
// stores move them to and from a small buffer without touching the pixels past the span.
FRUVELLE_AVX2 inline __m256i FirstLanes(int k) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(k), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}
FRUVELLE_AVX2 inline void TailIn(const uint32_t* from, __m256i mask, uint32_t* tmp) {
  _mm256_store_si256(reinterpret_cast<__m256i*>(tmp),
                     _mm256_maskload_epi32(reinterpret_cast<const int*>(from), mask));
}
FRUVELLE_AVX2 inline void TailOut(const uint32_t* tmp, __m256i mask, uint32_t* to) {
  _mm256_maskstore_epi32(reinterpret_cast<int*>(to), mask,
                         _mm256_load_si256(reinterpret_cast<const __m256i*>(tmp)));
}

FRUVELLE_AVX2 void UprightSpanAvx2(uint32_t* out, int count, const Columns& c, const uint32_t* row,
                                   int stride, int fy, bool window, const Shade& shade) {
  // A copy the stores into `out` cannot alias, so its flags stay in registers.
  const Shade s = shade;
  const __m256i fy16 = _mm256_set1_epi16(short(fy << 8));
  const __m256i shade16 =
      _mm256_setr_epi16(short(s.r), short(s.g), short(s.b), short(s.a), short(s.r), short(s.g),
                        short(s.b), short(s.a), short(s.r), short(s.g), short(s.b), short(s.a),
                        short(s.r), short(s.g), short(s.b), short(s.a));
  int i = 0;
  for (; i + 8 <= count; i += 8)
    UprightGroup8(out + i, c, i, row, stride, fy16, window, s, shade16);
  if (const int k = count - i; k > 0) {
    // The last one to seven pixels through a small buffer.
    alignas(32) uint32_t tmp[8];
    const __m256i mask = FirstLanes(k);
    TailIn(out + i, mask, tmp);
    UprightGroup8(tmp, c, i, row, stride, fy16, window, s, shade16);
    TailOut(tmp, mask, out + i);
  }
}

// The general filtered span eight pixels at a time. Pixels 0-3 and 4-7 take their positions
// from u and u + 4 du as the four-pixel code does, so both give the very same samples.
FRUVELLE_AVX2 void FilteredSpanAvx2(uint32_t* out, int count, const Filter& f, int64_t u, int64_t v,
                                    int32_t du, int32_t dv, const Shade& shade) {
  const Shade s = shade;  // see UprightSpanAvx2
  const uint32_t* px = f.px;
  const int stride = f.stride;
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 0, 1, 2, 3);
  const __m256i du4 = _mm256_mullo_epi32(_mm256_set1_epi32(du), lane);
  const __m256i dv4 = _mm256_mullo_epi32(_mm256_set1_epi32(dv), lane);
  const __m256i uMin = _mm256_set1_epi32(f.uMin), uMax = _mm256_set1_epi32(f.uMax);
  const __m256i vMin = _mm256_set1_epi32(f.vMin), vMax = _mm256_set1_epi32(f.vMax);
  const __m256i m127 = _mm256_set1_epi32(127), c128 = _mm256_set1_epi32(128);
  const __m256i lo2 = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5, 0, 1, 0, 1,
                                       0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
  const __m256i hi2 = _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13, 8, 9,
                                       8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
  const __m256i round = _mm256_set1_epi16(16384 + 64);
  const __m256i shade16 =
      _mm256_setr_epi16(short(s.r), short(s.g), short(s.b), short(s.a), short(s.r), short(s.g),
                        short(s.b), short(s.a), short(s.r), short(s.g), short(s.b), short(s.a),
                        short(s.r), short(s.g), short(s.b), short(s.a));
  const __m256i stride8 = _mm256_set1_epi32(stride);
  const uintptr_t ahead = uintptr_t(3 * stride) * sizeof(uint32_t);
  alignas(32) uint32_t tmp[8];
  alignas(32) int32_t at[8];
  for (int i = 0; i < count; i += 8, u += 8 * int64_t(du), v += 8 * int64_t(dv)) {
    // The last one to seven pixels go through a small buffer.
    const int k = std::min(8, count - i);
    uint32_t* dst = out + i;
    if (k < 8) {
      TailIn(out + i, FirstLanes(k), tmp);
      dst = tmp;
    }
    const int64_t u4 = u + 4 * int64_t(du), v4 = v + 4 * int64_t(dv);
    __m256i U =
        _mm256_add_epi32(_mm256_setr_epi32(Clamp32(u), Clamp32(u), Clamp32(u), Clamp32(u),
                                           Clamp32(u4), Clamp32(u4), Clamp32(u4), Clamp32(u4)),
                         du4);
    U = _mm256_min_epi32(_mm256_max_epi32(U, uMin), uMax);
    __m256i V =
        _mm256_add_epi32(_mm256_setr_epi32(Clamp32(v), Clamp32(v), Clamp32(v), Clamp32(v),
                                           Clamp32(v4), Clamp32(v4), Clamp32(v4), Clamp32(v4)),
                         dv4);
    V = _mm256_min_epi32(_mm256_max_epi32(V, vMin), vMax);
    _mm256_store_si256(reinterpret_cast<__m256i*>(at),
                       _mm256_add_epi32(_mm256_srai_epi32(U, 16),
                                        _mm256_mullo_epi32(_mm256_srai_epi32(V, 16), stride8)));
    const __m256i fx = _mm256_and_si256(_mm256_srli_epi32(U, 9), m127);
    const __m256i fy = _mm256_slli_epi32(_mm256_and_si256(_mm256_srli_epi32(V, 9), m127), 8);
    const __m256i w = _mm256_or_si256(_mm256_slli_epi32(fx, 8), _mm256_sub_epi32(c128, fx));
    // Lanes hold pixels 0, 1 | 4, 5 and 2, 3 | 6, 7, so packing puts all eight back in order.
    const __m256i w0 = _mm256_shuffle_epi8(w, lo2), w1 = _mm256_shuffle_epi8(w, hi2);
    const uint32_t *p0 = px + at[0], *p1 = px + at[1], *p2 = px + at[2], *p3 = px + at[3];
    const uint32_t *p4 = px + at[4], *p5 = px + at[5], *p6 = px + at[6], *p7 = px + at[7];
    // The texels the rows below will want, asked for now (a picture's rows are far apart in
    // memory, and a turned span crosses them slowly, which the hardware does not foresee).
    __builtin_prefetch(reinterpret_cast<const void*>(uintptr_t(p0) + ahead));
    __builtin_prefetch(reinterpret_cast<const void*>(uintptr_t(p7) + ahead));
    const __m256i ha0 = _mm256_maddubs_epi16(w0, Pairs2(p0, p1, p4, p5));
    const __m256i hb0 =
        _mm256_maddubs_epi16(w0, Pairs2(p0 + stride, p1 + stride, p4 + stride, p5 + stride));
    const __m256i ha1 = _mm256_maddubs_epi16(w1, Pairs2(p2, p3, p6, p7));
    const __m256i hb1 =
        _mm256_maddubs_epi16(w1, Pairs2(p2 + stride, p3 + stride, p6 + stride, p7 + stride));
    const __m256i fy0 = _mm256_shuffle_epi8(fy, lo2), fy1 = _mm256_shuffle_epi8(fy, hi2);
    __m256i r0 = _mm256_add_epi16(ha0, _mm256_mulhrs_epi16(_mm256_sub_epi16(hb0, ha0), fy0));
    __m256i r1 = _mm256_add_epi16(ha1, _mm256_mulhrs_epi16(_mm256_sub_epi16(hb1, ha1), fy1));
    r0 = _mm256_srai_epi16(_mm256_add_epi16(r0, round), 7);
    r1 = _mm256_srai_epi16(_mm256_add_epi16(r1, round), 7);
    Shade8(dst, _mm256_packus_epi16(r0, r1), s, shade16);
    if (k < 8) TailOut(tmp, FirstLanes(k), out + i);
  }
}

// Two texels (16-bit lanes r, g, b, a twice) premultiplied: each colour times its alpha / 255,
// rounded as Premultiply does, ((c * a + 128) * 257) >> 16; the alphas kept.
FRUVELLE_SSE41 inline __m128i PremultiplyHalf(__m128i t16) {
  const __m128i alphas = _mm_setr_epi8(6, 7, 6, 7, 6, 7, -1, -1, 14, 15, 14, 15, 14, 15, -1, -1);
  const __m128i keepAlpha = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  const __m128i prod = _mm_mullo_epi16(t16, _mm_shuffle_epi8(t16, alphas));
  const __m128i q = _mm_mulhi_epu16(_mm_add_epi16(prod, _mm_set1_epi16(128)), _mm_set1_epi16(257));
  return _mm_or_si128(_mm_andnot_si128(keepAlpha, q), _mm_and_si128(keepAlpha, t16));
}

// Premultiplies a row four texels at a time (clear and opaque groups are copied); returns how
// many texels it did, folding the row's AND and alpha extent into `all`, `first`, `last`.
FRUVELLE_SSE41 int PictureRowSse41(const uint32_t* in, uint32_t* out, int w, uint32_t* all,
                                   int* first, int* last) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i bias = _mm_set1_epi32(int(kBias));
  const __m128i alphaMask = _mm_set1_epi32(-16777216);  // 0xFF000000
  __m128i every = _mm_set1_epi32(-1);
  int x = 0;
  for (; x + 4 <= w; x += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
    every = _mm_and_si128(every, v);
    const __m128i a = _mm_and_si128(v, alphaMask);
    const int clear = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a, zero)));
    __m128i p;
    if (clear == 0xF) {
      p = zero;
    } else {
      const int inked = ~clear & 0xF;
      *first = std::min(*first, x + __builtin_ctz(unsigned(inked)));
      *last = x + 31 - __builtin_clz(unsigned(inked));
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaMask)) == 0xFFFF) {
        p = v;
      } else {
        p = _mm_packus_epi16(PremultiplyHalf(_mm_unpacklo_epi8(v, zero)),
                             PremultiplyHalf(_mm_unpackhi_epi8(v, zero)));
        // Clear texels premultiply to nothing at all.
        p = _mm_andnot_si128(_mm_cmpeq_epi32(a, zero), p);
      }
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_xor_si128(p, bias));
  }
  alignas(16) uint32_t lanes[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), every);
  *all &= lanes[0] & lanes[1] & lanes[2] & lanes[3];
  return x;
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

}  // namespace

void PutRow(uint32_t* out, int count, const uint32_t* texRow, int64_t f, int64_t step, bool plain,
            const Tint& tint, int level) {
  const bool vector = level > kPortable;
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

void PutSolid(uint32_t* out, int count, uint32_t src, int level) {
  int i = 0;
#if defined(__SSE2__)
  if (level > kPortable) {
    const __m128i colour = _mm_set1_epi32(int(src));
    for (; i + 4 <= count; i += 4) Put4(out + i, colour);
  }
#else
  (void)level;
#endif
  for (; i < count; ++i) Put(out + i, src);
}

namespace {

// One row of premultiplied, biased texels; returns the AND of the row's texels and sets the
// first and last texel with alpha.
uint32_t PictureRow(const uint32_t* in, uint32_t* out, int w, int level, int* first, int* last) {
  uint32_t all = 0xFFFFFFFFu;
  int x = 0;
  *first = w;
  *last = -1;
#if defined(FRUVELLE_SSE41_KERNELS)
  if (level >= kSse41) {
    x = PictureRowSse41(in, out, w, &all, first, last);
  }
#else
  (void)level;
#endif
  for (; x < w; ++x) {
    const uint32_t texel = in[x];
    all &= texel;
    if (texel >> 24) {
      *first = std::min(*first, x);
      *last = x;
    }
    out[x] = Premultiply(texel) ^ kBias;
  }
  return all;
}

}  // namespace

void BuildPicture(const Texture& t, Picture* p, int level) {
  const int w = t.width(), h = t.height(), stride = w + 1;
  p->w = w;
  p->h = h;
  p->stride = stride;
  p->version = t.version();
  p->px.resize(size_t(stride) * size_t(h + 1) + kSpareTexels);
  std::fill(p->px.end() - kSpareTexels, p->px.end(), kBias);
  p->first.resize(size_t(h) + 1);
  p->last.resize(size_t(h) + 1);
  const uint32_t* src = t.pixels().data();
  uint32_t all = 0xFFFFFFFFu;
  for (int y = 0; y < h; ++y) {
    uint32_t* out = p->px.data() + size_t(y) * size_t(stride);
    all &= PictureRow(src + size_t(y) * size_t(w), out, w, level, &p->first[size_t(y)],
                      &p->last[size_t(y)]);
    out[w] = out[w - 1];
  }
  std::copy_n(p->px.data() + size_t(h - 1) * size_t(stride), stride,
              p->px.data() + size_t(h) * size_t(stride));
  p->first[size_t(h)] = p->first[size_t(h) - 1];
  p->last[size_t(h)] = p->last[size_t(h) - 1];
  p->opaque = (all >> 24) == 255;
}

int MachineLevel() {
#if defined(FRUVELLE_SSE41_KERNELS)
  if (HasAvx2() && HasSse41()) return kAvx2;
  if (HasSse41()) return kSse41;
#endif
  return kPortable;
}

void FilteredSpan(int level, uint32_t* out, int count, const Filter& f, int64_t u, int64_t v,
                  int32_t du, int32_t dv, const Shade& s) {
#if defined(FRUVELLE_SSE41_KERNELS)
  if (level >= kAvx2) {
    FilteredSpanAvx2(out, count, f, u, v, du, dv, s);
    return;
  }
  if (level >= kSse41) {
    FilteredSpanSse41(out, count, f, u, v, du, dv, s);
    return;
  }
#endif
  FilteredSpanScalar(out, count, f, u, v, du, dv, s);
}

void UprightSpan(int level, uint32_t* out, int count, const Columns& c, const uint32_t* row,
                 int stride, int fy, bool window, const Shade& s) {
#if defined(FRUVELLE_SSE41_KERNELS)
  if (level >= kAvx2) {
    UprightSpanAvx2(out, count, c, row, stride, fy, window, s);
    return;
  }
  if (level >= kSse41) {
    UprightSpanSse41(out, count, c, row, stride, fy, window, s);
    return;
  }
#endif
  (void)window;
  UprightSpanScalar(out, count, c, row, stride, fy, s);
}

}  // namespace engine::raster
