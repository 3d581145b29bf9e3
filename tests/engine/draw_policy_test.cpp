// When pictures are drawn: headless only when read (or every frame when asked), a window only
// when the frame differs from the picture on screen; what is read is the same either way.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

uint32_t Word(int r, int g, int b) {
  return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | 0xFF000000u;
}

// Moves its object a little every frame while `moving` is set.
struct Drifter : Component {
  const char* typeName() const override { return "Drifter"; }
  void Update() override {
    if (!moving) return;
    Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x + 0.013f, p.y - 0.007f, p.z});
  }
  bool moving = true;
};

class DrawPolicyTest : public ::testing::Test {
 protected:
  void TearDown() override {
    World::Reset();
    Graphics::Shutdown();
    Graphics::SetDrawPolicy(DrawPolicy::OnDemand);
  }

  // A camera and two sprites, one of them drifting; the texture of the other is returned.
  std::shared_ptr<Texture> Scene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(4.8f);
    camera->SetBackgroundColor(Color::FromBytes(20, 30, 40));
    auto still = Texture::FromPixels(40, 40, std::vector<uint32_t>(1600, Word(230, 20, 20)));
    GameObject* a = GameObject::Create("still");
    a->AddComponent<SpriteRenderer>()->SetSprite(Sprite::FromTexture(still, 100.0f));
    GameObject* b = GameObject::Create("drifting");
    b->transform()->SetLocalPosition({0.3f, 0.2f, 0});
    b->transform()->SetLocalRotationZ(17);
    auto blue = Texture::FromPixels(30, 50, std::vector<uint32_t>(1500, Word(20, 20, 230)));
    b->AddComponent<SpriteRenderer>()->SetSprite(Sprite::FromTexture(blue, 100.0f));
    drifter = b->AddComponent<Drifter>();
    return still;
  }

  std::vector<uint32_t> RunAndRead(DrawPolicy policy, int frames) {
    World::Reset();
    Graphics::SetDrawPolicy(policy);
    EXPECT_TRUE(Graphics::Init(GraphicsMode::Headless, 180, 320));
    World::SetPhaseHook(FramePhase::Draw, [] { Graphics::DrawFrame(); });
    Scene();
    for (int i = 0; i < frames; ++i) World::StepHeadless();
    drawnBeforeRead = Graphics::picturesDrawn();
    int w = 0, h = 0;
    return Graphics::ReadPixels(&w, &h);
  }

  Drifter* drifter = nullptr;
  uint64_t drawnBeforeRead = 0;
};

TEST_F(DrawPolicyTest, DrawingOnlyWhenReadGivesThePixelsOfDrawingEveryFrame) {
  const std::vector<uint32_t> always = RunAndRead(DrawPolicy::Always, 25);
  EXPECT_EQ(drawnBeforeRead, 25u);
  const std::vector<uint32_t> onDemand = RunAndRead(DrawPolicy::OnDemand, 25);
  EXPECT_EQ(drawnBeforeRead, 0u);
  EXPECT_EQ(Graphics::picturesDrawn(), 1u);  // the read drew the last frame, once
  ASSERT_EQ(onDemand.size(), always.size());
  EXPECT_TRUE(onDemand == always);
  int w = 0, h = 0;
  Graphics::ReadPixels(&w, &h);
  EXPECT_EQ(Graphics::picturesDrawn(), 1u);  // a second read draws nothing new
}

TEST_F(DrawPolicyTest, ATextureChangedBeforeTheReadShowsInTheFrameThatUsedItOnlyIfDrawnAfter) {
  Graphics::SetDrawPolicy(DrawPolicy::OnDemand);
  ASSERT_TRUE(Graphics::Init(GraphicsMode::Headless, 180, 320));
  World::SetPhaseHook(FramePhase::Draw, [] { Graphics::DrawFrame(); });
  std::shared_ptr<Texture> still = Scene();
  drifter->moving = false;
  World::StepHeadless();
  // The frame was drawn from the red texture: changing it now first draws that frame.
  for (uint32_t& p : still->mutablePixels()) p = Word(20, 200, 20);
  EXPECT_EQ(Graphics::picturesDrawn(), 1u);
  int w = 0, h = 0;
  std::vector<uint32_t> px = Graphics::ReadPixels(&w, &h);
  EXPECT_EQ(px[size_t(h / 2) * w + w / 2 - 3], Word(230, 20, 20));
  World::StepHeadless();
  px = Graphics::ReadPixels(&w, &h);
  EXPECT_EQ(px[size_t(h / 2) * w + w / 2 - 3], Word(20, 200, 20));
}

