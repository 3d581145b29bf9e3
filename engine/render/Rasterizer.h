#pragma once
// The engine's software rasteriser: draws a sorted draw list into an RGBA pixel buffer.
//
// Every back end draws through it, so a picture is the same pixels in a window and headless.
// Sampling is nearest-texel at pixel centres, blending is straight alpha over an opaque
// picture, and pixels are covered half-open (a pixel whose centre lies on the shared edge of two
// quads or triangles is drawn once). Quads from DrawList::AddQuad that are parallelograms (any
// moved, turned or scaled sprite) take a fast path; everything else is drawn as triangles.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Rasterizer {
 public:
  // Pixels as 0xAABBGGRR words (bytes R, G, B, A), row 0 at the top, `width` words a row.
  void SetTarget(uint32_t* pixels, int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Fills the whole picture (opaque).
  void Clear(Color color);
  // Draws one command: its triangles, textured (or solid when it has no texture), tinted by
  // the vertex colours, limited to its clip rectangle.
  void Draw(const DrawCommand& command);
  void DrawList(const engine::DrawList& list);

 private:
  struct Clip {
    int x0, y0, x1, y1;  // pixel rows and columns, y down, half-open
  };
  struct Source;
  bool ClipFor(const DrawCommand& command, Clip* clip) const;
  void DrawParallelogram(const Source& src, const Vertex* q, const Clip& clip);
  void DrawTriangle(const Source& src, const Vertex& a, const Vertex& b, const Vertex& c,
                    const Clip& clip);

  uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
