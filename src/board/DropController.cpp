#include "board/DropController.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "board/LevelCellFacts.h"
#include "engine/services/Random.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopSpawner.h"

namespace {

CandySpawner* Spawner() {
  return CandySpawner::spawn.get();
}

bool HasGrid() {
  CandySpawner* s = Spawner();
  return s && !s->CandyObjArray.empty();
}

int Height() {
  CandySpawner* s = Spawner();
  return s ? s->CandyObjArray.height() : 0;
}

int Width() {
  CandySpawner* s = Spawner();
  return s ? s->CandyObjArray.width() : 0;
}

bool InBoard(int row, int col) {
  return row >= 0 && col >= 0 && row < Height() && col < Width();
}

CandyObj* PieceAt(int row, int col) {
  CandySpawner* s = Spawner();
  return s ? s->PieceAt(row, col) : nullptr;
}

TopObj* TopAt(int row, int col) {
  TopSpawner* tops = TopSpawner::spawn.get();
  return tops ? tops->TopAt(row, col) : nullptr;
}

bool IsDoorExit(int row, int col) {
  TopObj* top = TopAt(row, col);
  return top && top->top.Key == "O";
}

bool CellKindLetsDown(int row, int col) {
  return LevelCellFacts::KindLetsDown(row, col);
}

bool PieceMayFall(const CandyObj* piece) {
  static BoardFlag mayFall(BoardTables::GameObj, "iscanmovedown");
  return mayFall(piece->candy.Key);
}

// A top's "downmove": pieces pass down through its cell.
bool TopLetsPiecesDown(const TopObj* top) {
  static BoardFlag downMove(BoardTables::GameTop, "downmove");
  return downMove(top->top.Key);
}

// A top's "downremove": a fall from above clears it.
bool TopClearedByFalls(const TopObj* top) {
  static BoardFlag downRemove(BoardTables::GameTop, "downremove");
  return downRemove(top->top.Key);
}

// A rope wall between (row, col) and (row + 1, col).
bool WallAbove(int row, int col) {
  TopObj* low = TopAt(row, col);
  TopObj* high = TopAt(row + 1, col);
  return (low && low->top1) || (high && high->top2);
}

// A rope wall between (row, col) and (row, col + 1).
bool WallRight(int row, int col) {
  TopObj* left = TopAt(row, col);
  TopObj* right = TopAt(row, col + 1);
  return (left && left->top4) || (right && right->top3);
}

bool IsRemovalState(CandyState s) {
  return s == CandyState::REMOVE || s == CandyState::REMOVING || s == CandyState::REMOVEEND;
}

// A column is held while one of its pieces is being removed.
bool ColumnHeld(int col) {
  for (int row = 0; row < Height(); ++row)
    if (CandyObj* piece = PieceAt(row, col); piece && IsRemovalState(piece->candy.State))
      return true;
  return false;
}

// An empty cell of the board in the column: the only place a fall or a refill can go.
bool ColumnHasGap(int col) {
  for (int row = 0; row < Height(); ++row)
    if (!PieceAt(row, col) && !DropController::isNullGrid(row, col)) return true;
  return false;
}

bool BoardHasGap() {
  for (int col = 0; col < Width(); ++col)
    if (ColumnHasGap(col)) return true;
  return false;
}

// What stops a fall from above into a gap of the column: no cell, a piece that never falls, a
// top that is not cleared by falls, a cell kind that holds its piece, a wall on the lower side.
bool IsBlocker(int row, int col) {
  if (DropController::isNullGrid(row, col)) return true;
  if (CandyObj* piece = PieceAt(row, col); piece && !PieceMayFall(piece)) return true;
  if (TopObj* top = TopAt(row, col); top && !TopClearedByFalls(top)) return true;
  if (!CellKindLetsDown(row, col)) return true;
  return row >= 1 && WallAbove(row - 1, col);
}

// The slide into T = (row, col) from S = (row + 1, sourceCol), sourceCol one column to the
// left or right, can pass by A (above T) or by B (beside T): at least one route without walls.
bool SlideRouteOpen(int row, int col, int sourceCol) {
  const int left = sourceCol < col ? sourceCol : col;  // the left column of the two
  const bool viaAbove = !WallRight(row + 1, left) && !WallAbove(row, col);
  const bool viaSide = !WallAbove(row, sourceCol) && !WallRight(row, left);
  return viaAbove || viaSide;
}

// The cascade of a move still runs: a piece is being removed, moves or lands.
bool CascadeRunning() {
  for (int row = 0; row < Height(); ++row)
    for (int col = 0; col < Width(); ++col) {
      CandyObj* piece = PieceAt(row, col);
      if (!piece) continue;
      if (piece->InCascade()) return true;
    }
  return false;
}

// The board is settled for the end-of-move step (the level rules' test; without a rules object,
// every piece at rest and none landing).
bool BoardSettled() {
  PassLevel* rules = PassLevel::action.get();
  return rules ? rules->isCanUseSkill(true) : DropController::isCanMove(true);
}

bool ReshuffleRuns() {
  PassLevel* rules = PassLevel::action.get();
  return rules && rules->isRestChange;
}

}  // namespace

