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

// When a headless frame's picture is drawn. Every frame collects and sorts its draw list either
// way (so the world runs the same); only the rasterising of the picture differs.
//   OnDemand  the picture is drawn when it is read (ReadPixels, SaveScreenshot) from the last
//             frame's list, and before a texture that list uses changes, so what is read is the
//             same pixels as if every frame had been drawn (the headless default)
//   Always    every frame is drawn (benches of drawing, tests that time it)
// A window always draws the frames it shows, and only those that differ from the one on screen.
enum class DrawPolicy { OnDemand, Always };

class Graphics {
 public:
  // Opens the back end with a screen of `width` x `height` pixels. In window mode the window is
  // resizable and the picture keeps this logical size, scaled to fit.
  static bool Init(GraphicsMode mode, int width, int height, const std::string& title = "Fruvelle");
  static void Shutdown();
  static bool initialized();
  static GraphicsMode mode();

  // Collects every drawable, sorts and draws the frame (the frame's draw phase). In a window a
  // frame whose draw list, textures and background equal the picture on screen is not drawn
  // again; headless, see DrawPolicy.
  static void DrawFrame();
  static void SetDrawPolicy(DrawPolicy policy);
  static DrawPolicy drawPolicy();
  // Pictures rasterised since Init (what the draw policy and the window's change test save).
  static uint64_t picturesDrawn();
  // Window mode: shows the picture again at the next frame (the window was uncovered or resized).
  static void InvalidateWindow();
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
