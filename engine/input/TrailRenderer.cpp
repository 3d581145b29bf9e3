/*
 * Records recent positions of the object or the held pointer and draws them as a tapering, fading
 * strip. LateUpdate drops old points and may add one; CollectDraw projects the kept points to
 * pixels, widens them into two edges and emits triangles. The deque runs from oldest to newest,
 * and both steps depend on that order.
 */
#include "engine/input/TrailRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace engine {

void TrailRenderer::OnEnable() {
  Clear();
}

void TrailRenderer::Age() {
  // Only the newest point ever has its time refreshed, so expired points gather at the front and
  // the loop can stop at the first fresh one.
  float now = Time::time();
  while (!points_.empty() && now - points_.front().time > time_) points_.pop_front();
}

void TrailRenderer::AddPoint(Vector3 p) {
  if (!points_.empty()) {
    Vector3 last = points_.back().position;
    if (Vector2::Distance(last, p) < minVertexDistance_) {
      points_.back().time = Time::time();  // the head stays fresh while resting
      return;
    }
  }
  points_.push_back({p, Time::time()});
  while (int(points_.size()) > maxPoints_) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
  // Ageing comes before the early returns, so the trail keeps fading while nothing is being added.
  Age();
  if (!emitting_) return;
  if (followPointer_) {
    const Camera* cam = Camera::main();
    if (!cam || !Input::GetMouseButton(0)) return;
    AddPoint(cam->ScreenToWorldPoint(Input::mousePosition()));
  } else {
    AddPoint(transform()->position());
  }
}

void TrailRenderer::CollectDraw(DrawContext& ctx) {
  if (!ctx.list || !ctx.camera || points_.size() < 2) return;
  const Camera& cam = *ctx.camera;
  const float ppu = 1.0f / cam.unitsPerPixel();
  const size_t n = points_.size();
  std::vector<Vector2> screen(n);
  for (size_t i = 0; i < n; ++i) screen[i] = cam.WorldToScreenPoint(points_[i].position);

  // Left and right edges of the strip at every point (0 is the oldest).
  std::vector<Vector2> left(n), right(n);
  std::vector<Color> colors(n);
  for (size_t i = 0; i < n; ++i) {
    // The newest point has no successor and reuses the direction of the segment before it.
    Vector2 dir = i + 1 < n ? screen[i + 1] - screen[i] : screen[i] - screen[i - 1];
    float len = dir.magnitude();
    // Points that project to the same pixel position have no direction, so a fixed normal avoids
    // dividing by zero.
    Vector2 normal = len > 1e-6f ? Vector2{-dir.y / len, dir.x / len} : Vector2{0, 1};
    // With three points, t runs 1, 0.5, 0 from oldest to newest.
    float t = n > 1 ? float(n - 1 - i) / float(n - 1) : 0;  // 0 at the newest point
    float width = mathf::Lerp(startWidth_, endWidth_, t) * ppu * 0.5f;
    left[i] = screen[i] + normal * width;
    right[i] = screen[i] - normal * width;
    colors[i] = Color::Lerp(startColor_, endColor_, t);
  }

  SortKey key;
  key.band = 0;
  key.sortingLayer = sortingLayer_;
  key.order = sortingOrder_;
  key.depth = transform()->position().z;
  DrawCommand& cmd = ctx.list->Add(key);
  cmd.vertices.reserve((n - 1) * 6);
  for (size_t i = 0; i + 1 < n; ++i) {
    Vertex a{left[i], {0, 0}, colors[i]}, b{right[i], {0, 1}, colors[i]};
    Vertex c{left[i + 1], {1, 0}, colors[i + 1]}, d{right[i + 1], {1, 1}, colors[i + 1]};
    cmd.vertices.insert(cmd.vertices.end(), {a, c, d, a, d, b});
  }
}

}  // namespace engine
