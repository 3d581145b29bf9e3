#include "engine/render/SdlBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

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
  // The window surface the last whole present went to, and whether our row scaler gives it
  // the very pixels SDL's scaled blit gives (checked once for each size and format).
  int shownW = -1, shownH = -1;
  Uint32 shownFormat = 0;
  bool rowScalerExact = false;
  // Whether our conversion of the picture into `converted`'s format gives the very words SDL's
  // blit gives (checked once a format).
  bool converterExact = false;
  // Whether places of the picture went to the window without `converted` (see Present).
  bool convertedStale = false;

  // The picture's pixels are made when it is first drawn, shown or read: a headless run that
  // never draws (a playtest game) never writes them.
  bool pictureMade = false;

  void CreatePicture(int w, int h) {
    width = w;
    height = h;
    picture.clear();
    picture.shrink_to_fit();
    pictureMade = false;
    rasterizer.SetTarget(nullptr, 0, 0);
    if (converted) SDL_FreeSurface(converted);
    converted = nullptr;
    convertedStale = false;
    shownW = shownH = -1;
  }
  // Black until something is drawn.
  void MakePicture() {
    if (pictureMade) return;
    picture.assign(size_t(width) * size_t(height), 0xFF000000u);
    rasterizer.SetTarget(picture.data(), width, height);
    pictureMade = true;
  }

  // Nearest-texel scaling of `source` into `dst` of `target`, both 32-bit, for the target
  // pixels that show the source pixels of `from`: the same stepping as SDL's scaled blit (16.16
  // fixed point, starting half a step in). Returns the target pixels written.
  // Copies `count` 32-bit pixels of one row (converting them on the way, or not).
  using RowCopy = void (*)(const uint32_t* in, uint32_t* out, int count);
  static void CopyRow(const uint32_t* in, uint32_t* out, int count) {
    std::memcpy(out, in, size_t(count) * sizeof(uint32_t));
  }
  // 32-bit pixels, `pitch` bytes a row.
  struct Source {
    const void* pixels;
    int w, h, pitch;
  };
  static SDL_Rect ScaleRect(const SDL_Surface* source, SDL_Surface* target, const SDL_Rect& dst,
                            const SDL_Rect& from) {
    return ScaleRect({source->pixels, source->w, source->h, source->pitch}, target, dst, from,
                     &CopyRow);
  }
  static SDL_Rect ScaleRect(const Source& source, SDL_Surface* target, const SDL_Rect& dst,
                            const SDL_Rect& from, RowCopy copy) {
    const int rowBegin = from.y, rowEnd = from.y + from.h;
    const Uint32 incx = (Uint32(source.w) << 16) / Uint32(dst.w);
    const Uint32 incy = (Uint32(source.h) << 16) / Uint32(dst.h);
    static thread_local std::vector<int> cols;
    cols.resize(size_t(dst.w));
    Uint32 posx = incx / 2;
    // The columns showing the source columns of `from`, xBegin to xEnd (the mapping rises).
    int xBegin = dst.w, xEnd = 0;
    for (int x = 0; x < dst.w; ++x, posx += incx) {
      const int sx = std::min(int(posx >> 16), source.w - 1);
      cols[size_t(x)] = sx;
      if (sx >= from.x && sx < from.x + from.w) {
        xBegin = std::min(xBegin, x);
        xEnd = x + 1;
      }
    }
    xBegin = std::max(xBegin, -dst.x);
    xEnd = std::min(xEnd, target->w - dst.x);
    if (xBegin >= xEnd) return {0, 0, 0, 0};
    // Runs of neighbouring source columns are copied whole (all but every n-th column when the
    // window is a little smaller than the picture); they are the same on every row.
    struct Run {
      int x, count;
    };
    static thread_local std::vector<Run> runs;
    runs.clear();
    for (int x = xBegin; x < xEnd;) {
      int end = x + 1;
      while (end < xEnd && cols[size_t(end)] == cols[size_t(end - 1)] + 1) ++end;
      runs.push_back({x, end - x});
      x = end;
    }
    int first = -1, last = -1;
    Uint32 posy = incy / 2;
    for (int y = 0; y < dst.h; ++y, posy += incy) {
      const int sy = std::min(int(posy >> 16), source.h - 1);
      if (sy < rowBegin) continue;
      if (sy >= rowEnd) break;
      const int ty = dst.y + y;
      if (ty < 0 || ty >= target->h) continue;
      const auto* in = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(source.pixels) + size_t(sy) * size_t(source.pitch));
      auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                              size_t(ty) * size_t(target->pitch));
      for (const Run& r : runs) copy(in + cols[size_t(r.x)], out + dst.x + r.x, r.count);
      if (first < 0) first = ty;
      last = ty + 1;
    }
    if (first < 0) return {0, 0, 0, 0};
    return {dst.x + xBegin, first, xEnd - xBegin, last - first};
  }

  // One of our pixel words (bytes R, G, B, A) in a 32-bit format with channel shifts rs, gs, bs
  // and as (alpha only where the format has it).
  static uint32_t ToFormat(uint32_t p, int rs, int gs, int bs, int as, bool alpha) {
    uint32_t word = (p & 255) << rs | ((p >> 8) & 255) << gs | ((p >> 16) & 255) << bs;
    if (alpha) word |= (p >> 24) << as;
    return word;
  }
  // A row of them with fixed shifts, which let the compiler do many pixels at once.
  template <int RS, int GS, int BS, int AS, bool Alpha>
  static void ConvertRow(const uint32_t* in, uint32_t* out, int count) {
    for (int x = 0; x < count; ++x) out[x] = ToFormat(in[x], RS, GS, BS, AS, Alpha);
  }
  static void ConvertRowAny(const uint32_t* in, uint32_t* out, int count, int rs, int gs, int bs,
                            int as, bool alpha) {
    for (int x = 0; x < count; ++x) out[x] = ToFormat(in[x], rs, gs, bs, as, alpha);
  }

  // The row converter with fixed shifts for a common format, null for another.
  static RowCopy FixedConverter(const SDL_PixelFormat* f) {
    const int rs = f->Rshift, gs = f->Gshift, bs = f->Bshift, as = f->Ashift;
    const bool alpha = f->Amask != 0;
    if (f->BytesPerPixel != 4) return nullptr;
    if (rs == 16 && gs == 8 && bs == 0 && !alpha) return &ConvertRow<16, 8, 0, 0, false>;
    if (rs == 16 && gs == 8 && bs == 0 && alpha && as == 24) return &ConvertRow<16, 8, 0, 24, true>;
    if (rs == 0 && gs == 8 && bs == 16 && !alpha) return &ConvertRow<0, 8, 16, 0, false>;
    return nullptr;
  }

  // Our pixel words (bytes R, G, B, A) in the 32-bit format of `target`, for the pixels of
  // `rect`: each channel moved to its place, alpha only where the format has it.
  static void ConvertRect(const uint32_t* picture, int width, SDL_Surface* target,
                          const SDL_Rect& rect) {
    const SDL_PixelFormat* f = target->format;
    const RowCopy fixed = FixedConverter(f);
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
      const uint32_t* in = picture + size_t(y) * size_t(width) + rect.x;
      auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                              size_t(y) * size_t(target->pitch)) +
                  rect.x;
      if (fixed)
        fixed(in, out, rect.w);
      else
        ConvertRowAny(in, out, rect.w, f->Rshift, f->Gshift, f->Bshift, f->Ashift, f->Amask != 0);
    }
  }

  // Whether ConvertRect of the whole picture gives what SDL's blit left in `converted`.
  static bool ConverterMatches(const uint32_t* picture, int width, int height,
                               SDL_Surface* converted) {
    const SDL_PixelFormat* f = converted->format;
    auto whole = [](uint32_t mask) {
      return mask == 0 || mask == 0xFFu || mask == 0xFF00u || mask == 0xFF0000u ||
             mask == 0xFF000000u;
    };
    if (f->BytesPerPixel != 4 || SDL_MUSTLOCK(converted) || !whole(f->Rmask) || !whole(f->Gmask) ||
        !whole(f->Bmask) || !whole(f->Amask) || f->Rmask == 0 || f->Gmask == 0 || f->Bmask == 0)
      return false;
    std::vector<uint8_t> seen(size_t(converted->pitch) * size_t(height));
    std::memcpy(seen.data(), converted->pixels, seen.size());
    ConvertRect(picture, width, converted, {0, 0, width, height});
    const bool same = std::memcmp(seen.data(), converted->pixels, seen.size()) == 0;
    std::memcpy(converted->pixels, seen.data(), seen.size());
    return same;
  }

  // Whether ScaleRows of the whole picture gives what SDL's blit left in the target.
  static bool ScalerMatches(const SDL_Surface* source, SDL_Surface* target, const SDL_Rect& dst) {
    if (target->format->BytesPerPixel != 4 || source->format->BytesPerPixel != 4 ||
        SDL_MUSTLOCK(target) || dst.w <= 0 || dst.h <= 0)
      return false;
    std::vector<uint8_t> seen(size_t(target->pitch) * size_t(target->h));
    std::memcpy(seen.data(), target->pixels, seen.size());
    ScaleRect(source, target, dst, {0, 0, source->w, source->h});
    const bool same = std::memcmp(seen.data(), target->pixels, seen.size()) == 0;
    std::memcpy(target->pixels, seen.data(), seen.size());
    return same;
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
  s.pictureMade = false;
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
  s.MakePicture();
  s.rasterizer.Clear(background);
  s.rasterizer.DrawList(list);
}

