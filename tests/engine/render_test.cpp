// Drawing: the camera's mapping, sprites on screen, sorting, culling, textures and read-back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
};

uint32_t Word(int r, int g, int b, int a = 255) {
  return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

std::shared_ptr<Texture> Solid(int w, int h, uint32_t word) {
  return Texture::FromPixels(w, h, std::vector<uint32_t>(size_t(w) * h, word));
}

// A picture of `cols` x `rows` cells of `k` x `k` texels, cell colours row by row.
std::shared_ptr<Texture> Blocks(int cols, int rows, int k, const std::vector<uint32_t>& cells) {
  std::vector<uint32_t> px(size_t(cols) * k * size_t(rows) * k);
  for (int y = 0; y < rows * k; ++y)
    for (int x = 0; x < cols * k; ++x)
      px[size_t(y) * cols * k + x] = cells[size_t(y / k) * cols + x / k];
  return Texture::FromPixels(cols * k, rows * k, std::move(px));
}

// The read-back pixel under a screen point (y up).
uint32_t PixelAtScreen(const std::vector<uint32_t>& px, int w, int h, float sx, float sy) {
  int col = int(std::floor(sx)), row = int(std::floor(float(h) - sy));
  if (col < 0 || row < 0 || col >= w || row >= h) return 0;
  return px[size_t(row) * w + col];
}

::testing::AssertionResult Near(uint32_t word, Rgb want, int tolerance = 6) {
  int r = word & 255, g = (word >> 8) & 255, b = (word >> 16) & 255;
  if (std::abs(r - want.r) <= tolerance && std::abs(g - want.g) <= tolerance &&
      std::abs(b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel is (" << r << ", " << g << ", " << b << "), expected about (" << want.r << ", "
         << want.g << ", " << want.b << ")";
}

constexpr Rgb kBackground{20, 30, 40};
constexpr Rgb kRed{230, 20, 20};
constexpr Rgb kBlue{20, 20, 230};

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    ASSERT_TRUE(Graphics::Init(GraphicsMode::Headless, 540, 960));
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    camera = go->AddComponent<Camera>();
    camera->SetOrthographicSize(4.8f);  // 100 pixels a unit on a 960 pixel high screen
    camera->SetBackgroundColor(Color::FromBytes(kBackground.r, kBackground.g, kBackground.b));
  }
  void TearDown() override {
    World::Reset();
    Graphics::Shutdown();
  }

  // A solid sprite of `px` x `px` texture pixels at 100 pixels a unit.
  SpriteRenderer* MakeSprite(const std::string& name, Rgb c, Vector3 pos, int px = 40,
                             Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::FromTexture(Solid(px, px, Word(c.r, c.g, c.b)), 100.0f));
    return sr;
  }

  std::vector<uint32_t> Frame() {
    Graphics::DrawFrame();
    return Graphics::ReadPixels(&w, &h);
  }
  uint32_t At(const std::vector<uint32_t>& px, Vector3 world) const {
    Vector3 s = camera->WorldToScreenPoint(world);
    return PixelAtScreen(px, w, h, s.x, s.y);
  }

  Camera* camera = nullptr;
  int w = 0, h = 0;
};

// ---- camera --------------------------------------------------------------------------------

TEST_F(RenderTest, CameraMapsItsCentreAndVisibleRectangleToTheScreen) {
  camera->transform()->SetLocalPosition({1.5f, -2.0f, -10});
  camera->SetOrthographicSize(3.0f);
  Vector3 c = camera->WorldToScreenPoint({1.5f, -2.0f, 0});
  EXPECT_FLOAT_EQ(c.x, 270);
  EXPECT_FLOAT_EQ(c.y, 480);
  EXPECT_FLOAT_EQ(c.z, 10);  // distance in front of the camera
  Rect r = camera->worldRect();
  EXPECT_FLOAT_EQ(r.height, 6.0f);
  EXPECT_FLOAT_EQ(r.width, 6.0f * 540 / 960);
  Vector3 bl = camera->WorldToScreenPoint({r.x, r.y, 0});
  Vector3 tr = camera->WorldToScreenPoint({r.xMax(), r.yMax(), 0});
  EXPECT_NEAR(bl.x, 0, 1e-3);
  EXPECT_NEAR(bl.y, 0, 1e-3);
  EXPECT_NEAR(tr.x, 540, 1e-3);
  EXPECT_NEAR(tr.y, 960, 1e-3);
  EXPECT_FLOAT_EQ(camera->unitsPerPixel(), 6.0f / 960);
  EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960);
}