TEST_F(DrawPolicyTest, AResizeKeepsTheFrameDrawnBeforeIt) {
  const std::vector<uint32_t> always = RunAndRead(DrawPolicy::Always, 3);
  Graphics::SetLogicalSize(100, 100);
  int w = 0, h = 0;
  const std::vector<uint32_t> resizedAlways = Graphics::ReadPixels(&w, &h);
  RunAndRead(DrawPolicy::OnDemand, 3);
  Graphics::SetLogicalSize(100, 100);
  EXPECT_TRUE(Graphics::ReadPixels(&w, &h) == resizedAlways);
}

class WindowDrawTest : public DrawPolicyTest {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    if (const char* d = std::getenv("SDL_VIDEODRIVER")) saved_ = d;
    unsetenv("SDL_VIDEODRIVER");
    World::Reset();
  }
  void TearDown() override {
    DrawPolicyTest::TearDown();
    if (!saved_.empty()) setenv("SDL_VIDEODRIVER", saved_.c_str(), 1);
  }
  std::string saved_;
};

TEST_F(WindowDrawTest, AWindowDrawsOnlyTheFramesThatChangeSomething) {
  ASSERT_TRUE(Graphics::Init(GraphicsMode::Window, 180, 320));
  World::SetPhaseHook(FramePhase::Draw, [] { Graphics::DrawFrame(); });
  std::shared_ptr<Texture> still = Scene();
  for (int i = 0; i < 5; ++i) World::StepHeadless();
  EXPECT_EQ(Graphics::picturesDrawn(), 5u);  // the drifting sprite changes every frame

  drifter->moving = false;
  World::StepHeadless();  // its last move
  const uint64_t drawn = Graphics::picturesDrawn();
  int w = 0, h = 0;
  const std::vector<uint32_t> resting = Graphics::ReadPixels(&w, &h);
  for (int i = 0; i < 10; ++i) World::StepHeadless();
  EXPECT_EQ(Graphics::picturesDrawn(), drawn);  // nothing changed: nothing drawn
  EXPECT_TRUE(Graphics::ReadPixels(&w, &h) == resting);

  // A changed texture, a changed colour and a moved object each draw the next frame.
  for (uint32_t& p : still->mutablePixels()) p = Word(20, 200, 20);
  World::StepHeadless();
  EXPECT_EQ(Graphics::picturesDrawn(), drawn + 1);
  drifter->GetComponent<SpriteRenderer>()->SetColor(Color{1, 1, 1, 0.5f});
  World::StepHeadless();
  EXPECT_EQ(Graphics::picturesDrawn(), drawn + 2);
  drifter->moving = true;
  World::StepHeadless();
  EXPECT_EQ(Graphics::picturesDrawn(), drawn + 3);
}

// Frames that change a few places redraw only those, and the picture is the one a whole drawing
// of the frame gives.
TEST_F(WindowDrawTest, RedrawingTheChangedPlacesGivesTheWholePicture) {
  ASSERT_TRUE(Graphics::Init(GraphicsMode::Window, 180, 320));
  World::SetPhaseHook(FramePhase::Draw, [] { Graphics::DrawFrame(); });
  Scene();
  for (int i = 0; i < 40; ++i) {
    World::StepHeadless();
    if (i % 13 == 0) drifter->transform()->SetLocalRotationZ(float(i) * 7.5f);
    int w = 0, h = 0;
    std::vector<uint32_t> shown = Graphics::ReadPixels(&w, &h);
    std::vector<uint32_t> whole(size_t(w) * size_t(h));
    Rasterizer r;
    r.SetTarget(whole.data(), w, h);
    r.Clear(Color::FromBytes(20, 30, 40));
    r.DrawList(Graphics::lastDrawList());
    ASSERT_TRUE(shown == whole) << "frame " << i;
  }
}

// What the window shows, byte for byte (its surface, bars included), and its size.
struct Shown {
  int w = 0, h = 0;
  std::vector<uint8_t> bytes;
  bool operator==(const Shown& o) const { return w == o.w && h == o.h && bytes == o.bytes; }
};
Shown WindowSurface() {
  Shown out;
  SDL_Window* win = nullptr;
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) win = w;
  SDL_Surface* s = win ? SDL_GetWindowSurface(win) : nullptr;
  if (!s) return out;
  SDL_LockSurface(s);
  out.w = s->w;
  out.h = s->h;
  const size_t row = size_t(s->w) * s->format->BytesPerPixel;
  for (int y = 0; y < s->h; ++y) {
    const auto* at = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
    out.bytes.insert(out.bytes.end(), at, at + row);
  }
  SDL_UnlockSurface(s);
  return out;
}

