#include "engine/render/Rasterizer.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/render/RasterKernels.h"
#include "engine/render/RasterWorkers.h"

namespace engine {
namespace {

using namespace raster;

// A picture unused for this many frames gives its premultiplied copy back.
constexpr uint64_t kPictureKeepFrames = 300;
// Frames whose shapes' bounds cover fewer pixels than this are drawn on the calling thread.
constexpr int64_t kThreadedArea = 400000;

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

// A triangle's corners in picture pixels (y down, one winding), which of its edges own the
// pixel centres on them, and the planes of its texture coordinates over the picture.
struct TriangleSetup {
  Vector2 p[3];
  bool own[3];
  float area;
  Vertex v[3];
  bool uniform;  // one colour
  // u and v in texels at a point (x, y): u0 + udx * x + udy * y, likewise v.
  float u0, udx, udy, v0, vdx, vdy;
};

// One shape of the frame, ready to draw any band of rows.
struct Item {
  bool triangle = false;
  Sampling sampling = Sampling::Solid;
  bool plain = true;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounds within the clip, half-open
  Tint tint;
  uint32_t solid = 0;                // the solid colour (straight alpha), Sampling::Solid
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
  // Sides along the pixel axes: x0..x1 and y0..y1 are exactly the pixels it covers.
  bool upright = false;
  // Filtered upright quads: the offset of their column table (texel column and weights of
  // each pixel column from x0), and whether neighbouring columns are at most two texels apart.
  int table = -1;
  bool tableFilled = false;  // once a list, however many rectangles it touches
  bool window = false;
  int spanLo = 0, spanHi = 0;  // their columns (the same on every row)
  int64_t tableU = 0;          // the unclamped texel position of column x0 (16.16) …
  int32_t tableStep = 0;       // … and its step a column
};

static_assert(Rasterizer::kPortable == kPortable && Rasterizer::kSse41 == kSse41 &&
              Rasterizer::kAvx2 == kAvx2);

}  // namespace

struct Rasterizer::Impl {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int threads = 0;                // asked for; 0 = automatic
  int level = Rasterizer::kAvx2;  // asked for
  uint64_t frame = 0;
  std::vector<Item> items;
  std::vector<TriangleSetup> triangles;
  // Column tables of upright filtered quads (see Columns).
  std::vector<int32_t> columnTexel, columnStart;
  std::vector<uint64_t> columnWeights;
  std::vector<uint8_t> columnMask;
  int tableSize = 0;
  int kernels = Rasterizer::kPortable;             // the level of this frame's drawing
  std::unordered_map<uint64_t, Picture> pictures;  // by texture id
  std::unique_ptr<RasterWorkers> workers;
  pid_t workersPid = 0;
  // The first item of each command of the list being drawn, and one past the last.
  std::vector<size_t> commandItem;
  // Kept pictures of a list's lower commands (see Layer), all in `under`, none overlapping.
  struct Layer {
    PixelRect rect;
    size_t below = 0;  // the pixels commands 0 to below - 1 leave in `rect`
  };
  std::vector<Layer> layers;
  std::vector<uint32_t> under;
  Color layersBackground;  // the background they were drawn on

  int Level() const { return std::min(level, MachineLevel()); }

  int ThreadCount() const {
    if (threads > 0) return threads;
    // Asked once: the library reads a system file each time.
    static const unsigned hw = std::thread::hardware_concurrency();
    return int(std::clamp(hw / 2, 1u, 4u));
  }

  RasterWorkers* Workers(int count) {
    // A forked child has none of its parent's threads: it leaves them be and makes its own.
    if (workers && workersPid != ::getpid()) (void)workers.release();
    if (workers && workers->helpers() != count - 1) workers.reset();
    if (!workers) {
      workers = std::make_unique<RasterWorkers>(count - 1);
      workersPid = ::getpid();
    }
    return workers.get();
  }

