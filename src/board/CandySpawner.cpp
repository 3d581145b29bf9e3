#include "board/CandySpawner.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "board/BoardTables.h"
#include "board/DropController.h"
#include "board/GribSpawner.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/res/Template.h"
#include "engine/services/Random.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/RemoveControlle.h"

namespace {

constexpr int kDrawAttempts = 1001;  // draws of one start-board position
constexpr int kDropAttempts = 10;    // draws of one refill piece
constexpr const char* kCreateError = "CreateError";

// Field k of the level's "obj" cell at [row, col]; "@" outside the board or for a short cell.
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

// ObjField without a copy: a view into the level's cell text.
std::string_view ObjFieldView(int row, int col, size_t k) {
  const LevelManager::TextGrid& grid = LevelManager::Instance().obj;
  if (row < 0 || col < 0 || size_t(row) >= grid.size() || size_t(col) >= grid[size_t(row)].size())
    return "@";
  std::string_view cell = grid[size_t(row)][size_t(col)];
  for (size_t i = 0; i < k; ++i) {
    const size_t at = cell.find('#');
    if (at == std::string_view::npos) return "@";
    cell.remove_prefix(at + 1);
  }
  return cell.substr(0, cell.find('#'));
}

// The planned special of a preset special id ("obj" field 1): the CreateSkillType value.
int PlannedSpecial(const std::string& field) {
  try {
    return int(LevelManager::GetCreateSkillTypeForID(ConfigTable::ToInt(field)));
  } catch (const std::exception&) {
    return int(CreateSkillType::NONE);
  }
}

// Whether a key is a plain colour: its "GameObj" "type" is at most 6.
bool IsPlainColour(const std::string& key) {
  return BoardTables::Int(BoardTables::GameObj(), key, "type", 1000) <= 6;
}

// The spawn list of every draw: the level's, or the six plain colours once the level is won.
const std::vector<LevelManager::LevelObject>& SpawnList() {
  const LevelManager& lm = LevelManager::Instance();
  return (PassLevel::action && PassLevel::isWinFlag) ? lm.gemSpawnChanceAll : lm.gemSpawnChance;
}

const std::string& Draw(const std::vector<LevelManager::LevelObject>& list) {
  return list[size_t(engine::Random::Range(0, int(list.size())))].key;
}

// The pairs of positions (row and column offsets) that a new key at a position would complete
// into a line of three: two above, two below, two right, two left, and one on either side.
constexpr int kLinePairs[6][4] = {{1, 0, 2, 0},   {-1, 0, -2, 0}, {0, 1, 0, 2},
                                  {0, -1, 0, -2}, {-1, 0, 1, 0},  {0, -1, 0, 1}};

// The triples that a refill key would complete into a line of four.
constexpr int kDropTriples[8][6] = {
    {1, 0, 2, 0, 3, 0},  {-1, 0, -2, 0, -3, 0}, {0, 1, 0, 2, 0, 3},   {0, -1, 0, -2, 0, -3},
    {-1, 0, 1, 0, 2, 0}, {0, -1, 0, 1, 0, 2},   {-2, 0, -1, 0, 1, 0}, {0, -2, 0, -1, 0, 1}};

}  // namespace

void CandySpawner::Deserialize(const engine::Props& p) {
  GuideParent = p.GetObject("GuideParent");
  CandyParent = p.GetObject("CandyParent");
  CandyPrefab = p.GetTemplate("CandyPrefab");
}

// ---- start board -----------------------------------------------------------------------------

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
      if (!cell || cell->cell.Key == "K") continue;
      if (CandyInstantiate(row, col, "", -1, "0") == kCreateError) return true;
    }
  // The planned board must hold a move. A scene without the removal step (board tests, tools)
  // has no move finder, and its start board is not held to that.
  if (RemoveControlle* finder = RemoveControlle::Controlle.get()) {
    const auto moves = finder->CheckStalemate(false, false, false);
    if (!moves || moves->size() == 1) return true;
  }
  b_CandyObjArray = false;
  CandyObjArray = BoardGrid<engine::Ref<CandyObj>>(height, width);
  if (!CandyPrefab) engine::Log::Error("CandySpawner: no piece template");
  const CandyObj::KeyRowScope rows;
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      const std::string& key = _CandyObjArray.at(row, col);
      if (key.empty()) continue;
      CandyInstantiate(row, col, key, _CandySkillObjArray.at(row, col),
                       std::string(ObjFieldView(row, col, 2)));
    }
  return false;
}