// ---- a pass -----------------------------------------------------------------------------

void DropController::DropAndSpawn() {
  _DropAndSpawn();
}

void DropController::_DropAndSpawn() {
  if (GameLogic* logic = GameLogic::action.get(); logic && logic->mGameState != GameState::NONE)
    return;
  if (ReshuffleRuns()) return;
  if (!HasGrid()) return;
  Spawner()->ClearCandyDropObjArray();
  Drop(1);
  checkHui();
  PostMoveHooks();
}

void DropController::Drop(int type) {
  if (!HasGrid()) return;
  const int height = Height(), width = Width();
  // Falls, refills and doors all start from an empty cell: a full board (the usual frame) has
  // none of them to do.
  if (BoardHasGap()) {
    for (int col = 0; col < width; ++col) fallExistingByCol(col, type);
    for (int col = 0; col < width; ++col) AddNewCandyByCol(col, type);
    for (int col = 0; col < width; ++col)
      for (int row = 0; row < height; ++row) {
        if (PieceAt(row, col) || isNullGrid(row, col)) continue;
        for (int r = row; r < height && isCanMove(r, col); ++r)
          if (IsDoorExit(r, col)) {
            Door(r, col);
            break;
          }
      }
  }
  DropFunctionMerge2();
}

void DropController::fallExistingByCol(int col, int type) {
  if (!HasGrid() || col < 0 || col >= Width()) return;
  // A reshuffle has the pieces in flight to cells it chose: a fall now (a landing asks for one)
  // would move a piece in the grid while its deal flight carries it to the old cell.
  if (ReshuffleRuns() || !ColumnHasGap(col) || ColumnHeld(col)) return;
  const int height = Height();
  for (int gap = 0; gap < height; ++gap) {
    if (PieceAt(gap, col) || isNullGrid(gap, col)) continue;
    for (int r = gap; r < height && isCanMove(r, col); ++r) {
      CandyObj* piece = PieceAt(r, col);
      if (!piece) {
        if (WallAbove(r, col)) break;
        continue;
      }
      // The gap below r is empty, so r > gap here.
      if (!WallAbove(r - 1, col)) piece->DropTo(gap, col, type, 1);
      break;
    }
  }
}

void DropController::AddNewCandyByCol(int col, int type) {
  if (!HasGrid() || col < 0 || col >= Width()) return;
  // Nothing to fall or refill anywhere without an empty cell.
  if (ReshuffleRuns() || ColumnHeld(col) || !BoardHasGap()) return;
  const int height = Height(), width = Width();
  for (int c = 0; c < width; ++c) fallExistingByCol(c, type);
  CandySpawner* spawner = Spawner();
  if (!spawner) return;
  int index = 0;
  for (int gap = 0; gap < height; ++gap) {
    if (PieceAt(gap, col) || isNullGrid(gap, col)) continue;
    for (int r = gap;; ++r) {
      if (r >= height) {
        ++index;
        spawner->createAndDropObjByPoint(index, gap, col, type);
        break;
      }
      if (!isCanMove(r, col)) break;
      if (IsDoorExit(r, col)) break;  // the door feeds this gap
      // A piece still above the gap (one the fall could not move) feeds it, not the refill.
      if (PieceAt(r, col)) break;
      if (WallAbove(r, col)) break;
    }
  }
}