  const Picture* PictureFor(const Texture& t) {
    Picture& p = pictures[t.id()];
    if (p.version != t.version() || p.w != t.width() || p.h != t.height())
      BuildPicture(t, &p, Level());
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
  // Prepares the commands of `list` (with `only`, those that may touch one of its rectangles),
  // noting where each one's items begin.
  void PrepareList(const engine::DrawList& list, const std::vector<PixelRect>* only = nullptr);
  // Draws the prepared items `first` to `end` - 1 into `rect` (inside the picture).
  void Run(const PixelRect& rect, size_t first = 0, size_t end = SIZE_MAX);
  // The last item before `end` that covers all of `rect` with opaque pixels, `end` for none.
  size_t Covering(const PixelRect& rect, size_t end = SIZE_MAX) const;
  // Draws the items before `end` into `rect` on `background`, or from the last of them that
  // covers it.
  void DrawOn(Color background, const PixelRect& rect, size_t end);
  void FillRect(Color color, const PixelRect& rect) const;
  // Copies `rect` of one picture of this size into another.
  void CopyRect(const uint32_t* from, uint32_t* to, const PixelRect& rect) const;
  void FillTable(Item& it);
  // The rows yBegin to yEnd of columns xBegin to xEnd, items first to end - 1.
  void DrawRows(int yBegin, int yEnd, int xBegin, int xEnd, size_t first, size_t end) const;
  void QuadRows(const Item& it, int yBegin, int yEnd, int xBegin, int xEnd) const;
  void UprightRows(const Item& it, int yBegin, int yEnd, int xBegin, int xEnd) const;
  void TriangleRows(const Item& it, int yBegin, int yEnd, int xBegin, int xEnd) const;
  void UprightSpan(uint32_t* out, int count, const Columns& c, const uint32_t* row, int stride,
                   int fy, bool window, const Shade& s) const {
    raster::UprightSpan(kernels, out, count, c, row, stride, fy, window, s);
  }
  void FilteredSpan(uint32_t* out, int count, const Filter& f, int64_t u, int64_t v, int32_t du,
                    int32_t dv, const Shade& s) const {
    raster::FilteredSpan(kernels, out, count, f, u, v, du, dv, s);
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
  impl_->layers.clear();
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

void Rasterizer::ClearRect(Color color, const PixelRect& rect) {
  if (impl_->pixels) impl_->FillRect(color, rect);
}

void Rasterizer::DrawListRects(const engine::DrawList& list, Color background,
                               const std::vector<PixelRect>& rects) {
  Impl& s = *impl_;
  if (!s.pixels) return;
  s.layers.clear();
  s.PrepareList(list);
  for (const PixelRect& r : rects) {
    const int x0 = std::clamp(r.x0, 0, s.width), x1 = std::clamp(r.x1, x0, s.width);
    const int y0 = std::clamp(r.y0, 0, s.height), y1 = std::clamp(r.y1, y0, s.height);
    if (x0 < x1 && y0 < y1) s.DrawOn(background, {x0, y0, x1, y1}, s.items.size());
  }
}

namespace {

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
bool Inside(const PixelRect& inner, const PixelRect& outer) {
  return inner.x0 >= outer.x0 && inner.x1 <= outer.x1 && inner.y0 >= outer.y0 &&
         inner.y1 <= outer.y1;
}

// A kept picture reaches this far round the rectangle it is made for, so that a shape moving
// or swinging a little stays inside it.
constexpr int kLayerMargin = 12;
constexpr size_t kMaxLayers = 16;
// Items below the changes a kept picture may leave to be drawn again.
constexpr size_t kLayerSlack = 4;

}  // namespace

void Rasterizer::DrawListRects(const engine::DrawList& list, Color background,
                               const std::vector<PixelRect>& rects,
                               const std::vector<Change>& changes) {
  Impl& s = *impl_;
  if (!s.pixels) return;
  // Only what may touch the rectangles, or the kept pictures that may be made for them.
  std::vector<PixelRect> reach;
  for (const PixelRect& r : rects)
    reach.push_back(
        {r.x0 - kLayerMargin, r.y0 - kLayerMargin, r.x1 + kLayerMargin, r.y1 + kLayerMargin});
  s.PrepareList(list, &reach);
  const size_t pixelCount = size_t(s.width) * size_t(s.height);
  if (s.under.size() != pixelCount) {
    s.under.assign(pixelCount, 0);
    s.layers.clear();
  }
  if (background != s.layersBackground) s.layers.clear();
  s.layersBackground = background;
  // The lowest change touching `rect`; the list's size when none does.
  auto lowest = [&](const PixelRect& rect) {
    size_t k = list.size();
    for (const Change& c : changes)
      if (c.index < k && Overlap(c.bounds, rect)) k = c.index;
    return k;
  };
  // A kept picture is good while nothing beneath its level changed within it.
  std::erase_if(s.layers, [&](const Impl::Layer& l) {
    return l.below > list.size() || lowest(l.rect) < l.below;
  });
  for (const PixelRect& r : rects) {
    const int x0 = std::clamp(r.x0, 0, s.width), x1 = std::clamp(r.x1, x0, s.width);
    const int y0 = std::clamp(r.y0, 0, s.height), y1 = std::clamp(r.y1, y0, s.height);
    if (x0 >= x1 || y0 >= y1) continue;
    const PixelRect rect{x0, y0, x1, y1};
    const size_t k = lowest(rect);
    const size_t from = s.commandItem[k];
    const size_t covering = s.Covering(rect);
    // Nothing below the changes to keep, or an opaque shape above them hides it all.
    if (from == 0 || (covering < s.items.size() && covering >= from)) {
      s.DrawOn(background, rect, s.items.size());
      continue;
    }
    PixelRect grown{std::max(0, x0 - kLayerMargin), std::max(0, y0 - kLayerMargin),
                    std::min(s.width, x1 + kLayerMargin), std::min(s.height, y1 + kLayerMargin)};
    // A kept picture serves when it holds the rectangle and almost all the items below the
    // changes, and is not much larger than one made for it would be (else a tighter one is
    // made, and the pictures settle on the places that keep changing).
    const Impl::Layer* kept = nullptr;
    for (const Impl::Layer& l : s.layers)
      if (l.below <= k && from - s.commandItem[l.below] <= kLayerSlack && Inside(rect, l.rect) &&
          l.rect.area() <= 2 * grown.area())
        kept = &l;
    if (!kept) {
      // A new picture of the commands below the changes, a little larger than the rectangle
      // where that touches no other change and no other kept picture.
      bool clear = lowest(grown) >= k;
      for (const Impl::Layer& l : s.layers)
        if (Overlap(l.rect, grown) && !Overlap(l.rect, rect)) clear = false;
      if (!clear) grown = rect;
      std::erase_if(s.layers, [&](const Impl::Layer& l) { return Overlap(l.rect, grown); });
      if (s.layers.size() >= kMaxLayers) s.layers.erase(s.layers.begin());
      uint32_t* const picture = s.pixels;
      s.pixels = s.under.data();
      s.DrawOn(background, grown, from);
      s.pixels = picture;
      s.layers.push_back({grown, k});
      kept = &s.layers.back();
    }
    const size_t start = s.commandItem[kept->below];
    if (covering < s.items.size() && covering >= start) {
      s.Run(rect, covering);
    } else {
      s.CopyRect(s.under.data(), s.pixels, rect);
      s.Run(rect, start);
    }
  }
}

void Rasterizer::Draw(const DrawCommand& command) {
  Impl& s = *impl_;
  if (!s.pixels) return;
  ++s.frame;
  s.layers.clear();
  s.items.clear();
  s.triangles.clear();
  s.tableSize = 0;
  s.Prepare(command);
  s.Run({0, 0, s.width, s.height});
}

void Rasterizer::DrawList(const engine::DrawList& list) {
  Impl& s = *impl_;
  if (!s.pixels) return;
  s.layers.clear();
  s.PrepareList(list);
  s.Run({0, 0, s.width, s.height});
}

void Rasterizer::Impl::PrepareList(const engine::DrawList& list,
                                   const std::vector<PixelRect>* only) {
  ++frame;
  ForgetUnusedPictures();
  items.clear();
  triangles.clear();
  tableSize = 0;
  commandItem.clear();
  for (const DrawCommand& c : list.commands()) {
    commandItem.push_back(items.size());
    if (only && !c.vertices.empty()) {
      // Its vertices' bounds, a pixel wider than any of its shapes' (non-finite ones fail the
      // test and are prepared, which drops them).
      float x0 = c.vertices[0].position.x, x1 = x0, y0 = c.vertices[0].position.y, y1 = y0;
      for (const Vertex& v : c.vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
      }
      const float top = float(height) - y1, bottom = float(height) - y0;
      bool near = false;
      for (const PixelRect& r : *only)
        near = near || (x0 - 2 < float(r.x1) && x1 + 2 > float(r.x0) && top - 2 < float(r.y1) &&
                        bottom + 2 > float(r.y0));
      if (std::isfinite(x0 + x1 + y0 + y1) && !near) {
        // Not drawn this frame, but in use: its filtered copy is kept.
        if (c.texture)
          if (auto it = pictures.find(c.texture->id()); it != pictures.end())
            it->second.lastUse = frame;
        continue;
      }
    }
    Prepare(c);
  }
  commandItem.push_back(items.size());
}

void Rasterizer::Impl::DrawOn(Color background, const PixelRect& rect, size_t end) {
  // Under a shape that covers the whole rectangle with opaque pixels nothing shows: drawing
  // starts with it, on no background.
  const size_t covering = Covering(rect, end);
  if (covering >= end) {
    FillRect(background, rect);
    Run(rect, 0, end);
  } else {
    Run(rect, covering, end);
  }
}

void Rasterizer::Impl::FillRect(Color color, const PixelRect& rect) const {
  const int x0 = std::clamp(rect.x0, 0, width), x1 = std::clamp(rect.x1, x0, width);
  const int y0 = std::clamp(rect.y0, 0, height), y1 = std::clamp(rect.y1, y0, height);
  Tint t = TintOf(color);
  uint32_t word = t.r | t.g << 8 | t.b << 16 | kOpaque;
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = pixels + size_t(y) * size_t(width);
    std::fill(row + x0, row + x1, word);
  }
}

void Rasterizer::Impl::CopyRect(const uint32_t* from, uint32_t* to, const PixelRect& rect) const {
  for (int y = rect.y0; y < rect.y1; ++y) {
    const size_t at = size_t(y) * size_t(width) + size_t(rect.x0);
    std::copy(from + at, from + at + size_t(rect.x1 - rect.x0), to + at);
  }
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

  // A quad whose sides run along the pixel axes covers the pixels whose centres lie between
  // its corners' coordinates, taken from the corners themselves: quads that share a side
  // (the slices of a framed panel) then split its pixels exactly. The quad's (s, t) at a
  // centre that lies on the side may round either way, which left a line of pixels to neither.
  it.upright = it.dsdy == 0 && it.dtdx == 0;
  if (it.upright) {
    auto first = [](float v) { return CeilToInt(std::clamp(v, -1e8f, 1e8f) - 0.5f); };
    it.x0 = std::max(clip.x0, first(std::min(A.x, B.x)));
    it.x1 = std::min(clip.x1, first(std::max(A.x, B.x)));
    it.y0 = std::max(clip.y0, first(std::min(A.y, D.y)));
    it.y1 = std::min(clip.y1, first(std::max(A.y, D.y)));
  } else {
    it.y0 = std::max(clip.y0, Bound(std::min({A.y, B.y, C.y, D.y})) - 1);
    it.y1 = std::min(clip.y1, Bound(std::max({A.y, B.y, C.y, D.y})) + 1);
    it.x0 = std::max(clip.x0, Bound(std::min({A.x, B.x, C.x, D.x})) - 1);
    it.x1 = std::min(clip.x1, Bound(std::max({A.x, B.x, C.x, D.x})) + 1);
  }
  if (it.y0 >= it.y1 || it.x0 >= it.x1) return;

  const float fw = texture ? float(texture->width()) : 1,
              fh = texture ? float(texture->height()) : 1;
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
      const Vector2 uvB = it.uvA + it.du, uvD = it.uvA + it.dv, uvC = uvB + it.dv;
      int u0, u1, v0, v1;
      RegionOf(std::min({it.uvA.x, uvB.x, uvC.x, uvD.x}), std::max({it.uvA.x, uvB.x, uvC.x, uvD.x}),
               pic->w, &u0, &u1);
      RegionOf(std::min({it.uvA.y, uvB.y, uvC.y, uvD.y}), std::max({it.uvA.y, uvB.y, uvC.y, uvD.y}),
               pic->h, &v0, &v1);
      it.filter.uMin = u0 << 16;
      it.filter.uMax = (u1 - 1) << 16;
      it.filter.vMin = v0 << 16;
      it.filter.vMax = (v1 - 1) << 16;
      it.filter.first = pic->first.data();
      it.filter.last = pic->last.data();
      it.shade = ShadeOf(it.tint, pic->opaque);
      if (it.dsdy == 0 && it.dtdx == 0 && dvdx == 0 && dudy == 0) {
        // Upright, the texture too: every row covers the same columns and samples the same
        // texel columns; their table is filled before the rows are drawn (FillTable).
        it.table = tableSize;
        tableSize += (it.x1 - it.x0) + kTablePad;
        it.spanLo = it.x0;  // exact: upright
        it.spanHi = it.x1;
        const float s = (float(it.x0) + 0.5f - A.x) * it.dsdx;
        it.tableU = ToFixed((it.uvA.x + s * it.du.x) * fw - 0.5f);
        it.tableStep = StepFixed(dudx);
      }
      break;
    }
  }
  items.push_back(it);
}

void Rasterizer::Impl::FillTable(Item& it) {
  it.tableFilled = true;
  const size_t at = size_t(it.table), n = size_t(it.x1 - it.x0);
  int32_t* ix = columnTexel.data() + at;
  int32_t* start = columnStart.data() + at;
  uint64_t* w = columnWeights.data() + at;
  uint8_t* mask = columnMask.data() + at;
  for (size_t k = 0; k < n + kTablePad; ++k) {
    const int32_t uc = std::clamp(Clamp32(it.tableU + int64_t(std::min(k, n - 1)) * it.tableStep),
                                  it.filter.uMin, it.filter.uMax);
    ix[k] = uc >> 16;
    w[k] = WeightPattern((uc >> 9) & 127);
  }
  // Each pixel with the next one: the window and its byte picks.
  it.window = true;
  for (size_t k = 0; k < n + kTablePad; ++k) {
    const int a = ix[k], b = k + 1 < n + kTablePad ? ix[k + 1] : a;
    start[k] = std::min(a, b);
    if (std::max(a, b) - start[k] > 2) it.window = false;
    mask[k] = uint8_t(std::min(2, a - start[k]) * 3 + std::min(2, b - start[k]));
  }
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
  const float fw = texture ? float(texture->width()) : 1,
              fh = texture ? float(texture->height()) : 1;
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

size_t Rasterizer::Impl::Covering(const PixelRect& r, size_t end) const {
  end = std::min(end, items.size());
  for (size_t i = end; i-- > 0;) {
    const Item& it = items[i];
    // Upright quads cover exactly their bounds: a solid opaque colour, or a filtered picture
    // whose every texel is opaque, drawn without a see-through tint.
    if (it.triangle || !it.upright) continue;
    if (it.x0 > r.x0 || it.x1 < r.x1 || it.y0 > r.y0 || it.y1 < r.y1) continue;
    if ((it.sampling == Sampling::Solid && (it.solid >> 24) == 255) ||
        (it.sampling == Sampling::Filtered && it.table >= 0 && it.shade.opaque))
      return i;
  }
  return end;
}

void Rasterizer::Impl::Run(const PixelRect& rect, size_t first, size_t end) {
  end = std::min(end, items.size());
  if (first >= end) return;
  const int rowBegin = rect.y0, rowEnd = rect.y1, colBegin = rect.x0, colEnd = rect.x1;
  kernels = Level();
  const int count = ThreadCount();
  columnTexel.resize(size_t(tableSize));
  columnStart.resize(size_t(tableSize));
  columnWeights.resize(size_t(tableSize));
  columnMask.resize(size_t(tableSize));
  auto inRows = [&](const Item& it) {
    return it.y1 > rowBegin && it.y0 < rowEnd && it.x1 > colBegin && it.x0 < colEnd;
  };
  // Left to choose, a light frame is drawn sooner than threads wake up.
  int64_t area = 0;
  for (size_t i = first; i < end; ++i)
    if (const Item& it = items[i]; inRows(it))
      area += int64_t(std::min(it.x1, colEnd) - std::max(it.x0, colBegin)) *
              int64_t(std::min(it.y1, rowEnd) - std::max(it.y0, rowBegin));
  const int height = rowEnd - rowBegin;
  if (count <= 1 || height < 2 || (threads == 0 && area < kThreadedArea)) {
    for (size_t i = first; i < end; ++i)
      if (Item& it = items[i]; it.table >= 0 && !it.tableFilled && inRows(it)) FillTable(it);
    DrawRows(rowBegin, rowEnd, colBegin, colEnd, first, end);
    return;
  }
  // The column tables first, in chunks of items, then the bands.
  if (tableSize > 0) {
    constexpr int kChunk = 32;
    const int chunks = int((end - first + kChunk - 1) / kChunk);
    Workers(count)->Run(chunks, [&](int chunk) {
      const size_t last = std::min(end, first + size_t(chunk + 1) * kChunk);
      for (size_t i = first + size_t(chunk) * kChunk; i < last; ++i)
        if (items[i].table >= 0 && !items[i].tableFilled && inRows(items[i])) FillTable(items[i]);
    });
  }
  // More bands than threads, so a band full of work does not hold up the frame.
  const int bands = std::min(count * 4, std::max(1, height / 16));
  const int rows = (height + bands - 1) / bands;
  Workers(count)->Run(bands, [&](int band) {
    DrawRows(rowBegin + band * rows, std::min(rowEnd, rowBegin + (band + 1) * rows), colBegin,
             colEnd, first, end);
  });
}

void Rasterizer::Impl::DrawRows(int yBegin, int yEnd, int xBegin, int xEnd, size_t first,
                                size_t end) const {
  for (size_t i = first; i < end; ++i) {
    const Item& it = items[i];
    if (it.y1 <= yBegin || it.y0 >= yEnd || it.x1 <= xBegin || it.x0 >= xEnd) continue;
    const int y0 = std::max(it.y0, yBegin), y1 = std::min(it.y1, yEnd);
    if (it.triangle)
      TriangleRows(it, y0, y1, xBegin, xEnd);
    else if (it.table >= 0)
      UprightRows(it, y0, y1, xBegin, xEnd);
    else
      QuadRows(it, y0, y1, xBegin, xEnd);
  }
}

void Rasterizer::Impl::QuadRows(const Item& it, int yBegin, int yEnd, int xBegin, int xEnd) const {
  const Vector2 A = it.A;
  for (int y = yBegin; y < yEnd; ++y) {
    const float yc = float(y) + 0.5f;
    // s and t at the centre of column 0 of this row.
    const float s0 = (0.5f - A.x) * it.dsdx + (yc - A.y) * it.dsdy;
    const float t0 = (0.5f - A.x) * it.dtdx + (yc - A.y) * it.dtdy;
    int lo = it.x0, hi = it.x1;
    if (!it.upright) {
      Span(s0 - 0.5f * it.dsdx, it.dsdx, &lo, &hi);
      Span(t0 - 0.5f * it.dtdx, it.dtdx, &lo, &hi);
    }
    // The span starts where the whole shape's does; `skip` pixels of it lie left of the
    // rectangle drawn.
    const int start = lo;
    lo = std::max(lo, xBegin);
    hi = std::min(hi, xEnd);
    if (lo >= hi) continue;
    const int64_t skip = lo - start;
    uint32_t* row = pixels + size_t(y) * size_t(width);
    const int count = hi - lo;
    uint32_t* out = row + lo;
    if (it.sampling == Sampling::Solid) {
      if ((it.solid >> 24) == 255)
        std::fill(out, out + count, it.solid);
      else
        PutSolid(out, count, it.solid, kernels);
      continue;
    }
    // Texture coordinates at the span's first column and their step per column.
    const float s = s0 + float(start) * it.dsdx, t = t0 + float(start) * it.dtdx;
    const float u = it.uvA.x + s * it.du.x + t * it.dv.x;
    const float v = it.uvA.y + s * it.du.y + t * it.dv.y;
    const float stepU = it.dsdx * it.du.x + it.dtdx * it.dv.x;
    const float stepV = it.dsdx * it.du.y + it.dtdx * it.dv.y;
    if (it.sampling == Sampling::Filtered) {
      // Texel centres on whole numbers.
      const int32_t du = StepFixed(stepU * float(it.tw)), dv = StepFixed(stepV * float(it.th));
      FilteredSpan(out, count, it.filter, ToFixed(u * float(it.tw) - 0.5f) + skip * du,
                   ToFixed(v * float(it.th) - 0.5f) + skip * dv, du, dv, it.shade);
      continue;
    }
    // Nearest: texel positions in 16.16 fixed point; arithmetic shifts floor, the clamps keep
    // positions a rounding error outside the region on its edge texels.
    const float fw = float(it.tw), fh = float(it.th);
    const int64_t fstepU = ToFixed(stepU * fw), fu = ToFixed(u * fw) + skip * fstepU;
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
        PutRow(out, count, texRow, f, fstepU, it.plain, it.tint, kernels);
      } else {
        for (int i = 0; i < count; ++i, f += fstepU) {
          uint32_t texel = texRow[std::clamp(int(f >> 16), 0, maxX)];
          Put(out + i, it.plain ? texel : Apply(texel, it.tint));
        }
      }
    } else {
      const int64_t fstepV = ToFixed(stepV * fh);
      int64_t f = fu, g = ToFixed(v * fh) + skip * fstepV;
      for (int i = 0; i < count; ++i, f += fstepU, g += fstepV) {
        int tx = std::clamp(int(f >> 16), 0, maxX);
        int ty = std::clamp(int(g >> 16), 0, maxY);
        uint32_t texel = it.texels[size_t(ty) * size_t(it.tw) + size_t(tx)];
        Put(out + i, it.plain ? texel : Apply(texel, it.tint));
      }
    }
  }
}

