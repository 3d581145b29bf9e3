#include "engine/render/SdlBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/Rasterizer.h"

namespace engine {
namespace {

// Our pixel words are bytes R, G, B, A in memory, which SDL calls RGBA32 on every byte order.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_RGBA32;

}  // namespace

struct SdlBackend::Impl {
  bool open = false;
  bool videoInit = false;
  SDL_Window* window = nullptr;
  int width = 0, height = 0;
  std::vector<uint32_t> picture;  // the logical screen, row 0 at the top
  Rasterizer rasterizer;
  SDL_Surface* converted = nullptr;  // the picture in the window's format (window mode)

  void CreatePicture(int w, int h) {
    width = w;
    height = h;
    picture.assign(size_t(w) * size_t(h), 0xFF000000u);
    rasterizer.SetTarget(picture.data(), w, h);
    if (converted) SDL_FreeSurface(converted);
    converted = nullptr;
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
  if (window) {
    // A plain framebuffer: the picture is drawn in software, so no GL library needs to load.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      if (error) *error = std::string("couldn't start the video system: ") + SDL_GetError();
      return false;
    }
    s.videoInit = true;
    // Portrait, as large as asked when the desktop has room, smaller (same shape) otherwise.
    int ww = width, wh = height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0) {
      float fit = std::min({1.0f, usable.w * 0.95f / float(ww), usable.h * 0.92f / float(wh)});
      ww = std::max(1, int(float(ww) * fit));
      wh = std::max(1, int(float(wh) * fit));
    }
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww,
                                wh, SDL_WINDOW_RESIZABLE);
    if (!s.window) {
      if (error) *error = std::string("couldn't open the window: ") + SDL_GetError();
      Close();
      return false;
    }
    SDL_SetWindowMinimumSize(s.window, 90, 160);
  } else {
    // Headless draws without SDL's video; whatever else starts SDL later (sound) must not look
    // for a display or a sound server.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  s.CreatePicture(width, height);
  s.open = true;
  return true;
}

void SdlBackend::Close() {
  Impl& s = *impl_;
  if (s.converted) SDL_FreeSurface(s.converted);
  s.converted = nullptr;
  if (s.window) SDL_DestroyWindow(s.window);
  s.window = nullptr;
  if (s.videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  s.videoInit = false;
  s.open = false;
  s.picture.clear();
  s.picture.shrink_to_fit();
  s.rasterizer.SetTarget(nullptr, 0, 0);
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

void SdlBackend::Resize(int width, int height) {
  if (!impl_->open) return;
  width = std::max(1, width);
  height = std::max(1, height);
  if (width != impl_->width || height != impl_->height) impl_->CreatePicture(width, height);
}

void SdlBackend::Render(const DrawList& list, Color background) {
  Impl& s = *impl_;
  if (!s.open) return;
  s.rasterizer.Clear(background);
  s.rasterizer.DrawList(list);
}

void SdlBackend::Present() {
  Impl& s = *impl_;
  if (!s.open || !s.window) return;
  SDL_Surface* target = SDL_GetWindowSurface(s.window);
  if (!target) return;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(s.picture.data(), s.width, s.height, 32,
                                                            s.width * 4, kPixelFormat);
  if (!picture) return;
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  // Into the window's own format first (a fast 1:1 conversion), then scaled within one format.
  if (!s.converted || s.converted->format->format != target->format->format) {
    if (s.converted) SDL_FreeSurface(s.converted);
    s.converted = SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, target->format->format);
    if (s.converted) SDL_SetSurfaceBlendMode(s.converted, SDL_BLENDMODE_NONE);
  }
  SDL_Surface* source = picture;
  if (s.converted && SDL_BlitSurface(picture, nullptr, s.converted, nullptr) == 0)
    source = s.converted;
  float x, y, scale;
  s.Letterbox(float(target->w), float(target->h), &x, &y, &scale);
  SDL_Rect dst{int(std::lround(x)), int(std::lround(y)), int(std::lround(s.width * scale)),
               int(std::lround(s.height * scale))};
  SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  if (dst.w == s.width && dst.h == s.height)
    SDL_BlitSurface(source, nullptr, target, &dst);
  else
    SDL_BlitScaled(source, nullptr, target, &dst);
  SDL_FreeSurface(picture);
  SDL_UpdateWindowSurface(s.window);
}

std::vector<uint32_t> SdlBackend::ReadPixels(int* width, int* height) const {
  const Impl& s = *impl_;
  if (width) *width = s.open ? s.width : 0;
  if (height) *height = s.open ? s.height : 0;
  if (!s.open) return {};
  return s.picture;  // always opaque: the rasteriser keeps alpha at 255
}

bool SdlBackend::SavePng(const std::string& path, std::string* error) const {
  const Impl& s = *impl_;
  if (!s.open) {
    if (error) *error = "no picture to save: graphics is not open";
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(s.picture.data()), s.width, s.height, 32, s.width * 4, kPixelFormat);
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

}  // namespace engine
