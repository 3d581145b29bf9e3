#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <atomic>
#include <cstring>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};
void (*g_beforeChange)() = nullptr;
}  // namespace

void Texture::SetBeforeChangeHook(void (*hook)()) {
  g_beforeChange = hook;
}

std::vector<uint32_t>& Texture::mutablePixels() {
  if (g_beforeChange) g_beforeChange();
  ++version_;
  return pixels_;
}

Texture::Texture(int width, int height, std::vector<uint32_t> rgba)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      id_(g_nextTextureId.fetch_add(1)),
      pixels_(std::move(rgba)) {
  // A short or long buffer is padded with transparent pixels or cut, never read past its end.
  pixels_.resize(size_t(width_) * size_t(height_), 0u);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint32_t> rgba) {
  return std::make_shared<Texture>(width, height, std::move(rgba));
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white = [] {
    auto t = FromPixels(1, 1, {0xFFFFFFFFu});
    t->SetName("White");
    return t;
  }();
  return white;
}

uint32_t Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

// SDL_image reads PNG files without SDL_Init: it only needs SDL's file and surface code, so
// tools and tests load pictures without opening a video driver.
std::shared_ptr<Texture> Texture::LoadFile(const std::string& path, std::string* error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    if (error) *error = "cannot read picture " + path + ": " + IMG_GetError();
    return nullptr;
  }
  // RGBA32 is the byte order R, G, B, A in memory whatever the machine's endianness.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    if (error) *error = "cannot convert picture " + path + ": " + SDL_GetError();
    return nullptr;
  }
  int w = rgba->w, h = rgba->h;
  std::vector<uint32_t> pixels(size_t(w) * size_t(h));
  bool locked = SDL_MUSTLOCK(rgba) ? SDL_LockSurface(rgba) == 0 : true;
  if (locked) {
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < h; ++y)
      std::memcpy(pixels.data() + size_t(y) * size_t(w), src + size_t(y) * size_t(rgba->pitch),
                  size_t(w) * 4);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  if (!locked) {
    if (error) *error = "cannot read the pixels of " + path;
    return nullptr;
  }
  auto texture = FromPixels(w, h, std::move(pixels));
  texture->SetName(path);
  return texture;
}

}  // namespace engine
