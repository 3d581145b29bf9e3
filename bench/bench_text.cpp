// A panel of 200 short labels (Latin, Chinese, Japanese, Korean, digits) on one overlay
// canvas, headless at 540 x 960. Target: under 2 ms a frame while the labels stay the same
// (their meshes are cached; only drawing costs).
//
//   BM_PanelFrameUnchanged   a whole frame (World::StepHeadless with drawing), texts unchanged
//   BM_PanelFrameOutlined    the same with an Outline on every label (5x the quads)
//   BM_PanelFrameAllChanged  every label gets a new text each frame (layout + mesh + draw)
//   BM_PanelRelayoutOnly     new texts and mesh rebuilds for all 200 labels, no drawing
//   BM_EmptyFrame            the frame without labels (clearing and reading nothing back)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr int kLabels = 200;

const char* const kTexts[] = {
    "Level 12",
    "\xE9\x87\x91\xE5\xB8\x81 x30",                        // 金币 x30
    "\xEC\x8A\xA4\xED\x85\x8C\xEC\x9D\xB4\xEC\xA7\x80 5",  // 스테이지 5
    "\xE3\x82\x82\xE3\x81\x86\xE4\xB8\x80\xE5\xBA\xA6",    // もう一度
    "Score 12345",
    "\xE5\x86\x8D\xE7\x8E\xA9\xE4\xB8\x80\xE6\xAC\xA1",  // 再玩一次
    "Moves: 25",
    "Bonus!",
};
constexpr int kTextCount = int(sizeof(kTexts) / sizeof(kTexts[0]));

std::vector<Text*> BuildPanel(bool outlined) {
  World::Reset();
  Graphics::SetDrawPolicy(DrawPolicy::Always);  // the panel's drawing is part of what is timed
  if (!Graphics::initialized()) Graphics::Init(GraphicsMode::Headless, 540, 960);
  App::InstallFrameHooks();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
  root->AddComponent<Canvas>();
  std::vector<Text*> labels;
  // 10 columns x 20 rows of 72 x 64 reference units.
  for (int i = 0; i < kLabels; ++i) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Label", root->transform());
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta({72, 64});
    rt->SetAnchoredPosition({-324.0f + 72.0f * float(i % 10), 608.0f - 64.0f * float(i / 10)});
    auto* t = go->AddComponent<Text>();
    t->SetText(kTexts[i % kTextCount]);
    t->SetFontSize(20);
    t->SetColor(Color::white());
    t->SetAlignment(TextAnchor::MiddleCenter);
    if (outlined) {
      auto* o = go->AddComponent<Outline>();
      o->SetEffectColor(Color::black());
    }
    labels.push_back(t);
  }
  for (int i = 0; i < 3; ++i) World::StepHeadless();  // glyphs rendered, pages uploaded
  return labels;
}

void Frames(benchmark::State& state, bool outlined) {
  BuildPanel(outlined);
  for (auto _ : state) World::StepHeadless();
  state.counters["commands"] = double(Graphics::lastDrawList().size());
  World::Reset();
}

void BM_PanelFrameUnchanged(benchmark::State& state) {
  Frames(state, false);
}
void BM_PanelFrameOutlined(benchmark::State& state) {
  Frames(state, true);
}

void BM_PanelFrameAllChanged(benchmark::State& state) {
  std::vector<Text*> labels = BuildPanel(false);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < kLabels; ++i) labels[i]->SetText(kTexts[(i + frame) % kTextCount]);
    World::StepHeadless();
  }
  World::Reset();
}

void BM_PanelRelayoutOnly(benchmark::State& state) {
  std::vector<Text*> labels = BuildPanel(false);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < kLabels; ++i) {
      labels[i]->SetText(kTexts[(i + frame) % kTextCount]);
      benchmark::DoNotOptimize(labels[i]->mesh().vertices.data());
    }
  }
  World::Reset();
}

void BM_EmptyFrame(benchmark::State& state) {
  World::Reset();
  Graphics::SetDrawPolicy(DrawPolicy::Always);  // the panel's drawing is part of what is timed
  if (!Graphics::initialized()) Graphics::Init(GraphicsMode::Headless, 540, 960);
  App::InstallFrameHooks();
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  for (auto _ : state) World::StepHeadless();
  World::Reset();
}

}  // namespace

BENCHMARK(BM_PanelFrameUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelFrameOutlined)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelFrameAllChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelRelayoutOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Graphics::Shutdown();
  return 0;
}