TEST_F(RenderTest, ScreenAndWorldPointsRoundTrip) {
  struct Case {
    Vector3 cameraPos;
    float size;
    int sw, sh;
  } cases[] = {
      {{0, 0, -10}, 4.8f, 540, 960},
      {{3.25f, -7.5f, -10}, 2.0f, 540, 960},
      {{-100, 40, 0}, 12.5f, 720, 1280},
      {{0.1f, 0.2f, -3}, 5.0f, 960, 540},  // landscape
  };
  for (const Case& k : cases) {
    Graphics::SetLogicalSize(k.sw, k.sh);
    camera->transform()->SetLocalPosition(k.cameraPos);
    camera->SetOrthographicSize(k.size);
    for (Vector3 screen : {Vector3{0, 0, 10}, Vector3{k.sw * 0.5f, k.sh * 0.5f, 1},
                           Vector3{17.5f, float(k.sh) - 3, 0}, Vector3{-40, 2000, 5}}) {
      Vector3 world = camera->ScreenToWorldPoint(screen);
      Vector3 back = camera->WorldToScreenPoint(world);
      EXPECT_NEAR(back.x, screen.x, 1e-2) << k.size;
      EXPECT_NEAR(back.y, screen.y, 1e-2) << k.size;
      EXPECT_NEAR(back.z, screen.z, 1e-4);
    }
  }
  EXPECT_EQ(Camera::screenWidth(), 960);
  EXPECT_EQ(Graphics::width(), 960);
}

TEST_F(RenderTest, MainCameraIsTheTaggedEnabledOne) {
  GameObject* other = GameObject::Create("Other");
  auto* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);
  camera->gameObject()->SetTag("Untagged");
  other->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), second);  // the tag wins over creation order
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(), camera);  // no enabled tagged one: the first enabled camera
  camera->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

// ---- sprites on screen ---------------------------------------------------------------------

TEST_F(RenderTest, SpriteShowsItsColourWhereTheCameraPutsIt) {
  struct Case {
    Vector3 cameraPos;
    float size;
    Vector3 spritePos;
  } cases[] = {
      {{0, 0, -10}, 4.8f, {0, 0, 0}},
      {{0, 0, -10}, 4.8f, {2.0f, 3.5f, 0}},
      {{1.0f, -0.5f, -10}, 4.8f, {-1.2f, -4.0f, 0}},
      {{5, 5, -10}, 2.4f, {5.5f, 6.0f, 1}},  // zoomed in: 200 pixels a unit
  };
  SpriteRenderer* sr = MakeSprite("Piece", kRed, {});
  for (const Case& k : cases) {
    camera->transform()->SetLocalPosition(k.cameraPos);
    camera->SetOrthographicSize(k.size);
    sr->transform()->SetLocalPosition(k.spritePos);
    auto px = Frame();
    ASSERT_EQ(px.size(), size_t(540) * 960);
    EXPECT_TRUE(Near(At(px, k.spritePos), kRed)) << k.spritePos.x << "," << k.spritePos.y;
    // 0.4 units wide: 0.3 units beside it is background.
    EXPECT_TRUE(Near(At(px, k.spritePos + Vector3{0.3f, 0, 0}), kBackground));
    EXPECT_TRUE(Near(At(px, k.spritePos + Vector3{0, -0.3f, 0}), kBackground));
    // The edges land where the sprite's size says (one pixel of tolerance).
    Vector3 s = camera->WorldToScreenPoint(k.spritePos);
    float half = 0.2f / camera->unitsPerPixel();
    EXPECT_TRUE(Near(PixelAtScreen(px, w, h, s.x + half - 1.5f, s.y), kRed));
    EXPECT_TRUE(Near(PixelAtScreen(px, w, h, s.x + half + 1.5f, s.y), kBackground));
    EXPECT_TRUE(Near(PixelAtScreen(px, w, h, s.x, s.y - half + 1.5f), kRed));
    EXPECT_TRUE(Near(PixelAtScreen(px, w, h, s.x, s.y - half - 1.5f), kBackground));
  }
}

TEST_F(RenderTest, SpriteFollowsParentRotationScaleAndItsPivot) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({1, 1, 0});
  parent->transform()->SetLocalRotationZ(90);
  parent->transform()->SetLocalScale({2, 2, 1});
  // A 100 x 20 pixel bar (1 x 0.2 units) with its pivot at the left end.
  GameObject* go = GameObject::Create("Bar", parent->transform());
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->SetSprite(std::make_shared<Sprite>(Solid(100, 20, Word(kRed.r, kRed.g, kRed.b)),
                                         Rect(0, 0, 100, 20), Vector2{0, 0.5f}, 100.0f));
  auto px = Frame();
  // Rotated by 90 degrees and doubled: it runs 2 units straight up from the parent.
  EXPECT_TRUE(Near(At(px, {1, 1.2f, 0}), kRed));
  EXPECT_TRUE(Near(At(px, {1, 2.8f, 0}), kRed));
  EXPECT_TRUE(Near(At(px, {1, 3.2f, 0}), kBackground));
  EXPECT_TRUE(Near(At(px, {1, 0.8f, 0}), kBackground));
  EXPECT_TRUE(Near(At(px, {1.3f, 2, 0}), kBackground));
  Rect b = sr->worldBounds();
  EXPECT_NEAR(b.x, 0.8f, 1e-4);
  EXPECT_NEAR(b.y, 1.0f, 1e-4);
  EXPECT_NEAR(b.width, 0.4f, 1e-4);
  EXPECT_NEAR(b.height, 2.0f, 1e-4);
}