// ---- diagonal slides --------------------------------------------------------------------

void DropController::DropFunctionMerge2() {
  if (!HasGrid() || ReshuffleRuns()) return;
  const int height = Height(), width = Width();
  for (int col = 0; col < width; ++col)
    for (int gap = 0; gap < height; ++gap) {
      if (PieceAt(gap, col) || isNullGrid(gap, col)) continue;
      for (int r = gap; r < height; ++r)
        if (IsBlocker(r, col)) {
          DropFunctionMerge(r, col);
          break;
        }
    }
  for (int col = 0; col < width; ++col)
    for (int row = 0; row < height; ++row)
      if (TopObj* top = TopAt(row, col); top && !TopLetsPiecesDown(top)) {
        DropFunctionMerge(row, col);
        break;
      }
}

void DropController::DropFunctionMerge(int j, int col) {
  const int height = Height();
  for (--j; j >= 0 && j < height - 1 && isCanMove(j, col); --j) {
    bool moved = false;
    if (engine::Random::Range(0, 1000) < 500) {
      moved = moveDownL(j, col);
      moved = moveDownR(j, col) || moved;
    } else {
      moved = moveDownR(j, col);
      moved = moveDownL(j, col) || moved;
    }
    if (moved) return;
    if (PieceAt(j, col) || isNullGrid(j, col)) return;
    if (ismovel(j, col) || ismover(j, col)) return;  // wait for that piece
  }
}

bool DropController::moveDownL(int row, int col) {
  if (isNullGrid(row, col) || PieceAt(row, col)) return false;
  if (col - 1 < 0 || !isCanMove(row + 1, col - 1)) return false;
  if (!SlideRouteOpen(row, col, col - 1)) return false;
  CandyObj* piece = PieceAt(row + 1, col - 1);
  if (!piece) return false;
  const CandyState s = piece->candy.State;
  if (s == CandyState::MOVE || s == CandyState::REMOVING || s == CandyState::WAIT) return false;
  piece->candy.binclinedDrop = true;
  piece->DropTo(row, col, 2, 2);
  fallExistingByCol(col - 1, 4);
  AddNewCandyByCol(col - 1, 4);
  return true;
}

bool DropController::moveDownR(int row, int col) {
  if (isNullGrid(row, col) || PieceAt(row, col)) return false;
  if (col + 1 >= Width() || !isCanMove(row + 1, col + 1)) return false;
  if (!SlideRouteOpen(row, col, col + 1)) return false;
  CandyObj* piece = PieceAt(row + 1, col + 1);
  if (!piece) return false;
  const CandyState s = piece->candy.State;
  if (s == CandyState::MOVE || s == CandyState::REMOVING || s == CandyState::WAIT) return false;
  piece->candy.binclinedDrop = true;
  piece->DropTo(row, col, 2, 1);
  fallExistingByCol(col + 1, 4);
  AddNewCandyByCol(col + 1, 4);
  return true;
}

bool DropController::ismovel(int row, int col) const {
  if (isNullGrid(row, col) || col - 1 < 0 || row + 1 >= Height()) return false;
  return SlideRouteOpen(row, col, col - 1) && checkcanSupplement(row + 1, col - 1);
}

bool DropController::ismover(int row, int col) const {
  if (isNullGrid(row, col) || col + 1 >= Width() || row + 1 >= Height()) return false;
  return SlideRouteOpen(row, col, col + 1) && checkcanSupplement(row + 1, col + 1);
}

