/*
 * Fits the camera and the board container to the screen, then keeps the board clear of the HUD's
 * bars. setScale sets the camera's size and the container's position; KeepClearOfHud measures with
 * both, so it belongs after setScale. FitBetweenBars only computes, and KeepClearOfHud applies its
 * answer to the camera, the counters and the bars.
 */
#include "board/Resolution.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/DataManager.h"
#include "foundation/GameTypes.h"
#include "hud/GamePanelUI.h"
#include "level/LevelManager.h"

void Resolution::Awake() {
  resolution = this;
  m_tranform = transform();
}

float Resolution::FitCameraSize(float aspect, float size, float width) {
  // The visible width is 2 * size * aspect. With size 6.4 and aspect 0.5 that is 6.4, less than
  // 7.2, so the size becomes 7.2.
  if (2 * size * aspect < width) size = width / (aspect * 2);
  // This overrides the step above: at aspect 0.75 the size is 6 whatever came in, which shows 9
  // units.
  if (aspect > 0.6093f) size = 6;
  return size;
}

engine::Vector3 Resolution::ContainerPosition(int width, int height, bool editor) {
  // Each missing column shifts the board right by half a cell of 0.76, which keeps its middle in
  // place: 9 columns give x = 0, 7 give 0.76. Likewise each row lowers y by half a cell; 9 rows
  // give -3.92.
  const float x = float(9 - width) * 0.38f;
  const float y = editor ? 1.0f : -float(height) * 0.38f - 0.5f;
  return {x, y, 0};
}

void Resolution::setScale() {
  const int width = engine::Camera::screenWidth(), height = engine::Camera::screenHeight();
  // A screen height of 0 gives aspect 0, which leaves the camera alone and avoids the division.
  const float aspect = height > 0 ? float(width) / float(height) : 0;
  if (engine::Camera* camera = engine::Camera::main(); camera && aspect > 0)
    camera->SetOrthographicSize(FitCameraSize(aspect, camera->orthographicSize(), devWidth));
  if (!m_tranform) return;
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  const bool editor = DataManager::Instance().ChangeSceneType == EnumSceneType::LevelEditor;
  m_tranform->SetPosition(ContainerPosition(size.width, size.height, editor));
}

Resolution::HudFit Resolution::FitBetweenBars(Span board, const Span* counters, float cameraY,
                                              float size, float screenHeight, Reach reach,
                                              float margin, float gap) {
  HudFit fit{cameraY, 0, 1};
  if (screenHeight <= 0 || size <= 0) return fit;
  const float unitsPerPx = 2 * size / screenHeight;
  // The room the counters have above the board: with their bottom at 8, the board's top at 7 and a
  // gap of 0.15 it is 0.85. It is 0 when they are already closer.
  const float dropMax = counters ? std::max(0.0f, counters->bottom - (board.top + gap)) : 0;
  float lowest = 0, highest = 0;
  // The camera may stand from `lowest` (the top bar just clears what is under it) to `highest`
  // (the bottom bar just clears the board), for bars at `scale` and counters dropped by `drop`.
  auto bounds = [&](float scale, float drop) {
    highest = board.bottom - margin + size - reach.bottomPx * scale * unitsPerPx;
    lowest = board.top + margin - size + reach.topOverBoardPx * scale * unitsPerPx;
    if (counters)
      lowest = std::max(lowest, counters->top - drop + margin - size +
                                    reach.topOverCountersPx * scale * unitsPerPx);
  };
  // Tries bar scales 1.00, 0.99 and so on down to 0.60, and takes the first that leaves the camera
  // a place to stand, so the bars shrink no more than needed.
  for (int step = 0; step <= 100; ++step) {
    const float scale = 1.0f - float(step) * 0.01f;
    // The small slack keeps float rounding from cutting off the last step, 0.60.
    if (scale < kMinBarScale - 1e-4f) break;
    float drop = 0;
    bounds(scale, 0);
    if (counters && lowest > highest) {
      const float counterLowest =
          counters->top + margin - size + reach.topOverCountersPx * scale * unitsPerPx;
      // Drops the counters just enough to bring their bound down to `highest`. Where the board
      // itself sets `lowest`, a drop cannot help and the next scale is tried.
      drop = std::clamp(counterLowest - highest, 0.0f, dropMax);
      bounds(scale, drop);
    }
    if (lowest <= highest + 1e-5f) {
      fit.barScale = scale;
      fit.countersDrop = drop;
      // The test above lets `lowest` exceed `highest` by a hair, and std::clamp needs ordered
      // limits, hence the max. With limits 2.1 and 4.9 a camera at 5 moves to 4.9, and one at 3
      // stays.
      fit.cameraY = std::clamp(cameraY, lowest, std::max(lowest, highest));
      return fit;
    }
  }
  // Not even that fits: the smallest bars, the counters down, the content centred.
  fit.barScale = kMinBarScale;
  fit.countersDrop = dropMax;
  bounds(fit.barScale, fit.countersDrop);
  fit.cameraY = (lowest + highest) / 2;
  return fit;
}

