#pragma once
// A tween: a value animated over time (a Tweener, a path, a punch) or a timeline of tweens (a
// Sequence). Every tween is created playing, registered with the TweenManager, and stepped in
// the frame's tween phase, in creation order, so where two tweens drive the same property the
// one started last wins each frame.
//
//   engine::tween::DoLocalMoveY(panel, -30, 0.23f)
//       ->SetEase(engine::Ease::InSine)
//       ->OnComplete([ref = engine::Ref<Panel>(this)] { if (ref) ref->Shown(); });
//
// Rules every tween follows:
// - Default ease: OutQuad for value tweens and paths; sequences are Linear and punches Linear
//   unless SetEase says otherwise.
// - Time is counted in integer microseconds of the game clock (Time::timeUs), or of the
//   unscaled clock after SetUpdate(true), from the moment the tween is created: a tween of
//   0.46 s created before frame 1 completes on frame 28 at 60 fps, the first frame at or after
//   0.46 s. A tween created during a frame's Update gets its first step in that frame's tween
//   phase, one created by a tween callback in the next frame.
// - Start ("from") values are read when the tween first steps after its delay, not when it is
//   created. SetRelative makes the end value an offset from that start value.
// - A tween with a target (every transform helper; Tween::To with a non-null target) dies
//   silently, without any callback, as soon as the target object is destroyed. A sequence dies
//   when any object it animates is destroyed. Tweens without a target are not protected.
// - Callbacks may create, kill, pause or restart any tween, this one included.
// - Options that change the timing (SetDelay, SetLoops) must be set before the tween is added
//   to a sequence; a tween inside a sequence is driven by its sequence and ignores the control
//   calls (Kill, Pause, Goto...) made on it directly.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Tween;
class Sequence;

using TweenPtr = std::shared_ptr<Tween>;
using TweenCallback = std::function<void()>;

