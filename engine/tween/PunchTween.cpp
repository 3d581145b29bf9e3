/*
 * Adds a fading sine to the value read at Startup. SeekCycle computes the position from that
 * stored start, never from the current value, so repeated seeks don't build up drift. The loop
 * index is ignored, so every cycle plays the same punch.
 */
#include "engine/tween/PunchTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"

namespace engine {

std::shared_ptr<PunchTween> PunchTween::Create(Object* target, bool targetRequired, Getter get,
                                               Setter set, Vector3 punch, float duration,
                                               int vibrato, float elasticity) {
  auto t = std::make_shared<PunchTween>(std::move(get), std::move(set), punch, duration, vibrato,
                                        elasticity);
  t->SetTargetInternal(target, targetRequired);
  return Register(t);
}

PunchTween::PunchTween(Getter get, Setter set, Vector3 punch, float duration, int vibrato,
                       float elasticity)
    : get_(std::move(get)),
      set_(std::move(set)),
      punch_(punch),
      vibrato_(std::max(1, vibrato)),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
  ease_ = Ease::Linear;
  SetDurationUs(Time::SecondsToUs(duration));
}

Vector3 PunchTween::Offset(Vector3 punch, float t, int vibrato, float elasticity) {
  // Returns an exact zero at the ends, where the sine of a rounded multiple of pi might not, and
  // for NaN.
  if (!(t > 0) || t >= 1) return {};
  float swing = std::sin(t * float(std::max(1, vibrato)) * kPi);
  if (swing < 0) swing *= std::clamp(elasticity, 0.0f, 1.0f);
  return punch * (swing * (1 - t));
}

void PunchTween::Startup() {
  start_ = get_ ? get_() : Vector3{};
}

void PunchTween::SeekCycle(int /*loop*/, int64_t head, bool /*callbacks*/) {
  if (!set_ || TargetsGone()) return;
  const int64_t d = durationUs();
  float t = head < 0 ? 0.0f : (d > 0 ? float(double(head) / double(d)) : 1.0f);
  set_(start_ + Offset(punch_, EaseAt(t), vibrato_, elasticity_));
}

}  // namespace engine