void Rasterizer::Impl::UprightRows(const Item& it, int yBegin, int yEnd, int xBegin,
                                   int xEnd) const {
  const Filter& f = it.filter;
  const int lo = it.spanLo, count = it.spanHi - it.spanLo;
  if (count <= 0) return;
  const int base = lo - it.x0;  // table index of column lo
  const Columns c{columnTexel.data() + it.table + base, columnWeights.data() + it.table + base,
                  columnStart.data() + it.table + base, columnMask.data() + it.table + base};
  const int32_t* ix = c.ix;
  auto from = [&](int k) { return Columns{c.ix + k, c.w + k, c.start + k, c.mask + k}; };
  const bool rising = it.tableStep >= 0;
  // The first pixel whose texel column is at or past `col` (at or before it when falling): from
  // the column mapping, put right against the table (its ends are clamped).
  auto cross = [&](int col) {
    auto past = [&](int k) { return rising ? ix[k] >= col : ix[k] <= col; };
    int k = count;
    if (it.tableStep != 0) {
      const double at = (double(col) * 65536.0 - double(it.tableU)) / double(it.tableStep);
      k = std::clamp(int(std::ceil(std::clamp(at, -1e9, 1e9))) - base, 0, count);
    }
    while (k > 0 && past(k - 1)) --k;
    while (k < count && !past(k)) ++k;
    return k;
  };
  const float s = (float(lo) + 0.5f - it.A.x) * it.dsdx;
  for (int y = yBegin; y < yEnd; ++y) {
    // Upright: t follows the row alone, the columns are the table's.
    const float t = (float(y) + 0.5f - it.A.y) * it.dtdy;  // its rows are y0 to y1 exactly
    const float v = it.uvA.y + s * it.du.y + t * it.dv.y;
    const int32_t vc = std::clamp(Clamp32(ToFixed(v * float(it.th) - 0.5f)), f.vMin, f.vMax);
    const int iy = vc >> 16;
    // Less the pixels at either end whose four texels are all clear: those left of column
    // first - 1 and right of last.
    const int first = std::min(f.first[iy], f.first[iy + 1]);
    const int last = std::max(f.last[iy], f.last[iy + 1]);
    if (first > last) continue;
    const int a = std::max(rising ? cross(first - 1) : cross(last), xBegin - lo);
    const int b = std::min(rising ? cross(last + 1) : cross(first - 2), xEnd - lo);
    if (a >= b) continue;
    UprightSpan(pixels + size_t(y) * size_t(width) + lo + a, b - a, from(a),
                f.px + ptrdiff_t(iy) * f.stride, f.stride, (vc >> 9) & 127, it.window, it.shade);
  }
}