TEST_F(RenderTest, FlipMirrorsTheSpriteAndTheRegionPicksTexturePixels) {
  // Texture 4 x 2: top row red | blue halves, bottom row green | white.
  std::vector<uint32_t> pixels = {Word(230, 20, 20),   Word(230, 20, 20),  Word(20, 20, 230),
                                  Word(20, 20, 230),   Word(20, 230, 20),  Word(20, 230, 20),
                                  Word(250, 250, 250), Word(250, 250, 250)};
  auto tex = Texture::FromPixels(4, 2, pixels);
  GameObject* go = GameObject::Create("Quad");
  go->transform()->SetLocalScale({50, 50, 1});  // 4 x 2 pixels at 100 ppu: 2 x 1 units
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->SetSprite(Sprite::FromTexture(tex, 100.0f));
  const Rgb green{20, 230, 20}, white{250, 250, 250};
  struct Case {
    bool fx, fy;
    Rgb topLeft, topRight, bottomLeft;
  } cases[] = {
      {false, false, kRed, kBlue, green},
      {true, false, kBlue, kRed, white},
      {false, true, green, white, kRed},
      {true, true, white, green, kBlue},
  };
  for (const Case& k : cases) {
    sr->SetFlipX(k.fx);
    sr->SetFlipY(k.fy);
    auto px = Frame();
    EXPECT_TRUE(Near(At(px, {-0.5f, 0.25f, 0}), k.topLeft)) << k.fx << k.fy;
    EXPECT_TRUE(Near(At(px, {0.5f, 0.25f, 0}), k.topRight)) << k.fx << k.fy;
    EXPECT_TRUE(Near(At(px, {-0.5f, -0.25f, 0}), k.bottomLeft)) << k.fx << k.fy;
  }
  // A sprite of the right half of the top row only.
  sr->SetFlipX(false);
  sr->SetFlipY(false);
  sr->SetSprite(std::make_shared<Sprite>(tex, Rect(2, 0, 2, 1), Vector2{0.5f, 0.5f}, 100.0f));
  auto px = Frame();
  EXPECT_TRUE(Near(At(px, {-0.4f, 0, 0}), kBlue));
  EXPECT_TRUE(Near(At(px, {0.4f, 0, 0}), kBlue));
}

TEST_F(RenderTest, ColourTintsAndAlphaBlends) {
  SpriteRenderer* sr = MakeSprite("White", {255, 255, 255}, {});
  sr->SetColor(Color(1, 0.5f, 0, 1));
  auto px = Frame();
  EXPECT_TRUE(Near(At(px, {}), {255, 128, 0}));
  sr->SetColor(Color(1, 1, 1, 0.5f));
  px = Frame();
  EXPECT_TRUE(Near(At(px, {}), {(255 + kBackground.r) / 2, (255 + kBackground.g) / 2,
                                (255 + kBackground.b) / 2}));
}

TEST_F(RenderTest, ReadPixelsIsOpaqueEverywhere) {
  // Semi-transparent sprites over each other leave alpha below 255 in the software target.
  for (int i = 0; i < 5; ++i) {
    SpriteRenderer* sr = MakeSprite("Glass" + std::to_string(i), kBlue, {i * 0.1f, 0, 0}, 80);
    sr->SetColor(Color(1, 1, 1, 0.3f + 0.1f * i));
  }
  auto px = Frame();
  ASSERT_FALSE(px.empty());
  size_t notOpaque = 0;
  for (uint32_t p : px)
    if ((p >> 24) != 255) ++notOpaque;
  EXPECT_EQ(notOpaque, 0u);
}

// ---- which sprite is on top ----------------------------------------------------------------

TEST_F(RenderTest, SortingDecidesWhichSpriteIsOnTop) {
  struct Side {
    int layer, order;
    float z;
  };
  struct Case {
    const char* what;
    Side first, second;  // the red one is created first, the blue one second
    Rgb top;
  } cases[] = {
      {"same key: the later one", {0, 0, 0}, {0, 0, 0}, kBlue},
      {"higher order wins", {0, 5, 0}, {0, 4, 0}, kRed},
      {"lower order loses", {0, -1, 0}, {0, 0, 0}, kBlue},
      {"same order: nearer z wins", {0, 0, -1}, {0, 0, 0}, kRed},
      {"same order: farther z loses", {0, 0, 0}, {0, 0, 2}, kRed},
      {"order beats z", {0, 1, 5}, {0, 0, -5}, kRed},
      {"layer beats order", {1, -10, 0}, {0, 10, 0}, kRed},
  };
  for (const Case& k : cases) {
    World::Reset();
    SetUp();
    SpriteRenderer* red = MakeSprite("Red", kRed, {0, 0, k.first.z});
    SpriteRenderer* blue = MakeSprite("Blue", kBlue, {0.1f, 0, k.second.z});
    red->SetSortingLayer(k.first.layer);
    red->SetSortingOrder(k.first.order);
    blue->SetSortingLayer(k.second.layer);
    blue->SetSortingOrder(k.second.order);
    auto px = Frame();
    EXPECT_TRUE(Near(At(px, {0.05f, 0, 0}), k.top)) << k.what;
    EXPECT_TRUE(Near(At(px, {-0.15f, 0, 0}), kRed)) << k.what;  // only red there
    EXPECT_TRUE(Near(At(px, {0.25f, 0, 0}), kBlue)) << k.what;  // only blue there
  }
}

