/*
 * Lets a driver read the goal counters of the running level and hit a single piece on the board.
 * The two commands share no state of their own: goals reads the live rules object and the static
 * counters, while destroy works on the current spawner's grid. Neither steps a frame, so destroy
 * answers with the state right after the hit.
 */
#include "DriverRulesCommands.h"

#include <string>

#include "Driver.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "level/Bubble.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "ui/BaseUIAnimation.h"

namespace {

using Json = Driver::Json;

Json GoalsAnswer(const PassLevel& rules) {
  Json counters = Json::array();
  // Empty references are skipped, so an entry's place in the answer can be lower than its index in
  // AllTargetBubbles.
  for (const engine::Ref<Bubble>& counter : rules.AllTargetBubbles)
    if (counter) counters.push_back(Json{{"key", counter->key}, {"value", counter->value}});
  const BaseUIAnimation* anim = BaseUIAnimation::action.get();
  Json out = Json::object();
  out["goals"] = std::move(counters);
  // Without an animation object the count reads 0 instead of failing the command.
  out["flyCount"] = anim ? anim->flyCount : 0;
  out["win"] = PassLevel::isWinFlag;
  out["lose"] = PassLevel::isLoseFlag;
  out["started"] = rules.isStartGame;
  out["moves"] = LevelManager::iNowMove;
  out["movesMade"] = PassLevel::iMoveCount;
  return out;
}

}  // namespace

void RegisterRulesDriverCommands() {
  Driver::Register(
      "goals",
      [](const DriverArgs&) -> Json {
        const PassLevel* rules = PassLevel::action.get();
        if (!rules) throw DriverError("no level rules in the current scene");
        return GoalsAnswer(*rules);
      },
      "goals");

  Driver::Register(
      "destroy",
      [](const DriverArgs& a) -> Json {
        a.ExpectAtLeast(2, "destroy R C");
        const int row = a.Int(0), col = a.Int(1);
        CandySpawner* spawner = CandySpawner::spawn.get();
        if (!spawner || spawner->CandyObjArray.empty())
          throw DriverError("no board in the current scene");
        if (!spawner->CandyObjArray.InBounds(row, col))
          throw DriverError("row " + std::to_string(row) + ", column " + std::to_string(col) +
                            " is off the board");
        CandyObj* piece = spawner->PieceAt(row, col);
        if (!piece)
          throw DriverError("no piece on row " + std::to_string(row) + ", column " +
                            std::to_string(col));
        // Copied before the hit, because afterwards the piece may already be gone.
        const std::string key = piece->candy.Key;
        piece->Destroy();
        Json out{{"row", row}, {"col", col}, {"key", key}};
        // A piece replaced by its next level is gone at once; its successor stands there.
        if (CandyObj* now = spawner->PieceAt(row, col)) {
          out["state"] = Name(now->candy.State);
          // Only the two addresses are compared; the old piece must not be dereferenced after
          // Destroy. An empty cell leaves out both state and replacedBy.
          if (now != piece) out["replacedBy"] = now->candy.Key;
        }
        return out;
      },
      "destroy R C");
}
