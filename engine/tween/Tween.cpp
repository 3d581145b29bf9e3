/*
 * Turns clock deltas into positions on a tween's timeline, and those into loop numbers, cycle
 * heads and callbacks. A top-level tween enters through Step, one inside a sequence through
 * NestedGoto; both spend the delay, read the start values once and hand over to RenderTo, which
 * calls the subclass's SeekCycle. Jumps (Complete, Kill with completion, Goto, Restart) use the
 * same RenderTo with callbacks off. Callbacks may control the tween that is running them, so the
 * root's epoch is raised by each kill or jump, and code that has just run a callback compares
 * epochs before touching state again.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"

namespace engine {
namespace {

// A quarter of the int64 range leaves headroom for adding delays and offsets without overflow.
constexpr int64_t kInfiniteUs = std::numeric_limits<int64_t>::max() / 4;
// A step that crosses more loops than this skips the ones in between (no per-loop callbacks).
constexpr int kMaxLoopsPerStep = 64;

}  // namespace

// Both clocks are read because SetUpdate may choose the other one later; the first delta then
// still counts from creation.
Tween::Tween() : lastScaledUs_(Time::timeUs()), lastUnscaledUs_(Time::unscaledTimeUs()) {}

Tween::~Tween() = default;

void Tween::RegisterTween(const TweenPtr& tween) {
  TweenManager::Add(tween);
}

// ---- generic tweens ------------------------------------------------------------------------

TweenPtr Tween::To(Object* target, std::function<float()> get, std::function<void(float)> set,
                   float end, float duration) {
  return Tweener<float>::Create(target, target != nullptr, std::move(get), std::move(set), end,
                                duration);
}

TweenPtr Tween::To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                   Vector3 end, float duration) {
  return Tweener<Vector3>::Create(target, target != nullptr, std::move(get), std::move(set), end,
                                  duration);
}

TweenPtr Tween::To(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                   Color end, float duration) {
  return Tweener<Color>::Create(target, target != nullptr, std::move(get), std::move(set), end,
                                duration);
}

// ---- options ---------------------------------------------------------------------------------

TweenPtr Tween::SetDelay(float seconds) {
  // A longer delay on a running tween would make Step wait again in mid-animation, since it
  // compares delayElapsedUs_ with delayUs_ each time.
  if (parent_ || started_) {
    Log::Warning("Tween: SetDelay after the tween started or joined a sequence is ignored");
  } else {
    delayUs_ = std::max<int64_t>(0, Time::SecondsToUs(seconds));
  }
  return Self();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
  if (parent_) {
    Log::Warning("Tween: SetLoops on a tween inside a sequence is ignored");
  } else {
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
  }
  return Self();
}

TweenPtr Tween::SetEase(Ease ease) {
  ease_ = ease;
  // Cleared so that a parameter given for an earlier curve does not shape the new one.
  easeParam_ = 0;
  easePeriod_ = 0;
  return Self();
}

TweenPtr Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  ease_ = ease;
  easeParam_ = overshootOrAmplitude;
  easePeriod_ = period;
  return Self();
}

TweenPtr Tween::SetRelative(bool relative) {
  relative_ = relative;
  return Self();
}

TweenPtr Tween::SetUpdate(bool unscaled) {
  unscaled_ = unscaled;
  return Self();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return Self();
}

TweenPtr Tween::SetId(std::string id) {
  id_ = std::move(id);
  return Self();
}

TweenPtr Tween::SetTarget(Object* target) {
  SetTargetInternal(target, target != nullptr);
  return Self();
}

// hasTarget_ remembers that there was a target, which lets TargetsGone tell a destroyed one from
// none at all.
void Tween::SetTargetInternal(Object* target, bool required) {
  target_ = target;
  hasTarget_ = required;
}

TweenPtr Tween::OnStart(TweenCallback cb) {
  onStart_ = std::move(cb);
  return Self();
}
TweenPtr Tween::OnUpdate(TweenCallback cb) {
  onUpdate_ = std::move(cb);
  return Self();
}
TweenPtr Tween::OnStepComplete(TweenCallback cb) {
  onStepComplete_ = std::move(cb);
  return Self();
}
TweenPtr Tween::OnComplete(TweenCallback cb) {
  onComplete_ = std::move(cb);
  return Self();
}
TweenPtr Tween::OnKill(TweenCallback cb) {
  onKill_ = std::move(cb);
  return Self();
}

// ---- state -----------------------------------------------------------------------------------

int Tween::EffectiveLoops() const {
  return loops_ == 0 ? 1 : loops_;
}

// With a 0.1 s delay and 2 loops of 0.23 s this gives 100000 + 2 * 230000 = 560000.
int64_t Tween::SpanUs() const {
  int l = EffectiveLoops();
  if (l < 0) return kInfiniteUs;
  return delayUs_ + int64_t(l) * durationUs_;
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return float(double(durationUs_) / 1e6);
  int l = EffectiveLoops();
  if (l < 0) return -1;
  return float(double(int64_t(l) * durationUs_) / 1e6);
}

float Tween::Elapsed(bool includeLoops) const {
  int64_t p = positionUs_;
  if (!includeLoops && durationUs_ > 0)
    p = complete_ ? durationUs_ : p - int64_t(curLoop_) * durationUs_;
  return float(double(p) / 1e6);
}

// At the end curLoop_ stays on the last loop's index (2 of 3 loops), so a complete tween reports
// its loop count instead.
int Tween::CompletedLoops() const {
  if (complete_) return EffectiveLoops() < 0 ? curLoop_ : EffectiveLoops();
  return curLoop_;
}

const Tween* Tween::Root() const {
  const Tween* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

uint64_t Tween::RootEpoch() const {
  return Root()->epoch_;
}

// Asks the root because kills and jumps act there: a nested tween must also stop when a callback
// kills or moves the sequence around it.
bool Tween::Stale(uint64_t epoch) const {
  const Tween* r = Root();
  return r->killed_ || r->epoch_ != epoch;
}

void Tween::Fire(const TweenCallback& callback) const {
  if (!callback) return;
  TweenCallback copy = callback;  // the callback may replace itself
  copy();
}

// Works one way only: a query for a component does not find tweens on its GameObject or on sibling
// components.
bool Tween::Matches(const Object* tweenTarget, const Object* query) {
  if (!tweenTarget || !query) return false;
  if (tweenTarget == query) return true;
  // A GameObject stands for its components too.
  return query->isGameObject() && tweenTarget->isComponent() &&
         static_cast<const Component*>(tweenTarget)->gameObject() == query;
}

bool Tween::Involves(const Object* object) const {
  return Matches(target_.get(), object);
}

bool Tween::TargetsGone() const {
  return hasTarget_ && !target_;
}

// ---- the time machine ------------------------------------------------------------------------

void Tween::EnsureStarted() {
  // Restart leaves started_ set, so a replay uses the start values read the first time.
  if (started_) return;
  started_ = true;
  Startup();
}

void Tween::RenderTo(int64_t position, bool callbacks) {
  const uint64_t epoch = RootEpoch();
  const int64_t d = durationUs_;
  const int loops = EffectiveLoops();

  if (position < 0) {  // rewound before the start
    positionUs_ = 0;
    curLoop_ = 0;
    complete_ = false;
    SeekCycle(0, -1, false);
    return;
  }

  // Handled apart because the loop arithmetic below divides by d. The loop count plays no part
  // here: OnStepComplete runs once.
  if (d <= 0) {  // no length: everything happens at once
    positionUs_ = 0;
    curLoop_ = 0;
    SeekCycle(0, 0, callbacks);
    if (Stale(epoch)) return;
    if (callbacks) {
      Fire(onUpdate_);
      if (Stale(epoch)) return;
    }
    if (!complete_) {
      complete_ = true;
      if (callbacks) {
        Fire(onStepComplete_);
        if (Stale(epoch)) return;
        Fire(onComplete_);
      }
    }
    return;
  }

  const int64_t total = loops < 0 ? kInfiniteUs : int64_t(loops) * d;
  position = std::min(position, total);
  int loop;
  int64_t local;
  // The end belongs to the last loop: with 2 loops of 100, position 200 is loop 1 at 100, where
  // the division would give a loop 2 that does not exist.
  if (position >= total) {
    loop = loops - 1;
    local = d;
  } else {
    loop = int(position / d);
    local = position - int64_t(loop) * d;
  }
  // Odd yoyo loops run backwards: with d = 100, 30 into loop 1 shows head 70, and that loop ends
  // at head 0.
  auto headOf = [this, d](int k, int64_t l) {
    return loopType_ == LoopType::Yoyo && (k % 2) == 1 ? d - l : l;
  };

  if (position >= positionUs_) {
    // Going from loop 0 to loop 100 continues at 99, so just one loop end is shown and reported; a
    // step across 64 loops is still walked in full.
    if (loop - curLoop_ > kMaxLoopsPerStep) curLoop_ = loop - 1;
    while (curLoop_ < loop) {
      SeekCycle(curLoop_, headOf(curLoop_, d), callbacks);  // the end of this loop
      if (Stale(epoch)) return;
      if (callbacks) {
        Fire(onStepComplete_);
        if (Stale(epoch)) return;
      }
      ++curLoop_;
      // An odd yoyo loop starts where the previous one ended, so it needs no rewind.
      if (loopType_ != LoopType::Yoyo || curLoop_ % 2 == 0) {
        SeekCycle(curLoop_, -1, false);  // rewind for the next loop
        if (Stale(epoch)) return;
      }
    }
  } else {
    curLoop_ = loop;
  }
  // Stored before the seek so that callbacks run inside it read the new position.
  positionUs_ = position;
  SeekCycle(curLoop_, headOf(curLoop_, local), callbacks);
  if (Stale(epoch)) return;
  if (callbacks) {
    Fire(onUpdate_);
    if (Stale(epoch)) return;
  }
  // The walk above stops short of the last loop, so its OnStepComplete runs here, just before
  // OnComplete. Moving back from the end clears complete_, which lets both run again.
  const bool atEnd = loops >= 0 && position >= total;
  if (!atEnd) {
    complete_ = false;
  } else if (!complete_) {
    complete_ = true;
    if (callbacks) {
      Fire(onStepComplete_);
      if (Stale(epoch)) return;
      Fire(onComplete_);
    }
  }
}

void Tween::NestedGoto(int64_t offset, bool callbacks) {
  const int64_t previous = nestedOffset_;
  nestedOffset_ = offset;
  // Rewinds once, on crossing back over the delay. With a delay of 100000, going from 250000 to
  // 50000 shows the start values, and a further move to 20000 writes nothing.
  if (offset < delayUs_) {
    // Before its place on the timeline: show the start values if it ever ran.
    if (started_ && previous != kNever && previous >= delayUs_) RenderTo(-1, false);
    return;
  }
  if (TargetsGone()) return;  // never read from or write to a destroyed object
  const uint64_t epoch = RootEpoch();
  EnsureStarted();
  // Kept apart from started_: a seek without callbacks starts the tween but leaves OnStart due for
  // the next step that has them.
  if (callbacks && !onStartFired_) {
    onStartFired_ = true;
    Fire(onStart_);
    if (Stale(epoch)) return;
  }
  RenderTo(offset - delayUs_, callbacks);
}

void Tween::Step(int64_t deltaUs) {
  if (killed_ || parent_) return;
  // Checked before the paused test, so a paused tween also goes when its target does.
  if (TargetsGone()) {
    KillInternal(false);
    return;
  }
  if (!playing_ || complete_) return;
  if (delayElapsedUs_ < delayUs_) {
    delayElapsedUs_ += deltaUs;
    if (delayElapsedUs_ < delayUs_) return;
    // Time beyond the delay is played at once: with a delay of 100000, 90000 elapsed and a step of
    // 16000, the tween starts 6000 in.
    deltaUs = delayElapsedUs_ - delayUs_;
    delayElapsedUs_ = delayUs_;
  }
  const uint64_t epoch = epoch_;
  EnsureStarted();
  if (!onStartFired_) {
    onStartFired_ = true;
    Fire(onStart_);
    if (Stale(epoch)) return;
  }
  RenderTo(positionUs_ + deltaUs, true);
  if (Stale(epoch)) return;
  // autoKill_ is read after the callbacks, so OnComplete can still call SetAutoKill(false) to keep
  // the tween.
  if (complete_ && autoKill_) KillInternal(true);
}

// ---- control ---------------------------------------------------------------------------------

void Tween::KillInternal(bool runOnKill) {
  if (killed_) return;
  // The state changes before OnKilled and OnKill run, so a Kill from inside them returns at once.
  killed_ = true;
  playing_ = false;
  ++epoch_;
  OnKilled();
  if (runOnKill) Fire(onKill_);
}

// Callers rule out infinite loops first. The render is silent, so OnUpdate and OnStepComplete are
// skipped and OnComplete is fired here by hand.
void Tween::JumpToEnd() {
  ++epoch_;
  EnsureStarted();
  delayElapsedUs_ = delayUs_;
  const bool wasComplete = complete_;
  RenderTo(kInfiniteUs, false);
  if (killed_ || !complete_ || wasComplete) return;
  // Read after the raise above, so only what OnComplete itself does counts as stale.
  const uint64_t epoch = epoch_;
  Fire(onComplete_);
  if (Stale(epoch)) return;
  if (autoKill_) KillInternal(true);
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (parent_) {
    Log::Warning("Tween: a tween inside a sequence is killed with its sequence");
    return;
  }
  if (TargetsGone()) {
    KillInternal(false);
    return;
  }
  if (complete && !complete_ && EffectiveLoops() >= 0) {
    JumpToEnd();
    if (killed_) return;
  }
  // Reached after a jump too when auto-kill is off or OnComplete restarted the tween: Kill removes
  // it regardless.
  KillInternal(true);
}

void Tween::Complete() {
  if (killed_ || parent_ || complete_ || EffectiveLoops() < 0) return;
  if (TargetsGone()) {
    KillInternal(false);
    return;
  }
  JumpToEnd();
}

// The manager keeps refreshing the clock readings of a paused tween, so Play resumes without a
// leap over the paused time.
void Tween::Pause() {
  if (!killed_ && !parent_) playing_ = false;
}

void Tween::Play() {
  if (!killed_ && !parent_) playing_ = true;
}

void Tween::Restart(bool includeDelay) {
  if (killed_ || parent_) return;
  if (TargetsGone()) {
    KillInternal(false);
    return;
  }
  ++epoch_;
  // A tween that never started has no start values to show.
  if (started_) RenderTo(-1, false);
  positionUs_ = 0;
  curLoop_ = 0;
  complete_ = false;
  playing_ = true;
  delayElapsedUs_ = includeDelay ? 0 : delayUs_;
  onStartFired_ = false;
  OnRestarted();
}

void Tween::Goto(float seconds, bool andPlay) {
  if (killed_ || parent_) return;
  if (TargetsGone()) {
    KillInternal(false);
    return;
  }
  ++epoch_;
  EnsureStarted();
  delayElapsedUs_ = delayUs_;
  const bool wasComplete = complete_;
  // Negative times are clamped because RenderTo takes a position below zero as before the start.
  RenderTo(std::max<int64_t>(0, Time::SecondsToUs(seconds)), false);
  if (killed_) return;
  // Set before OnComplete runs, so a Play or Pause made there has the last word.
  playing_ = andPlay;
  if (complete_ && !wasComplete) {
    const uint64_t epoch = epoch_;
    Fire(onComplete_);
    if (Stale(epoch)) return;
    if (autoKill_) KillInternal(true);
  }
}

}  // namespace engine
