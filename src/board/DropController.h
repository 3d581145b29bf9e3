#pragma once
// Gravity and refill of a level (live instance in `Controlle`): one drop pass lets pieces fall
// straight down, refills open columns from the top, moves pieces through doors and slides them
// diagonally into gaps nothing reaches from above; then the end-of-move settle.
//
// A pass never waits. Every move it starts is a piece animation (CandyObj::DropTo) that runs
// over the following frames; the piece grid changes at the moment a move starts, so the rest of
// the pass already sees every moved piece on its target cell, in MOVE until it lands. A piece
// that is not at rest passes nothing down, so the next pass leaves it and everything above it.
//
// Rules shared by every step of a pass:
// - a position "has a cell" when the cell layer holds a tile there (isNullGrid is the negation);
// - a position "passes a piece down" (isCanMove) when a piece there is at rest and not in its
//   landing shake and its "GameObj" "iscanmovedown" is "Y", the cell kind's "GameSub"
//   "ismovedown" is "Y" (tested whether or not the position has a tile) and a top there has
//   "GameTop" "downmove" "Y";
// - walls are the rope-side flags of the tops: (r, c) and (r + 1, c) are separated when the
//   top at (r, c) has top1 or the one at (r + 1, c) has top2; (r, c) and (r, c + 1) when the
//   top at (r, c) has top4 or the one at (r, c + 1) has top3;
// - a column is held while a piece in it is REMOVE, REMOVING or REMOVEEND: it neither falls
//   nor refills.
//
// Drop types handed to CandyObj::DropTo: 1 a fall or refill of a pass, 3 the fall after a hard
// landing, 2 a diagonal slide (second argument 2 from the upper left, 1 from the upper right),
// 4 the fall and refill of a slide's source column, 5 a door.
//
// Doors, pipes and belts live in DropControllerTransfer.cpp.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class DropController : public engine::Component {
 public:
  const char* typeName() const override { return "DropController"; }
  void Awake() override { Controlle = this; }

  // ---- a pass ---------------------------------------------------------------------------
  // One pass with its post-move hooks (runs _DropAndSpawn).
  void DropAndSpawn();
  // One pass: nothing while GameLogic mGameState is not NONE or a reshuffle runs; otherwise a
  // fresh key grid for the refill, the body of the pass, the pipes and the post-move hooks.
  void _DropAndSpawn();
  // The body of a pass: straight falls of every column, refills, doors, diagonal slides.
  void Drop(int type);
  // Straight fall of one column: every gap that a resting piece above can reach gets it, each
  // piece in one motion as far down as it can go.
  void fallExistingByCol(int col, int type);
  // Refill of one column from above: after the straight falls of every column, the n-th gap
  // open to the top (from the bottom) gets a new piece that starts n rows above the board.
  void AddNewCandyByCol(int col, int type);

  // ---- diagonal slides ------------------------------------------------------------------
  // Slides into gaps under blockers and under tops that stop falls; the hard landing calls it
  // after the fall of its column.
  void DropFunctionMerge2();
  // Fills the gaps under the blocker at row j of the column, from the row below it downward.
  void DropFunctionMerge(int j, int col);
  // A slide into (row, col) from the upper left / upper right; true when a piece moved.
  bool moveDownL(int row, int col);
  bool moveDownR(int row, int col);
  // Whether a piece can come into (row, col) later from the upper left / upper right.
  bool ismovel(int row, int col) const;
  bool ismover(int row, int col) const;
  // Whether the position can hand a piece on: a piece there, or one that can still come down
  // to it (or a refill from the top).
  static bool checkcanSupplement(int row, int col);
  // The standing rules of a position for handing a piece on: the cell kind lets pieces down,
  // a piece there may fall and a top there lets pieces down.
  static bool isCanSupplement(int row, int col);

  // ---- the shared rules -----------------------------------------------------------------
  // No cell tile at the position (outside the board counts as none).
  static bool isNullGrid(int row, int col);
  // The position passes a piece down (see above); false outside the board.
  static bool isCanMove(int row, int col);
  // The board is idle: every piece at rest and, with isCheckMove, none in its landing
  // animation (isShake).
  static bool isCanMove(bool isCheckMove);

  // ---- doors, pipes, belts (DropControllerTransfer.cpp) -----------------------------------
  // A door exit at (mrow, mcol) above a gap: when the exit is empty, the first resting piece
  // (columns from the left, rows from the bottom) under an entrance "I" of the same pair number
  // is moved to it, with the door effects, and the entrance's column falls at once.
  void Door(int mrow, int mcol);
  // Every pipe once per pass: an empty first cell gets a new piece at once; a pipe whose first
  // cell holds a resting piece runs.
  void checkHui();
  // Runs the pipe that starts at (row, col): resting pieces move along it towards its last
  // cell, and new pieces are fed in from below the first cell for the cells left empty. The
  // run stops at the first busy piece.
  void checkHui(int row, int col);
  // Every belt one cell at the end of a move.
  void useTransfer();
  // Advances the belt chain that starts at (row, col) by one cell: pieces, barriers and tops
  // move towards the end, the end cell's objects wrap round to the start. Nothing when the
  // first cell holds no piece.
  static void Transfer(int row, int col);

  // ---- end of a move --------------------------------------------------------------------
  // Waits until the cascade of an accepted move has ended, then sets isUserTransfer.
  engine::Routine IEcheckUserMove();
  // The end-of-move step: the obstacles' once-per-move reactions, the colour wheels' marks,
  // the belts; clears nowUserTransfer when done.
  engine::Routine UserMoveAction();

  static inline engine::Ref<DropController> Controlle;

  // The cascade of the last move has settled and the end-of-move step is due.
  bool isUserTransfer = false;
  // The end-of-move step is due or running (input stays closed, the HUD waits).
  bool nowUserTransfer = false;

 private:
  // The hooks at the end of every pass that ran.
  void PostMoveHooks();
};
