#pragma once
// One transfer cell of the board (a belt or a pipe). A visible object shows its key's shape
// through its animation state ("static_corner", "static_corner2", "right") and its rotation;
// the belt step plays "move" on every cell of a chain that advances.

#include <string>

#include "board/Belt.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BeltObj : public engine::Component {
 public:
  const char* typeName() const override { return "BeltObj"; }

  // Sets up the transfer object of [row, col] for field 0 of its "transfer" cell string.
  void InitBelt(int row, int col, std::string key);
  // The chain advanced one cell: fires "move". A hidden object ignores it.
  void PlayMove();

  Belt belt;
  engine::Ref<engine::Animator> animator;
};
