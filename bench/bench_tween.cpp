// The tween phase with a board's worth of motion: 81 pieces, each with a fall and a landing
// bounce sequence, plus a punch, stepped one frame at a time; and making those tweens.
// Target: one frame of stepping < 0.1 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using namespace engine::tween;

namespace {

constexpr int kPieces = 81;

std::vector<Transform*> MakeBoard() {
  World::Reset();
  TweenManager::Reset();
  std::vector<Transform*> pieces;
  for (int i = 0; i < kPieces; ++i) {
    Transform* t = GameObject::Create("piece")->transform();
    t->SetLocalPosition({float(i % 9) * 0.76f, float(i / 9) * 0.76f + 5, 0});
    pieces.push_back(t);
  }
  return pieces;
}

void StartMotion(const std::vector<Transform*>& pieces) {
  for (Transform* t : pieces) {
    Vector3 p = t->localPosition();
    DoLocalMove(t, {p.x, p.y - 5, 0}, 0.5f)->SetEase(Ease::InSine)->SetLoops(-1);
    auto bounce = Sequence::Create();
    bounce->Append(DoLocalMoveZ(t, 0.06f, 0.08f)->SetEase(Ease::OutSine))
        ->Append(DoLocalMoveZ(t, 0, 0.07f)->SetEase(Ease::InSine))
        ->Append(DoLocalMoveZ(t, 0.01f, 0.06f)->SetEase(Ease::OutSine))
        ->Append(DoLocalMoveZ(t, 0, 0.05f)->SetEase(Ease::InSine));
    bounce->SetLoops(-1);
    DoPunchScale(t, {0.2f, 0.2f, 0}, 0.3f)->SetLoops(-1);
  }
}

void BM_TweenPhase(benchmark::State& state) {
  auto pieces = MakeBoard();
  StartMotion(pieces);
  for (auto _ : state) World::StepHeadless();
  state.counters["tweens"] = double(TweenManager::ActiveCount());
  TweenManager::Reset();
  World::Reset();
}
BENCHMARK(BM_TweenPhase);

void BM_MakeTweens(benchmark::State& state) {
  auto pieces = MakeBoard();
  for (auto _ : state) {
    StartMotion(pieces);
    TweenManager::Reset();
  }
  World::Reset();
}
BENCHMARK(BM_MakeTweens);

}  // namespace

BENCHMARK_MAIN();
