#pragma once
// The SDL side of Graphics. Every frame is drawn by our software rasteriser into an RGBA
// picture of the logical screen size, in a window and headless alike, so a screenshot shows the
// same pixels wherever it is taken. Headless needs no display at all; in window mode the picture
// is scaled to fit the window's framebuffer (letterboxed) and shown. No GPU and no GL library is
// involved.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rasterizer.h"

namespace engine {

class SdlBackend {
 public:
  SdlBackend();
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Opens the back end; `window` false draws headless. False (with `error` set) on failure.
  bool Open(bool window, int width, int height, const std::string& title, std::string* error);
  void Close();
  bool isOpen() const;
  bool hasWindow() const;

  // Changes the logical screen size (the picture drawn and read back).
  void Resize(int width, int height);
  int width() const;
  int height() const;

  // Draws a sorted list: clears with `background`, then every command in order.
  void Render(const DrawList& list, Color background);
  // Draws the given rectangles alone (row 0 at the top), the pixels a whole Render would give
  // them; the other pixels keep the last picture's. `changes` are the commands that differ from
  // the last list drawn (see Rasterizer::DrawListRects).
  void RenderRects(const DrawList& list, Color background, const std::vector<PixelRect>& rects,
                   const std::vector<Rasterizer::Change>& changes);
  // Window mode: shows the last rendered picture scaled to fit the window. Headless: nothing.
  // With rectangles, only those pixels of the picture changed since the last call.
  void Present();
  void Present(const std::vector<PixelRect>& rects);

  // The last rendered picture, as 0xAABBGGRR words (bytes R, G, B, A), row 0 at the top,
  // alpha 255.
  std::vector<uint32_t> ReadPixels(int* width, int* height) const;
  bool SavePng(const std::string& path, std::string* error) const;

  // Window points (SDL's mouse coordinates, y down) to screen pixels (y up). False when the
  // point lies outside the picture (on the letterbox bars); `screen` is set either way.
  bool WindowToScreen(float windowX, float windowY, Vector2* screen) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