TEST(DrawListTest, SortsByBandLayerOrderFartherDepthThenSubmission) {
  DrawList list;
  auto add = [&](int band, int layer, int order, float depth) {
    SortKey k;
    k.band = band;
    k.sortingLayer = layer;
    k.order = order;
    k.depth = depth;
    list.Add(k);
  };
  add(1, 0, 0, 0);   // 0: overlay band: last
  add(0, 0, 0, 0);   // 1
  add(0, 0, 0, 3);   // 2: farther, before 1
  add(0, 0, 0, 0);   // 3: after 1
  add(0, 0, -2, 0);  // 4: lower order, first in its layer
  add(0, 1, -9, 9);  // 5: higher layer, after all of layer 0
  add(0, -1, 9, 0);  // 6: lowest layer, first
  list.Sort();
  std::vector<uint64_t> seq;
  for (const DrawCommand& c : list.commands()) seq.push_back(c.key.sequence);
  EXPECT_EQ(seq, (std::vector<uint64_t>{6, 4, 2, 1, 3, 5, 0}));
  list.Clear();
  EXPECT_EQ(list.size(), 0u);
  EXPECT_EQ(list.Add({}).key.sequence, 0u);  // numbering starts again
}

TEST(DrawListTest, QuadIsTwoTrianglesWithTheTextureRegion) {
  DrawList list;
  Vector2 corners[4] = {{0, 0}, {10, 0}, {10, 20}, {0, 20}};
  list.AddQuad({}, Texture::White(), corners, 0.25f, 0.1f, 0.75f, 0.9f, Color(1, 0, 0, 1),
               Rect(1, 2, 3, 4));
  ASSERT_EQ(list.size(), 1u);
  const DrawCommand& c = list.commands()[0];
  EXPECT_EQ(c.texture, Texture::White().get());
  EXPECT_EQ(c.keepAlive, Texture::White());
  ASSERT_EQ(c.vertices.size(), 6u);
  ASSERT_TRUE(c.clip.has_value());
  // Top-left, top-right, bottom-right / top-left, bottom-right, bottom-left; the top of the
  // region (v0) at the top.
  const Vector2 pos[6] = {{0, 20}, {10, 20}, {10, 0}, {0, 20}, {10, 0}, {0, 0}};
  const Vector2 uv[6] = {{0.25f, 0.1f}, {0.75f, 0.1f}, {0.75f, 0.9f},
                         {0.25f, 0.1f}, {0.75f, 0.9f}, {0.25f, 0.9f}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(c.vertices[i].position, pos[i]) << i;
    EXPECT_EQ(c.vertices[i].uv, uv[i]) << i;
    EXPECT_EQ(c.vertices[i].color, Color(1, 0, 0, 1)) << i;
  }
}

// ---- culling and what is collected ---------------------------------------------------------

TEST_F(RenderTest, CullingKeepsEverySpriteThatTouchesTheScreen) {
  // The screen is 5.4 x 9.6 units around the origin; sprites are 0.4 units wide.
  struct Case {
    Vector3 pos;
    float rotation;
    bool drawn;
  } cases[] = {
      {{0, 0, 0}, 0, true},
      {{-2.85f, 0, 0}, 0, true},     // mostly off the left edge, 5
                                     // pixels on screen
      {{2.85f, 0, 0}, 0, true},      // right edge
      {{0, 4.95f, 0}, 0, true},      // top edge
      {{0, -4.95f, 0}, 0, true},     // bottom edge
      {{2.85f, 4.9f, 0}, 45, true},  // a rotated corner reaches into the top right corner
      {{-3.0f, 0, 0}, 0, false},
      {{2.95f, 0, 0}, 0, false},
      {{0, 5.1f, 0}, 0, false},
      {{0, -5.1f, 0}, 0, false},
      {{50, 50, 0}, 0, false},
  };
  std::vector<SpriteRenderer*> sprites;
  for (const Case& k : cases) {
    SpriteRenderer* sr = MakeSprite("S", kRed, k.pos);
    sr->transform()->SetLocalRotationZ(k.rotation);
    sprites.push_back(sr);
  }
  Graphics::DrawFrame();
  std::vector<bool> drawn(std::size(cases), false);
  for (const DrawCommand& c : Graphics::lastDrawList().commands()) {
    // Match commands back to sprites by their screen centre.
    Vector2 centre = (c.vertices[0].position + c.vertices[2].position) * 0.5f;
    for (size_t i = 0; i < std::size(cases); ++i) {
      Vector3 s = camera->WorldToScreenPoint(cases[i].pos);
      if (std::fabs(s.x - centre.x) < 0.5f && std::fabs(s.y - centre.y) < 0.5f) drawn[i] = true;
    }
  }
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(drawn[i], cases[i].drawn) << cases[i].pos.x << "," << cases[i].pos.y;
  // And what is kept shows on screen: the sliver at the left edge is red.
  auto px = Graphics::ReadPixels(&w, &h);
  EXPECT_TRUE(Near(px[size_t(480) * w + 2], kRed));
}

