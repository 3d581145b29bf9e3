#include "engine/render/SdlBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace engine {
namespace {

// Our pixel words are bytes R, G, B, A in memory, which SDL calls RGBA32 on every byte order.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_RGBA32;

Uint8 ToByte(float v) {
  return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void ForceOpaque(std::vector<uint32_t>& pixels) {
  for (uint32_t& p : pixels) reinterpret_cast<uint8_t*>(&p)[3] = 255;
}

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  uint64_t version = 0;
  int width = 0, height = 0;
  std::weak_ptr<Texture> owner;  // empty when the drawer gave no keep-alive
  bool tracked = false;
  uint64_t lastFrame = 0;
};

// Clip rectangle in SDL pixels (y down), snapped to whole pixels. Empty when nothing is left.
SDL_Rect ToSdlClip(const Rect& clip, int screenHeight) {
  int x0 = int(std::lround(clip.x));
  int x1 = int(std::lround(clip.xMax()));
  int top = int(std::lround(screenHeight - clip.yMax()));
  int bottom = int(std::lround(screenHeight - clip.y));
  return {x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
}

// The clip SDL applies to a batch: none, or a rectangle.
struct SdlClip {
  bool on = false;
  SDL_Rect rect{0, 0, 0, 0};
  bool operator==(const SdlClip& o) const {
    return on == o.on && (!on || (rect.x == o.rect.x && rect.y == o.rect.y &&
                                  rect.w == o.rect.w && rect.h == o.rect.h));
  }
};

// Six vertices in DrawList::AddQuad's order (top-left, top-right, bottom-right, top-left,
// bottom-right, bottom-left) forming an upright rectangle with an upright texture region.
bool IsUprightQuad(const Vertex* q) {
  auto same = [](const Vertex& a, const Vertex& b) {
    return a.position == b.position && a.uv == b.uv && a.color == b.color;
  };
  return same(q[0], q[3]) && same(q[2], q[4]) && q[0].position.y == q[1].position.y &&
         q[1].position.x == q[2].position.x && q[5].position.x == q[0].position.x &&
         q[5].position.y == q[2].position.y && q[0].uv.y == q[1].uv.y && q[1].uv.x == q[2].uv.x &&
         q[5].uv.x == q[0].uv.x && q[5].uv.y == q[2].uv.y;
}

// Cuts an upright quad to `clip` (screen pixels, y up) by moving its edges and their texture
// coordinates and colours. False when nothing is left.
bool ClipUprightQuad(const Vertex* q, const Rect& clip, Vertex out[6]) {
  const Vertex &tl = q[0], &tr = q[1], &br = q[2], &bl = q[5];
  float xa = tl.position.x, xb = tr.position.x;  // left and right as drawn (maybe mirrored)
  float ya = tl.position.y, yb = bl.position.y;  // top and bottom
  float lo = std::max(std::min(xa, xb), clip.x), hi = std::min(std::max(xa, xb), clip.xMax());
  float blo = std::max(std::min(ya, yb), clip.y), bhi = std::min(std::max(ya, yb), clip.yMax());
  if (lo >= hi || blo >= bhi) return false;
  auto param = [](float v, float a, float b) { return a == b ? 0.0f : (v - a) / (b - a); };
  auto at = [&](float x, float y) {
    float s = param(x, xa, xb), t = param(y, ya, yb);
    Color top = Color::Lerp(tl.color, tr.color, s), bottom = Color::Lerp(bl.color, br.color, s);
    return Vertex{{x, y},
                  {tl.uv.x + (tr.uv.x - tl.uv.x) * s, tl.uv.y + (bl.uv.y - tl.uv.y) * t},
                  Color::Lerp(top, bottom, t)};
  };
  float x0 = std::clamp(xa, clip.x, clip.xMax()), x1 = std::clamp(xb, clip.x, clip.xMax());
  float y0 = std::clamp(ya, clip.y, clip.yMax()), y1 = std::clamp(yb, clip.y, clip.yMax());
  Vertex ctl = at(x0, y0), ctr = at(x1, y0), cbr = at(x1, y1), cbl = at(x0, y1);
  out[0] = ctl, out[1] = ctr, out[2] = cbr, out[3] = ctl, out[4] = cbr, out[5] = cbl;
  return true;
}

}  // namespace

struct SdlBackend::Impl {
  bool open = false;
  bool videoInit = false;
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;    // the picture, logical size
  SDL_Renderer* renderer = nullptr;  // software renderer drawing into `surface`
  int width = 0, height = 0;
  uint64_t frame = 0;
  std::unordered_map<uint64_t, CachedTexture> textures;
  std::vector<SDL_Vertex> batch;

