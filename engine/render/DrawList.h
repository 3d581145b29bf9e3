#pragma once
// One frame's drawing, as textured triangles in screen pixels (origin bottom left, y up),
// sorted once a frame and handed to the back end.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Vertex {
  Vector2 position;  // screen pixels, y up
  Vector2 uv;        // 0..1, v = 0 at the top of the texture
  Color color;
};

// Sort key: layer band first (world sprites and camera canvases share band 0; overlay canvases
// draw after, by their sorting order), then sorting layer and order, then submission order.
struct SortKey {
  int band = 0;
  int sortingLayer = 0;
  int order = 0;
  float depth = 0;  // within one order: larger z draws first (farther)
  uint64_t sequence = 0;
};

struct DrawCommand {
  SortKey key;
  const Texture* texture = nullptr;  // null draws solid colour
  std::shared_ptr<Texture> keepAlive;
  std::vector<Vertex> vertices;  // triangles, three vertices each
  std::optional<Rect> clip;      // screen pixels
};

// Pixels of a picture: columns x0 to x1 and rows y0 to y1 (both exclusive), row 0 at the top.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  int64_t area() const { return empty() ? 0 : int64_t(x1 - x0) * int64_t(y1 - y0); }
};

class DrawList {
 public:
  void Clear();
  // Adds a command; its sequence number is assigned here.
  DrawCommand& Add(SortKey key);
  // Convenience: an axis-aligned or transformed quad. `corners` are bottom-left, bottom-right,
  // top-right, top-left in screen pixels; `uv` the texture region (u0, v0 top-left, u1, v1).
  // The two triangles are top-left, top-right, bottom-right and top-left, bottom-right,
  // bottom-left; the rasteriser draws a quad in this layout in one piece (fast and seamless).
  void AddQuad(SortKey key, const std::shared_ptr<Texture>& texture, const Vector2 corners[4],
               float u0, float v0, float u1, float v1, Color color,
               std::optional<Rect> clip = std::nullopt);
  void Sort();
  const std::vector<DrawCommand>& commands() const { return commands_; }
  std::vector<DrawCommand>& commands() { return commands_; }
  size_t size() const { return commands_.size(); }

 private:
  std::vector<DrawCommand> commands_;
  uint64_t sequence_ = 0;
  // Sort's scratch, kept for its capacity.
  struct Keyed {
    SortKey key;
    uint32_t index;
  };
  std::vector<Keyed> order_;
  std::vector<DrawCommand> sorted_;
};

}  // namespace engine