void SdlBackend::RenderRects(const DrawList& list, Color background,
                             const std::vector<PixelRect>& rects,
                             const std::vector<Rasterizer::Change>& changes) {
  Impl& s = *impl_;
  if (!s.open) return;
  s.MakePicture();
  s.rasterizer.DrawListRects(list, background, rects, changes);
}

void SdlBackend::Present() {
  Present(std::vector<PixelRect>{{0, 0, impl_->width, impl_->height}});
}

void SdlBackend::Present(const std::vector<PixelRect>& changed) {
  Impl& s = *impl_;
  if (!s.open || !s.window) return;
  std::vector<SDL_Rect> bands;
  for (const PixelRect& r : changed) {
    const int x0 = std::clamp(r.x0, 0, s.width), x1 = std::clamp(r.x1, x0, s.width);
    const int y0 = std::clamp(r.y0, 0, s.height), y1 = std::clamp(r.y1, y0, s.height);
    if (x0 < x1 && y0 < y1) bands.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  if (bands.empty()) return;
  s.MakePicture();
  const bool whole = bands.size() == 1 && bands[0].w == s.width && bands[0].h == s.height;
  SDL_Surface* target = SDL_GetWindowSurface(s.window);
  if (!target) return;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(s.picture.data(), s.width, s.height, 32,
                                                            s.width * 4, kPixelFormat);
  if (!picture) return;
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  float x, y, scale;
  s.Letterbox(float(target->w), float(target->h), &x, &y, &scale);
  SDL_Rect dst{int(std::lround(x)), int(std::lround(y)), int(std::lround(s.width * scale)),
               int(std::lround(s.height * scale))};
  const bool oneToOne = dst.w == s.width && dst.h == s.height;
  const bool sameTarget =
      target->w == s.shownW && target->h == s.shownH && target->format->format == s.shownFormat;
  const SDL_Rect window{0, 0, target->w, target->h};
  // A few changed places on the window shown before: converted into its format on the way to
  // it, without the copy in that format (which then needs making again before it is used).
  const Impl::RowCopy direct = Impl::FixedConverter(target->format);
  if (!whole && direct && s.converted && s.converterExact && sameTarget &&
      s.converted->format->format == target->format->format && (oneToOne || s.rowScalerExact)) {
    std::vector<SDL_Rect> shown;
    for (SDL_Rect from : bands) {
      SDL_Rect out{0, 0, 0, 0};
      if (oneToOne) {
        const SDL_Rect wanted{dst.x + from.x, dst.y + from.y, from.w, from.h};
        if (!SDL_IntersectRect(&wanted, &window, &out)) continue;
        for (int row = out.y; row < out.y + out.h; ++row)
          direct(s.picture.data() + size_t(row - dst.y) * size_t(s.width) + (out.x - dst.x),
                 reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                             size_t(row) * size_t(target->pitch)) +
                     out.x,
                 out.w);
      } else {
        out = Impl::ScaleRect({s.picture.data(), s.width, s.height, s.width * 4}, target, dst, from,
                              direct);
      }
      if (out.w > 0 && out.h > 0) shown.push_back(out);
    }
    s.convertedStale = true;
    SDL_FreeSurface(picture);
    if (!shown.empty()) SDL_UpdateWindowSurfaceRects(s.window, shown.data(), int(shown.size()));
    return;
  }
  // Into the window's own format first (a fast 1:1 conversion), then scaled within one format.
  bool fresh = false;
  if (!s.converted || s.converted->format->format != target->format->format) {
    if (s.converted) SDL_FreeSurface(s.converted);
    s.converted = SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, target->format->format);
    if (s.converted) SDL_SetSurfaceBlendMode(s.converted, SDL_BLENDMODE_NONE);
    fresh = true;
  }
  // Only the changed pixels need converting: the others hold the last picture's already (unless
  // places went to the window without it).
  if (fresh || whole) bands = {SDL_Rect{0, 0, s.width, s.height}};
  const std::vector<SDL_Rect> converting =
      s.convertedStale ? std::vector<SDL_Rect>{{0, 0, s.width, s.height}} : bands;
  s.convertedStale = false;
  SDL_Surface* source = picture;
  if (s.converted) {
    bool ok = true;
    for (SDL_Rect rows : converting) {
      if (!fresh && s.converterExact) {
        Impl::ConvertRect(s.picture.data(), s.width, s.converted, rows);
        continue;
      }
      SDL_Rect to = rows;
      ok = SDL_BlitSurface(picture, &rows, s.converted, &to) == 0 && ok;
    }
    if (fresh)
      s.converterExact =
          ok && Impl::ConverterMatches(s.picture.data(), s.width, s.height, s.converted);
    if (ok) source = s.converted;
  }
  if (!whole && !fresh && sameTarget && source == s.converted && (oneToOne || s.rowScalerExact)) {
    // Only the window pixels that show the changed pixels are written and sent to the
    // display; the rest of the window already shows the rest of the picture.
    std::vector<SDL_Rect> shown;
    for (SDL_Rect from : bands) {
      SDL_Rect out{0, 0, 0, 0};
      if (oneToOne) {
        SDL_Rect to{dst.x + from.x, dst.y + from.y, from.w, from.h};
        SDL_BlitSurface(source, &from, target, &to);
        const SDL_Rect wanted{dst.x + from.x, dst.y + from.y, from.w, from.h};
        if (!SDL_IntersectRect(&wanted, &window, &out)) out = {0, 0, 0, 0};
      } else {
        out = Impl::ScaleRect(source, target, dst, from);
      }
      if (out.w > 0 && out.h > 0) shown.push_back(out);
    }
    SDL_FreeSurface(picture);
    if (!shown.empty()) SDL_UpdateWindowSurfaceRects(s.window, shown.data(), int(shown.size()));
    return;
  }
  SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  if (oneToOne)
    SDL_BlitSurface(source, nullptr, target, &dst);
  else
    SDL_BlitScaled(source, nullptr, target, &dst);
  if (!sameTarget) {
    s.shownW = target->w;
    s.shownH = target->h;
    s.shownFormat = target->format->format;
    s.rowScalerExact =
        !oneToOne && source == s.converted && Impl::ScalerMatches(source, target, dst);
  }
  SDL_FreeSurface(picture);
  SDL_UpdateWindowSurface(s.window);
}

std::vector<uint32_t> SdlBackend::ReadPixels(int* width, int* height) const {
  Impl& s = *impl_;
  if (width) *width = s.open ? s.width : 0;
  if (height) *height = s.open ? s.height : 0;
  if (!s.open) return {};
  s.MakePicture();
  return s.picture;  // always opaque: the rasteriser keeps alpha at 255
}

bool SdlBackend::SavePng(const std::string& path, std::string* error) const {
  Impl& s = *impl_;
  if (!s.open) {
    if (error) *error = "no picture to save: graphics is not open";
    return false;
  }
  s.MakePicture();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(s.picture.data(), s.width, s.height, 32,
                                                         s.width * 4, kPixelFormat);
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