  bool CreateCanvas(int w, int h, std::string* error) {
    DestroyCanvas();
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPixelFormat);
    if (!surface) {
      if (error) *error = std::string("couldn't create the drawing surface: ") + SDL_GetError();
      return false;
    }
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
      if (error) *error = std::string("couldn't create the software renderer: ") + SDL_GetError();
      SDL_FreeSurface(surface);
      surface = nullptr;
      return false;
    }
    width = w;
    height = h;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderFlush(renderer);
    return true;
  }

  void DestroyCanvas() {
    for (auto& [id, entry] : textures) SDL_DestroyTexture(entry.texture);
    textures.clear();
    if (renderer) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    if (surface) SDL_FreeSurface(surface);
    surface = nullptr;
  }

  SDL_Texture* Resolve(const DrawCommand& cmd) {
    const Texture& tex = *cmd.texture;
    if (tex.width() <= 0 || tex.height() <= 0 ||
        tex.pixels().size() < size_t(tex.width()) * size_t(tex.height()))
      return nullptr;
    CachedTexture& entry = textures[tex.id()];
    entry.lastFrame = frame;
    if (cmd.keepAlive && !entry.tracked) {
      entry.owner = cmd.keepAlive;
      entry.tracked = true;
    }
    if (entry.texture && entry.version == tex.version()) return entry.texture;
    if (entry.texture && (entry.width != tex.width() || entry.height != tex.height())) {
      SDL_DestroyTexture(entry.texture);
      entry.texture = nullptr;
    }
    if (!entry.texture) {
      entry.texture = SDL_CreateTexture(renderer, kPixelFormat, SDL_TEXTUREACCESS_STATIC,
                                        tex.width(), tex.height());
      if (!entry.texture) return nullptr;
      SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
      entry.width = tex.width();
      entry.height = tex.height();
    }
    SDL_UpdateTexture(entry.texture, nullptr, tex.pixels().data(), tex.width() * 4);
    entry.version = tex.version();
    return entry.texture;
  }

  // Textures whose owner died, and untracked ones not drawn this frame, leave the cache.
  void Evict() {
    for (auto it = textures.begin(); it != textures.end();) {
      const CachedTexture& e = it->second;
      bool gone = e.tracked ? e.owner.expired() : e.lastFrame != frame;
      if (gone || !e.texture) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  void Flush(SDL_Texture* texture) {
    if (batch.empty()) return;
    SDL_RenderGeometry(renderer, texture, batch.data(), int(batch.size()), nullptr, 0);
    batch.clear();
  }

  // The picture's place in a target of `w` x `h`, scaled to fit and centred.
  void Letterbox(float w, float h, float* x, float* y, float* scale) const {
    *scale = std::min(w / float(width), h / float(height));
    *x = (w - width * *scale) / 2;
    *y = (h - height * *scale) / 2;
  }
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}
SdlBackend::~SdlBackend() {
  Close();
}

bool SdlBackend::Open(bool window, int width, int height, const std::string& title,
                      std::string* error) {
  Close();
  Impl& s = *impl_;
  width = std::max(1, width);
  height = std::max(1, height);
  if (!window) {
    // Headless needs no display; without these SDL would look for a GPU and a sound server.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  } else {
    // A plain framebuffer: the picture is drawn in software anyway, so no GL library loads.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    s.videoInit = true;
  } else if (window) {
    if (error) *error = std::string("couldn't start the video system: ") + SDL_GetError();
    return false;
  }
  if (window) {
    // Portrait, as large as asked when the desktop has room, smaller (same shape) otherwise.
    int ww = width, wh = height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0) {
      float fit = std::min({1.0f, usable.w * 0.95f / ww, usable.h * 0.92f / wh});
      ww = std::max(1, int(ww * fit));
      wh = std::max(1, int(wh * fit));
    }
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww,
                                wh, SDL_WINDOW_RESIZABLE);
    if (!s.window) {
      if (error) *error = std::string("couldn't open the window: ") + SDL_GetError();
      Close();
      return false;
    }
    SDL_SetWindowMinimumSize(s.window, 90, 160);
  }
  if (!s.CreateCanvas(width, height, error)) {
    Close();
    return false;
  }
  s.open = true;
  return true;
}

void SdlBackend::Close() {
  Impl& s = *impl_;
  s.DestroyCanvas();
  if (s.window) SDL_DestroyWindow(s.window);
  s.window = nullptr;
  if (s.videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  s.videoInit = false;
  s.open = false;
  s.width = s.height = 0;
}

bool SdlBackend::isOpen() const {
  return impl_->open;
}
bool SdlBackend::hasWindow() const {
  return impl_->window != nullptr;
}
int SdlBackend::width() const {
  return impl_->width;
}
int SdlBackend::height() const {
  return impl_->height;
}

bool SdlBackend::Resize(int width, int height, std::string* error) {
  if (!impl_->open) return false;
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == impl_->width && height == impl_->height) return true;
  return impl_->CreateCanvas(width, height, error);
}

