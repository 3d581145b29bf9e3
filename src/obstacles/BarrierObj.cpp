#include "obstacles/BarrierObj.h"

#include "board/BoardArt.h"
#include "board/BoardTables.h"
#include "board/GribSpawner.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Props.h"
#include "foundation/DataManager.h"

void BarrierObj::Deserialize(const engine::Props& p) {
  speed = p.GetFloat("speed", speed);
}

void BarrierObj::ShowPicture(const std::string& key) {
  const int type = BoardTables::Int(BoardTables::GameBarrier(), key, "type");
  if (auto* r = GetComponentInChildren<engine::SpriteRenderer>(true))
    r->SetSprite(BoardArt::Entry("BarrierSprite", type - 1));
}

void BarrierObj::InitBarrier(int row, int col, std::string key) {
  barrier.Key = std::move(key);
  barrier.Position = Position(float(row), float(col));
  transform()->SetLocalPosition(DataManager::Instance().GetPositionByRowCol(row, col));
  barrier.Type = BoardTables::Int(BoardTables::GameBarrier(), barrier.Key, "type");
  ShowPicture(barrier.Key);
}

void BarrierObj::changeTo(std::string key) {
  barrier.Key = std::move(key);
  ShowPicture(barrier.Key);
}

// Hits on barriers come with the obstacles' own rules.
void BarrierObj::CheckRemove() {}

void BarrierObj::DropTo(int row, int col) {
  if (GribSpawner* grib = GribSpawner::spawn.get()) {
    const int r = barrier.Position.row(), c = barrier.Position.column();
    if (grib->BarrierArray.Get(r, c).get() == this) grib->BarrierArray.Set(r, c, nullptr);
    grib->BarrierArray.Set(row, col, this);
  }
  barrier.Position = Position(float(row), float(col));
  transform()->SetLocalPosition(DataManager::Instance().GetPositionByRowCol(row, col));
}

void BarrierObj::DropTo2(int row, int col) {
  if (GribSpawner* grib = GribSpawner::spawn.get()) grib->BarrierArray.Set(row, col, this);
  barrier.Position = Position(float(row), float(col));
  transform()->SetLocalPosition(DataManager::Instance().GetPositionByRowCol(row, col));
}
