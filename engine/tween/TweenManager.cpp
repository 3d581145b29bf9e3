#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct ManagerState {
  std::vector<TweenPtr> tweens;  // creation order; killed and nested ones leave at the next step
  bool hookInstalled = false;
  uint64_t resets = 0;  // bumped by Reset, which may run inside a step
  int updating = 0;     // Update passes in progress (a callback may run one inside another)
  // What a Reset during a pass dropped, freed when the pass is over (the tween being stepped
  // may be among them).
  std::vector<TweenPtr> dropped;
};

ManagerState& S() {
  static ManagerState s;
  return s;
}

bool Live(const TweenPtr& t) {
  return t && t->IsActive() && !t->IsNested();
}

// The live top-level tweens matching `pred`, copied: the actions below may run callbacks that
// change the list.
template <typename Pred>
std::vector<TweenPtr> Select(Pred&& pred) {
  std::vector<TweenPtr> out;
  for (const TweenPtr& t : S().tweens)
    if (Live(t) && pred(*t)) out.push_back(t);
  return out;
}

}  // namespace

void TweenManager::Add(TweenPtr tween) {
  ManagerState& s = S();
  if (!s.hookInstalled) {
    World::SetPhaseHook(FramePhase::Tweens, [] { TweenManager::Update(); });
    s.hookInstalled = true;
  }
  s.tweens.push_back(std::move(tween));
}

void TweenManager::Update() {
  ManagerState& s = S();
  // The tweens there at the start of the pass, in order: tweens made during the pass are added
  // at the end and wait for the next frame; killed ones are skipped. Nothing leaves the list
  // during a pass (only the compaction below and Reset remove entries), so indices stay put
  // and no copy of the list is needed.
  const size_t n = s.tweens.size();
  const uint64_t resets = s.resets;
  struct Pass {
    int& depth;
    explicit Pass(int& d) : depth(d) { ++depth; }
    ~Pass() { --depth; }
  };
  {
    Pass pass(s.updating);
    for (size_t i = 0; i < n; ++i) {
      if (s.resets != resets) break;  // Reset ran in a callback: everything is gone
      Tween* t = s.tweens[i].get();
      if (!t || !t->IsActive() || t->IsNested()) continue;
      const int64_t scaled = Time::timeUs();
      const int64_t unscaled = Time::unscaledTimeUs();
      int64_t delta = t->unscaled_ ? unscaled - t->lastUnscaledUs_ : scaled - t->lastScaledUs_;
      t->lastScaledUs_ = scaled;
      t->lastUnscaledUs_ = unscaled;
      t->Step(std::max<int64_t>(0, delta));
    }
  }
  // The outermost pass drops what died; an inner one leaves the indices alone.
  if (s.updating == 0) {
    auto& v = s.tweens;
    v.erase(std::remove_if(v.begin(), v.end(), [](const TweenPtr& t) { return !Live(t); }),
            v.end());
    s.dropped.clear();
  }
}

void TweenManager::Reset() {
  ManagerState& s = S();
  ++s.resets;
  std::vector<TweenPtr> all = std::move(s.tweens);
  s.tweens.clear();
  for (const TweenPtr& t : all) t->KillInternal(false);
  if (s.updating > 0) s.dropped.insert(s.dropped.end(), all.begin(), all.end());
  // The World keeps its hooks across resets; installing again costs nothing and covers a
  // hook replaced in between.
  s.hookInstalled = false;
}

int TweenManager::KillAll(bool complete) {
  auto list = Select([](const Tween&) { return true; });
  for (const TweenPtr& t : list) t->Kill(complete);
  return int(list.size());
}

int TweenManager::KillAll(const Object* target, bool complete) {
  if (!target) return 0;
  auto list = Select([target](const Tween& t) { return t.Involves(target); });
  for (const TweenPtr& t : list) t->Kill(complete);
  return int(list.size());
}

int TweenManager::KillById(std::string_view id, bool complete) {
  auto list = Select([id](const Tween& t) { return t.id() == id; });
  for (const TweenPtr& t : list) t->Kill(complete);
  return int(list.size());
}

int TweenManager::CompleteAll(const Object* target) {
  if (!target) return 0;
  auto list = Select([target](const Tween& t) { return t.Involves(target); });
  for (const TweenPtr& t : list) t->Complete();
  return int(list.size());
}

int TweenManager::PauseAll(const Object* target) {
  if (!target) return 0;
  auto list = Select([target](const Tween& t) { return t.Involves(target); });
  for (const TweenPtr& t : list) t->Pause();
  return int(list.size());
}

int TweenManager::PlayAll(const Object* target) {
  if (!target) return 0;
  auto list = Select([target](const Tween& t) { return t.Involves(target); });
  for (const TweenPtr& t : list) t->Play();
  return int(list.size());
}

int TweenManager::RestartAll(const Object* target, bool includeDelay) {
  if (!target) return 0;
  auto list = Select([target](const Tween& t) { return t.Involves(target); });
  for (const TweenPtr& t : list) t->Restart(includeDelay);
  return int(list.size());
}

bool TweenManager::IsTweening(const Object* target, bool playingOnly) {
  if (!target) return false;
  for (const TweenPtr& t : S().tweens)
    if (Live(t) && !t->IsComplete() && (!playingOnly || t->IsPlaying()) && t->Involves(target))
      return true;
  return false;
}

std::vector<TweenPtr> TweenManager::TweensOf(const Object* target) {
  if (!target) return {};
  return Select([target](const Tween& t) { return t.Involves(target); });
}

size_t TweenManager::ActiveCount() {
  size_t n = 0;
  for (const TweenPtr& t : S().tweens)
    if (Live(t)) ++n;
  return n;
}

}  // namespace engine