TEST_F(RenderTest, InactiveDisabledAndCanvasOwnedDrawablesAreNotCollected) {
  class Marker : public Drawable {
   public:
    bool ownDraw = true;
    int collected = 0;
    bool drawsItself() const override { return ownDraw; }
    void CollectDraw(DrawContext& ctx) override {
      ++collected;
      ctx.list->Add({});
    }
  };
  GameObject* parent = GameObject::Create("Parent");
  auto* a = GameObject::Create("A", parent->transform())->AddComponent<Marker>();
  auto* b = GameObject::Create("B")->AddComponent<Marker>();
  auto* c = GameObject::Create("C")->AddComponent<Marker>();
  Graphics::DrawFrame();
  EXPECT_EQ(Graphics::lastDrawList().size(), 3u);
  parent->SetActive(false);
  b->SetEnabled(false);
  c->ownDraw = false;
  Graphics::DrawFrame();
  EXPECT_EQ(Graphics::lastDrawList().size(), 0u);
  EXPECT_EQ(a->collected + b->collected + c->collected, 3);
}

TEST_F(RenderTest, DrawableRegistryKeepsCreationOrderOfLiveOnes) {
  size_t before = Drawable::All().size();
  SpriteRenderer* a = MakeSprite("A", kRed, {});
  SpriteRenderer* b = MakeSprite("B", kRed, {});
  SpriteRenderer* c = MakeSprite("C", kRed, {});
  ASSERT_EQ(Drawable::All().size(), before + 3);
  EXPECT_EQ(Drawable::All()[before], a);
  EXPECT_EQ(Drawable::All()[before + 2], c);
  DestroyImmediate(b->gameObject());
  World::StepHeadless();  // destroyed memory is released at the end of a frame
  ASSERT_EQ(Drawable::All().size(), before + 2);
  EXPECT_EQ(Drawable::All()[before], a);
  EXPECT_EQ(Drawable::All()[before + 1], c);
  World::Reset();
  EXPECT_EQ(Drawable::All().size(), 0u);
}

TEST_F(RenderTest, NoCameraDrawsNothingInWorldSpace) {
  MakeSprite("Piece", kRed, {});
  camera->SetEnabled(false);
  auto px = Frame();
  EXPECT_EQ(Graphics::lastDrawList().size(), 0u);
  EXPECT_TRUE(Near(px[size_t(480) * w + 270], {0, 0, 0}));
}

// ---- textures --------------------------------------------------------------------------------

TEST_F(RenderTest, ChangedTexturePixelsShowOnTheNextFrame) {
  SpriteRenderer* sr = MakeSprite("Piece", kRed, {});
  auto px = Frame();
  EXPECT_TRUE(Near(At(px, {}), kRed));
  // Same texture, new pixels (a growing glyph atlas does this).
  for (uint32_t& p : sr->sprite()->texture()->mutablePixels()) p = Word(kBlue.r, kBlue.g, kBlue.b);
  px = Frame();
  EXPECT_TRUE(Near(At(px, {}), kBlue));
}

