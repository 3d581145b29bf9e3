#include <string>

#include "board/CandySpawner.h"
#include "board/Ulti.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

// The refill side of gravity: new pieces made above the board and dropped in, and the pieces
// made at a pipe's first cell. Which key a new piece gets is decided by the refill keys
// (GetRefillKey, GetPipeKey).

void CandySpawner::createAndDropObjByPoint(int index, int row, int col, int type) {
  if (!CandyObjArray.InBounds(row, col)) return;
  const std::string key = GetRefillKey(row, col);
  if (key.empty()) {
    engine::Log::Error("CandySpawner: no key for the refill piece at row " + std::to_string(row) +
                       ", column " + std::to_string(col) + " (is the spawn list empty?)");
    return;
  }
  CandyObj* piece = MakePiece(row, col);
  if (!piece) return;
  piece->InitCandyObj(row, col, key, -1, "0");
  piece->transform()->SetLocalPosition(
      Ulti::GetPositionByRowCol(CandyObjArray.height() - 1 + index, col));
  piece->SetEnterClip(true);
  piece->DropTo(row, col, type, 1);
}

engine::Routine CandySpawner::createAndDropObjByPoint(engine::Vector3 position, int row, int col) {
  if (!CandyObjArray.InBounds(row, col)) co_return;
  const std::string key = GetPipeKey(row, col);
  if (key.empty()) {
    engine::Log::Error("CandySpawner: no key for the pipe piece at row " + std::to_string(row) +
                       ", column " + std::to_string(col) + " (is the spawn list empty?)");
    co_return;
  }
  CandyObj* piece = MakePiece(row, col);
  if (!piece) co_return;
  piece->InitCandyObj(row, col, key, -1, "0");
  piece->transform()->SetLocalPosition(position);
  co_await engine::NextFrame();
}
