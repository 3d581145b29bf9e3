/*
 * Moves a float, Vector3 or Color between two ends through the caller's getter and setter. Create
 * builds the tween, attaches its target and hands it to Register. Startup later fixes both ends,
 * and SeekCycle turns a playhead into an eased value for the setter. Startup has to run before
 * SeekCycle, since both ends hold default values until then.
 */
#include "engine/tween/Tweener.h"

#include <utility>

#include "engine/core/Time.h"

namespace engine {
namespace {

// Arithmetic the tweens need on each value type.
inline float Add(float a, float b) {
  return a + b;
}
inline Vector3 Add(Vector3 a, Vector3 b) {
  return a + b;
}
inline Color Add(Color a, Color b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float Sub(float a, float b) {
  return a - b;
}
inline Vector3 Sub(Vector3 a, Vector3 b) {
  return a - b;
}
inline Color Sub(Color a, Color b) {
  return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline float Mul(float a, float s) {
  return a * s;
}
inline Vector3 Mul(Vector3 a, float s) {
  return a * s;
}
inline Color Mul(Color a, float s) {
  return {a.r * s, a.g * s, a.b * s, a.a * s};
}

// Exact at both ends, so a finished tween lands on its end value bit for bit.
template <typename T>
T Interpolate(T a, T b, float e) {
  if (e == 0) return a;
  if (e == 1) return b;
  return Add(a, Mul(Sub(b, a), e));
}

}  // namespace

template <typename T>
std::shared_ptr<Tweener<T>> Tweener<T>::Create(Object* target, bool targetRequired, Getter get,
                                               Setter set, T end, float duration) {
  auto t = std::make_shared<Tweener<T>>(std::move(get), std::move(set), end, duration);
  t->SetTargetInternal(target, targetRequired);
  return Register(t);
}

template <typename T>
Tweener<T>::Tweener(Getter get, Setter set, T end, float duration)
    : get_(std::move(get)), set_(std::move(set)), endArg_(end) {
  SetDurationUs(Time::SecondsToUs(duration));
}

template <typename T>
void Tweener<T>::Startup() {
  start_ = get_ ? get_() : T{};
  end_ = relative_ ? Add(start_, endArg_) : endArg_;
}

template <typename T>
void Tweener<T>::SeekCycle(int loop, int64_t head, bool /*callbacks*/) {
  // The target is checked before the setter runs, because a setter may hold a raw pointer to it.
  if (!set_ || TargetsGone()) return;
  const int64_t d = durationUs();
  // A zero duration counts as finished, which also avoids dividing by it.
  float t = head < 0 ? 0.0f : (d > 0 ? float(double(head) / double(d)) : 1.0f);
  float e = EaseAt(t);
  if (loopType() == LoopType::Incremental && loop > 0) {
    // Each loop shifts both ends by the whole change: from 2 to 5, loop 2 runs from 8 to 11.
    T offset = Mul(Sub(end_, start_), float(loop));
    set_(Interpolate(Add(start_, offset), Add(end_, offset), e));
  } else {
    set_(Interpolate(start_, end_, e));
  }
}

// The template bodies are in this file, so a new value type needs its own line here.
template class Tweener<float>;
template class Tweener<Vector3>;
template class Tweener<Color>;

}  // namespace engine
