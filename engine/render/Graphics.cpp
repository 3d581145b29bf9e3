#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SdlBackend.h"

namespace engine {
namespace {

struct GraphicsState {
  SdlBackend backend;
  GraphicsMode mode = GraphicsMode::Headless;
  DrawPolicy policy = DrawPolicy::OnDemand;
  // Two lists in turn: the frame being collected, and (window) the one the picture on screen
  // was drawn from, kept to tell whether the next frame changes anything.
  DrawList lists[2];
  int current = 0;                      // the last collected frame's list
  int shown = -1;                       // window: the list of the picture on screen, if any
  std::vector<uint64_t> shownVersions;  // the versions of its textures when it was drawn
  Color shownBackground;
  Color background;      // the last collected frame's background
  bool pending = false;  // headless: the last list is not rasterised yet
  bool present = false;  // window: the picture must be shown again
  uint64_t drawn = 0;
  std::vector<Drawable*> drawables;         // this frame's snapshot of the registry
  std::vector<Rasterizer::Change> changes;  // window: the commands this frame changes
};

// Never destroyed: drawables and textures still alive at exit must not outlive it.
GraphicsState& G() {
  static auto* g = new GraphicsState();
  return *g;
}

void Rasterise(GraphicsState& g) {
  g.pending = false;
  if (!g.backend.isOpen()) return;
  g.backend.Render(g.lists[g.current], g.background);
  ++g.drawn;
}

// Draws the last collected frame if it is waiting: before its picture is read, before a
// texture it uses changes, before the picture is resized.
void DrawPending() {
  GraphicsState& g = G();
  if (g.pending) Rasterise(g);
}

bool SameBytes(const void* a, const void* b, size_t n) {
  return std::memcmp(a, b, n) == 0;
}

bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || SameBytes(&*a, &*b, sizeof(Rect));
}

constexpr Color kNoCameraBackground{0, 0, 0, 1};
constexpr uint64_t kReleaseCheckFrames = 300;
constexpr uint64_t kReleaseAfterFrames = 600;

bool SameCommand(const DrawCommand& a, const DrawCommand& b, uint64_t shownVersion) {
  if (a.texture != b.texture) return false;
  if (a.texture && a.texture->version() != shownVersion) return false;
  if (!SameClip(a.clip, b.clip)) return false;
  if (a.vertices.size() != b.vertices.size()) return false;
  return a.vertices.empty() ||
         SameBytes(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vertex));
}

// The picture pixels (row 0 at the top) a command can touch, added to `rects`; false when its
// vertices are not finite (the whole picture is drawn then).
bool AddBounds(const DrawCommand& c, int width, int height, std::vector<PixelRect>* rects) {
  if (c.vertices.empty()) return true;
  Vector2 lo = c.vertices[0].position, hi = lo;
  for (const Vertex& v : c.vertices) {
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return false;
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  // Two pixels of margin: coverage is judged at pixel centres, well inside them.
  const float left = std::max(lo.x - 2, 0.0f), right = std::min(hi.x + 2, float(width));
  const float top = std::max(float(height) - hi.y - 2, 0.0f);
  const float bottom = std::min(float(height) - lo.y + 2, float(height));
  if (left < right && top < bottom)
    rects->push_back({int(std::floor(left)), int(std::floor(top)), int(std::ceil(right)),
                      int(std::ceil(bottom))});
  return true;
}

// Whether two rectangles overlap or lie within `gap` pixels of each other.
bool Near(const PixelRect& a, const PixelRect& b, int gap) {
  return a.x0 <= b.x1 + gap && b.x0 <= a.x1 + gap && a.y0 <= b.y1 + gap && b.y0 <= a.y1 + gap;
}

// The rectangles where drawing `list` gives another picture than the one on screen, none of
// them overlapping or near another: none when the same commands in the same order draw with
// the same vertices, clips and texture versions; the bounds of the commands that differ,
// before and after, when only some differ; the whole picture when the background or the
// number of commands changed, or when the changes cover most of it.
std::vector<PixelRect> ChangedRects(const GraphicsState& g, const DrawList& list, int width,
                                    int height, std::vector<Rasterizer::Change>* changes) {
  changes->clear();
  const std::vector<PixelRect> all{{0, 0, width, height}};
  if (g.shown < 0 || g.shown == g.current) return all;
  const DrawList& shown = g.lists[g.shown];
  if (!SameBytes(&g.background, &g.shownBackground, sizeof(Color))) return all;
  if (list.size() != shown.size()) return all;
  const auto& a = list.commands();
  const auto& b = shown.commands();
  std::vector<PixelRect> rects;
  for (size_t i = 0; i < a.size(); ++i) {
    if (SameCommand(a[i], b[i], g.shownVersions[i])) continue;
    const size_t before = rects.size();
    if (!AddBounds(a[i], width, height, &rects) || !AddBounds(b[i], width, height, &rects))
      return all;
    for (size_t k = before; k < rects.size(); ++k) changes->push_back({i, rects[k]});
  }
  // Rectangles that overlap or nearly touch are drawn as one (their union), until none do.
  constexpr int kJoin = 8;
  std::vector<PixelRect> merged;
  for (PixelRect r : rects) {
    for (size_t k = 0; k < merged.size();) {
      if (Near(merged[k], r, kJoin)) {
        r = {std::min(r.x0, merged[k].x0), std::min(r.y0, merged[k].y0),
             std::max(r.x1, merged[k].x1), std::max(r.y1, merged[k].y1)};
        merged.erase(merged.begin() + ptrdiff_t(k));
        k = 0;  // the union may now reach one already passed
      } else {
        ++k;
      }
    }
    merged.push_back(r);
  }
  int64_t area = 0;
  for (const PixelRect& r : merged) area += r.area();
  if (area * 4 >= int64_t(width) * int64_t(height) * 3) return all;
  std::sort(merged.begin(), merged.end(), [](const PixelRect& x, const PixelRect& y) {
    return x.y0 != y.y0 ? x.y0 < y.y0 : x.x0 < y.x0;
  });
  return merged;
}

}  // namespace

