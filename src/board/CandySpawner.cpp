#include "board/CandySpawner.h"

#include <stdexcept>

#include "board/BoardTables.h"
#include "board/GribSpawner.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/res/Template.h"
#include "engine/services/Random.h"
#include "foundation/ConfigTable.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"

namespace {

std::string ObjField(int row, int col, size_t k) {
  const LevelManager::TextGrid& grid = LevelManager::Instance().obj;
  if (row < 0 || col < 0 || size_t(row) >= grid.size() || size_t(col) >= grid[size_t(row)].size())
    return "@";
  try {
    return LevelManager::CellField(grid[size_t(row)][size_t(col)], k);
  } catch (const std::out_of_range&) {
    return "@";
  }
}

int SpecialId(const std::string& field) {
  if (field.empty() || field == "@") return -1;
  try {
    return ConfigTable::ToInt(field);
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace

void CandySpawner::Deserialize(const engine::Props& p) {
  GuideParent = p.GetObject("GuideParent");
  CandyParent = p.GetObject("CandyParent");
  CandyPrefab = p.GetTemplate("CandyPrefab");
}

std::string CandySpawner::DrawSpawnKey() const {
  const LevelManager& lm = LevelManager::Instance();
  const auto& list =
      (PassLevel::action && PassLevel::isWinFlag) ? lm.gemSpawnChanceAll : lm.gemSpawnChance;
  if (list.empty()) return {};
  return list[size_t(engine::Random::Range(0, int(list.size())))].key;
}

bool CandySpawner::CandyInit() {
  const LevelManager& lm = LevelManager::Instance();
  const int height = lm.GribVisibleSize.height, width = lm.GribVisibleSize.width;
  b_CandyObjArray = true;
  _CandyObjArray = BoardGrid<std::string>(height, width);
  _CandySkillObjArray = BoardGrid<int>(height, width);
  GribSpawner* grib = GribSpawner::spawn.get();
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      CellObj* cell = grib ? grib->CellAt(row, col) : nullptr;
      if (cell && cell->cell.Key != "K") CandyInstantiate(row, col, "", -1, "0");
    }
  b_CandyObjArray = false;
  CandyObjArray = BoardGrid<engine::Ref<CandyObj>>(height, width);
  if (!CandyPrefab) engine::Log::Error("CandySpawner: no piece template");
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      const std::string& key = _CandyObjArray.at(row, col);
      if (key.empty()) continue;
      CandyInstantiate(row, col, key, _CandySkillObjArray.at(row, col), ObjField(row, col, 2));
    }
  return false;
}

CandyObj* CandySpawner::MakePiece(int row, int col) {
  if (!CandyPrefab) return nullptr;
  engine::GameObject* go =
      engine::Instantiate(CandyPrefab, CandyParent ? CandyParent->transform() : transform());
  CandyObj* piece = go->GetComponent<CandyObj>();
  if (!piece) {
    engine::Log::Error("CandySpawner: the piece template \"" + CandyPrefab->path() +
                       "\" has no CandyObj");
    engine::DestroyImmediate(go);
    return nullptr;
  }
  CandyObjArray.Set(row, col, piece);
  return piece;
}

std::string CandySpawner::CandyInstantiate(int row, int col, const std::string& skey,
                                           int iCreateSkillType, const std::string& index) {
  if (!skey.empty()) {
    if (CandyObj* piece = MakePiece(row, col))
      piece->InitCandyObj(row, col, skey, iCreateSkillType, index);
    return {};
  }
  std::string k = ObjField(row, col, 0);
  const std::string create = ObjField(row, col, 3);
  if (k == "@") {
    k = create;
    if (k == "@") k = DrawSpawnKey();
    if (k.empty()) return "CreateError";
  } else {
    const std::string special = ObjField(row, col, 1);
    if (special != "@") _CandySkillObjArray.Set(row, col, SpecialId(special));
  }
  _CandyObjArray.Set(row, col, create == "G" ? std::string() : k);
  return k;
}

void CandySpawner::createCandyByRowAndCol(int row, int col, const std::string& key) {
  if (CandyObj* piece = MakePiece(row, col)) {
    piece->InitCandyObj(row, col, key, -1, "0");
    piece->candy.isProtect = true;
  }
}
