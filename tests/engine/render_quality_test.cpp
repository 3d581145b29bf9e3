// Picture quality of the rasteriser: filtered sampling of scaled and turned pictures (no dark
// fringes, no atlas bleeding, the values a reference filter gives), crisp one-to-one drawing,
// exact coverage and clipping under filtering, and the same pixels from the vector code, the
// portable code and any number of threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

constexpr int kW = 256, kH = 256;

uint32_t Word(int r, int g, int b, int a = 255) {
  return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}
int Channel(uint32_t word, int c) {
  return int((word >> (8 * c)) & 255);
}

std::shared_ptr<Texture> Picture(int w, int h, const std::function<uint32_t(int, int)>& at) {
  std::vector<uint32_t> px(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = at(x, y);
  return Texture::FromPixels(w, h, std::move(px));
}

// A disc of `colour` with a soft rim on texels that are clear *black*: drawn straight-alpha and
// filtered, its rim would darken.
std::shared_ptr<Texture> Disc(int n, uint32_t colour) {
  return Picture(n, n, [&](int x, int y) {
    float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
    float a = std::clamp(n / 2.0f - 2 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
    return a <= 0 ? 0u : (colour & 0x00FFFFFFu) | uint32_t(std::lround(a * 255)) << 24;
  });
}

// Corners (bottom-left, bottom-right, top-right, top-left) of a w x h quad centred at (cx, cy),
// turned by `degrees`.
struct Corners {
  Vector2 c[4];
};
Corners Quad(float cx, float cy, float w, float h, float degrees = 0) {
  const float r = degrees * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
  const Vector2 local[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  Corners out;
  for (int i = 0; i < 4; ++i)
    out.c[i] = {cx + local[i].x * cs - local[i].y * sn, cy + local[i].x * sn + local[i].y * cs};
  return out;
}

struct Canvas {
  std::vector<uint32_t> px = std::vector<uint32_t>(size_t(kW) * kH);
  Rasterizer r;
  Canvas(int threads = 1, int vector = Rasterizer::kAvx2) {
    r.SetTarget(px.data(), kW, kH);
    r.SetThreads(threads);
    r.SetVectorLevel(vector);
  }
  // Column, row (y down) of the picture.
  uint32_t at(int x, int y) const { return px[size_t(y) * kW + x]; }
  void Draw(const DrawList& list, Color background) {
    r.Clear(background);
    r.DrawList(list);
  }
};

// ---- filtering ------------------------------------------------------------------------------

TEST(RenderQualityTest, ScaledAndTurnedSoftEdgesGetNoFringe) {
  // A disc of one colour on clear *black* texels, over a picture of that same colour: every
  // pixel must keep the colour, whatever the scale and angle. Filtering straight alpha darkens
  // the rim; forgetting the alpha weights brightens it.
  const int r = 180, g = 120, b = 60;
  auto disc = Disc(96, Word(r, g, b));
  struct Case {
    float size, degrees;
  } cases[] = {{72, 0}, {144, 0}, {50, 0}, {72, 17}, {130, 45}, {30, 0}};
  for (const Case& k : cases) {
    DrawList list;
    Corners q = Quad(128, 128, k.size, k.size, k.degrees);
    list.AddQuad({}, disc, q.c, 0, 0, 1, 1, Color::white());
    Canvas canvas;
    canvas.Draw(list, Color::FromBytes(r, g, b));
    int worst = 0;
    for (uint32_t p : canvas.px)
      worst = std::max({worst, std::abs(Channel(p, 0) - r), std::abs(Channel(p, 1) - g),
                        std::abs(Channel(p, 2) - b)});
    EXPECT_LE(worst, 1) << k.size << " px at " << k.degrees << " degrees";
  }
}

TEST(RenderQualityTest, RegionsNeverShowTheirAtlasNeighbours) {
  // Red and blue halves of one texture, side by side: the red half, scaled or turned, shows
  // no blue at all (a quad samples only its own region).
  auto atlas =
      Picture(64, 32, [](int x, int) { return x < 32 ? Word(230, 20, 20) : Word(20, 20, 230); });
  for (float degrees : {0.0f, 30.0f, 90.0f})
    for (float size : {24.0f, 50.0f, 100.0f})
      for (bool blue : {false, true}) {
        DrawList list;
        Corners q = Quad(128, 128, size, size * 0.7f, degrees);
        if (blue)  // mirrored, so the region's edge next to red is on the quad's outer side
          list.AddQuad({}, atlas, q.c, 1, 0, 0.5f, 1, Color::white());
        else
          list.AddQuad({}, atlas, q.c, 0, 0, 0.5f, 1, Color::white());
        Canvas canvas;
        canvas.Draw(list, Color::FromBytes(20, 20, 20));
        int foreign = 0, own = 0;
        for (uint32_t p : canvas.px) {
          if (Channel(p, blue ? 0 : 2) > 20) ++foreign;
          if (Channel(p, blue ? 2 : 0) > 200) ++own;
        }
        EXPECT_EQ(foreign, 0) << size << " px at " << degrees << (blue ? ", blue" : ", red");
        EXPECT_GT(own, int(size * size * 0.6f));
      }
}

// The filter as a reference: premultiplied texels, texel centres at i + 0.5, clamped to the
// edge texels, in floating point.
uint32_t ReferenceSample(const Texture& t, float u, float v) {
  auto texel = [&](int x, int y, float out[4]) {
    const uint32_t p = t.PixelAt(std::clamp(x, 0, t.width() - 1), std::clamp(y, 0, t.height() - 1));
    const float a = float(p >> 24) / 255;
    for (int c = 0; c < 3; ++c) out[c] = float(Channel(p, c)) * a;
    out[3] = float(p >> 24);
  };
  const float x = std::clamp(u * t.width() - 0.5f, 0.0f, float(t.width() - 1));
  const float y = std::clamp(v * t.height() - 0.5f, 0.0f, float(t.height() - 1));
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  const float fx = x - ix, fy = y - iy;
  float a[4], b[4], c[4], d[4];
  texel(ix, iy, a);
  texel(ix + 1, iy, b);
  texel(ix, iy + 1, c);
  texel(ix + 1, iy + 1, d);
  uint32_t out = 0;
  for (int k = 0; k < 4; ++k) {
    float top = a[k] * (1 - fx) + b[k] * fx, bottom = c[k] * (1 - fx) + d[k] * fx;
    out |= uint32_t(std::lround(top * (1 - fy) + bottom * fy)) << (8 * k);
  }
  return out;
}

TEST(RenderQualityTest, FilteredPixelsMatchAReferenceFilter) {
  // A soft, colourful picture drawn smaller, larger, turned and mirrored over black: each
  // pixel is the reference filter's sample at its centre (premultiplied over black), within
  // the rounding of seven-bit weights.
  auto tex = Picture(40, 30, [](int x, int y) {
    float dx = x - 20 + 0.5f, dy = y - 15 + 0.5f;
    float a = std::clamp(14 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
    return Word(x * 6, y * 8, 255 - x * 5, int(a * 255));
  });
  struct Case {
    float w, h, degrees;
    bool mirrored;
  } cases[] = {{30, 22.5f, 0, false}, {120, 90, 0, false}, {100, 75, 25, false},
               {60, 45, 0, true},     {33, 70, 160, true}, {17, 13, 0, false}};
  for (const Case& k : cases) {
    DrawList list;
    Corners q = Quad(128, 128, k.w, k.h, k.degrees);
    list.AddQuad({}, tex, q.c, k.mirrored ? 1 : 0, 0, k.mirrored ? 0 : 1, 1, Color::white());
    Canvas canvas;
    canvas.Draw(list, Color::black());
    // Picture pixel -> (s, t) on the quad -> texture point.
    const float r = k.degrees * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
    int worst = 0, inked = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const float px = float(x) + 0.5f - 128, py = (float(kH) - (float(y) + 0.5f)) - 128;
        const float lx = px * cs + py * sn, ly = -px * sn + py * cs;
        const float s = lx / k.w + 0.5f, t = 0.5f - ly / k.h;
        if (s < 0.01f || s > 0.99f || t < 0.01f || t > 0.99f) continue;  // edges: coverage
        const uint32_t want = ReferenceSample(*tex, k.mirrored ? 1 - s : s, t);
        const uint32_t got = canvas.at(x, y);
        for (int c = 0; c < 3; ++c)
          worst = std::max(worst, std::abs(Channel(got, c) - Channel(want, c)));
        if (Channel(got, 0) + Channel(got, 1) + Channel(got, 2) > 60) ++inked;
      }
    EXPECT_LE(worst, 3) << k.w << " x " << k.h << " at " << k.degrees;
    EXPECT_GT(inked, int(k.w * k.h * 0.4f)) << "the picture is there";
  }
}

TEST(RenderQualityTest, OneToOneDrawingStaysCrispAndScaledDrawingBlends) {
  // A checkerboard of two colours: drawn texel for pixel (even half a pixel off the grid,
  // or mirrored) only the two colours appear; drawn at 1.5 times, blends between them do.
  const uint32_t a = Word(250, 40, 40), b = Word(30, 200, 60);
  auto checker = Picture(32, 32, [&](int x, int y) { return (x + y) % 2 ? a : b; });
  auto colours = [&](float size, float offset, bool mirrored) {
    DrawList list;
    Corners q = Quad(128 + offset, 128 + offset, size, size);
    list.AddQuad({}, checker, q.c, mirrored ? 1 : 0, 0, mirrored ? 0 : 1, 1, Color::white());
    Canvas canvas;
    canvas.Draw(list, Color::black());
    int other = 0, inside = 0;
    for (int y = 128 - int(size / 2) + 2; y < 128 + int(size / 2) - 2; ++y)
      for (int x = 128 - int(size / 2) + 2; x < 128 + int(size / 2) - 2; ++x) {
        ++inside;
        const uint32_t p = canvas.at(x, y) | 0xFF000000u;
        if (p != a && p != b) ++other;
      }
    return std::make_pair(other, inside);
  };
  for (float offset : {0.0f, 0.5f, 0.3f, -0.25f})
    for (bool mirrored : {false, true})
      EXPECT_EQ(colours(32, offset, mirrored).first, 0) << offset << " " << mirrored;
  auto [blended, inside] = colours(48, 0, false);
  EXPECT_GT(blended, inside / 2);
}

// ---- coverage and clipping stay exact --------------------------------------------------------

TEST(RenderQualityTest, FilteredNeighboursCoverEachPixelOnceAndClipsCutExactly) {
  // Two half-transparent filtered quads sharing an edge (on pixel centres and between them):
  // the edge pixels are blended once. A clipped quad has the same pixels inside its clip as
  // unclipped and none outside.
  auto grey = Picture(8, 8, [](int, int) { return Word(255, 255, 255, 128); });
  for (float edge : {100.0f, 100.5f, 100.25f}) {
    DrawList list;
    Vector2 left[4] = {{edge - 37.3f, 60}, {edge, 60}, {edge, 90}, {edge - 37.3f, 90}};
    Vector2 right[4] = {{edge, 60}, {edge + 41.7f, 60}, {edge + 41.7f, 90}, {edge, 90}};
    list.AddQuad({}, grey, left, 0, 0, 1, 1, Color::white());
    list.AddQuad({}, grey, right, 0, 0, 1, 1, Color::white());
    Canvas canvas;
    canvas.Draw(list, Color::black());
    const int row = kH - 75;
    const int once = Channel(canvas.at(80, row), 0);
    EXPECT_NEAR(once, 128, 2);
    for (int x = int(edge) - 3; x <= int(edge) + 3; ++x)
      EXPECT_EQ(Channel(canvas.at(x, row), 0), once) << "edge " << edge << " column " << x;
  }

  auto disc = Disc(64, Word(40, 120, 250));
  Corners q = Quad(128, 128, 100, 100, 20);
  DrawList whole, clipped;
  whole.AddQuad({}, disc, q.c, 0, 0, 1, 1, Color(1, 1, 1, 0.8f));
  const Rect clip(101.5f, 90.2f, 50, 61);  // screen pixels, y up
  clipped.AddQuad({}, disc, q.c, 0, 0, 1, 1, Color(1, 1, 1, 0.8f), clip);
  Canvas a, b;
  a.Draw(whole, Color::FromBytes(200, 200, 200));
  b.Draw(clipped, Color::FromBytes(200, 200, 200));
  int inside = 0, differ = 0, outsideDrawn = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // The clip rounds to whole pixels: columns 102..151, rows (y up) 90..150.
      const int yUp = kH - 1 - y;
      const bool in = x >= 102 && x < 152 && yUp >= 90 && yUp < 151;
      if (in) {
        ++inside;
        if (a.at(x, y) != b.at(x, y)) ++differ;
      } else if (b.at(x, y) != Word(200, 200, 200)) {
        ++outsideDrawn;
      }
    }
  EXPECT_EQ(inside, 50 * 61);
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(outsideDrawn, 0);
}

TEST(RenderQualityTest, ChangedPixelsShowInTheFilteredCopyToo) {
  auto tex = Picture(16, 16, [](int, int) { return Word(250, 20, 20); });
  DrawList list;
  Corners q = Quad(128, 128, 40, 40, 10);
  list.AddQuad({}, tex, q.c, 0, 0, 1, 1, Color::white());
  Canvas canvas;
  canvas.Draw(list, Color::black());
  EXPECT_EQ(canvas.at(128, 128), Word(250, 20, 20));
  for (uint32_t& p : tex->mutablePixels()) p = Word(20, 20, 250);
  canvas.Draw(list, Color::black());
  EXPECT_EQ(canvas.at(128, 128), Word(20, 20, 250));
}

// ---- the same pixels every way --------------------------------------------------------------

// A busy frame: filtered and one-to-one pictures, upright, turned, mirrored, much smaller and
// larger, tinted, half-transparent, clipped, solid quads and triangles with colour gradients.
DrawList BusyFrame(const std::vector<std::shared_ptr<Texture>>& textures) {
  DrawList list;
  int n = 0;
  for (int i = 0; i < 60; ++i) {
    const auto& tex = textures[size_t(i) % textures.size()];
    const float size = 12 + float((i * 37) % 90);
    const float degrees = (i % 4 == 1) ? float(i * 13 % 360) : 0;
    const bool mirrored = i % 5 == 2;
    Corners q = Quad(float((i * 53) % kW), float((i * 97) % kH), size, size * 0.8f, degrees);
    Color tint = i % 3 == 0 ? Color(1, 0.7f, 0.4f, i % 2 ? 0.6f : 1) : Color::white();
    std::optional<Rect> clip;
    if (i % 7 == 3) clip = Rect(float(i % 50), float(i % 60), 140, 120);
    list.AddQuad({}, tex, q.c, mirrored ? 1 : 0, 0, mirrored ? 0 : 1, 1, tint, clip);
    if (i % 6 == 0) {
      // The same picture texel for pixel.
      Corners one = Quad(float((i * 31) % kW) + 0.5f, float((i * 17) % kH), float(tex->width()),
                         float(tex->height()));
      list.AddQuad({}, tex, one.c, 0, 0, 1, 1, tint);
    }
    ++n;
    if (i == 30) {
      // Halfway, two shapes that hide what lies under them: an opaque solid quad and an opaque
      // picture shown larger.
      Corners wall = Quad(100, 136, 100, 100);
      list.AddQuad({}, nullptr, wall.c, 0, 0, 1, 1, Color(0.3f, 0.5f, 0.2f, 1));
      Corners card = Quad(170, 232, 130, 60);
      list.AddQuad({}, textures[2], card.c, 0, 0, 1, 1, Color::white());
    }
  }
  // Translucent solid quads (a dimming mask, a panel's shade), one turned.
  Corners mask = Quad(120, 130, 230, 170);
  list.AddQuad({}, nullptr, mask.c, 0, 0, 1, 1, Color(0.05f, 0.1f, 0.2f, 0.55f));
  Corners shade = Quad(70, 190, 90, 61, 23);
  list.AddQuad({}, nullptr, shade.c, 0, 0, 1, 1, Color(1, 0.9f, 0.3f, 0.3f));
  // Triangles: a gradient fan and a textured, tinted one.
  DrawCommand& fan = list.Add({});
  fan.texture = textures[0].get();
  fan.keepAlive = textures[0];
  fan.vertices = {{{30, 30}, {0, 0}, Color(1, 0, 0, 1)},
                  {{200, 50}, {1, 0}, Color(0, 1, 0, 0.5f)},
                  {{120, 220}, {0.5f, 1}, Color(0, 0, 1, 1)},
                  {{10, 200}, {0.1f, 0.2f}, Color(1, 1, 1, 0.7f)},
                  {{90, 250}, {0.8f, 0.9f}, Color(1, 1, 1, 0.7f)},
                  {{60, 140}, {0.3f, 0.6f}, Color(1, 1, 1, 0.7f)}};
  DrawCommand& solid = list.Add({});
  solid.vertices = {{{140, 10}, {0, 0}, Color(1, 1, 0, 0.5f)},
                    {{250, 90}, {0, 0}, Color(0, 1, 1, 0.5f)},
                    {{160, 120}, {0, 0}, Color(1, 0, 1, 0.5f)}};
  return list;
}

TEST(RenderQualityTest, VectorCodePortableCodeAndAnyThreadCountDrawTheSamePixels) {
  std::vector<std::shared_ptr<Texture>> textures = {
      Disc(96, Word(230, 60, 70)),
      Disc(17, Word(60, 200, 90)),
      Picture(200, 150, [](int x, int y) { return Word(x, y, (x * y) % 256, 255); }),
      Picture(7, 5, [](int x, int y) { return Word(x * 30, y * 40, 100, (x + y) % 2 ? 255 : 90); }),
  };
  const DrawList list = BusyFrame(textures);
  Canvas reference(1, Rasterizer::kPortable);
  reference.Draw(list, Color::FromBytes(30, 40, 50));
  struct Setup {
    int threads, vector;
  } setups[] = {{1, Rasterizer::kSse41},
                {1, Rasterizer::kAvx2},
                {3, Rasterizer::kAvx2},
                {4, Rasterizer::kPortable},
                {8, Rasterizer::kSse41}};
  for (const Setup& s : setups) {
    Canvas canvas(s.threads, s.vector);
    canvas.Draw(list, Color::FromBytes(30, 40, 50));
    size_t differ = 0;
    for (size_t i = 0; i < canvas.px.size(); ++i)
      if (canvas.px[i] != reference.px[i]) ++differ;
    EXPECT_EQ(differ, 0u) << s.threads << " threads, vector level " << s.vector;
  }
}

// Drawing rectangles of a frame (what a window redraws when a few things change) gives the very
// pixels of the whole picture inside them, whichever kernel and number of threads, wherever a
// rectangle cuts a shape; outside them the picture is left as it was.
TEST(RenderQualityTest, RectanglesOfAFrameGetTheWholePicturesPixelsAndNothingElseChanges) {
  std::vector<std::shared_ptr<Texture>> textures = {
      Disc(96, Word(230, 60, 70)),
      Disc(17, Word(60, 200, 90)),
      Picture(200, 150, [](int x, int y) { return Word(x, y, (x * y) % 256, 255); }),
      Picture(7, 5, [](int x, int y) { return Word(x * 30, y * 40, 100, (x + y) % 2 ? 255 : 90); }),
  };
  const DrawList list = BusyFrame(textures);
  const Color background = Color::FromBytes(30, 40, 50);
  Canvas whole(1, Rasterizer::kPortable);
  whole.Draw(list, background);
  // Odd places and sizes, single columns and rows, the picture's edges, overlapping pairs, one
  // reaching past the picture (drawn where it is inside), and two inside a shape that hides
  // what lies under it.
  const std::vector<PixelRect> rects = {
      {0, 0, 1, kH},        {kW - 1, 0, kW, kH}, {37, 11, 38, 200},   {5, 100, 250, 101},
      {13, 17, 71, 93},     {60, 80, 140, 160},  {100, 90, 101, 255}, {121, 3, 222, 45},
      {200, 150, 300, 300}, {-20, 230, 40, 270}, {90, 90, 90, 120},   {140, 5, 200, 40}};
  const uint32_t untouched = Word(1, 2, 3);
  struct Setup {
    int threads, vector;
  } setups[] = {{1, Rasterizer::kPortable},
                {1, Rasterizer::kSse41},
                {1, Rasterizer::kAvx2},
                {4, Rasterizer::kAvx2},
                {3, Rasterizer::kSse41}};
  for (const Setup& s : setups) {
    SCOPED_TRACE(std::to_string(s.threads) + " threads, vector level " + std::to_string(s.vector));
    Canvas canvas(s.threads, s.vector);
    std::fill(canvas.px.begin(), canvas.px.end(), untouched);
    canvas.r.DrawListRects(list, background, rects);
    auto inside = [&](int x, int y) {
      for (const PixelRect& r : rects)
        if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
      return false;
    };
    size_t wrongInside = 0, wrongOutside = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (inside(x, y))
          wrongInside += canvas.at(x, y) != whole.at(x, y);
        else
          wrongOutside += canvas.at(x, y) != untouched;
      }
    EXPECT_EQ(wrongInside, 0u);
    EXPECT_EQ(wrongOutside, 0u);
  }
}

// A window redraws frame after frame where a few things change: shapes low and high in the list
// moving and turning, a colour pulsing, a picture's pixels changing, a shape crossing the places
// of others. Drawing only the changed places, on pictures kept of what lies beneath them, must
// show every frame as a whole redraw shows it.
TEST(RenderQualityTest, FramesRedrawnOnKeptPicturesOfWhatLiesBeneathShowTheWholePicture) {
  std::vector<std::shared_ptr<Texture>> textures = {
      Disc(40, Word(230, 60, 70)),
      Picture(200, 150, [](int x, int y) { return Word(x, y, (x * y) % 256, 255); }),
      Picture(7, 5, [](int x, int y) { return Word(x * 30, y * 40, 100, (x + y) % 2 ? 255 : 90); }),
  };
  const Color background = Color::FromBytes(30, 40, 50);
  const Color white = Color::white();
  // Frame f: a picture over most of the frame, a grid of small shapes, a shade over a part, and
  // shapes above them; some move, turn or fade with f.
  auto frame = [&](int f) {
    DrawList list;
    Corners ground = Quad(128, 120, 240, 220);
    list.AddQuad({}, textures[1], ground.c, 0, 0, 1, 1, white);
    Corners low = Quad(f >= 25 && f < 30 ? 40 + float(f - 24) * 9 : 40, 200, 30, 30);
    list.AddQuad({}, textures[0], low.c, 0, 0, 1, 1, white);
    for (int gy = 0; gy < 6; ++gy)
      for (int gx = 0; gx < 6; ++gx) {
        const bool slides = gx == 4 && gy == 1 && f % 5 != 0;
        Corners q = Quad(float(20 + gx * 40) + (slides ? float(f % 7) : 0), float(20 + gy * 40), 28,
                         24, (gx + gy) % 3 == 0 ? 30 : 0);
        list.AddQuad({}, textures[size_t(gx + gy) % 3], q.c, 0, 0, 1, 1,
                     (gx * gy) % 4 == 1 ? Color(1, 0.8f, 0.5f, 0.7f) : white);
      }
    Corners shade = Quad(180, 80, 120, 90);
    list.AddQuad({}, nullptr, shade.c, 0, 0, 1, 1,
                 Color(0.1f, 0.1f, 0.2f, f % 3 == 1 ? 0.4f + 0.02f * float(f % 9) : 0.5f));
    Corners turning = Quad(60, 60, 50, 50, float(f) * 3.3f);
    list.AddQuad({}, textures[0], turning.c, 0, 0, 1, 1, white);
    Corners crossing = Quad(f >= 10 ? float(f - 10) * 9 : -40, 140, 36, 20, 10);
    list.AddQuad({}, textures[1], crossing.c, 0, 0, 1, 1, Color(1, 1, 1, 0.8f));
    Corners swinging = Quad(200 + float((f * 7) % 11) - 5, 200 + float(f % 3), 40, 30);
    list.AddQuad({}, textures[2], swinging.c, 0, 0, 1, 1, white);
    return list;
  };
  // The pixels a command touches (row 0 at the top), with the margin the window gives them.
  auto bounds = [](const DrawCommand& c) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vertex& v : c.vertices) {
      x0 = std::min(x0, v.position.x);
      x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, float(kH) - v.position.y);
      y1 = std::max(y1, float(kH) - v.position.y);
    }
    return PixelRect{std::max(0, int(std::floor(x0)) - 2), std::max(0, int(std::floor(y0)) - 2),
                     std::min(kW, int(std::ceil(x1)) + 2), std::min(kH, int(std::ceil(y1)) + 2)};
  };
  auto versionsOf = [](const DrawList& l) {
    std::vector<uint64_t> v;
    for (const DrawCommand& c : l.commands()) v.push_back(c.texture ? c.texture->version() : 0);
    return v;
  };
  struct Setup {
    int threads, vector;
  } setups[] = {{1, Rasterizer::kPortable}, {1, Rasterizer::kAvx2}, {4, Rasterizer::kAvx2}};
  for (const Setup& s : setups) {
    SCOPED_TRACE(std::to_string(s.threads) + " threads, vector level " + std::to_string(s.vector));
    Canvas canvas(s.threads, s.vector), whole(1, s.vector);
    DrawList shown = frame(0);
    canvas.Draw(shown, background);
    std::vector<uint64_t> shownVersions = versionsOf(shown);
    for (int f = 1; f < 40; ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      // The picture under most of the frame changes its pixels, once.
      if (f == 18)
        for (uint32_t& px : textures[1]->mutablePixels()) px ^= 0x00302010u;
      DrawList list = frame(f);
      std::vector<Rasterizer::Change> changes;
      std::vector<PixelRect> rects;
      for (size_t i = 0; i < list.size(); ++i) {
        const DrawCommand &a = list.commands()[i], &b = shown.commands()[i];
        const bool same =
            a.texture == b.texture && (!a.texture || a.texture->version() == shownVersions[i]) &&
            std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(),
                       [](const Vertex& x, const Vertex& y) {
                         return x.position == y.position && x.uv == y.uv && x.color == y.color;
                       });
        if (same) continue;
        for (const PixelRect& r : {bounds(a), bounds(b)}) {
          changes.push_back({i, r});
          rects.push_back(r);
        }
      }
      canvas.r.DrawListRects(list, background, rects, changes);
      whole.Draw(list, background);
      size_t differ = 0;
      for (size_t i = 0; i < canvas.px.size(); ++i) differ += canvas.px[i] != whole.px[i];
      EXPECT_EQ(differ, 0u);
      shown = std::move(list);
      shownVersions = versionsOf(shown);
    }
  }
}

}  // namespace
