// Making and unmaking objects.
//
//   BM_InstantiatePiece       the board's piece template (8 objects, 9 components) built 81
//                             times, a board's worth, under one parent. Target: the start
//                             board's budget (CandyInit < 50 us with ~27 us of planning) leaves
//                             under 0.3 us a piece.
//   BM_CreateBarePiece        the floor under that: the same 8 objects and 9 components made
//                             in code, no template
//   BM_DestroyObjects/5000    5000 sprite objects under one parent, each destroyed on its own,
//                             then the end of the frame that removes them (oldest first, as a
//                             teardown walks a board). Target: well under 5 ms.
//   BM_UnloadRoots/5000       5000 sprite objects at the scene's root, dropped with the scene
//   BM_DestroyPieces/1000     a thousand pieces from the template torn down the same way
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/RegisterBoardComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"

using namespace engine;

namespace {

constexpr int kBoard = 81;

std::shared_ptr<const Template> PieceTemplate() {
  static std::shared_ptr<const Template> t = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Log::SetEcho(false);
    RegisterBoardComponents();
    return Resources::LoadTemplate("Prefabs/Board/Candy");
  }();
  return t;
}

// Destroys every child of `parent` and ends the frame's destroys.
void ClearChildren(GameObject* parent) {
  std::vector<GameObject*> children = parent->children();
  for (GameObject* c : children) DestroyImmediate(c);
  World::ProcessDestroys();
}

void BM_InstantiatePiece(benchmark::State& state) {
  auto t = PieceTemplate();
  World::Reset();
  GameObject* parent = GameObject::Create("CandyParent");
  for (auto _ : state) {
    for (int i = 0; i < kBoard; ++i) benchmark::DoNotOptimize(Instantiate(t, parent->transform()));
    state.PauseTiming();
    ClearChildren(parent);
    state.ResumeTiming();
  }
  state.counters["per_piece"] =
      benchmark::Counter(double(state.iterations()) * kBoard,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  World::Reset();
}
BENCHMARK(BM_InstantiatePiece)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The piece's shape made by hand: root (collider, piece), five children, one grandchild pair.
GameObject* BarePiece(Transform* parent) {
  GameObject* root = GameObject::Create("Candy", parent);
  root->SetActive(false);
  root->AddComponent<BoxCollider2D>();
  root->AddComponent<CandyObj>();
  GameObject::Create("CellTips", root->transform())->AddComponent<SpriteRenderer>();
  GameObject* render = GameObject::Create("render", root->transform());
  render->AddComponent<SpriteRenderer>();
  render->AddComponent<CandyObjAnim>();
  GameObject* ball = GameObject::Create("skill_ballObj", root->transform());
  GameObject::Create("di", ball->transform())->AddComponent<SpriteRenderer>();
  GameObject::Create("ball", ball->transform())->AddComponent<SpriteRenderer>();
  GameObject::Create("CandyBombObj", root->transform())->AddComponent<SpriteRenderer>();
  GameObject::Create("Tips", root->transform())->AddComponent<SpriteRenderer>();
  root->SetActive(true);
  return root;
}

void BM_CreateBarePiece(benchmark::State& state) {
  PieceTemplate();
  World::Reset();
  GameObject* parent = GameObject::Create("CandyParent");
  for (auto _ : state) {
    for (int i = 0; i < kBoard; ++i) benchmark::DoNotOptimize(BarePiece(parent->transform()));
    state.PauseTiming();
    ClearChildren(parent);
    state.ResumeTiming();
  }
  state.counters["per_piece"] =
      benchmark::Counter(double(state.iterations()) * kBoard,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  World::Reset();
}
BENCHMARK(BM_CreateBarePiece)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_DestroyObjects(benchmark::State& state) {
  const int n = int(state.range(0));
  World::Reset();
  GameObject* parent = GameObject::Create("Parent");
  std::vector<GameObject*> objects;
  for (auto _ : state) {
    state.PauseTiming();
    objects.clear();
    for (int i = 0; i < n; ++i) {
      GameObject* go = GameObject::Create("piece", parent->transform());
      go->AddComponent<SpriteRenderer>();
      objects.push_back(go);
    }
    state.ResumeTiming();
    for (GameObject* go : objects) Destroy(go);
    World::ProcessDestroys();
  }
  World::Reset();
}
BENCHMARK(BM_DestroyObjects)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same objects at the root of the scene, dropped with the scene (as a scene switch does).
void BM_UnloadRoots(benchmark::State& state) {
  const int n = int(state.range(0));
  World::Reset();
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < n; ++i) GameObject::Create("piece")->AddComponent<SpriteRenderer>();
    state.ResumeTiming();
    World::DestroyAllInSlot(0);
    World::ProcessDestroys();
  }
  World::Reset();
}
BENCHMARK(BM_UnloadRoots)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DestroyPieces(benchmark::State& state) {
  const int n = int(state.range(0));
  auto t = PieceTemplate();
  World::Reset();
  GameObject* parent = GameObject::Create("CandyParent");
  std::vector<GameObject*> pieces;
  for (auto _ : state) {
    state.PauseTiming();
    pieces.clear();
    for (int i = 0; i < n; ++i) pieces.push_back(Instantiate(t, parent->transform()));
    state.ResumeTiming();
    for (GameObject* go : pieces) Destroy(go);
    World::ProcessDestroys();
  }
  World::Reset();
}
BENCHMARK(BM_DestroyPieces)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
