#pragma once
// One barrier of the layer under the pieces (ice, cookie floors, floor tiles). The object
// draws one sprite, the "GameBarrier" "type" picture of its key. GribSpawner builds the layer
// and keeps BarrierArray; a barrier object stands in its slot before InitBarrier runs.
//
// A hit (CheckRemove) on a barrier whose key reacts ("iseffect" "Y") credits the goals by the
// current key, plays the break effect of the type it was created with, and steps down to
// "nextlevel" or, with none, leaves the cell (and may uncover a buried piece there).
// DropTo / DropTo2 move the grid slot and slide the barrier to its new cell at `speed` (a
// chain's end-to-start wrap enters the start cell from the cell before it on the belt).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "obstacles/Barrier.h"

namespace engine {
class Props;
}

class BarrierObj : public engine::Component {
 public:
  const char* typeName() const override { return "BarrierObj"; }
  void Deserialize(const engine::Props& p);

  // Sets up the barrier of cell [row, col]: its record, its place, its type and picture.
  void InitBarrier(int row, int col, std::string key);
  // Takes another key and its picture; `Type` stays.
  void changeTo(std::string key);
  // A hit on the barrier.
  void CheckRemove();
  // One belt step to [row, col], and the move from a chain's last cell to its first cell.
  void DropTo(int row, int col);
  void DropTo2(int row, int col);
  // The slide to [row, col]; it ends one frame later without waiting for the move.
  engine::Routine IEDrop(int row, int col);

  Barrier barrier;
  bool isFly = false;
  float speed = 8;

 private:
  void ShowPicture(const std::string& key);
};