engine::Rect Resolution::BoardWorldRect() const {
  if (!m_tranform) return {};
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  constexpr float kHalfCell = 0.38f, kFrame = 0.12f, kCell = 0.76f;
  const engine::Vector3 base = m_tranform->position();
  // The container's position is the centre of the bottom left cell. Nine columns span 8 * 0.76 =
  // 6.08 between centres, plus 0.5 on each side: 7.08.
  const float w = float(std::max(size.width, 1) - 1) * kCell,
              h = float(std::max(size.height, 1) - 1) * kCell;
  const float edge = kHalfCell + kFrame;
  return {base.x - edge, base.y - edge, w + 2 * edge, h + 2 * edge};
}

bool Resolution::DrawnWorldRect(engine::GameObject* counters, engine::Rect* out) {
  if (!counters) return false;
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (engine::SpriteRenderer* sprite :
       counters->GetComponentsInChildren<engine::SpriteRenderer>()) {
    if (!sprite->enabled() || !sprite->sprite()) continue;
    const engine::Rect r = sprite->worldBounds();
    // The first sprite sets the extents outright; otherwise the starting zeros would pull the
    // world origin into the rectangle.
    x0 = any ? std::min(x0, r.x) : r.x;
    y0 = any ? std::min(y0, r.y) : r.y;
    x1 = any ? std::max(x1, r.xMax()) : r.xMax();
    y1 = any ? std::max(y1, r.yMax()) : r.yMax();
    any = true;
  }
  if (any) *out = {x0, y0, x1 - x0, y1 - y0};
  return any;
}

bool Resolution::KeepClearOfHud(engine::GameObject* counters) {
  engine::Camera* camera = engine::Camera::main();
  GamePanelUI* hud = GamePanelUI::action.get();
  const int screenHeight = engine::Camera::screenHeight();
  if (!camera || !hud || !m_tranform || screenHeight <= 0) return false;

  // The cells with their frame, then the goal counters above them (world units).
  const engine::Rect cells = BoardWorldRect();
  const Span board{cells.y, cells.yMax()};
  const float boardLeft = cells.x, boardRight = cells.xMax();
  engine::Rect drawn;
  const bool anyJar = DrawnWorldRect(counters, &drawn);
  const Span jars{drawn.y, drawn.yMax()};
  const float jarsLeft = drawn.x, jarsRight = drawn.xMax();

  // The bars' reach over those columns, in screen pixels.
  const engine::Vector3 left = camera->WorldToScreenPoint({boardLeft, 0, 0});
  const engine::Vector3 right = camera->WorldToScreenPoint({boardRight, 0, 0});
  const engine::Vector3 jarLeft = camera->WorldToScreenPoint({jarsLeft, 0, 0});
  const engine::Vector3 jarRight = camera->WorldToScreenPoint({jarsRight, 0, 0});
  Reach reach;
  // Nothing has been moved up to here, so giving up leaves the scene as it was.
  if (!hud->MeasureBars(left.x, right.x, &reach.topOverBoardPx, &reach.bottomPx)) return false;
  if (anyJar) hud->MeasureBars(jarLeft.x, jarRight.x, &reach.topOverCountersPx, nullptr);

  engine::Vector3 at = camera->transform()->position();
  const HudFit fit =
      FitBetweenBars(board, anyJar ? &jars : nullptr, at.y, camera->orthographicSize(),
                     float(screenHeight), reach, 0.1f, 0.15f);
  at.y = fit.cameraY;
  camera->transform()->SetPosition(at);
  if (fit.countersDrop > 0 && counters) {
    engine::Vector3 c = counters->transform()->position();
    // The drop is relative to where the counters stand now, the same position they were measured
    // at.
    c.y -= fit.countersDrop;
    counters->transform()->SetPosition(c);
  }
  if (fit.barScale < 1) hud->ScaleBars(fit.barScale);
  return true;
}
