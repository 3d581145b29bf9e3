/*
 * Measures a path once, in the constructor, into a table of distances along it, and answers later
 * queries from that table without changing it. PointAt searches the table for the wanted distance,
 * turns it back into a segment and a parameter, and lets SegmentPoint evaluate the geometry there.
 * FractionAtPoint reads the distances recorded at the path's own points.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <utility>

namespace engine {

TweenPath::TweenPath(PathType type, std::vector<Vector3> points, int resolution)
    : type_(type), points_(std::move(points)), resolution_(std::max(1, resolution)) {
  // Keeps front() and back() valid, and stops size() - 1 from wrapping round to a huge segment
  // count.
  if (points_.empty()) points_.push_back({});
  const size_t segments = points_.size() - 1;
  const int steps = type_ == PathType::Linear ? 1 : resolution_;
  samples_.push_back({0, 0, 0});
  pointDistance_.push_back(0);
  float distance = 0;
  for (size_t s = 0; s < segments; ++s) {
    Vector3 prev = points_[s];
    for (int i = 1; i <= steps; ++i) {
      float t = float(i) / float(steps);
      Vector3 p = i == steps ? points_[s + 1] : SegmentPoint(s, t);
      distance += Vector3::Distance(prev, p);
      samples_.push_back({s, t, distance});
      prev = p;
    }
    pointDistance_.push_back(distance);
  }
  length_ = distance;
}

Vector3 TweenPath::SegmentPoint(size_t segment, float t) const {
  const size_t n = points_.size();
  if (n == 1) return points_[0];
  if (segment >= n - 1) return points_[n - 1];
  const Vector3 p1 = points_[segment];
  const Vector3 p2 = points_[segment + 1];
  if (t <= 0) return p1;
  if (t >= 1) return p2;
  if (type_ == PathType::Linear) return Vector3::Lerp(p1, p2, t);
  const Vector3 p0 = segment > 0 ? points_[segment - 1] : p1;
  const Vector3 p3 = segment + 2 < n ? points_[segment + 2] : p2;
  const float t2 = t * t, t3 = t2 * t;
  // Uniform Catmull-Rom: passes through p1 at t = 0 and p2 at t = 1.
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
          (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
         0.5f;
}

Vector3 TweenPath::PointAt(float fraction) const {
  // The negated test also sends NaN to the first point. A path of zero length has no table to
  // search, so it gives the last point from fraction 1 on and the first before that.
  if (!(fraction > 0) || length_ <= 0) return fraction >= 1 ? points_.back() : points_.front();
  if (fraction >= 1) return points_.back();
  const float target = fraction * length_;
  auto it = std::lower_bound(samples_.begin(), samples_.end(), target,
                             [](const Sample& s, float d) { return s.distance < d; });
  if (it == samples_.begin()) return points_.front();
  if (it == samples_.end()) return points_.back();
  const Sample& b = *it;
  const Sample& a = *(it - 1);
  const float span = b.distance - a.distance;
  const float k = span > 0 ? (target - a.distance) / span : 0;
  // A sample at the start of a segment has t 0 of that segment, or t 1 of the one before.
  const float ta = a.segment == b.segment ? a.t : 0.0f;
  // Between samples (segment 0, t 1, distance 10) and (segment 1, t 0.1, distance 12), a target of
  // 11 gives k 0.5 and ta 0, so t is 0.05 of segment 1.
  return SegmentPoint(b.segment, ta + (b.t - ta) * k);
}

float TweenPath::FractionAtPoint(size_t index) const {
  if (length_ <= 0 || index >= pointDistance_.size()) return index == 0 ? 0.0f : 1.0f;
  return pointDistance_[index] / length_;
}

}  // namespace engine
