// One frame of 500 sprites: the update part of World::Step alone, and a headless draw.
// Targets: update < 0.2 ms, headless draw < 3 ms (540 x 960).
//
//   BM_HeadlessDraw          as the game draws a board: 96 px pieces shown at 72 px (one in ten
//                            turned) over a 720 x 1280 background shown at 540 x 960, all
//                            filtered
//   BM_HeadlessDrawOneToOne  56 px pieces at their own size over a stretched background
//   BM_Rasterize/…           the game-like frame's draw list alone, on 1 thread or the default
//                            number, with AVX2 (2), SSE4.1 (1) or the portable code (0)
//   BM_ChangedAtlasScaled/…  a changed 1024 x 1024 glyph page drawn scaled (its premultiplied
//                            copy made again)
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

constexpr int kSprites = 500;

// Bobs its object up and down, as pieces on a board do while idle.
class Bob : public Component {
 public:
  float phase = 0;
  Vector3 home;
  void Start() override { home = transform()->localPosition(); }
  void Update() override {
    transform()->SetLocalPosition(home + Vector3{0, 0.02f * std::sin(Time::time() * 4 + phase), 0});
  }
};

// A round piece with soft edges, like the game's candies (alpha blended), `n` pixels across.
std::shared_ptr<Texture> Piece(uint8_t r, uint8_t g, uint8_t b, int n) {
  std::vector<uint32_t> px(size_t(n) * n, 0u);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
      float a = std::fmax(0.0f, std::fmin(1.0f, n / 2.0f - 1 - std::sqrt(dx * dx + dy * dy)));
      px[size_t(y) * n + x] = r | g << 8 | b << 16 | uint32_t(a * 255) << 24;
    }
  return Texture::FromPixels(n, n, std::move(px));
}

// An opaque background picture with a gradient and some texture.
std::shared_ptr<Texture> Background(int w, int h) {
  std::vector<uint32_t> px(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t r = 40 + 60 * y / h, g = 30 + uint32_t((x * 7 + y * 3) % 23), b = 80 + 90 * x / w;
      px[size_t(y) * w + x] = r | g << 8 | b << 16 | 0xFF000000u;
    }
  return Texture::FromPixels(w, h, std::move(px));
}

// A board-like scene: a full-screen opaque background, then 500 pieces spread over the screen.
// `gameSize`: pictures at the game's sizes, drawn smaller than they are (filtered), one piece
// in ten turned; otherwise pieces at their own size and a small stretched background.
void BuildScene(bool gameSize = true) {
  World::Reset();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>()->SetOrthographicSize(4.8f);  // 100 pixels a unit
  GameObject* bg = GameObject::Create("Background");
  auto* bgr = bg->AddComponent<SpriteRenderer>();
  // 720 x 1280 at 133.3 pixels a unit (5.4 x 9.6 units), or 54 x 96 at 10.
  bgr->SetSprite(gameSize ? Sprite::FromTexture(Background(720, 1280), 1280 / 9.6f)
                          : Sprite::FromTexture(Background(54, 96), 10.0f));
  bgr->SetSortingOrder(-10);
  std::vector<std::shared_ptr<Sprite>> kinds;
  const uint8_t colours[6][3] = {{230, 60, 70}, {250, 150, 40}, {240, 210, 60},
                                 {90, 200, 90}, {80, 150, 240}, {170, 90, 220}};
  for (auto& c : colours)
    kinds.push_back(gameSize ? Sprite::FromTexture(Piece(c[0], c[1], c[2], 96), 96 / 0.72f)
                             : Sprite::FromTexture(Piece(c[0], c[1], c[2], 56), 100.0f));
  for (int i = 0; i < kSprites; ++i) {
    GameObject* go = GameObject::Create("Piece");
    float x = -2.4f + 0.6f * float(i % 9) + 0.013f * float(i / 81);
    float y = -4.2f + 0.41f * float((i / 9) % 21);
    go->transform()->SetLocalPosition({x, y, 0});
    if (gameSize && i % 10 == 0) go->transform()->SetLocalRotationZ(15.0f);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(kinds[size_t(i) % kinds.size()]);
    sr->SetSortingOrder(i % 3);
    go->AddComponent<Bob>()->phase = float(i);
  }
  World::StepHeadless();  // Start runs
}

void BM_UpdateOnly(benchmark::State& state) {
  Graphics::Shutdown();
  BuildScene();
  World::SetPhaseHook(FramePhase::Draw, nullptr);
  for (auto _ : state) World::StepHeadless();
  state.counters["sprites"] = kSprites;
  World::Reset();
}
BENCHMARK(BM_UpdateOnly)->Unit(benchmark::kMillisecond);

