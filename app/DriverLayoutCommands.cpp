/*
 * Measures how a running level fits the screen. The board and the goal counters are projected from
 * world space to pixels through the main camera, then every bar graphic is tested against them for
 * overlap. Layout gathers the parts and refuses to run without a HUD, a board fit or a camera.
 */
#include "DriverLayoutCommands.h"

#include <vector>

#include "Driver.h"
#include "board/Resolution.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "hud/GamePanelUI.h"
#include "level/PassLevel.h"

namespace {

using Json = Driver::Json;

// Two opposite corners are enough only while the camera is not rotated.
engine::Rect OnScreen(const engine::Camera& camera, const engine::Rect& world) {
  const engine::Vector3 a = camera.WorldToScreenPoint({world.x, world.y, 0});
  const engine::Vector3 b = camera.WorldToScreenPoint({world.xMax(), world.yMax(), 0});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

Json Of(const engine::Rect& r) {
  return Json::array({r.x, r.y, r.xMax(), r.yMax()});
}

// Rectangles must overlap by more than kSlack on both axes. For x ranges 0..10 and 9..20, 9 + 1 <
// 10 fails, so nothing is cut; 8..20 passes.
bool Cuts(const engine::Rect& a, const engine::Rect& b) {
  constexpr float kSlack = 1;
  return a.x + kSlack < b.xMax() && b.x + kSlack < a.xMax() && a.y + kSlack < b.yMax() &&
         b.y + kSlack < a.yMax();
}

Json Layout(const DriverArgs& /*a*/) {
  GamePanelUI* hud = GamePanelUI::action.get();
  Resolution* fit = Resolution::resolution.get();
  engine::Camera* camera = engine::Camera::main();
  if (!hud || !fit) throw DriverError("no level is running (no HUD or board)");
  if (!camera) throw DriverError("the scene has no camera");
  // The board has to stay first, since content[0] is read for its entry.
  std::vector<engine::Rect> content{OnScreen(*camera, fit->BoardWorldRect())};
  Json out{{"screen", Json::array({engine::Camera::screenWidth(), engine::Camera::screenHeight()})},
           {"board", Of(content[0])}};
  engine::Rect counters;
  PassLevel* rules = PassLevel::action.get();
  if (rules && Resolution::DrawnWorldRect(rules->CenterBG.get(), &counters)) {
    content.push_back(OnScreen(*camera, counters));
    out["counters"] = Of(content.back());
  } else {
    out["counters"] = nullptr;
  }
  // Counts pairs: a graphic that cuts both the board and the counters adds two.
  int overlaps = 0;
  for (const bool top : {true, false}) {
    Json rects = Json::array();
    // These rectangles skip OnScreen, so BarGraphics must deliver pixels.
    for (const engine::Rect& r : hud->BarGraphics(top)) {
      rects.push_back(Of(r));
      for (const engine::Rect& c : content)
        if (Cuts(r, c)) ++overlaps;
    }
    out[top ? "top" : "bottom"] = rects;
  }
  out["camera"] =
      Json{{"y", camera->transform()->position().y}, {"size", camera->orthographicSize()}};
  out["overlaps"] = overlaps;
  return out;
}

}  // namespace

void RegisterLayoutDriverCommands() {
  Driver::Register("layout", Layout,
                   "layout (the board, the goal counters and the HUD's bars on screen)");
}
