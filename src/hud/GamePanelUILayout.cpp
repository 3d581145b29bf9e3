// The HUD's share of keeping the board in view: how much of the screen its bars cover, and
// drawing them smaller when the board needs the room.
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "hud/GamePanelUI.h"

namespace {

engine::GameObject* TopBar(const GamePanelUI& hud) {
  engine::Transform* t = hud.transform()->Find("Top");
  return t ? t->gameObject() : nullptr;
}

// The screen rectangle (pixels) of every graphic drawn under `root`.
std::vector<engine::Rect> DrawnRects(engine::GameObject* root) {
  std::vector<engine::Rect> rects;
  // An inactive bar yields an empty list, the same as a missing one, and MeasureBars takes that as
  // nothing to measure.
  if (!root || !root->activeInHierarchy()) return rects;
  for (engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>()) {
    engine::RectTransform* rt = g->enabled() ? g->rectTransform() : nullptr;
    if (!rt) continue;
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    // Taking the extremes of all four corners keeps width and height non-negative even when the
    // element is mirrored or rotated.
    const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    const float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    const float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    rects.emplace_back(x0, y0, x1 - x0, y1 - y0);
  }
  return rects;
}

// Scales a bar about the middle of its bottom edge.
void ScaleFromBottom(engine::GameObject* bar, float factor) {
  auto* rt = bar ? bar->GetComponent<engine::RectTransform>() : nullptr;
  if (!rt) return;
  engine::Vector3 scale = bar->transform()->localScale();
  engine::Vector3 at = bar->transform()->localPosition();
  // Distance from the pivot down to the bottom edge before scaling. With height 200, pivot 0.5,
  // scale 1 and y 100 the bottom is at 0; a factor of 0.8 gives y = 0 + 100 * 0.8 = 80, so the
  // bottom stays at 0.
  const float below = rt->sizeDelta().y * rt->pivot().y;
  const float bottom = at.y - below * scale.y;
  scale.x *= factor;
  scale.y *= factor;
  at.y = bottom + below * scale.y;
  bar->transform()->SetLocalScale(scale);
  bar->transform()->SetLocalPosition(at);
}

}  // namespace

std::vector<engine::Rect> GamePanelUI::BarGraphics(bool top) const {
  // Corners are read straight after this, so pending layout changes have to be applied first.
  engine::Canvas::UpdateAllLayouts();
  return DrawnRects(top ? TopBar(*this) : img_buttom.get());
}

// Only graphics that overlap the column between left and right count; touching its edge does not.
// On a 1920 pixel screen, a top graphic reaching down to y 1700 gives topPx 220. On false the
// outputs are left untouched, and either pointer may be null.
bool GamePanelUI::MeasureBars(float left, float right, float* topPx, float* bottomPx) const {
  const float screenHeight = float(engine::Camera::screenHeight());
  const std::vector<engine::Rect> top = BarGraphics(true), bottom = BarGraphics(false);
  if (top.empty() || bottom.empty()) return false;
  float low = screenHeight, high = 0;
  for (const engine::Rect& r : top)
    if (r.xMax() > left && r.x < right) low = std::min(low, r.y);
  for (const engine::Rect& r : bottom)
    if (r.xMax() > left && r.x < right) high = std::max(high, r.yMax());
  if (topPx) *topPx = std::max(0.0f, screenHeight - low);
  if (bottomPx) *bottomPx = high;
  return true;
}

// The factor multiplies the current scale, so calls add up: 0.9 twice leaves 0.81.
void GamePanelUI::ScaleBars(float factor) {
  if (engine::GameObject* top = TopBar(*this)) {
    engine::Vector3 scale = top->transform()->localScale();
    top->transform()->SetLocalScale({scale.x * factor, scale.y * factor, scale.z});
  }
  ScaleFromBottom(img_buttom.get(), factor);
  ScaleFromBottom(_img_buttom.get(), factor);
}