void SdlBackend::Render(const DrawList& list, Color background) {
  Impl& s = *impl_;
  if (!s.open) return;
  ++s.frame;
  SDL_Renderer* r = s.renderer;
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, ToByte(background.r), ToByte(background.g), ToByte(background.b), 255);
  SDL_RenderClear(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

  // Neighbouring commands with the same texture and clip go to SDL as one batch. Upright
  // quads are clipped here, on their coordinates: SDL's software renderer copies them exactly
  // but loses texels when it has to clip a scaled copy itself. Other triangles are clipped by
  // SDL's rasteriser, which does it right.
  SDL_Texture* current = nullptr;
  SdlClip currentClip;
  const float h = float(s.height);
  auto append = [&](SDL_Texture* tex, const SdlClip& clip, const Vertex* v, size_t n) {
    if (tex != current || !(clip == currentClip)) {
      s.Flush(current);
      if (!(clip == currentClip)) SDL_RenderSetClipRect(r, clip.on ? &clip.rect : nullptr);
      current = tex;
      currentClip = clip;
    }
    for (size_t i = 0; i < n; ++i)
      s.batch.push_back({{v[i].position.x, h - v[i].position.y},
                         {ToByte(v[i].color.r), ToByte(v[i].color.g), ToByte(v[i].color.b),
                          ToByte(v[i].color.a)},
                         {v[i].uv.x, v[i].uv.y}});
  };
  for (const DrawCommand& cmd : list.commands()) {
    const size_t n = cmd.vertices.size() / 3 * 3;
    if (n == 0) continue;
    SDL_Texture* tex = nullptr;
    if (cmd.texture) {
      tex = s.Resolve(cmd);
      if (!tex) continue;
    }
    if (!cmd.clip) {
      append(tex, SdlClip{}, cmd.vertices.data(), n);
      continue;
    }
    const SdlClip sdlClip{true, ToSdlClip(*cmd.clip, s.height)};
    const SDL_Rect& sc = sdlClip.rect;
    if (sc.w <= 0 || sc.h <= 0) continue;
    const Rect clip(float(sc.x), h - float(sc.y + sc.h), float(sc.w), float(sc.h));
    size_t i = 0;
    for (; i + 6 <= n; i += 6) {
      const Vertex* q = cmd.vertices.data() + i;
      if (IsUprightQuad(q)) {
        Vertex cut[6];
        if (ClipUprightQuad(q, clip, cut)) append(tex, SdlClip{}, cut, 6);
      } else {
        append(tex, sdlClip, q, 6);
      }
    }
    if (i < n) append(tex, sdlClip, cmd.vertices.data() + i, n - i);
  }
  s.Flush(current);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_RenderFlush(r);
  s.Evict();
}

void SdlBackend::Present() {
  Impl& s = *impl_;
  if (!s.open || !s.window) return;
  SDL_Surface* target = SDL_GetWindowSurface(s.window);
  if (!target) return;
  float x, y, scale;
  s.Letterbox(float(target->w), float(target->h), &x, &y, &scale);
  SDL_Rect dst{int(std::lround(x)), int(std::lround(y)), int(std::lround(s.width * scale)),
               int(std::lround(s.height * scale))};
  SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  if (dst.w == s.width && dst.h == s.height)
    SDL_BlitSurface(s.surface, nullptr, target, &dst);
  else
    SDL_BlitScaled(s.surface, nullptr, target, &dst);
  SDL_UpdateWindowSurface(s.window);
}

std::vector<uint32_t> SdlBackend::ReadPixels(int* width, int* height) const {
  const Impl& s = *impl_;
  if (width) *width = s.open ? s.width : 0;
  if (height) *height = s.open ? s.height : 0;
  if (!s.open) return {};
  std::vector<uint32_t> pixels(size_t(s.width) * size_t(s.height));
  if (SDL_RenderReadPixels(s.renderer, nullptr, kPixelFormat, pixels.data(), s.width * 4) != 0)
    return {};
  ForceOpaque(pixels);
  return pixels;
}

bool SdlBackend::SavePng(const std::string& path, std::string* error) const {
  int w = 0, h = 0;
  std::vector<uint32_t> pixels = ReadPixels(&w, &h);
  if (pixels.empty()) {
    if (error) *error = "no picture to save: graphics is not open";
    return false;
  }
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, kPixelFormat);
  if (!shot) {
    if (error) *error = std::string("couldn't save the screenshot: ") + SDL_GetError();
    return false;
  }
  bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok && error) *error = "couldn't write the screenshot '" + path + "': " + IMG_GetError();
  SDL_FreeSurface(shot);
  return ok;
}

bool SdlBackend::WindowToScreen(float windowX, float windowY, Vector2* screen) const {
  const Impl& s = *impl_;
  if (!s.open) return false;
  float ww = float(s.width), wh = float(s.height);
  if (s.window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(s.window, &w, &h);
    ww = float(w);
    wh = float(h);
  }
  float x, y, scale;
  s.Letterbox(ww, wh, &x, &y, &scale);
  if (scale <= 0) return false;
  // The centre of the window pixel under the pointer.
  float sx = (windowX + 0.5f - x) / scale;
  float sy = float(s.height) - (windowY + 0.5f - y) / scale;
  if (screen) *screen = {sx, sy};
  return sx >= 0 && sy >= 0 && sx < float(s.width) && sy < float(s.height);
}

size_t SdlBackend::cachedTextureCount() const {
  return impl_->textures.size();
}

}  // namespace engine