void Draws(benchmark::State& state, bool gameSize) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  Graphics::SetDrawPolicy(DrawPolicy::Always);  // every frame drawn: drawing is what is timed
  if (!Graphics::Init(GraphicsMode::Headless, 540, 960)) {
    state.SkipWithError("no headless graphics");
    return;
  }
  BuildScene(gameSize);
  Graphics::DrawFrame();  // premultiplied copies of the pictures
  for (auto _ : state) Graphics::DrawFrame();
  state.counters["commands"] = double(Graphics::lastDrawList().size());
  World::Reset();
  Graphics::Shutdown();
}

void BM_HeadlessDraw(benchmark::State& state) {
  Draws(state, true);
}
BENCHMARK(BM_HeadlessDraw)->Unit(benchmark::kMillisecond);

void BM_HeadlessDrawOneToOne(benchmark::State& state) {
  Draws(state, false);
}
BENCHMARK(BM_HeadlessDrawOneToOne)->Unit(benchmark::kMillisecond);

// The rasteriser alone on the game-like frame: threads (0 = the default), vector code on/off.
void BM_Rasterize(benchmark::State& state) {
  Graphics::Shutdown();
  Graphics::SetLogicalSize(540, 960);
  BuildScene(true);
  Graphics::DrawFrame();  // collects the list without a back end
  const DrawList& list = Graphics::lastDrawList();
  std::vector<uint32_t> picture(size_t(540) * 960);
  Rasterizer r;
  r.SetTarget(picture.data(), 540, 960);
  r.SetThreads(int(state.range(0)));
  r.SetVectorLevel(int(state.range(1)));
  r.DrawList(list);
  for (auto _ : state) {
    r.Clear(Color::black());
    r.DrawList(list);
    benchmark::DoNotOptimize(picture.data());
  }
  state.counters["threads"] = r.threads();
  state.counters["vector"] = r.vectorLevel();
  World::Reset();
}
BENCHMARK(BM_Rasterize)
    ->ArgNames({"threads", "vector"})
    ->Args({0, Rasterizer::kAvx2})
    ->Args({1, Rasterizer::kAvx2})
    ->Args({1, Rasterizer::kSse41})
    ->Args({1, Rasterizer::kPortable})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A 1024 x 1024 glyph page (a tenth inked) that changes every frame, drawn smaller: the cost of
// making its premultiplied copy again, as when a scaled label shows after new glyphs arrive.
void BM_ChangedAtlasScaled(benchmark::State& state) {
  const int n = 1024;
  std::vector<uint32_t> px(size_t(n) * n, 0u);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if ((x / 12 + y / 16) % 10 == 0)
        px[size_t(y) * n + x] = 0x00FFFFFFu | uint32_t(x * 7 % 256) << 24;
  auto atlas = Texture::FromPixels(n, n, std::move(px));
  DrawList list;
  const Vector2 corners[4] = {{100, 100}, {164, 100}, {164, 164}, {100, 164}};
  list.AddQuad({}, atlas, corners, 0, 0, 0.1f, 0.1f, Color::white());
  std::vector<uint32_t> picture(size_t(540) * 960);
  Rasterizer r;
  r.SetTarget(picture.data(), 540, 960);
  r.SetThreads(1);
  r.SetVectorLevel(int(state.range(0)));
  for (auto _ : state) {
    atlas->mutablePixels();  // a new version
    r.DrawList(list);
    benchmark::DoNotOptimize(picture.data());
  }
}
BENCHMARK(BM_ChangedAtlasScaled)
    ->ArgName("vector")
    ->Arg(Rasterizer::kSse41)
    ->Arg(Rasterizer::kPortable)
    ->Unit(benchmark::kMillisecond);

// A whole frame as the game runs headless: update, then drawing in the draw phase.
void BM_HeadlessFrame(benchmark::State& state) {
  Graphics::SetDrawPolicy(DrawPolicy::Always);
  if (!Graphics::Init(GraphicsMode::Headless, 540, 960)) {
    state.SkipWithError("no headless graphics");
    return;
  }
  BuildScene();
  World::SetPhaseHook(FramePhase::Draw, [] { Graphics::DrawFrame(); });
  World::StepHeadless();
  for (auto _ : state) World::StepHeadless();
  World::SetPhaseHook(FramePhase::Draw, nullptr);
  World::Reset();
  Graphics::Shutdown();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