TEST_F(RenderTest, ClipRectangleLimitsACommand) {
  class Clipped : public Drawable {
   public:
    void CollectDraw(DrawContext& ctx) override {
      Vector2 corners[4] = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
      ctx.list->AddQuad({}, Texture::White(), corners, 0, 0, 1, 1, Color(0, 1, 0, 1),
                        Rect(150, 120, 50, 100));
      Vector2 none[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
      ctx.list->AddQuad({}, Texture::White(), none, 0, 0, 1, 1, Color(1, 0, 0, 1),
                        Rect(0, 0, 0, 0));  // empty clip: nothing at all
    }
  };
  GameObject::Create("Clipped")->AddComponent<Clipped>();
  auto px = Frame();
  const Rgb green{0, 255, 0};
  EXPECT_TRUE(Near(PixelAtScreen(px, w, h, 175, 170), green));
  EXPECT_TRUE(Near(PixelAtScreen(px, w, h, 151, 121), green));
  EXPECT_TRUE(Near(PixelAtScreen(px, w, h, 199, 219), green));
  EXPECT_TRUE(Near(PixelAtScreen(px, w, h, 148, 170), kBackground));
  EXPECT_TRUE(Near(PixelAtScreen(px, w, h, 202, 170), kBackground));
  EXPECT_TRUE(Near(PixelAtScreen(px, w, h, 175, 118), kBackground));
  EXPECT_TRUE(Near(PixelAtScreen(px, w, h, 175, 222), kBackground));
  EXPECT_TRUE(Near(PixelAtScreen(px, w, h, 10, 10), kBackground));
}

TEST_F(RenderTest, ClippingKeepsTexelsInPlaceForUprightAndTurnedQuads) {
  // A 4 x 2 picture (red | blue over green | white) on a 160 x 80 quad: 40 pixels a cell. Each
  // cell is 64 x 64 texels (drawn smaller, so filtered), which blends colours only in the pixels
  // on a cell edge. Clipped to the middle two columns of its top row, each cell must stay where
  // it was.
  class Quads : public Drawable {
   public:
    std::shared_ptr<Texture> tex =
        Blocks(4, 2, 64,
               {Word(230, 20, 20), Word(230, 20, 20), Word(20, 20, 230), Word(20, 20, 230),
                Word(20, 230, 20), Word(20, 230, 20), Word(250, 250, 250), Word(250, 250, 250)});
    void CollectDraw(DrawContext& ctx) override {
      Vector2 upright[4] = {{100, 600}, {260, 600}, {260, 680}, {100, 680}};
      ctx.list->AddQuad({}, tex, upright, 0, 0, 1, 1, Color::white(), Rect(140, 640, 80, 40));
      // The same quad lower down, cut to its bottom row's left texel pair by a clip that
      // reaches past the quad.
      Vector2 lower[4] = {{100, 400}, {260, 400}, {260, 480}, {100, 480}};
      ctx.list->AddQuad({}, tex, lower, 0, 0, 1, 1, Color::white(), Rect(0, 0, 180, 440));
      // Cut through the middle of its texels: what is left keeps its colours.
      Vector2 mid[4] = {{300, 600}, {460, 600}, {460, 680}, {300, 680}};
      ctx.list->AddQuad({}, tex, mid, 0, 0, 1, 1, Color::white(), Rect(320, 620, 80, 40));
      // A solid white rectangle (the 1 x 1 texture stretched) clipped to a window.
      Vector2 wide[4] = {{20, 800}, {520, 800}, {520, 900}, {20, 900}};
      ctx.list->AddQuad({}, Texture::White(), wide, 0, 0, 1, 1, Color(0, 1, 1, 1),
                        Rect(50, 820, 10, 10));
      // A diamond (turned square) clipped to its upper half.
      Vector2 turned[4] = {{300, 300}, {400, 200}, {500, 300}, {400, 400}};
      ctx.list->AddQuad({}, Texture::White(), turned, 0, 0, 1, 1, Color(1, 1, 0, 1),
                        Rect(300, 300, 200, 100));
    }
  };
  GameObject::Create("Quads")->AddComponent<Quads>();
  auto px = Frame();
  const Rgb green{20, 230, 20}, white{250, 250, 250}, yellow{255, 255, 0}, cyan{0, 255, 255};
  auto at = [&](float x, float y) { return PixelAtScreen(px, w, h, x, y); };
  EXPECT_TRUE(Near(at(141, 655), kRed));
  EXPECT_TRUE(Near(at(178, 679), kRed));
  EXPECT_TRUE(Near(at(182, 641), kBlue));
  EXPECT_TRUE(Near(at(219, 665), kBlue));
  for (Vector2 out : {Vector2{138, 660}, Vector2{222, 660}, Vector2{180, 638}, Vector2{180, 682}})
    EXPECT_TRUE(Near(at(out.x, out.y), kBackground)) << out.x << "," << out.y;
  EXPECT_TRUE(Near(at(101, 401), green));
  EXPECT_TRUE(Near(at(178, 438), green));
  EXPECT_TRUE(Near(at(182, 420), kBackground));
  EXPECT_TRUE(Near(at(150, 442), kBackground));
  EXPECT_TRUE(Near(at(321, 621), green));
  EXPECT_TRUE(Near(at(379, 639), green));
  EXPECT_TRUE(Near(at(381, 641), kBlue));
  EXPECT_TRUE(Near(at(399, 659), kBlue));
  EXPECT_TRUE(Near(at(321, 659), kRed));
  EXPECT_TRUE(Near(at(399, 621), white));
  EXPECT_TRUE(Near(at(318, 640), kBackground));
  EXPECT_TRUE(Near(at(402, 640), kBackground));
  EXPECT_TRUE(Near(at(51, 821), cyan));
  EXPECT_TRUE(Near(at(59, 829), cyan));
  EXPECT_TRUE(Near(at(48, 825), kBackground));
  EXPECT_TRUE(Near(at(55, 832), kBackground));
  // Turned: the upper half shows, the lower half is cut away.
  EXPECT_TRUE(Near(at(400, 350), yellow));
  EXPECT_TRUE(Near(at(400, 302), yellow));
  EXPECT_TRUE(Near(at(400, 297), kBackground));
  EXPECT_TRUE(Near(at(400, 250), kBackground));
}

TEST_F(RenderTest, NeighbouringShapesCoverEachPixelOnce) {
  // Half-transparent shapes that share an edge: a pixel on the edge is blended by one of them
  // only, whether the edge runs through pixel centres or between them.
  class Pieces : public Drawable {
   public:
    void CollectDraw(DrawContext& ctx) override {
      const Color c(1, 1, 1, 0.5f);
      for (float edge : {100.5f, 300.0f}) {
        Vector2 left[4] = {{edge - 50, 500}, {edge, 500}, {edge, 540}, {edge - 50, 540}};
        Vector2 right[4] = {{edge, 500}, {edge + 50, 500}, {edge + 50, 540}, {edge, 540}};
        ctx.list->AddQuad({}, Texture::White(), left, 0, 0, 1, 1, c);
        ctx.list->AddQuad({}, Texture::White(), right, 0, 0, 1, 1, c);
      }
      // Two triangles sharing a diagonal, given as plain triangles.
      DrawCommand& tri = ctx.list->Add({});
      Vertex a{{400, 100}, {0, 0}, c}, b{{480, 100}, {0, 0}, c}, d{{480, 180}, {0, 0}, c},
          e{{400, 180}, {0, 0}, c};
      tri.vertices = {a, b, d, a, d, e};
    }
  };
  GameObject::Create("Pieces")->AddComponent<Pieces>();
  auto px = Frame();
  const int once = (255 + kBackground.r) / 2;
  for (float x : {95.5f, 100.5f, 101.5f, 297.5f, 299.5f, 300.5f})
    EXPECT_TRUE(Near(PixelAtScreen(px, w, h, x, 520),
                     {once, (255 + kBackground.g) / 2, (255 + kBackground.b) / 2}, 2))
        << x;
  for (int i = 1; i < 80; i += 7)  // along the diagonal and beside it
    for (int off : {-1, 0, 1}) {
      float x = 400.5f + float(i + off), y = 100.5f + float(i);
      EXPECT_TRUE(Near(PixelAtScreen(px, w, h, x, y),
                       {once, (255 + kBackground.g) / 2, (255 + kBackground.b) / 2}, 2))
          << x << "," << y;
    }
}

TEST_F(RenderTest, TurnedAndScaledSpritesSampleTheirOwnTexels) {
  // A 2 x 2 texture: red, blue / green, white; turned by 30 degrees and scaled up 50 times.
  auto tex = Texture::FromPixels(
      2, 2, {Word(230, 20, 20), Word(20, 20, 230), Word(20, 230, 20), Word(250, 250, 250)});
  GameObject* go = GameObject::Create("Turned");
  go->transform()->SetLocalRotationZ(30);
  go->transform()->SetLocalScale({50, 50, 1});  // 1 x 1 units
  go->AddComponent<SpriteRenderer>()->SetSprite(Sprite::FromTexture(tex, 100.0f));
  auto px = Frame();
  const Rgb green{20, 230, 20}, white{250, 250, 250};
  // The centre of each quadrant, turned with the sprite.
  struct Case {
    Vector2 local;
    Rgb colour;
  } cases[] = {{{-0.25f, 0.25f}, kRed},
               {{0.25f, 0.25f}, kBlue},
               {{-0.25f, -0.25f}, green},
               {{0.25f, -0.25f}, white}};
  for (const Case& k : cases) {
    Vector3 world = go->transform()->TransformPoint({k.local.x / 50, k.local.y / 50, 0});
    EXPECT_TRUE(Near(At(px, world), k.colour)) << k.local.x << "," << k.local.y;
  }
  // Just outside a turned corner is background.
  Vector3 corner = go->transform()->TransformPoint({0.55f / 50, 0.55f / 50, 0});
  EXPECT_TRUE(Near(At(px, corner), kBackground));
}

// ---- screenshots ---------------------------------------------------------------------------

TEST_F(RenderTest, ScreenshotIsAnOpaquePngOfTheFrame) {
  SpriteRenderer* sr = MakeSprite("Piece", kRed, {1, 2, 0});
  sr->SetColor(Color(1, 1, 1, 0.6f));
  Frame();
  auto path = std::filesystem::temp_directory_path() /
              ("fruvelle_render_" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(Graphics::SaveScreenshot(path.string(), &error)) << error;
  auto shot = Texture::LoadFile(path.string());
  std::filesystem::remove(path);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 540);
  ASSERT_EQ(shot->height(), 960);
  auto px = Graphics::ReadPixels(&w, &h);
  EXPECT_EQ(shot->pixels(), px);
  Vector3 s = camera->WorldToScreenPoint({1, 2, 0});
  uint32_t p = shot->PixelAt(int(s.x), int(960 - s.y));
  EXPECT_EQ(p >> 24, 255u);
  EXPECT_TRUE(Near(
      p, {int(230 * 0.6f + 20 * 0.4f), int(20 * 0.6f + 30 * 0.4f), int(20 * 0.6f + 40 * 0.4f)}));
}

TEST_F(RenderTest, ScreenshotToAnUnwritablePlaceFailsWithAReason) {
  Frame();
  std::string error;
  EXPECT_FALSE(Graphics::SaveScreenshot("/nonexistent-dir/for/sure/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/for/sure/shot.png"), std::string::npos) << error;
}

// The picture is made when first needed: before any frame, and after a change of size, it reads
// and saves as a black picture of the screen's size, and the next frame draws into it.
TEST_F(RenderTest, APictureNotYetDrawnIsBlackAtEverySizeAndTheNextFrameFillsIt) {
  const uint32_t black = Word(0, 0, 0);
  auto px = Graphics::ReadPixels(&w, &h);
  ASSERT_EQ(w, 540);
  ASSERT_EQ(h, 960);
  EXPECT_EQ(px, std::vector<uint32_t>(size_t(540) * 960, black));
  ASSERT_EQ(Frame().size(), size_t(540) * 960);
  EXPECT_EQ(At(Graphics::ReadPixels(&w, &h), {0, 0, 0}),
            Word(kBackground.r, kBackground.g, kBackground.b));

  Graphics::SetLogicalSize(300, 400);
  px = Graphics::ReadPixels(&w, &h);
  ASSERT_EQ(w, 300);
  ASSERT_EQ(h, 400);
  EXPECT_EQ(px, std::vector<uint32_t>(size_t(300) * 400, black));
  const std::string shot = ::testing::TempDir() + "/fruvelle-undrawn.png";
  EXPECT_TRUE(Graphics::SaveScreenshot(shot));
  std::remove(shot.c_str());
  MakeSprite("Red", kRed, {0, 0, 0});
  px = Frame();
  ASSERT_EQ(px.size(), size_t(300) * 400);
  EXPECT_EQ(px[size_t(200) * 300 + 150], Word(kRed.r, kRed.g, kRed.b));
}

TEST(GraphicsTest, WithoutABackEndNothingIsReadAndTheListIsStillBuilt) {
  World::Reset();
  Graphics::Shutdown();
  EXPECT_FALSE(Graphics::initialized());
  GameObject* go = GameObject::Create("Cam");
  go->AddComponent<Camera>();
  GameObject* s = GameObject::Create("S");
  s->AddComponent<SpriteRenderer>()->SetSprite(Sprite::FromTexture(Texture::White(), 1));
  Graphics::DrawFrame();
  EXPECT_EQ(Graphics::lastDrawList().size(), 1u);
  int w = -1, h = -1;
  EXPECT_TRUE(Graphics::ReadPixels(&w, &h).empty());
  EXPECT_EQ(w, 0);
  std::string error;
  EXPECT_FALSE(Graphics::SaveScreenshot("/tmp/never.png", &error));
  EXPECT_FALSE(error.empty());
  World::Reset();
}

}  // namespace

