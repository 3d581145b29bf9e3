#pragma once
// The drawing back end: a window or headless (no display needed). Both draw the frame with the
// engine's software rasteriser into the same picture (textures are read straight from memory,
// so a changed texture shows on the next frame); the window shows it scaled to fit. Game code
// never sees SDL; it draws through drawables.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

enum class GraphicsMode { Headless, Window };

class Graphics {
 public:
  // Opens the back end with a screen of `width` x `height` pixels. In window mode the window is
  // resizable and the picture keeps this logical size, scaled to fit.
  static bool Init(GraphicsMode mode, int width, int height, const std::string& title = "Fruvelle");
  static void Shutdown();
  static bool initialized();
  static GraphicsMode mode();

  // Collects every drawable, sorts and draws the frame (the frame's draw phase).
  static void DrawFrame();
  // Shows the last drawn frame (window mode) — part of DrawFrame.
  static const DrawList& lastDrawList();

  // Reads back the last drawn frame. Alpha is forced to 255.
  static std::vector<uint32_t> ReadPixels(int* width, int* height);
  // Writes the last drawn frame as PNG. Returns false and sets `error` on failure.
  static bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

  static int width();
  static int height();
  // Window mode: a resize changes only the scaling, not the logical size.
  static void SetLogicalSize(int width, int height);

  // Window mode: a point in window coordinates (the pointer's, y down) as a screen pixel
  // position (y up), through the letterbox scaling. False when the point is on the bars around
  // the picture (`screen` is still set). Headless: window and screen are the same pixels.
  static bool WindowToScreen(float windowX, float windowY, Vector2* screen);
};

}  // namespace engine