void CandySpawner::ReturnToPool(CandyObj* piece) {
  engine::GameObject* go = piece ? piece->gameObject() : nullptr;
  if (!go) return;
  engine::Transform* under = CandyParent ? CandyParent->transform() : transform();
  if (pool_.size() >= kPoolSize || go->transform()->parent() != under || !piece->CanBeReused()) {
    engine::Destroy(go);
    return;
  }
  engine::Retire(go, [spawner = engine::Ref<CandySpawner>(this)](engine::GameObject* kept) {
    CandyObj* p = kept->GetComponent<CandyObj>();
    if (spawner && p && spawner->pool_.size() < kPoolSize) {
      // Put back as the template made it now, while the piece was just handled, so that
      // taking it out again is only switching it on.
      p->PrepareReuse();
      spawner->pool_.push_back(p);
    } else {
      engine::Destroy(kept);
    }
  });
}

CandyObj* CandySpawner::MakePiece(int row, int col) {
  while (!pool_.empty()) {
    CandyObj* piece = pool_.back().get();
    pool_.pop_back();
    if (!piece) continue;  // went with its parent
    // Drawn after the pieces already on the board, as a piece made now would be.
    piece->transform()->SetAsLastSibling();
    piece->gameObject()->SetActive(true);
    CandyObjArray.Set(row, col, piece);
    return piece;
  }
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
  std::string k;
  const std::string_view fixed = ObjFieldView(row, col, 0);
  const std::string_view create = ObjFieldView(row, col, 3);
  if (fixed == "@") {
    if (create == "@") {
      k = RandomCandy(row, col, "");
      if (k == kCreateError) return k;
    } else {
      k = create;
    }
  } else {
    k = fixed;
    const std::string_view special = ObjFieldView(row, col, 1);
    if (special != "@") _CandySkillObjArray.Set(row, col, PlannedSpecial(std::string(special)));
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

// ---- keys and draws --------------------------------------------------------------------------

std::string CandySpawner::GetMapKey(int row, int col) const {
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  if (row < 0 || col < 0 || row >= size.height || col >= size.width) return "ERROR";
  std::string key;
  if (b_CandyObjArray) {
    key = _CandyObjArray.Get(row, col);
  } else if (CandyObj* piece = PieceAt(row, col)) {
    key = piece->candy.Key;
  }
  if (key.empty()) key = ObjField(row, col, 0);
  // The colour-changing pieces "A_B" .. "F_B" line up as their colour.
  if (key.size() == 3 && key[1] == '_' && key[2] == 'B' && key[0] >= 'A' && key[0] <= 'F')
    key.resize(1);
  return key;
}

bool CandySpawner::CompletesLine(int row, int col, const std::string& key) const {
  // GetMapKey(r, c) == key, without copying the key.
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  auto is = [&](int r, int c) {
    if (r < 0 || c < 0 || r >= size.height || c >= size.width) return key == "ERROR";
    std::string_view k;
    if (b_CandyObjArray) {
      if (_CandyObjArray.InBounds(r, c)) k = _CandyObjArray.at(r, c);
    } else if (const CandyObj* piece = PieceAt(r, c)) {
      k = piece->candy.Key;
    }
    if (k.empty()) k = ObjFieldView(r, c, 0);
    if (k.size() == 3 && k[1] == '_' && k[2] == 'B' && k[0] >= 'A' && k[0] <= 'F')
      k = k.substr(0, 1);
    return k == key;
  };
  for (const auto& p : kLinePairs)
    if (is(row + p[0], col + p[1]) && is(row + p[2], col + p[3])) return true;
  return false;
}

std::string CandySpawner::DrawSpawnKey() const {
  const auto& list = SpawnList();
  if (list.empty()) return {};
  return Draw(list);
}

std::string CandySpawner::RandomCandy(int row, int col, const std::string& mkey) {
  const auto& list = SpawnList();
  if (list.empty()) {
    engine::Log::Error("CandySpawner: the spawn list is empty; no piece can be drawn");
    return kCreateError;
  }
  for (int i = 0; i < kDrawAttempts; ++i) {
    const std::string& key = Draw(list);
    if (CompletesLine(row, col, key) || (!mkey.empty() && key == mkey)) continue;
    return key;
  }
  engine::Log::Warning("create Candy Error 100+");
  return kCreateError;
}

std::string CandySpawner::RandomCandy2(int row, int col, const std::string& mkey) {
  // Drawing again until the key is a plain colour is a uniform draw among the plain colours of
  // the list, which is what is made here, without the open-ended loop.
  std::vector<LevelManager::LevelObject> plain;
  for (const LevelManager::LevelObject& entry : SpawnList())
    if (IsPlainColour(entry.key)) plain.push_back(entry);
  if (plain.empty()) {
    if (!loggedNoPlainColour_) {
      loggedNoPlainColour_ = true;
      engine::Log::Error("CandySpawner: the spawn list of level " +
                         std::to_string(LevelManager::Instance().iLevelIndex) +
                         " has no plain colour (\"GameObj\" \"type\" at most 6); colour-changing "
                         "pieces take their colours from \"A\" to \"F\"");
    }
    for (const char* key : {"A", "B", "C", "D", "E", "F"}) plain.push_back({key, 1});
  }
  for (int i = 0; i < kDrawAttempts; ++i) {
    const std::string& key = Draw(plain);
    if (CompletesLine(row, col, key) || (!mkey.empty() && key == mkey)) continue;
    return key;
  }
  engine::Log::Warning("create Candy Error 100+");
  return kCreateError;
}

// ---- refill keys -----------------------------------------------------------------------------

void CandySpawner::ClearCandyDropObjArray() {
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  CandyDropObjArray = BoardGrid<std::string>(size.height, size.width);
}

std::string CandySpawner::GetDropTmpKey(int row, int col) const {
  if (!CandyDropObjArray.InBounds(row, col)) return "ERROR";
  const std::string& key = CandyDropObjArray.at(row, col);
  return key.empty() ? std::string("ERROR") : key;
}

std::string CandySpawner::RandomDropKey(int row, int col, bool record) {
  const auto& list = SpawnList();
  if (list.empty()) return {};
  std::string key;
  for (int i = 0; i < kDropAttempts; ++i) {
    key = Draw(list);
    if (record) CandyDropObjArray.Set(row, col, key);
    bool four = false;
    for (const auto& t : kDropTriples)
      if (GetDropTmpKey(row + t[0], col + t[1]) == key &&
          GetDropTmpKey(row + t[2], col + t[3]) == key &&
          GetDropTmpKey(row + t[4], col + t[5]) == key) {
        four = true;
        break;
      }
    if (!four) break;
  }
  return key;
}

std::string CandySpawner::CreateCandyKey(int row, int col, const std::string& key) const {
  const std::string create = ObjField(row, col, 3);
  return create == "@" || create == "G" ? key : create;
}

bool CandySpawner::TakeCakeRequest(int row, int col) {
  RemoveControlle* rc = RemoveControlle::Controlle.get();
  if (!rc || rc->addDangao < 1) return false;
  const int height = LevelManager::Instance().GribVisibleSize.height;
  GribSpawner* grib = GribSpawner::spawn.get();
  auto kind = [grib](int r, int c) {
    CellObj* cell = grib ? grib->CellAt(r, c) : nullptr;
    return cell ? cell->cell.Key : std::string();
  };
  bool cake = row == height - 1;
  if (!cake && kind(row, col) == "X") {
    DropController* drop = DropController::Controlle.get();
    cake = true;
    for (int r = row + 1; r <= height - 2; ++r) {
      const bool hole = drop ? drop->isNullGrid(r, col) : kind(r, col).empty();
      if (hole) continue;
      if (kind(r, col) == "X") {
        cake = false;
        break;
      }
    }
  }
  if (cake) --rc->addDangao;
  return cake;
}

std::string CandySpawner::GetRefillKey(int row, int col) {
  std::string key = CreateCandyKey(row, col, RandomDropKey(row, col, true));
  if (TakeCakeRequest(row, col)) key = "DG";
  std::string scripted = GetKeyFromData(col + 1);
  return scripted.empty() ? key : scripted;
}

std::string CandySpawner::GetPipeKey(int row, int col) {
  return CreateCandyKey(row, col, RandomDropKey(row, col, false));
}

std::string CandySpawner::GetKeyFromData(int col) {
  if (col < 1 || col > 9) return {};
  DataManager& dm = DataManager::Instance();
  std::vector<std::string>* queues[] = {&dm.level1, &dm.level2, &dm.level3, &dm.level4, &dm.level5,
                                        &dm.level6, &dm.level7, &dm.level8, &dm.level9};
  std::vector<std::string>& queue = *queues[col - 1];
  if (queue.empty()) return {};
  std::string key = std::move(queue.front());
  queue.erase(queue.begin());
  return key;
}