enum class LoopType {
  Restart,      // every loop starts again from the start value
  Yoyo,         // every other loop plays backwards
  Incremental,  // every loop continues from where the last one ended (value tweens and paths)
};

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  static constexpr Ease kDefaultEase = Ease::OutQuad;

  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Generic tweens over a getter and a setter. With a non-null `target` the tween dies with
  // that object (and the getter/setter are never called after it is gone); `KillAll(target)`
  // and the other by-target controls find it.
  static TweenPtr To(Object* target, std::function<float()> get, std::function<void(float)> set,
                     float end, float duration);
  static TweenPtr To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                     Vector3 end, float duration);
  static TweenPtr To(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                     Color end, float duration);

  // ---- options (each returns this tween, for chaining) ---------------------------------
  TweenPtr SetDelay(float seconds);
  // `loops` plays in all; -1 repeats forever (inside a sequence, forever counts as once).
  TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenPtr SetEase(Ease ease);
  // With the overshoot of the Back curves, or the amplitude and period of the Elastic ones.
  TweenPtr SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
  TweenPtr SetRelative(bool relative = true);
  // True: follow the unscaled clock (ignores Time::SetTimeScale).
  TweenPtr SetUpdate(bool unscaled);
  // False keeps a completed tween (paused at its end) until it is killed; it can be restarted.
  TweenPtr SetAutoKill(bool autoKill);
  TweenPtr SetId(std::string id);
  // The object the tween belongs to (for by-target control and for dying with it).
  TweenPtr SetTarget(Object* target);

  // Runs when the tween first starts after its delay (and again after Restart).
  TweenPtr OnStart(TweenCallback callback);
  // Runs after every step that changed the values.
  TweenPtr OnUpdate(TweenCallback callback);
  // Runs at the end of every loop.
  TweenPtr OnStepComplete(TweenCallback callback);
  // Runs once when the tween reaches its end (also when completed by Complete or Kill(true)).
  TweenPtr OnComplete(TweenCallback callback);
  // Runs when the tween is killed, by Kill or by the auto-kill after completion; not when its
  // target dies and not on TweenManager::Reset.
  TweenPtr OnKill(TweenCallback callback);

  // ---- control --------------------------------------------------------------------------
  // Removes the tween. With `complete`, it first jumps to its end values and runs OnComplete
  // (if it has not completed yet; infinite loops have no end and are only killed).
  void Kill(bool complete = false);
  // Jumps to the end values and runs OnComplete; the tween auto-kills unless told otherwise.
  // Callbacks inside a sequence are skipped. No effect on infinite loops.
  void Complete();
  void Pause();
  void Play();
  // Back to the start values and playing again; the delay runs again with `includeDelay`.
  void Restart(bool includeDelay = true);
  // Jumps to `seconds` after the delay (loops included) and pauses there unless `andPlay`.
  // Reaching the end completes the tween (OnComplete runs).
  void Goto(float seconds, bool andPlay = false);

  // ---- state ----------------------------------------------------------------------------
  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && playing_ && !complete_; }
  bool IsComplete() const { return complete_; }
  bool IsNested() const { return parent_ != nullptr; }
  bool HasStarted() const { return started_; }
  // Without the delay; with `includeLoops` all loops (-1 for infinite loops).
  float Duration(bool includeLoops = true) const;
  // Time played after the delay (loops included, or within the current loop).
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;
  float delay() const { return float(double(delayUs_) / 1e6); }
  int loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  Ease ease() const { return ease_; }
  bool isRelative() const { return relative_; }
  bool isUnscaled() const { return unscaled_; }
  Object* target() const { return target_.get(); }
  const std::string& id() const { return id_; }

  // Whether this tween animates `object`: its target (or, for a GameObject, any component of
  // it) is `object`, or, for a sequence, any tween inside does.
  virtual bool Involves(const Object* object) const;

 protected:
  Tween();

  // Reads the start values (called once, when the tween first starts).
  virtual void Startup() {}
  // Shows the state at `head` microseconds into one cycle of the tween (0..duration), in loop
  // number `loop` (0-based). A head of -1 means before the start (start values, for rewinds).
  virtual void SeekCycle(int loop, int64_t head, bool callbacks) = 0;
  // True when an object this tween animates has been destroyed.
  virtual bool TargetsGone() const;
  // Called when the whole tween restarts or dies (sequences pass it on to their tweens).
  virtual void OnRestarted() {}
  virtual void OnKilled() {}

  // Helpers for subclasses.
  static bool Matches(const Object* tweenTarget, const Object* query);
  void SetDurationUs(int64_t us) { durationUs_ = us < 0 ? 0 : us; }
  int64_t durationUs() const { return durationUs_; }
  // Delay plus every loop: the length this tween takes inside a sequence.
  int64_t SpanUs() const;
  float EaseAt(float t) const { return Easing::Evaluate(ease_, t, easeParam_, easePeriod_); }
  // True when the root tween was killed or jumped since `epoch` was read.
  bool Stale(uint64_t epoch) const;
  uint64_t RootEpoch() const;
  void Fire(const TweenCallback& callback) const;
  void SetTargetInternal(Object* target, bool required);
  // Shared pointer to this tween, for the chaining setters.
  TweenPtr Self() { return shared_from_this(); }
  // Registers a newly made tween with the manager.
  template <typename T>
  static std::shared_ptr<T> Register(std::shared_ptr<T> tween) {
    RegisterTween(tween);
    return tween;
  }

  Ease ease_ = kDefaultEase;
  float easeParam_ = 0;
  float easePeriod_ = 0;
  bool relative_ = false;

 private:
  friend class TweenManager;
  friend class Sequence;

  static void RegisterTween(const TweenPtr& tween);
  int EffectiveLoops() const;
  // Steps a top-level tween by `deltaUs` of its clock.
  void Step(int64_t deltaUs);
  // Moves to `position` on the timeline after the delay (-1: before the start), running loops
  // and, with `callbacks`, OnUpdate, OnStepComplete and OnComplete.
  void RenderTo(int64_t position, bool callbacks);
  // Inside a sequence: moves to `offset` from the tween's place there (delay included; below
  // the delay, start values are shown once the tween has started).
  void NestedGoto(int64_t offset, bool callbacks);
  void EnsureStarted();
  void KillInternal(bool runOnKill);
  void JumpToEnd();
  const Tween* Root() const;

  Tween* parent_ = nullptr;  // the sequence that owns this tween
  Ref<Object> target_;
  bool hasTarget_ = false;
  std::string id_;

  int64_t durationUs_ = 0;
  int64_t delayUs_ = 0;
  int64_t delayElapsedUs_ = 0;
  int64_t positionUs_ = 0;  // after the delay, loops included
  int curLoop_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false;
  bool autoKill_ = true;

  bool started_ = false;
  bool onStartFired_ = false;
  bool playing_ = true;
  bool complete_ = false;
  bool killed_ = false;
  uint64_t epoch_ = 0;
  static constexpr int64_t kNever = INT64_MIN;
  int64_t nestedOffset_ = kNever;  // last offset shown inside a sequence

  int64_t lastScaledUs_ = 0;  // clock readings at the last step (or at creation)
  int64_t lastUnscaledUs_ = 0;

  TweenCallback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

}  // namespace engine
