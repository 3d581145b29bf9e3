#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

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

namespace {

constexpr size_t kMaxFileBytes = size_t(256) << 20;
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t Crc32(const unsigned char* p, size_t n, uint32_t crc = 0) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

uint32_t Be32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The chunks of a PNG file, walked before the decoder sees them: each chunk inside the file
// with a matching check sum, IHDR first, IEND last. A file that breaks this is refused (the
// decoder can loop for ever on some damaged chunks, warning each time); "" when sound.
std::string PngStructureFault(const std::vector<unsigned char>& f) {
  if (f.size() < 8 || std::memcmp(f.data(), kPngSignature, 8) != 0) return "not a PNG file";
  size_t at = 8;
  bool first = true, data = false;
  while (true) {
    if (f.size() - at < 12) return "the file ends inside a chunk";
    const uint32_t length = Be32(&f[at]);
    if (length > f.size() - at - 12) return "a chunk runs past the end of the file";
    const unsigned char* type = &f[at + 4];
    if (Crc32(type, size_t(length) + 4) != Be32(&f[at + 8 + length]))
      return std::string("the check sum of chunk \"") +
             std::string(reinterpret_cast<const char*>(type), 4) + "\" does not match";
    if (first && std::memcmp(type, "IHDR", 4) != 0) return "the first chunk is not IHDR";
    first = false;
    data = data || std::memcmp(type, "IDAT", 4) == 0;
    at += 12 + size_t(length);
    if (std::memcmp(type, "IEND", 4) == 0) return data ? "" : "no image data";
  }
}

}  // namespace

// SDL_image reads PNG files without SDL_Init: it only needs SDL's file and surface code, so
// tools and tests load pictures without opening a video driver. A PNG file is checked whole
// first (PngStructureFault); other kinds go to the decoder as they are.
std::shared_ptr<Texture> Texture::LoadFile(const std::string& path, std::string* error) {
  std::vector<unsigned char> file;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    unsigned char buf[65536];
    for (size_t n; file.size() <= kMaxFileBytes && (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
      file.insert(file.end(), buf, buf + n);
    std::fclose(f);
    if (file.size() > kMaxFileBytes) {
      if (error) *error = "cannot read picture " + path + ": the file is larger than 256 MiB";
      return nullptr;
    }
  } else {
    if (error) *error = "cannot read picture " + path + ": cannot open the file";
    return nullptr;
  }
  if (file.size() >= 8 && std::memcmp(file.data(), kPngSignature, 8) == 0)
    if (std::string fault = PngStructureFault(file); !fault.empty()) {
      if (error) *error = "cannot read picture " + path + ": " + fault;
      return nullptr;
    }
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(file.data(), int(file.size())), 1);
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
  const uint32_t w = got == sizeof head ? Be32(head + 16) : 0;
  const uint32_t h = got == sizeof head ? Be32(head + 20) : 0;
  // The game's pictures are PNG files of at most kMaxSide pixels a side; anything else is
  // refused before any decoding, so no file can make the decoder work for long (a damaged or
  // crafted file of another kind, or a small file that inflates to a huge picture).
  if (got != sizeof head || std::memcmp(head, kPngSignature, 8) != 0) {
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