// A scripted sequence where a few small things change in different places of the picture at
// once (a sprite turning, one sliding, one pulsing its colour, a clipped one moving through its
// clip, one appearing): every frame's picture is the whole drawing's, and what the window shows
// is what showing the whole picture again gives, at its first size (one to one) and scaled.
TEST_F(WindowDrawTest, FramesRedrawnInPlacesShowWhatAWholeRedrawShows) {
  ASSERT_TRUE(Graphics::Init(GraphicsMode::Window, 180, 320));
  World::SetPhaseHook(FramePhase::Draw, [] { Graphics::DrawFrame(); });
  Scene();
  drifter->moving = false;
  auto gradient = [] {
    std::vector<uint32_t> px(24 * 24);
    for (int i = 0; i < 24 * 24; ++i) px[size_t(i)] = Word(i % 24 * 10, i / 24 * 10, 90);
    px[0] = 0x40FFFFFFu;  // a half-clear texel
    return Texture::FromPixels(24, 24, std::move(px));
  }();
  auto make = [&](const char* name, Vector3 at, float ppu) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetLocalPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(Sprite::FromTexture(gradient, ppu));
    return o;
  };
  // Pixels per unit: the camera shows 320 / 9.6 of them a unit.
  GameObject* turning = make("turning", {-1.9f, 3.1f, 0}, 70);
  GameObject* sliding = make("sliding", {1.2f, -3.3f, 0}, 320 / 9.6f);  // one to one
  GameObject* pulsing = make("pulsing", {1.8f, 2.6f, 0}, 40);
  GameObject* clipped = make("clipped", {-2.0f, -1.0f, 0}, 25);
  clipped->GetComponent<SpriteRenderer>()->SetWorldClip(Rect(-2.3f, -1.5f, 0.9f, 1.1f));
  GameObject* later = make("later", {0.4f, -1.8f, 0}, 55);
  later->SetActive(false);

  auto step = [&](int i) {
    turning->transform()->SetLocalRotationZ(float(i) * 11.0f);
    const Vector3 p = sliding->transform()->localPosition();
    sliding->transform()->SetLocalPosition({p.x - 0.03f * 3, p.y, p.z});
    pulsing->GetComponent<SpriteRenderer>()->SetColor(Color{1, 1 - 0.03f * float(i % 20), 1, 1});
    clipped->transform()->SetLocalPosition({-2.0f + 0.021f * float(i % 30), -1.0f, 0});
    if (i == 12) later->SetActive(true);
    World::StepHeadless();
  };
  const uint64_t before = Graphics::picturesDrawn();
  for (int phase = 0; phase < 2; ++phase) {
    if (phase == 1) {
      // Scaled: the window is made larger; the next frame shows the whole picture again.
      SDL_Window* win = nullptr;
      for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) win = w;
      ASSERT_NE(win, nullptr);
      SDL_SetWindowSize(win, 297, 500);
      for (int k = 0; k < 20; ++k) SDL_PumpEvents();
      Graphics::InvalidateWindow();
    }
    for (int i = 0; i < 24; ++i) {
      step(phase * 100 + i);
      int w = 0, h = 0;
      std::vector<uint32_t> shown = Graphics::ReadPixels(&w, &h);
      std::vector<uint32_t> whole(size_t(w) * size_t(h));
      Rasterizer r;
      r.SetTarget(whole.data(), w, h);
      r.Clear(Color::FromBytes(20, 30, 40));
      r.DrawList(Graphics::lastDrawList());
      ASSERT_TRUE(shown == whole) << "phase " << phase << " frame " << i;
      if (i % 6 != 5) continue;
      // What the window shows now, then the same picture shown whole.
      const Shown inPlaces = WindowSurface();
      Graphics::InvalidateWindow();
      World::StepHeadless();  // nothing moved: the picture is shown again, not drawn
      const Shown again = WindowSurface();
      ASSERT_GT(inPlaces.w, 0);
      if (phase == 1) {
        EXPECT_NE(inPlaces.w, 180) << "the window kept its size";
      }
      ASSERT_TRUE(inPlaces == again) << "phase " << phase << " frame " << i;
    }
  }
  EXPECT_EQ(Graphics::picturesDrawn() - before, 48u);  // one drawing a changed frame
}

}  // namespace
