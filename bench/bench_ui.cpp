// UI canvas costs: a map-like screen of 300 images in a grid inside a clipped viewport, with a
// few nested panels. "Collect" lays the canvas out and builds its draw commands (what the draw
// phase adds for UI); "Frame" also draws them headless. "Scroll" moves the content every frame,
// so positions change and the clip culls. A 60 fps frame leaves 16.7 ms for everything.

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

struct Screen {
  Canvas* canvas = nullptr;
  RectTransform* content = nullptr;
};

// Makes the scene from scratch in a freshly reset World and hands back the two parts that the
// collect benchmarks drive. It holds 345 images: the viewport's own, 300 cells, and four panels
// with a background and ten icons each.
Screen Build() {
  World::Reset();
  Screen s;
  GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
  s.canvas = root->AddComponent<Canvas>();
  GameObject* viewport = GameObject::CreateWith<RectTransform>("Viewport", root->transform());
  // The cast relies on CreateWith<RectTransform> having given the object a RectTransform as its
  // transform; on a plain Transform it would be undefined behaviour.
  static_cast<RectTransform*>(viewport->transform())->Stretch(20, 200, 20, 200);
  viewport->AddComponent<RectMask2D>();
  viewport->AddComponent<Image>()->SetColor({0.2f, 0.2f, 0.3f, 1});
  GameObject* content = GameObject::CreateWith<RectTransform>("Content", viewport->transform());
  s.content = static_cast<RectTransform*>(content->transform());
  s.content->SetSizeDelta({680, 3000});
  auto* grid = content->AddComponent<GridLayoutGroup>();
  grid->SetCellSize({120, 120});
  grid->SetSpacing({10, 10});
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  // Five columns turn 300 cells into 60 rows; one row is 5 * 120 + 4 * 10 = 640 wide, inside the
  // content's 680.
  grid->SetConstraintCount(5);
  for (int i = 0; i < 300; ++i) {
    GameObject* cell = GameObject::CreateWith<RectTransform>("Cell", content->transform());
    auto* img = cell->AddComponent<Image>();
    img->SetColor({float(i % 7) / 7, 0.5f, 0.8f, 1});
    // One cell in three, 100 in all, is a radial fill. The amounts go from 0 to 0.9: cell 12 gets
    // 0.2.
    if (i % 3 == 0) {
      img->SetType(Image::Type::Filled);
      img->SetFillMethod(Image::FillMethod::Radial360);
      img->SetFillAmount(float(i % 10) / 10);
    }
  }
  for (int p = 0; p < 4; ++p) {
    GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", root->transform());
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.8f);
    panel->AddComponent<Image>();
    for (int k = 0; k < 10; ++k)
      GameObject::CreateWith<RectTransform>("Icon", panel->transform())->AddComponent<Image>();
  }
  return s;
}

void BM_UiCollect(benchmark::State& state) {
  Screen s = Build();
  DrawList list;
  DrawContext ctx;
  ctx.list = &list;
  ctx.screenWidth = 540;
  ctx.screenHeight = 960;
  for (auto _ : state) {
    // Emptied before each pass, so the size read after the loop is that of one pass and not a
    // running total.
    list.Clear();
    s.canvas->CollectDraw(ctx);
    benchmark::DoNotOptimize(list.size());
  }
  state.counters["commands"] = double(list.size());
  World::Reset();
}
BENCHMARK(BM_UiCollect)->Unit(benchmark::kMicrosecond);

void BM_UiScrollCollect(benchmark::State& state) {
  Screen s = Build();
  DrawList list;
  DrawContext ctx;
  ctx.list = &list;
  ctx.screenWidth = 540;
  ctx.screenHeight = 960;
  float y = 0;
  for (auto _ : state) {
    // Goes 7, 14 and so on to 2002, then back to 0: a cycle of 287 positions in which no pass
    // repeats the position of the one before.
    y = y > 2000 ? 0 : y + 7;
    s.content->SetAnchoredPosition({0, y});
    list.Clear();
    s.canvas->CollectDraw(ctx);
    benchmark::DoNotOptimize(list.size());
  }
  World::Reset();
}
BENCHMARK(BM_UiScrollCollect)->Unit(benchmark::kMicrosecond);

void BM_UiFrame(benchmark::State& state) {
  if (!Graphics::Init(GraphicsMode::Headless, 540, 960)) {
    state.SkipWithError("no headless graphics");
    return;
  }
  // The returned pointers aren't needed here, since DrawFrame is given no canvas.
  Build();
  for (auto _ : state) Graphics::DrawFrame();
  // Teardown mirrors the setup: the objects go while the graphics are still up, then the graphics.
  World::Reset();
  Graphics::Shutdown();
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
