#pragma once
// The geometry of a path through points: straight segments or a Catmull-Rom curve through
// every point. Positions along it are looked up by the fraction of its length, so a path tween
// moves at an even speed whatever the spacing of the points.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathType {
  Linear,      // straight segments from point to point
  CatmullRom,  // a smooth curve through every point (end points doubled as their own controls)
};

class TweenPath {
 public:
  // `points` in order, the start included. `resolution` is the number of samples per segment
  // used to measure a curve (at least 1; straight segments are measured exactly).
  TweenPath(PathType type, std::vector<Vector3> points, int resolution = 10);

  // The point at `fraction` (0..1, clamped) of the path's length.
  Vector3 PointAt(float fraction) const;
  // The point at parameter `t` (0..1) of segment `segment` (points[segment] to [segment + 1]).
  Vector3 SegmentPoint(size_t segment, float t) const;
  // The fraction of the length at which the path reaches points[index].
  float FractionAtPoint(size_t index) const;

  float length() const { return length_; }
  PathType type() const { return type_; }
  const std::vector<Vector3>& points() const { return points_; }

 private:
  PathType type_;
  std::vector<Vector3> points_;
  int resolution_;
  // Arc-length table: for every sample, its segment, its parameter there and the length of
  // the path up to it.
  struct Sample {
    size_t segment;
    float t;
    float distance;
  };
  std::vector<Sample> samples_;
  std::vector<float> pointDistance_;
  float length_ = 0;
};

}  // namespace engine
