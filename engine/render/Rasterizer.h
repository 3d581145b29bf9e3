#pragma once
// The engine's software rasteriser: draws a sorted draw list into an RGBA pixel buffer.
//
// Every back end draws through it, so a picture is the same pixels in a window and headless.
//
// Sampling. A textured quad or triangle that maps texels one to one onto pixels (glyphs, which
// are rendered at screen resolution, and pictures drawn at their own size) takes the nearest
// texel, so it stays crisp. Anything scaled or turned is filtered bilinearly from a
// premultiplied copy of its texture (made once per texture version), so transparent edges get
// no dark fringe; a quad's samples are clamped to its own texture region, so a neighbour in an
// atlas never bleeds in. Blending is "over" an opaque picture, which stays opaque.
//
// Coverage is exact and half-open: a pixel is drawn when its centre lies inside the shape, and
// a pixel whose centre lies on the shared edge of two quads or triangles is drawn once. Quads
// from DrawList::AddQuad that are parallelograms (any moved, turned or scaled sprite) take a
// fast path; everything else is drawn as triangles.
//
// A draw list is drawn in bands of rows on worker threads; the picture is the same, bit for
// bit, whatever the number of threads, and the vector code gives the same pixels as the
// portable code.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Rasterizer {
 public:
  Rasterizer();
  ~Rasterizer();
  Rasterizer(const Rasterizer&) = delete;
  Rasterizer& operator=(const Rasterizer&) = delete;

  // Pixels as 0xAABBGGRR words (bytes R, G, B, A), row 0 at the top, `width` words a row.
  void SetTarget(uint32_t* pixels, int width, int height);
  int width() const;
  int height() const;

  // Fills the whole picture (opaque).
  void Clear(Color color);
  // Draws one command: its triangles, textured (or solid when it has no texture), tinted by
  // the vertex colours, limited to its clip rectangle.
  void Draw(const DrawCommand& command);
  // Draws every command in order.
  void DrawList(const engine::DrawList& list);
  // Fills a rectangle of the picture (opaque).
  void ClearRect(Color color, const PixelRect& rect);
  // Redraws rectangles of the picture alone (they may overlap), the list prepared once: each is
  // filled with `background` and drawn, so the pixels inside them are those Clear and DrawList
  // give the whole picture (every span is stepped from where the whole shape starts, so where
  // a rectangle cuts it changes nothing); the pixels outside are left as they are.
  void DrawListRects(const engine::DrawList& list, Color background,
                     const std::vector<PixelRect>& rects);
  // A command of a list that differs from the one at its index in the list drawn before, and
  // pixels it touched in either (one entry for each).
  struct Change {
    size_t index = 0;
    PixelRect bounds;
  };
  // The same for a list that differs from the last one drawn (by any call) only in `changes`,
  // its rectangles holding them all. Beneath the lowest change in a rectangle, the picture of
  // the commands below it is kept from earlier frames where they have not changed since, so
  // only the commands from that one on are drawn again; the pixels are the same.
  void DrawListRects(const engine::DrawList& list, Color background,
                     const std::vector<PixelRect>& rects, const std::vector<Change>& changes);

  // Threads that draw a list, the calling one included: 0 (the default) picks a number from
  // the machine and draws light frames on the calling thread alone; 1 always draws there.
  void SetThreads(int count);
  int threads() const;
  // The widest vector code the rasteriser may use: kPortable (none), kSse41, kAvx2 (the
  // default: the best the machine has). Every level draws the same pixels; tests compare them.
  enum VectorLevel { kPortable = 0, kSse41 = 1, kAvx2 = 2 };
  void SetVectorLevel(int level);
  // The level in use: the one set, or less when the machine lacks it.
  int vectorLevel() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