bool DropController::isCanSupplement(int row, int col) {
  if (!InBoard(row, col) || !CellKindLetsDown(row, col)) return false;
  if (CandyObj* piece = PieceAt(row, col); piece && !PieceMayFall(piece)) return false;
  if (TopObj* top = TopAt(row, col); top && !TopLetsPiecesDown(top)) return false;
  return true;
}

bool DropController::checkcanSupplement(int row, int col) {
  if (!isCanSupplement(row, col)) return false;
  if (PieceAt(row, col)) return true;
  if (isNullGrid(row, col)) return false;
  const int height = Height();
  // A resting piece above that can come down.
  for (int r = row; r < height && isCanMove(r, col); ++r) {
    if (WallAbove(r, col)) return false;
    if (PieceAt(r, col)) return true;
  }
  // Nothing found: a moving piece, or the refill from the top.
  for (int r = row;; ++r) {
    if (r >= height) return true;
    if (!isCanMove(r, col)) return false;
    if (IsDoorExit(r, col)) return false;
    if (CandyObj* piece = PieceAt(r, col)) return piece->candy.State != CandyState::MOVE;
  }
}

// ---- the shared rules -------------------------------------------------------------------

bool DropController::isNullGrid(int row, int col) {
  GribSpawner* grib = GribSpawner::spawn.get();
  return !grib || !grib->CellAt(row, col);
}

bool DropController::isCanMove(int row, int col) {
  if (!InBoard(row, col) || !CellKindLetsDown(row, col)) return false;
  if (CandyObj* piece = PieceAt(row, col)) {
    if (piece->candy.State != CandyState::NONE) return false;
    if (piece->candyObjAnim && piece->candyObjAnim->IsHighShaking) return false;
    if (!PieceMayFall(piece)) return false;
  }
  if (TopObj* top = TopAt(row, col); top && !TopLetsPiecesDown(top)) return false;
  return true;
}

bool DropController::isCanMove(bool isCheckMove) {
  for (int row = 0; row < Height(); ++row)
    for (int col = 0; col < Width(); ++col) {
      CandyObj* piece = PieceAt(row, col);
      if (!piece) continue;
      if (piece->candy.State != CandyState::NONE) return false;
      if (isCheckMove && piece->candy.isShake) return false;
    }
  return true;
}

// ---- doors, pipes, belts ----------------------------------------------------------------

// ---- end of a move ----------------------------------------------------------------------

void DropController::PostMoveHooks() {
  if (GameLogic* logic = GameLogic::action.get(); logic && logic->isUserMove) {
    StartRoutine(IEcheckUserMove());
    logic->isUserMove = false;
  }
  if (isUserTransfer) {
    nowUserTransfer = true;
    if (isCanMove(true)) {
      isUserTransfer = false;
      StartRoutine(UserMoveAction());
    }
  }
}

engine::Routine DropController::IEcheckUserMove() {
  for (;;) {
    const bool running = CascadeRunning();
    if (!running) Drop(1);
    co_await engine::Wait(0.01f);
    if (!running) {
      isUserTransfer = true;
      co_return;
    }
  }
}

engine::Routine DropController::UserMoveAction() {
  co_await engine::Wait(0.1f);
  for (bool done = false; !done;) {
    co_await engine::Wait(0.1f);
    if (!BoardSettled()) continue;
    if (!PassLevel::isWinFlag && !ReshuffleRuns()) {
      if (RemoveControlle* removal = RemoveControlle::Controlle.get()) removal->_checkAction();
      done = true;
    }
    co_await engine::Wait(0.1f);
  }
  for (int row = 0; row < Height(); ++row)
    for (int col = 0; col < Width(); ++col)
      if (CandyObj* piece = PieceAt(row, col); piece && piece->candy.Key == "QP")
        piece->isQingpingList.fill(false);
  for (bool done = false; !done;) {
    co_await engine::Wait(0.1f);
    if (!BoardSettled()) continue;
    if (!PassLevel::isWinFlag && !ReshuffleRuns()) done = true;
    co_await engine::Wait(0.001f);
  }
  useTransfer();
  nowUserTransfer = false;
}