bool Graphics::Init(GraphicsMode mode, int width, int height, const std::string& title) {
  GraphicsState& g = G();
  std::string error;
  if (!g.backend.Open(mode == GraphicsMode::Window, width, height, title, &error)) {
    Log::Error("Graphics couldn't start: " + error);
    return false;
  }
  g.mode = mode;
  for (DrawList& l : g.lists) l.Clear();
  g.current = 0;
  g.shown = -1;
  g.pending = g.present = false;
  g.drawn = 0;
  Texture::SetBeforeChangeHook(&DrawPending);
  Camera::SetScreenSize(g.backend.width(), g.backend.height());
  return true;
}

void Graphics::Shutdown() {
  GraphicsState& g = G();
  for (DrawList& l : g.lists) l.Clear();
  g.shown = -1;
  g.pending = g.present = false;
  g.drawables.clear();
  g.backend.Close();
}

bool Graphics::initialized() {
  return G().backend.isOpen();
}
GraphicsMode Graphics::mode() {
  return G().mode;
}

void Graphics::DrawFrame() {
  GraphicsState& g = G();
  g.pending = false;  // an undrawn headless frame nobody read is dropped for this one
  if (g.current == g.shown) g.current = 1 - g.current;
  DrawList& list = g.lists[g.current];
  list.Clear();
  Camera* camera = Camera::main();
  DrawContext ctx;
  ctx.list = &list;
  ctx.camera = camera;
  ctx.screenWidth = Camera::screenWidth();
  ctx.screenHeight = Camera::screenHeight();
  // A snapshot: drawables created while collecting wait for the next frame.
  g.drawables = Drawable::All();
  for (Drawable* d : g.drawables)
    if (d->alive() && d->drawsItself() && d->isActiveAndEnabled()) d->CollectDraw(ctx);
  list.Sort();
  // Pictures not drawn for ten seconds give their decoded pixels back (checked every five).
  const uint64_t frame = uint64_t(Time::frameCount());
  for (const DrawCommand& c : list.commands())
    if (c.texture) c.texture->MarkDrawn(frame);
  if (frame % kReleaseCheckFrames == 0 && frame > kReleaseAfterFrames) {
    Texture::ReleaseUndrawn(frame - kReleaseAfterFrames);
#if defined(__GLIBC__)
    // Pictures' pixels (and the drawing copies of pictures no longer drawn) were freed into the
    // heap, which keeps freed pages mapped: they go back to the system here.
    malloc_trim(0);
#endif
  }
  g.background = camera ? camera->backgroundColor() : kNoCameraBackground;
  if (!g.backend.isOpen()) return;
  if (!g.backend.hasWindow()) {
    if (g.policy == DrawPolicy::Always)
      Rasterise(g);
    else
      g.pending = true;
    return;
  }
  const int width = g.backend.width(), height = g.backend.height();
  const std::vector<PixelRect> rects = ChangedRects(g, list, width, height, &g.changes);
  if (!rects.empty()) {
    if (rects.size() == 1 && rects[0].area() == int64_t(width) * int64_t(height)) {
      Rasterise(g);
    } else {
      g.backend.RenderRects(list, g.background, rects, g.changes);
      ++g.drawn;
    }
    g.shown = g.current;
    g.shownBackground = g.background;
    g.shownVersions.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      const Texture* t = list.commands()[i].texture;
      g.shownVersions[i] = t ? t->version() : 0;
    }
  }
  if (g.present) {
    g.present = false;
    g.backend.Present();
  } else if (!rects.empty()) {
    g.backend.Present(rects);
  }
}

void Graphics::SetDrawPolicy(DrawPolicy policy) {
  GraphicsState& g = G();
  g.policy = policy;
  if (policy == DrawPolicy::Always) DrawPending();
}

DrawPolicy Graphics::drawPolicy() {
  return G().policy;
}

uint64_t Graphics::picturesDrawn() {
  return G().drawn;
}

void Graphics::InvalidateWindow() {
  G().present = true;
}

const DrawList& Graphics::lastDrawList() {
  GraphicsState& g = G();
  return g.lists[g.current];
}

std::vector<uint32_t> Graphics::ReadPixels(int* width, int* height) {
  DrawPending();
  return G().backend.ReadPixels(width, height);
}

bool Graphics::SaveScreenshot(const std::string& path, std::string* error) {
  DrawPending();
  std::string why;
  if (G().backend.SavePng(path, &why)) return true;
  if (error) *error = why;
  return false;
}

int Graphics::width() {
  return initialized() ? G().backend.width() : Camera::screenWidth();
}
int Graphics::height() {
  return initialized() ? G().backend.height() : Camera::screenHeight();
}

void Graphics::SetLogicalSize(int width, int height) {
  GraphicsState& g = G();
  if (g.backend.isOpen()) {
    DrawPending();
    g.shown = -1;
    g.backend.Resize(width, height);
    Camera::SetScreenSize(g.backend.width(), g.backend.height());
  } else {
    Camera::SetScreenSize(width, height);
  }
}

bool Graphics::WindowToScreen(float windowX, float windowY, Vector2* screen) {
  if (!G().backend.isOpen()) {
    if (screen) *screen = {windowX + 0.5f, float(Camera::screenHeight()) - (windowY + 0.5f)};
    return false;
  }
  return G().backend.WindowToScreen(windowX, windowY, screen);
}

}  // namespace engine
