#pragma once
// The removal step of a level scene (live instance in `Controlle`): resolves the same-colour
// groups of pieces at rest, creates specials and adds score; finds moves for the hint and the
// dead-board test; runs the once-per-move reactions of the obstacles.
//
// Stand-in until the matching issue: the flags are real; the removal passes resolve nothing
// (there is no group search yet), the move finder finds no move, and the obstacle reactions do
// nothing. What each operation answers now is stated with it.

#include <map>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/GameTypes.h"

class CandyObj;

class RemoveControlle : public engine::Component {
 public:
  // Orders board positions by row, then column.
  struct PositionLess {
    bool operator()(const Position& a, const Position& b) const {
      return a.x < b.x || (a.x == b.x && a.y < b.y);
    }
  };
  // A move found: the cells of the move with the direction each one moves in.
  using MoveMap = std::map<Position, OrientationType, PositionLess>;

  const char* typeName() const override { return "RemoveControlle"; }
  void Awake() override { Controlle = this; }

  // The removal step of one tick of the frame loop (stand-in: resolves nothing).
  void CheckRemove();
  // One removal step that also allows input and runs the dead-board test on an idle board; the
  // end-of-level bonus calls it directly every 0.1 s (stand-in: resolves nothing).
  void _CheckRemove();
  // One full pass of the removal step over the board; nothing while isChange is set
  // (stand-in: resolves nothing in either case).
  void Check();
  // Resolves at once the group through one swapped piece (stand-in: resolves nothing).
  void CheckObj(CandyObj* obj);

  // The move finder over the visible board. Answers {(0, 0): NONE} while the level is won
  // (PassLevel isWinFlag). Stand-in: otherwise it answers nothing (no move found), so every
  // board reads as dead until the matching issue brings the search.
  std::optional<MoveMap> CheckStalemate(bool isLock, bool isTask, bool bBarrier);
  // The hint and dead-board driver (stand-in: does nothing; the hint blink and the reshuffle
  // request come with the matching issue).
  void CheckStalemateGoIEnumerator(bool bshuffle);
  // Whether the board already holds three of a kind in a line or in a 2 x 2 square
  // (stand-in: false).
  bool CheckThreeRemove();
  // Whether the piece at row x, column y may not be moved (stand-in: true outside the visible
  // board of the loaded level, false inside).
  bool isLockMove(int x, int y);

  // The once-per-move reactions of the obstacles (stand-in: none).
  void _checkAction();
  // The reactions of the four neighbours of a removed piece (stand-in: none).
  void CheckCandyGroundRemove(CandyObj* obj);
  // Timed routine after each credited removal on COMMON levels that sets the cake request
  // (stand-in: ends at once and leaves addDangao as it is).
  engine::Routine checkAddDangao();

  static inline engine::Ref<RemoveControlle> Controlle;

  // Set when a swap is accepted; cleared once the two swapped pieces have been handed to
  // CheckObj. While it is set Check does nothing.
  bool isChange = false;
  // Set at the end of every accepted swap (jelly may spread at the end of the move); cleared
  // when a jelly piece is removed.
  bool isJelly = false;
  // Cake pieces requested from the refill.
  int addDangao = 0;
};
