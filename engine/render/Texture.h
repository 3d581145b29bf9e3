#pragma once
// Pixels in memory (RGBA, 8 bits a channel). Back ends upload a texture the first time they
// draw it and again whenever its version changes (glyph atlases grow).

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Texture {
 public:
  // Loads a PNG file; null (and nothing logged) when it cannot be read.
  static std::shared_ptr<Texture> LoadFile(const std::string& path, std::string* error = nullptr);
  // The largest side of a picture read on first use.
  static constexpr uint32_t kMaxSide = 4096;
  // A PNG file read on first use: only its size is read now (null when the file is not a PNG
  // with a sound header of at most kMaxSide pixels a side); the pixels are decoded the first time
  // anything asks for them (from any thread), so a picture that is never shown is never decoded. A
  // file that breaks later logs one error and reads as transparent.
  static std::shared_ptr<Texture> LoadFileOnUse(const std::string& path,
                                                std::string* error = nullptr);
  // A texture from RGBA bytes, row 0 at the top.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint32_t> rgba);
  // One white pixel: what untextured images and solid rectangles draw with.
  static const std::shared_ptr<Texture>& White();

  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }
  // Pixels as 0xAABBGGRR little-endian words (bytes R, G, B, A in memory), row 0 at the top.
  const std::vector<uint32_t>& pixels() const {
    if (!decoded_.load(std::memory_order_acquire)) Decode();
    return pixels_;
  }
  // Whether the pixels are in memory (always, except for a picture loaded on use not yet read,
  // or released since).
  bool decoded() const { return decoded_.load(std::memory_order_acquire); }
  // Drawing stamps the frame a texture was last drawn in.
  void MarkDrawn(uint64_t frame) const { lastDrawn_ = frame; }
  // Pictures loaded on use, unchanged since, and not drawn since frame `before` give back
  // their decoded pixels (they decode again when next used). Call between frames, on the
  // thread that draws. Returns the bytes released.
  static size_t ReleaseUndrawn(uint64_t before);
  // For changing the pixels: bumps the version (after the change hook has run).
  std::vector<uint32_t>& mutablePixels();
  uint32_t PixelAt(int x, int y) const;
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  Texture(int width, int height, std::vector<uint32_t> rgba);

  // Runs before any texture's pixels are handed out for a change (graphics draws a frame that
  // still waits to be drawn with the old pixels). One hook; null removes it.
  static void SetBeforeChangeHook(void (*hook)());

 private:
  int width_ = 0, height_ = 0;
  uint64_t id_;
  uint64_t version_ = 1;
  mutable std::vector<uint32_t> pixels_;
  mutable std::atomic<bool> decoded_{true};
  mutable std::mutex decodeLock_;
  mutable uint64_t lastDrawn_ = 0;
  bool changed_ = false;      // its pixels were handed out for a change: never released
  mutable std::string file_;  // a picture loaded on use: its file (empty once it broke)
  void Decode() const;
  std::string name_;
};

}  // namespace engine