TEST_F(RenderTest, SlicesOfAPanelShareTheirEdgesWhereverTheEdgesFall) {
  // A panel drawn as slices side by side (and one above the other), at edges through pixel
  // centres and between them, offset by fractions that make the slices' own coordinates round
  // either way: every pixel between the outer edges is drawn by exactly one slice, for solid
  // and for filtered (scaled) pictures. A missed pixel showed as a dark line through a
  // framed panel.
  struct Row {
    float y;
    bool filtered;
  };
  static const float kLeft[] = {37.5f, 38.25f, 40.0f, 41.125f, 44.375f, 47.0625f};
  static const float kCut[] = {0.5f, 63.5f, 155.5f, 417.5f, 455.5f, 440.75f};
  class Slices : public Drawable {
   public:
    void CollectDraw(DrawContext& ctx) override {
      const Color c(1, 1, 1, 0.5f);
      static auto tex = Solid(8, 8, Word(255, 255, 255));
      float y = 20;
      for (bool filtered : {false, true})
        for (float left : kLeft)
          for (float cut : kCut) {
            const float mid = left + cut, right = mid + 30.0f;
            Vector2 a[4] = {{left, y}, {mid, y}, {mid, y + 3}, {left, y + 3}};
            Vector2 b[4] = {{mid, y}, {right, y}, {right, y + 3}, {mid, y + 3}};
            // Stacked: a seam between rows at the same fractions.
            Vector2 lower[4] = {{left, y + 3}, {right, y + 3}, {right, y + 3.5f}, {left, y + 3.5f}};
            const auto& t = filtered ? tex : Texture::White();
            ctx.list->AddQuad({}, t, a, 0, 0, 1, 1, c);
            ctx.list->AddQuad({}, t, b, 0, 0, 1, 1, c);
            ctx.list->AddQuad({}, t, lower, 0, 0, 1, 1, c);
            y += 5.25f;
          }
    }
  };
  GameObject::Create("Slices")->AddComponent<Slices>();
  auto px = Frame();
  const Rgb once{(255 + kBackground.r) / 2, (255 + kBackground.g) / 2, (255 + kBackground.b) / 2};
  float y = 20;
  int checked = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (float left : kLeft)
      for (float cut : kCut) {
        const float right = left + cut + 30.0f;
        // Pixel centres strictly inside, on the row through the seam's neighbourhood.
        for (float sy : {y + 1.5f, y + 3.25f})
          for (int col = int(std::ceil(left - 0.5f)); col < int(std::ceil(right - 0.5f)); ++col) {
            ASSERT_LT(col, w);
            const float cy = std::floor(sy) + 0.5f;
            if (cy < y || cy >= y + 3.5f) continue;
            ++checked;
            EXPECT_TRUE(Near(PixelAtScreen(px, w, h, float(col) + 0.5f, cy), once, 2))
                << (pass ? "filtered" : "solid") << " left " << left << " cut " << cut << " column "
                << col << " row at " << cy;
          }
        y += 5.25f;
      }
  EXPECT_GT(checked, 1000);
}
