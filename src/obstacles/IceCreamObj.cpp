/*
 * Lays a buried piece over a block of cells and collects it once that block is clear. InitIceCream
 * reads shape and direction from the ice table, and BlockOf turns them into rows and columns for
 * both the cell list and the picture offset, so the two agree. The covered cells are entered in
 * the IceArray shared through GribSpawner, and checkRemove later empties those entries.
 * InitIceCream has to run first, since the other steps work from the anchor, shape and direction
 * it stores.
 */
#include "obstacles/IceCreamObj.h"

#include "board/BoardArt.h"
#include "board/BoardTables.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Props.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"

void IceCreamObj::Deserialize(const engine::Props& p) {
  render = p.GetObject("render");
}

IceCreamObj::Footprint IceCreamObj::BlockOf(int shape, int direction) {
  const bool tall = direction == 1;
  switch (shape) {
    case 2:
      return tall ? Footprint{2, 1} : Footprint{1, 2};
    case 4:
      return {2, 2};
    case 6:
      return tall ? Footprint{3, 2} : Footprint{2, 3};
    case 8:
      return tall ? Footprint{4, 2} : Footprint{2, 4};
    case 12:
      return tall ? Footprint{4, 3} : Footprint{3, 4};
    default:
      return {1, 1};
  }
}

// The result refers to the member `pos`, so the next call overwrites it. Shape 6 with direction 1
// at anchor (5, 2) gives rows 5, 4, 3 in columns 2 and 3.
const std::vector<Position>& IceCreamObj::GetPosList(int shape, int direction) {
  pos.clear();
  const Footprint block = BlockOf(shape, direction);
  const int R = ice.Position.row(), C = ice.Position.column();
  for (int i = 0; i < block.rows; ++i)
    for (int j = 0; j < block.cols; ++j) pos.emplace_back(float(R - i), float(C + j));
  return pos;
}

// Half the distance between the first and last cell centres: 3 rows by 2 columns gives x = S / 2
// and y = -S.
engine::Vector3 IceCreamObj::GetImgPostion() const {
  const Footprint block = BlockOf(ice.shape, ice.direction);
  const float S = DataManager::CandySzie;
  return {S * float(block.cols - 1) / 2, -S * float(block.rows - 1) / 2, 0};
}

void IceCreamObj::InitIceCream(int row, int col, std::string key) {
  ice.Position = Position(float(row), float(col));
  ice.Key = std::move(key);
  transform()->SetLocalPosition(DataManager::Instance().GetPositionByRowCol(row, col));
  const ConfigTable& table = BoardTables::Ice();
  ice.imgIndex = BoardTables::Int(table, ice.Key, "resType");
  ice.shape = BoardTables::Int(table, ice.Key, "shape", 1);
  ice.direction = BoardTables::Int(table, ice.Key, "direction");
  engine::SpriteRenderer* picture =
      render ? render->GetComponent<engine::SpriteRenderer>() : nullptr;
  // Picture numbers start at 1 and sprite entries at 0.
  if (picture) picture->SetSprite(BoardArt::Entry("IceSprite", ice.imgIndex - 1));
  if (GribSpawner* grib = GribSpawner::spawn.get())
    for (const Position& p : GetPosList(ice.shape, ice.direction))
      grib->IceArray.Set(p.row(), p.column(), this);
  if (render) render->transform()->SetLocalPosition(GetImgPostion());
}

void IceCreamObj::checkRemove() {
  GribSpawner* grib = GribSpawner::spawn.get();
  if (!grib || gameObject()->destroyPending()) return;
  // Takes a copy, so the list stays intact if `pos` is rebuilt before the last loop.
  const std::vector<Position> cells = GetPosList(ice.shape, ice.direction);
  for (const Position& p : cells)
    if (grib->BarrierAt(p.row(), p.column())) return;
  if (GameLogic* logic = GameLogic::action.get())
    logic->removeObj(ObjType::ICE, gameObject(), 0, "");
  // An entry that already holds another piece is left alone.
  for (const Position& p : cells)
    if (grib->IceAt(p.row(), p.column()) == this) grib->IceArray.Set(p.row(), p.column(), nullptr);
}
