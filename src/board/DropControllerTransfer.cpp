// Doors, pipes and belts: the three ways pieces move other than by falling. Doors run inside
// every drop pass (an exit above a gap takes a piece from its entrance), pipes after the body
// of every pass (pieces are pushed from a pipe's first cell towards its last, new ones fed in
// at the first), belts once per move (everything on a chain, pieces, barriers and tops, one
// cell towards its end, the end cell's objects wrapping to the start).
//
// Level data that makes a pipe path or a belt chain come back to a cell already on it stops
// the walk there, so a looping chain is walked once.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board/BeltKeys.h"
#include "board/BeltObj.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "board/GribSpawner.h"
#include "board/LevelCellFacts.h"
#include "board/Ulti.h"
#include "level/LevelManager.h"
#include "match/EffectSpawner.h"
#include "obstacles/BarrierObj.h"
#include "obstacles/TopObj.h"
#include "obstacles/TopSpawner.h"

namespace {

using Spot = BeltKeys::Cell;

CandySpawner* Spawner() {
  return CandySpawner::spawn.get();
}

bool InBoard(int row, int col) {
  CandySpawner* s = Spawner();
  return s && s->CandyObjArray.InBounds(row, col);
}

CandyObj* PieceAt(int row, int col) {
  CandySpawner* s = Spawner();
  return s ? s->PieceAt(row, col) : nullptr;
}

// Field k of a layer's cell string at a position; "" outside the layer or for a short string.
std::string LayerField(const LevelManager::TextGrid& grid, int row, int col, size_t k) {
  return std::string(LevelManager::LayerField(grid, row, col, k));
}

std::string TransferKey(int row, int col) {
  return LayerField(LevelManager::Instance().transfer, row, col, 0);
}
std::string_view TransferMark(int row, int col) {
  return LevelCellFacts::TransferMark(row, col);
}
// The "GameTransfer" "function" of the position's key: "1" pipe, "2" belt, "" for none. A key
// without a table row reads as none (logged once).
std::string_view TransferFunction(int row, int col) {
  return LevelCellFacts::TransferFunction(row, col);
}

std::string TopKey(int row, int col) {
  TopSpawner* tops = TopSpawner::spawn.get();
  return tops ? tops->TopKeyAt(row, col) : std::string();
}
std::string DoorNumber(int row, int col) {
  return LayerField(LevelManager::Instance().top, row, col, 1);
}

bool AtRest(const CandyObj* piece) {
  return piece && piece->candy.State == CandyState::NONE;
}

bool Contains(const std::vector<Spot>& cells, Spot c) {
  return std::find(cells.begin(), cells.end(), c) != cells.end();
}

// The next cell of a pipe from a cell of direction key `key`; nothing for another key.
std::optional<Spot> PipeNext(const std::string& key, int row, int col) {
  if (key == "JU") return Spot{row + 1, col};
  if (key == "JD") return Spot{row - 1, col};
  if (key == "JL") return Spot{row, col - 1};
  if (key == "JR") return Spot{row, col + 1};
  return std::nullopt;
}

engine::Vector2 V(Spot c) {
  return {float(c.row), float(c.col)};
}

}  // namespace

// ---- doors ------------------------------------------------------------------------------

void DropController::Door(int mrow, int mcol) {
  if (PieceAt(mrow, mcol)) return;
  CandySpawner* spawner = Spawner();
  if (!spawner) return;
  const std::string number = DoorNumber(mrow, mcol);
  const int height = spawner->CandyObjArray.height(), width = spawner->CandyObjArray.width();
  CandyObj* piece = nullptr;
  int er = 0, ec = 0;
  for (int col = 0; col < width && !piece; ++col)
    for (int row = 0; row < height && !piece; ++row) {
      CandyObj* p = PieceAt(row, col);
      if (!AtRest(p) || !BoardTables::Yes(BoardTables::GameObj(), p->candy.Key, "iscanmovedown"))
        continue;
      if (TopKey(row, col) != "I" || DoorNumber(row, col) != number) continue;
      piece = p, er = row, ec = col;
    }
  if (!piece) return;
  if (piece->candyObjAnim && piece->candyObjAnim->IsHighShaking) return;
  if (EffectSpawner* fx = EffectSpawner::spawn.get()) {
    fx->PlayDoorEffect(mrow, mcol, 2);
    fx->PlayDoorEffect(er, ec, 1);
  }
  piece->DropTo(mrow, mcol, 5, 1);
  fallExistingByCol(ec, 1);
}

// ---- pipes ------------------------------------------------------------------------------

void DropController::checkHui() {
  CandySpawner* spawner = Spawner();
  if (!spawner || spawner->CandyObjArray.empty() || !LevelCellFacts::AnyTransfer()) return;
  const int height = spawner->CandyObjArray.height(), width = spawner->CandyObjArray.width();
  for (int col = 0; col < width; ++col)
    for (int row = 0; row < height; ++row) {
      if (TransferFunction(row, col) != "1" || TransferMark(row, col) != "1") continue;
      CandyObj* piece = PieceAt(row, col);
      if (!piece) {
        if (GribSpawner* grib = GribSpawner::spawn.get(); grib && !grib->CellAt(row, col)) continue;
        StartRoutine(
            spawner->createAndDropObjByPoint(Ulti::GetPositionByRowCol(row, col), row, col));
      } else if (AtRest(piece)) {
        checkHui(row, col);
      }
    }
}

