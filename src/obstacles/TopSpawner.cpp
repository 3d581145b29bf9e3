/*
 * Fills the board's grid of tops from the level's text grid and makes single tops later, during
 * play. Both ways go through MakeTop, which instantiates the template and stores the top in its
 * slot before InitTopObj gives it a key. TopInit must run first, since it sizes the grid that the
 * rest reads and writes.
 */
#include "obstacles/TopSpawner.h"

#include "board/BoardTables.h"
#include "board/CandySpawner.h"
#include "board/GribSpawner.h"
#include "engine/core/Log.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "level/LevelManager.h"

void TopSpawner::Deserialize(const engine::Props& p) {
  TopParent = p.GetObject("TopParent");
  TopPrefab = p.GetTemplate("TopPrefab");
  jumpObj = p.GetTemplate("jumpObj");
}

void TopSpawner::TopInit() {
  const LevelManager& lm = LevelManager::Instance();
  const int height = lm.GribVisibleSize.height, width = lm.GribVisibleSize.width;
  TopObjArray = BoardGrid<engine::Ref<TopObj>>(height, width);
  GribSpawner* grib = GribSpawner::spawn.get();
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col)
      if (grib && grib->CellObjArray.Get(row, col)) TopInstantiate(row, col);
}

TopObj* TopSpawner::MakeTop(int row, int col) {
  if (!TopPrefab) {
    engine::Log::Error("TopSpawner: no top template");
    return nullptr;
  }
  engine::GameObject* go =
      engine::Instantiate(TopPrefab, TopParent ? TopParent->transform() : transform());
  ObjTmp = go;
  TopObj* topObj = go->GetComponent<TopObj>();
  if (!topObj) {
    engine::Log::Error("TopSpawner: the top template has no TopObj");
    return nullptr;
  }
  TopObjArray.Set(row, col, topObj);
  return topObj;
}

// A level grid smaller than the board is allowed: with 7 entries in a row of a 9-wide board,
// columns 7 and 8 get no top. An ID whose lookup throws out_of_range also leaves its cell bare.
void TopSpawner::TopInstantiate(int row, int col) {
  const LevelManager::TextGrid& grid = LevelManager::Instance().top;
  if (row < 0 || size_t(row) >= grid.size() || col < 0 || size_t(col) >= grid[size_t(row)].size())
    return;
  std::string key;
  try {
    key = LevelManager::GetTopKeyByID(grid[size_t(row)][size_t(col)]);
  } catch (const std::out_of_range&) {
    return;
  }
  if (key == "@") return;
  TopObj* topObj = MakeTop(row, col);
  if (!topObj) return;
  topObj->InitTopObj(row, col, key);
  // Rope walls come from the level cell's side flags, so only tops built from the level get them;
  // NewTop skips this step.
  topObj->initSZ();
}

// The cell needs a piece and an empty slot, so a caller replacing a top must clear the slot first:
// an "X2" cover leaves the grid before its "X1" is made here. Callers must handle null.
TopObj* TopSpawner::NewTop(int row, int col, const std::string& _key) {
  CandySpawner* candies = CandySpawner::spawn.get();
  if (!candies || !candies->CandyObjArray.Get(row, col)) return nullptr;
  if (TopObj* old = TopAt(row, col)) {
    engine::Log::Error("TopSpawner: no new top \"" + _key + "\" on row " + std::to_string(row) +
                       ", column " + std::to_string(col) + ": the top \"" + old->top.Key +
                       "\" is still there");
    return nullptr;
  }
  TopObj* topObj = MakeTop(row, col);
  if (topObj) topObj->InitTopObj(row, col, _key);
  return topObj;
}

// Off-board cells count as locked, cells without a top as free.
bool TopSpawner::CheckLock(int row, int col) const {
  const LevelManager& lm = LevelManager::Instance();
  if (row < 0 || col < 0 || row >= lm.GribVisibleSize.height || col >= lm.GribVisibleSize.width)
    return true;
  TopObj* topObj = TopAt(row, col);
  if (!topObj) return false;
  return BoardTables::Yes(BoardTables::GameTop(), topObj->top.Key, "shuffle");
}

std::string TopSpawner::TopKeyAt(int row, int col) const {
  TopObj* topObj = TopAt(row, col);
  return topObj ? topObj->top.Key : std::string();
}
