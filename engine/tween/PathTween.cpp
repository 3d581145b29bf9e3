/*
 * Moves a Vector3 along a TweenPath built from the waypoints. The path can't be built in the
 * constructor because its first point is the value read at Startup; until then path_ is empty and
 * SeekCycle does nothing. After that each seek maps time through the ease to a point and hands it
 * to the setter.
 */
#include "engine/tween/PathTween.h"

#include <utility>

#include "engine/core/Time.h"

namespace engine {

std::shared_ptr<PathTween> PathTween::Create(Object* target, bool targetRequired, Getter get,
                                             Setter set, std::vector<Vector3> waypoints,
                                             float duration, PathType type, int resolution) {
  auto t = std::make_shared<PathTween>(std::move(get), std::move(set), std::move(waypoints),
                                       duration, type, resolution);
  t->SetTargetInternal(target, targetRequired);
  return Register(t);
}

PathTween::PathTween(Getter get, Setter set, std::vector<Vector3> waypoints, float duration,
                     PathType type, int resolution)
    : get_(std::move(get)),
      set_(std::move(set)),
      waypoints_(std::move(waypoints)),
      type_(type),
      resolution_(resolution) {
  SetDurationUs(Time::SecondsToUs(duration));
}

void PathTween::Startup() {
  const Vector3 start = get_ ? get_() : Vector3{};
  std::vector<Vector3> points{start};
  for (size_t i = 0; i < waypoints_.size(); ++i) {
    // Offsets count from the start, not from the previous waypoint.
    Vector3 p = relative_ ? start + waypoints_[i] : waypoints_[i];
    if (i == 0 && Vector3::Distance(p, start) < 1e-5f) continue;
    points.push_back(p);
  }
  path_.emplace(type_, std::move(points), resolution_);
}

void PathTween::SeekCycle(int loop, int64_t head, bool /*callbacks*/) {
  if (!set_ || !path_ || TargetsGone()) return;
  const int64_t d = durationUs();
  // Divides as double because a float can't hold every microsecond count above 16,777,216, about
  // 17 seconds. A zero duration counts as finished.
  float t = head < 0 ? 0.0f : (d > 0 ? float(double(head) / double(d)) : 1.0f);
  Vector3 p = path_->PointAt(EaseAt(t));
  // Each finished loop shifts the path by its end minus its start: from x = 2 to x = 5, loop 2
  // adds 6.
  if (loopType() == LoopType::Incremental && loop > 0)
    p += (path_->points().back() - path_->points().front()) * float(loop);
  set_(p);
}

}  // namespace engine