void DropController::checkHui(int row, int col) {
  CandySpawner* spawner = Spawner();
  if (!spawner) return;
  // The path from the first cell to the last, and its turns.
  std::vector<Spot> path{{row, col}};
  std::vector<Spot> turns;
  for (size_t i = 0; i < path.size(); ++i) {
    const Spot at = path[i];
    if (TransferFunction(at.row, at.col) != "1") break;
    const std::string key = TransferKey(at.row, at.col);
    const auto next = PipeNext(key, at.row, at.col);
    if (!next || !InBoard(next->row, next->col) || Contains(path, *next)) break;
    if (TransferFunction(next->row, next->col) != "1") break;
    path.push_back(*next);
    if (i > 0 && key != TransferKey(path[i - 1].row, path[i - 1].col)) turns.push_back(at);
  }
  std::reverse(path.begin(), path.end());  // last cell first
  const int n = int(path.size());
  auto isTurn = [&turns](Spot c) { return Contains(turns, c); };

  // Resting pieces move along the pipe into the empty cells nearest its end.
  for (int p = 0; p < n; ++p) {
    if (PieceAt(path[size_t(p)].row, path[size_t(p)].col)) continue;
    std::vector<engine::Vector2> via;
    CandyObj* piece = nullptr;
    int j = p + 1;
    for (; j < n; ++j) {
      const Spot c = path[size_t(j)];
      if (isTurn(c)) via.push_back(V(c));
      if ((piece = PieceAt(c.row, c.col))) break;
    }
    if (!piece) continue;
    if (!AtRest(piece)) return;
    piece->DropTo5(V(path[size_t(p)]), via, j - p + 1);
  }

  // New pieces are fed in for the empty cells left, from below the first cell.
  int f = -1;
  for (int i = 0; i < n && f < 0; ++i)
    if (!PieceAt(path[size_t(i)].row, path[size_t(i)].col)) f = i;
  if (f < 0) return;
  const Spot first = path[size_t(n - 1)];
  for (int i = f; i < n; ++i) {
    const Spot at = path[size_t(i)];
    if (PieceAt(at.row, at.col)) continue;
    std::vector<engine::Vector2> via;
    for (int j = i; j < n; ++j) {
      const Spot c = path[size_t(j)];
      if (PieceAt(c.row, c.col)) return;
      if (isTurn(c)) via.push_back(V(c));
    }
    const int k = i - f + 1;
    StartRoutine(spawner->createAndDropObjByPoint(
        Ulti::GetPositionByRowCol(first.row - k, first.col), at.row, at.col));
    if (CandyObj* made = PieceAt(at.row, at.col)) made->DropTo5(V(at), via, n - f + 1);
  }
}

// ---- belts ------------------------------------------------------------------------------

void DropController::useTransfer() {
  CandySpawner* spawner = Spawner();
  if (!spawner || spawner->CandyObjArray.empty() || !LevelCellFacts::AnyTransfer()) return;
  const int height = spawner->CandyObjArray.height(), width = spawner->CandyObjArray.width();
  for (int col = 0; col < width; ++col)
    for (int row = 0; row < height; ++row)
      if (TransferFunction(row, col) == "2" && TransferMark(row, col) == "1") Transfer(row, col);
}

void DropController::Transfer(int row, int col) {
  CandySpawner* spawner = Spawner();
  if (!spawner || !PieceAt(row, col)) return;
  GribSpawner* grib = GribSpawner::spawn.get();
  TopSpawner* tops = TopSpawner::spawn.get();
  // The chain from its first cell to its last.
  std::vector<Spot> chain{{row, col}};
  for (size_t i = 0; i < chain.size(); ++i) {
    const Spot at = chain[i];
    if (TransferFunction(at.row, at.col) != "2" || TransferMark(at.row, at.col) == "2") break;
    const auto next = BeltKeys::Next(TransferKey(at.row, at.col), at.row, at.col);
    if (!next || !InBoard(next->row, next->col) || Contains(chain, *next)) break;
    chain.push_back(*next);
  }
  if (chain.size() < 2) return;
  const Spot last = chain.back(), start = chain.front();

  // The last cell's objects leave their grids.
  engine::Ref<CandyObj> piece = PieceAt(last.row, last.col);
  engine::Ref<BarrierObj> barrier = grib ? grib->BarrierAt(last.row, last.col) : nullptr;
  engine::Ref<TopObj> top = tops ? tops->TopAt(last.row, last.col) : nullptr;
  spawner->CandyObjArray.Set(last.row, last.col, nullptr);
  if (grib) grib->BarrierArray.Set(last.row, last.col, nullptr);
  if (tops) tops->TopObjArray.Set(last.row, last.col, nullptr);
  if (piece) piece->candy.State = CandyState::MOVE;

  // Everything else moves one cell on, the cells nearest the end first.
  for (int j = int(chain.size()) - 2; j >= 0; --j) {
    const Spot from = chain[size_t(j)], to = chain[size_t(j) + 1];
    if (CandyObj* p = PieceAt(from.row, from.col))
      p->DropTo2(to.row, to.col);
    else
      spawner->CandyObjArray.Set(to.row, to.col, nullptr);
    if (BarrierObj* b = grib ? grib->BarrierAt(from.row, from.col) : nullptr)
      b->DropTo(to.row, to.col);
    if (TopObj* t = tops ? tops->TopAt(from.row, from.col) : nullptr) t->DropTo(to.row, to.col);
    if (BeltObj* belt = grib ? grib->BeltAt(from.row, from.col) : nullptr) belt->PlayMove();
  }

  // The last cell's objects wrap round to the first.
  if (piece) piece->DropTo3(start.row, start.col);
  if (barrier) barrier->DropTo2(start.row, start.col);
  if (top) top->DropTo2(start.row, start.col);
  if (BeltObj* belt = grib ? grib->BeltAt(last.row, last.col) : nullptr) belt->PlayMove();
}
