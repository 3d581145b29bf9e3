// One frame of 500 sprites: the update part of World::Step alone, and a headless draw.
// Targets: update < 0.2 ms, headless draw < 3 ms (540 x 960).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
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

// A round piece with soft edges, like the game's candies (alpha blended).
std::shared_ptr<Texture> Piece(uint8_t r, uint8_t g, uint8_t b) {
  const int n = 56;
  std::vector<uint32_t> px(size_t(n) * n, 0u);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
      float a = std::fmax(0.0f, std::fmin(1.0f, n / 2.0f - 1 - std::sqrt(dx * dx + dy * dy)));
      px[size_t(y) * n + x] = r | g << 8 | b << 16 | uint32_t(a * 255) << 24;
    }
  return Texture::FromPixels(n, n, std::move(px));
}

// A board-like scene: a full-screen opaque background, then 500 pieces spread over the screen.
void BuildScene() {
  World::Reset();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>()->SetOrthographicSize(4.8f);
  GameObject* bg = GameObject::Create("Background");
  auto* bgr = bg->AddComponent<SpriteRenderer>();
  bgr->SetSprite(Sprite::FromTexture(
      Texture::FromPixels(54, 96, std::vector<uint32_t>(54 * 96, 0xFF503020u)), 10.0f));
  bgr->SetSortingOrder(-10);
  std::vector<std::shared_ptr<Sprite>> kinds;
  const uint8_t colours[6][3] = {{230, 60, 70}, {250, 150, 40}, {240, 210, 60},
                                 {90, 200, 90}, {80, 150, 240}, {170, 90, 220}};
  for (auto& c : colours) kinds.push_back(Sprite::FromTexture(Piece(c[0], c[1], c[2]), 100.0f));
  for (int i = 0; i < kSprites; ++i) {
    GameObject* go = GameObject::Create("Piece");
    float x = -2.4f + 0.6f * float(i % 9) + 0.013f * float(i / 81);
    float y = -4.2f + 0.41f * float((i / 9) % 21);
    go->transform()->SetLocalPosition({x, y, 0});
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

void BM_HeadlessDraw(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (!Graphics::Init(GraphicsMode::Headless, 540, 960)) {
    state.SkipWithError("no headless graphics");
    return;
  }
  BuildScene();
  Graphics::DrawFrame();  // uploads the textures
  for (auto _ : state) Graphics::DrawFrame();
  state.counters["commands"] = double(Graphics::lastDrawList().size());
  World::Reset();
  Graphics::Shutdown();
}
BENCHMARK(BM_HeadlessDraw)->Unit(benchmark::kMillisecond);

// A whole frame as the game runs headless: update, then drawing in the draw phase.
void BM_HeadlessFrame(benchmark::State& state) {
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
