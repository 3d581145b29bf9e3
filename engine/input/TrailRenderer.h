#pragma once
// A fading trail behind a moving object (a brush, a finger): the last points the object (or,
// with `followPointer`, the held pointer) passed through, each kept for `time` seconds of game
// time and at most `maxPoints` of them, drawn as a strip that narrows from `startWidth` at the
// newest point to `endWidth` at the oldest and fades from `startColor` to `endColor`, in world
// units under the main camera.
//
// On and off is what the game uses: with `emitting` off no new points are added and the trail
// left behind fades away; a disabled trail draws nothing and forgets its points.

#include <deque>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class TrailRenderer : public Drawable {
 public:
  struct Point {
    Vector3 position;  // world units
    float time = 0;    // game time when it was added
  };

  const char* typeName() const override { return "TrailRenderer"; }

  bool emitting() const { return emitting_; }
  void SetEmitting(bool on) { emitting_ = on; }
  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds < 0 ? 0 : seconds; }
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float w) { endWidth_ = w; }
  Color startColor() const { return startColor_; }
  void SetStartColor(Color c) { startColor_ = c; }
  Color endColor() const { return endColor_; }
  void SetEndColor(Color c) { endColor_ = c; }
  // A new point is added once the object is this far (world units) from the last one.
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float d) { minVertexDistance_ = d < 0 ? 0 : d; }
  int maxPoints() const { return maxPoints_; }
  void SetMaxPoints(int n) { maxPoints_ = n < 2 ? 2 : n; }
  bool followPointer() const { return followPointer_; }
  void SetFollowPointer(bool on) { followPointer_ = on; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int o) { sortingOrder_ = o; }
  int sortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int l) { sortingLayer_ = l; }

  // The kept points, oldest first.
  const std::deque<Point>& points() const { return points_; }
  int positionCount() const { return int(points_.size()); }
  void Clear() { points_.clear(); }

  void OnEnable() override;
  void OnDisable() override { Clear(); }
  void LateUpdate() override;
  void CollectDraw(DrawContext& ctx) override;

 private:
  void Age();
  void AddPoint(Vector3 p);

  bool emitting_ = true;
  float time_ = 0.5f;
  float startWidth_ = 0.2f, endWidth_ = 0;
  Color startColor_ = Color::white();
  Color endColor_{1, 1, 1, 0};
  float minVertexDistance_ = 0.05f;
  int maxPoints_ = 64;
  bool followPointer_ = false;
  int sortingOrder_ = 0;
  int sortingLayer_ = 0;
  std::deque<Point> points_;
};

}  // namespace engine
