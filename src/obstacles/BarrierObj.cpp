/*
 * Keeps a barrier's record, its grid slot and its sprite in step while it is hit or carried by a
 * belt. InitBarrier fills the record, and CheckRemove reads the table by the current key to decide
 * between the next layer and removal. The two drop methods update slot and record at once and
 * leave only the picture to IEDrop, so game logic sees the barrier in its new cell while it is
 * still sliding.
 */
#include "obstacles/BarrierObj.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "board/BeltKeys.h"
#include "board/BoardArt.h"
#include "board/BoardTables.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "board/Ulti.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Props.h"
#include "engine/tween/Tweens.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "level/LevelManager.h"
#include "match/EffectSpawner.h"
#include "obstacles/IceCreamObj.h"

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

void BarrierObj::CheckRemove() {
  const ConfigTable& table = BoardTables::GameBarrier();
  if (BoardTables::Text(table, barrier.Key, "iseffect") != "Y") return;
  const std::string sound = BoardTables::Text(table, barrier.Key, "sound");
  if (!sound.empty())
    if (SoundController* player = SoundController::Sound.get()) player->play(sound, 300);
  // The goal credit comes before changeTo, because changeTo overwrites the key of the layer that
  // was just hit.
  if (GameLogic* logic = GameLogic::action.get())
    logic->removeObj(ObjType::BARRIER, gameObject(), 0, "");
  const int row = barrier.Position.row(), col = barrier.Position.column();
  if (EffectSpawner* effects = EffectSpawner::spawn.get())
    effects->PlayBarrierRemoveEffect(row, col, barrier.Type);
  const std::string next = BoardTables::Text(table, barrier.Key, "nextlevel");
  if (!next.empty()) {
    changeTo(next);
    return;
  }
  GribSpawner* grib = GribSpawner::spawn.get();
  // The object lives on for 0.03 s, so the slot is emptied now. It is cleared only if it still
  // holds this barrier, as another one may have taken the cell. The buried piece is asked
  // afterwards, when the slot is already free.
  if (grib && grib->BarrierAt(row, col) == this) grib->BarrierArray.Set(row, col, nullptr);
  engine::Destroy(gameObject(), 0.03f);
  if (grib)
    if (IceCreamObj* ice = grib->IceAt(row, col)) ice->checkRemove();
}

void BarrierObj::DropTo(int row, int col) {
  if (GribSpawner* grib = GribSpawner::spawn.get()) {
    const int r = barrier.Position.row(), c = barrier.Position.column();
    // Barriers on a belt move one after another, so the one behind may have written itself into
    // the old slot already. Moving from column 3 to 4, this barrier clears column 3 only if it is
    // still the one stored there.
    if (grib->BarrierArray.Get(r, c).get() == this) grib->BarrierArray.Set(r, c, nullptr);
    grib->BarrierArray.Set(row, col, this);
  }
  barrier.Position = Position(float(row), float(col));
  StartRoutine(IEDrop(row, col));
}

void BarrierObj::DropTo2(int row, int col) {
  // On a belt start cell the barrier slides in from the cell before it.
  const LevelManager::TextGrid& grid = LevelManager::Instance().transfer;
  std::string key, marker;
  if (row >= 0 && col >= 0 && size_t(row) < grid.size() && size_t(col) < grid[size_t(row)].size()) {
    try {
      key = LevelManager::CellField(grid[size_t(row)][size_t(col)], 0);
      // If reading this second field throws, key is already set and marker stays empty, which
      // still counts as "not 2" in the test below.
      marker = LevelManager::CellField(grid[size_t(row)][size_t(col)], 1);
    } catch (const std::out_of_range&) {
    }
  }
  // The jump to the entry cell must come before IEDrop, which measures its path from the current
  // position; without it the barrier would slide across from the end of the chain.
  if (!key.empty() && key != "N" &&
      BoardTables::Text(BoardTables::GameTransfer(), key, "function") == "2" && marker != "2")
    if (auto entry = BeltKeys::Entry(key, row, col))
      transform()->SetLocalPosition(
          DataManager::Instance().GetPositionByRowCol(entry->row, entry->col));
  if (GribSpawner* grib = GribSpawner::spawn.get()) grib->BarrierArray.Set(row, col, this);
  barrier.Position = Position(float(row), float(col));
  StartRoutine(IEDrop(row, col));
}

engine::Routine BarrierObj::IEDrop(int row, int col) {
  const engine::Vector3 target = Ulti::GetPositionByRowCol(row, col);
  const engine::Vector3 at = transform()->localPosition();
  const float dx = target.x - at.x, dy = target.y - at.y;
  // Time is the straight distance over speed, so every slide runs at the same pace: 4 units at
  // speed 8 take 0.5 s. The lower bound of 0.01 prevents a division by zero or a negative time.
  const float seconds = std::sqrt(dx * dx + dy * dy) / std::max(speed, 0.01f);
  engine::tween::DoLocalMove(transform(), target, seconds)->SetEase(engine::Ease::Linear);
  co_await engine::NextFrame();
}
