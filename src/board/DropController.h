#pragma once
// Gravity and refill of a level (live instance in `Controlle`): one drop pass lets pieces fall
// straight down, refills open columns from the top, moves pieces through doors and slides them
// diagonally into gaps nothing reaches from above; then the end-of-move settle.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class DropController : public engine::Component {
 public:
  const char* typeName() const override { return "DropController"; }
  void Awake() override { Controlle = this; }

  // One pass with its post-move hooks (runs _DropAndSpawn).
  void DropAndSpawn();
  void _DropAndSpawn();
  // The body of a pass.
  void Drop(int type);
  // Straight fall of one column; the hard landing calls it with type 3.
  void fallExistingByCol(int col, int type);
  // The fall of the rest of a column after a hard landing, merged into one call.
  void DropFunctionMerge(int col);
  // Whether the position has no cell tile.
  bool isNullGrid(int row, int col) const;

  static inline engine::Ref<DropController> Controlle;

  bool isUserTransfer = false;
  bool nowUserTransfer = false;
};