void Rasterizer::Impl::TriangleRows(const Item& it, int yBegin, int yEnd, int xBegin,
                                    int xEnd) const {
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
    // Stepped from the span's first pixel, drawn from the rectangle's first column.
    const float cx = float(x0) + 0.5f;
    const int64_t skip = std::max(x0, xBegin) - x0;
    x0 = std::max(x0, xBegin);
    x1 = std::min(x1, xEnd);
    if (x0 >= x1) continue;
    uint32_t* row = pixels + size_t(y) * size_t(width);
    if (t.uniform) {
      const int count = x1 - x0;
      uint32_t* out = row + x0;
      switch (it.sampling) {
        case Sampling::Solid: {
          PutSolid(out, count, Apply(it.solid, it.tint), kernels);
          break;
        }
        case Sampling::Nearest: {
          const float u = t.u0 + t.udx * cx + t.udy * yc, v = t.v0 + t.vdx * cx + t.vdy * yc;
          const int64_t fu = ToFixed(t.udx), fv = ToFixed(t.vdx);
          int64_t f = ToFixed(u) + skip * fu, g = ToFixed(v) + skip * fv;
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
          const int32_t du = StepFixed(t.udx), dv = StepFixed(t.vdx);
          FilteredSpan(out, count, it.filter, ToFixed(u - 0.5f) + skip * du,
                       ToFixed(v - 0.5f) + skip * dv, du, dv, it.shade);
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
