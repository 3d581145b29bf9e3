/*
 * Answers the questions of LineScan from the live spawners, looking the spawner up again for each
 * question.
 */
#include "board/LiveBoard.h"

#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GribSpawner.h"
#include "board/LineScan.h"
#include "obstacles/TopSpawner.h"

// The size is taken once, here: a LiveBoard made before the piece grid is resized keeps the old
// bounds. Without a spawner both stay 0, and a walk ends before it reads a cell.
LiveBoard::LiveBoard() {
  if (CandySpawner* spawner = CandySpawner::spawn.get()) {
    height_ = spawner->CandyObjArray.height();
    width_ = spawner->CandyObjArray.width();
  }
}

CandyObj* LiveBoard::PieceAt(int row, int col) const {
  CandySpawner* spawner = CandySpawner::spawn.get();
  return spawner ? spawner->CandyObjArray.Get(row, col).get() : nullptr;
}

// The 0 for an empty position does not tell it from a piece of type 0, so LineScan asks HasPiece
// first.
int LiveBoard::CandyTypeAt(int row, int col) const {
  CandyObj* piece = PieceAt(row, col);
  return piece ? piece->candy.CandyType : 0;
}

bool LiveBoard::PieceFormsLines(int row, int col) const {
  CandyObj* piece = PieceAt(row, col);
  return piece && BoardTables::Yes(BoardTables::GameObj(), piece->candy.Key, "remove");
}

bool LiveBoard::HasCell(int row, int col) const {
  GribSpawner* grib = GribSpawner::spawn.get();
  return grib && grib->CellAt(row, col) != nullptr;
}

bool LiveBoard::LineBlockingTop(int row, int col) const {
  TopSpawner* tops = TopSpawner::spawn.get();
  TopObj* top = tops ? tops->TopAt(row, col) : nullptr;
  return top && LineScan::IsLineBlockingTopKey(top->top.Key);
}
