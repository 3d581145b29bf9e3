#include "DriverSwapCommands.h"

#include <cmath>
#include <string>

#include "Driver.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "foundation/DataManager.h"
#include "level/LevelManager.h"
#include "match/RemoveControlle.h"

namespace {

using Json = Driver::Json;

constexpr long kMaxWaitFrames = 600;
// The input chooses a neighbour beyond 40 pixels of drag; shorter drags are lengthened to this.
constexpr float kMinDragPixels = 48;

// The screen point of a cell's centre.
engine::Vector3 CellOnScreen(const CandySpawner& spawner, const engine::Camera& camera, int row,
                             int col) {
  const engine::Transform* parent =
      spawner.CandyParent ? spawner.CandyParent->transform() : spawner.transform();
  const engine::Vector3 world =
      parent->TransformPoint(DataManager::Instance().GetPositionByRowCol(row, col));
  return camera.WorldToScreenPoint(world);
}

// The running level's board, or null (a scene change may take it away between two frames, so
// it is looked up again after each step and never kept across one).
CandySpawner* Board() {
  CandySpawner* spawner = CandySpawner::spawn.get();
  return spawner && !spawner->CandyObjArray.empty() ? spawner : nullptr;
}

bool Moving(const engine::Ref<CandyObj>& piece) {
  return piece && piece->candy.State == CandyState::MOVE;
}

Json Swap(const DriverArgs& a) {
  a.ExpectAtLeast(4, "swap R1 C1 R2 C2 [FRAMES]");
  const int r1 = a.Int(0), c1 = a.Int(1), r2 = a.Int(2), c2 = a.Int(3);
  const int steps = a.size() > 4 ? a.Int(4) : 8;
  if (steps < 1 || steps > 600) throw DriverError("swap wants 1 to 600 drag frames");
  if (r1 == r2 && c1 == c2) throw DriverError("swap wants two different cells");
  // Checked before the first frame and again once the board is at rest.
  auto check = [&] {
    CandySpawner* spawner = Board();
    if (!spawner) throw DriverError("no board in the current scene");
    if (!GameLogic::action) throw DriverError("no level is running (no GameLogic in the scene)");
    if (!engine::Camera::main()) throw DriverError("the scene has no camera");
    const BoardGrid<engine::Ref<CandyObj>>& grid = spawner->CandyObjArray;
    for (auto [r, c] : {std::pair{r1, c1}, std::pair{r2, c2}})
      if (!grid.InBounds(r, c))
        throw DriverError("row " + std::to_string(r) + ", column " + std::to_string(c) +
                          " is off the board (" + std::to_string(grid.height()) + " rows, " +
                          std::to_string(grid.width()) + " columns)");
    if (!spawner->PieceAt(r1, c1))
      throw DriverError("no piece on row " + std::to_string(r1) + ", column " + std::to_string(c1));
    return spawner;
  };
  check();

  // At least one frame with the board at rest and the finger up, in which the input forgets
  // the last press (it is not read while a piece is busy, so a release during a bounce or a
  // fall is seen only then).
  long frames = 0;
  auto busy = [] {
    CandySpawner* spawner = Board();
    if (!spawner) throw DriverError("the scene changed: no board any more");
    return GameLogic::AnyPieceBusy(*spawner);
  };
  do {
    Driver::StepFrames(1);
    ++frames;
  } while (busy() && frames < kMaxWaitFrames);
  if (busy()) throw DriverError("the board did not come to rest");
  CandySpawner* spawner = check();
  GameLogic* logic = GameLogic::action.get();
  engine::Camera* camera = engine::Camera::main();

  engine::Ref<CandyObj> dragged = spawner->PieceAt(r1, c1);
  engine::Ref<CandyObj> target = spawner->PieceAt(r2, c2);
  const int movesBefore = LevelManager::iNowMove;
  const char* gate = logic->InputGate();

  const engine::Vector3 from = CellOnScreen(*spawner, *camera, r1, c1);
  engine::Vector3 to = CellOnScreen(*spawner, *camera, r2, c2);
  float dx = to.x - from.x, dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length > 0 && length < kMinDragPixels) {
    dx *= kMinDragPixels / length;
    dy *= kMinDragPixels / length;
    to = {from.x + dx, from.y + dy, 0};
  }

  engine::Input::FeedPointerDown(from.x, from.y);
  Driver::StepFrames(1);
  for (int i = 1; i <= steps; ++i) {
    const float t = float(i) / float(steps);
    engine::Input::FeedPointerMove(from.x + dx * t, from.y + dy * t);
    Driver::StepFrames(1);
  }
  engine::Input::FeedPointerUp(to.x, to.y);
  Driver::StepFrames(1);
  frames += steps + 2;
  const bool exchanged = dragged && dragged->candy.Position == Position(float(r2), float(c2));

  auto running = [&] {
    RemoveControlle* removal = RemoveControlle::Controlle.get();
    return (removal && removal->isChange) || Moving(dragged) || Moving(target);
  };
  for (long waited = 0; running() && waited < kMaxWaitFrames; ++waited) {
    Driver::StepFrames(1);
    ++frames;
  }

  Json out{{"from", Json::array({r1, c1})},
           {"to", Json::array({r2, c2})},
           {"exchanged", exchanged},
           {"movesSpent", movesBefore - LevelManager::iNowMove},
           {"moves", LevelManager::iNowMove},
           {"frames", frames},
           {"dragPixels", std::sqrt(dx * dx + dy * dy)}};
  if (gate) out["gate"] = gate;
  if (running()) out["running"] = true;
  return out;
}

}  // namespace

void RegisterSwapDriverCommands() {
  Driver::Register("swap", Swap, "swap R1 C1 R2 C2 [FRAMES] (board rows from the bottom)");
}
