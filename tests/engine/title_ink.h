#pragma once
// Where the start scene's title picture lands on screen, found by its dark purple outline: the
// box of that ink in the picture file, and in a frame of the game (a screenshot or a window).
// Shared by the window tests (tests/engine) and the driver's screenshot test (tests/driver).

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace title_ink {

struct Rgb {
  int r, g, b;
};

// Pixel edges: x0, y0 inclusive, x1, y1 exclusive; rows counted from the top.
struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  bool empty() const { return x1 < x0; }
};

// The outline is #2a0c4a / #4a1670; the pastel background, the bar and the texts around the
// title are all far lighter.
inline bool IsInk(Rgb c) {
  return c.r + c.g + c.b < 260;
}

// The box of the ink inside `area` of a picture read through `at(x, y)`.
inline Box InkBox(int width, int height, const std::function<Rgb(int, int)>& at, Box area) {
  Box b;
  for (int y = std::max(0, int(area.y0)); y < std::min(height, int(area.y1)); ++y)
    for (int x = std::max(0, int(area.x0)); x < std::min(width, int(area.x1)); ++x) {
      if (!IsInk(at(x, y))) continue;
      b.x0 = std::min(b.x0, float(x));
      b.y0 = std::min(b.y0, float(y));
      b.x1 = std::max(b.x1, float(x + 1));
      b.y1 = std::max(b.y1, float(y + 1));
    }
  return b;
}

inline Rgb ColourOf(uint32_t word) {
  return {int(word & 255), int((word >> 8) & 255), int((word >> 16) & 255)};
}

// The ink of a texture (a screenshot, or the title picture itself: there only opaque texels
// count, transparent ones are never ink).
inline Box InkBox(const engine::Texture& t, Box area, bool opaqueOnly) {
  return InkBox(
      t.width(), t.height(),
      [&](int x, int y) {
        uint32_t w = t.PixelAt(x, y);
        return opaqueOnly && (w >> 24) <= 200 ? Rgb{255, 255, 255} : ColourOf(w);
      },
      area);
}

// The title picture as the art pipeline made it (680 x 250): its ink box, or empty.
inline Box InkOfTheTitlePicture() {
  auto logo = engine::Texture::LoadFile(std::string(FRUVELLE_BUILD_ASSETS) + "/UI/Title/logo.png");
  if (!logo || logo->width() != 680 || logo->height() != 250) return {};
  return InkBox(*logo, {0, 0, 680, 250}, true);
}

// Where that ink belongs on a 9:16 screen of `screenWidth` pixels, drawn into a window at
// (`left`, `top`) scaled by `scale` (a screenshot: 0, 0, 1). The canvas maps its 720 x 1280
// reference units to the screen; the title node is 680 x 250 units, centred 260 units above
// the middle of the screen.
inline Box WhereTheInkBelongs(Box ink, float screenWidth, float left = 0, float top = 0,
                              float scale = 1) {
  const float canvas = screenWidth / 720, screenHeight = screenWidth * 16 / 9;
  auto x = [&](float px) { return left + scale * (screenWidth / 2 + canvas * (px - 340)); };
  auto y = [&](float py) {
    return top + scale * (screenHeight / 2 - canvas * 260 + canvas * (py - 125));
  };
  return {x(ink.x0), y(ink.y0), x(ink.x1), y(ink.y1)};
}

}  // namespace title_ink
