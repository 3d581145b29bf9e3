#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <atomic>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};
void (*g_beforeChange)() = nullptr;
}  // namespace

void Texture::SetBeforeChangeHook(void (*hook)()) {
  g_beforeChange = hook;
}

std::vector<uint32_t>& Texture::mutablePixels() {
  if (!decoded()) Decode();
  changed_ = true;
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
  if (pixels().size() < size_t(width_) * size_t(height_)) return 0;  // a picture that broke
  return pixels()[size_t(y) * size_t(width_) + size_t(x)];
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

namespace {

uint32_t BigEndian(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

}  // namespace

namespace {
// Every picture loaded on use, for ReleaseUndrawn.
std::vector<std::weak_ptr<Texture>>& OnUse() {
  static auto* list = new std::vector<std::weak_ptr<Texture>>();
  return *list;
}
}  // namespace

std::shared_ptr<Texture> Texture::LoadFileOnUse(const std::string& path, std::string* error) {
  // The signature and the IHDR chunk: 8 + 4 + 4 + width and height.
  unsigned char head[24];
  std::FILE* f = std::fopen(path.c_str(), "rb");
  const size_t got = f ? std::fread(head, 1, sizeof head, f) : 0;
  if (f) std::fclose(f);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const uint32_t w = got == sizeof head ? BigEndian(head + 16) : 0;
  const uint32_t h = got == sizeof head ? BigEndian(head + 20) : 0;
  // The game's pictures are PNG files of at most kMaxSide pixels a side; anything else is
  // refused before any decoding, so no file can make the decoder work for long (a damaged or
  // crafted file of another kind, or a small file that inflates to a huge picture).
  if (got != sizeof head || std::memcmp(head, kSignature, 8) != 0) {
    if (error) *error = "cannot read picture " + path + ": not a PNG file";
    return nullptr;
  }
  if (std::memcmp(head + 12, "IHDR", 4) != 0 || w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
    if (error)
      *error = "cannot read picture " + path + ": its header gives no size of 1 to " +
               std::to_string(kMaxSide) + " pixels";
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(0, 0, std::vector<uint32_t>{});
  texture->width_ = int(w);
  texture->height_ = int(h);
  texture->file_ = path;
  texture->decoded_.store(false, std::memory_order_release);
  texture->SetName(path);
  OnUse().push_back(texture);
  return texture;
}

void Texture::Decode() const {
  std::lock_guard<std::mutex> lock(decodeLock_);
  if (decoded_.load(std::memory_order_acquire)) return;
  std::string error;
  std::shared_ptr<Texture> full = LoadFile(file_, &error);
  if (full && full->width() == width_ && full->height() == height_) {
    pixels_ = std::move(full->pixels_);
  } else {
    if (error.empty()) error = "picture " + file_ + " changed its size since it was listed";
    // No pixels: drawing skips a texture without its pixels, and PixelAt reads transparent.
    Log::Error(error + " (not drawn)");
    pixels_.clear();
    file_.clear();  // one error: it stays without pixels
  }
  decoded_.store(true, std::memory_order_release);
}

size_t Texture::ReleaseUndrawn(uint64_t before) {
  size_t released = 0;
  auto& list = OnUse();
  for (size_t i = 0; i < list.size();) {
    std::shared_ptr<Texture> t = list[i].lock();
    if (!t) {
      list[i] = std::move(list.back());
      list.pop_back();
      continue;
    }
    ++i;
    if (t->file_.empty() || t->changed_ || !t->decoded() || t->lastDrawn_ >= before) continue;
    std::lock_guard<std::mutex> lock(t->decodeLock_);
    released += t->pixels_.capacity() * sizeof(uint32_t);
    t->decoded_.store(false, std::memory_order_release);
    std::vector<uint32_t>().swap(t->pixels_);
  }
  return released;
}

}  // namespace engine
