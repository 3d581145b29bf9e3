#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct ManagerState {
  std::vector<TweenPtr> tweens;  // creation order; killed and nested ones leave at the next step
  bool hookInstalled = false;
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
  // A snapshot: tweens made during the pass wait for the next frame; killed ones are skipped.
  std::vector<TweenPtr> snapshot = s.tweens;
  for (const TweenPtr& t : snapshot) {
    if (!Live(t)) continue;
    const int64_t scaled = Time::timeUs();
    const int64_t unscaled = Time::unscaledTimeUs();
    int64_t delta = t->unscaled_ ? unscaled - t->lastUnscaledUs_ : scaled - t->lastScaledUs_;
    t->lastScaledUs_ = scaled;
    t->lastUnscaledUs_ = unscaled;
    t->Step(std::max<int64_t>(0, delta));
  }
  auto& v = s.tweens;
  v.erase(std::remove_if(v.begin(), v.end(), [](const TweenPtr& t) { return !Live(t); }), v.end());
}

void TweenManager::Reset() {
  ManagerState& s = S();
  std::vector<TweenPtr> all = std::move(s.tweens);
  s.tweens.clear();
  for (const TweenPtr& t : all) t->KillInternal(false);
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
