// The obstacles' part of the removal step: the neighbour hits of a removed piece
// (CheckCandyGroundRemove) and the once-per-move step after a settled player move
// (_checkAction).
//
// Neighbour hit of a removal at (row, col), only for a piece whose "effectround" is "Y":
//   neighbour "type"   reaction (only a resting, unprotected neighbour whose "removebyeffect"
//                      is "Y")
//   46  wheel part     one slot of its quarter, then Destroy (which the wheel absorbs)
//   41  machine part   goal credit for the removed piece's key, then Destroy (absorbed)
//   43  colour cannon  one charge
//   55 .. 57 cannons   one charge
//   13 .. 18 blockers  Destroy only when the removed piece has the blocker's colour
//   any other          Destroy
// then every top on those four cells takes a neighbour hit, whatever the pieces did.
//
// Board-wide collections walk columns from the left and, in a column, rows from the bottom.
#include <initializer_list>
#include <string>
#include <vector>

#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "engine/core/Ref.h"
#include "engine/services/Random.h"
#include "foundation/SoundController.h"
#include "level/LevelManager.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopObj.h"
#include "obstacles/TopSpawner.h"

namespace {

struct Cell {
  int row, col;
};

// Below, above, left, right.
std::vector<Cell> Around(int row, int col) {
  return {{row - 1, col}, {row + 1, col}, {row, col - 1}, {row, col + 1}};
}

std::string ObjColumn(const std::string& key, const char* column) {
  return BoardTables::Text(BoardTables::GameObj(), key, column);
}

template <typename F>
void ForEachPiece(F&& f) {
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return;
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  for (int col = 0; col < size.width; ++col)
    for (int row = 0; row < size.height; ++row)
      if (CandyObj* piece = spawner->PieceAt(row, col)) f(piece);
}

std::vector<engine::Ref<CandyObj>> PiecesOfKey(std::initializer_list<const char*> keys) {
  std::vector<engine::Ref<CandyObj>> out;
  ForEachPiece([&](CandyObj* piece) {
    for (const char* k : keys)
      if (piece->candy.Key == k) {
        out.emplace_back(piece);
        return;
      }
  });
  return out;
}

// A jelly piece under a box cover takes no part in growth, spread or the jelly count.
bool Covered(const CandyObj* piece) {
  TopSpawner* tops = TopSpawner::spawn.get();
  if (!tops) return false;
  const std::string key =
      tops->TopKeyAt(piece->candy.Position.row(), piece->candy.Position.column());
  return key == "X1" || key == "X2";
}

}  // namespace

// ---- neighbour hits -----------------------------------------------------------------------

bool RemoveControlle::BreaksBlocker(const std::string& removedType,
                                    const std::string& blockerType) {
  static const struct {
    const char* plain;
    const char* changing;
    const char* blocker;
  } kColours[] = {{"1", "47", "14"}, {"2", "48", "15"}, {"3", "49", "16"},
                  {"4", "50", "17"}, {"5", "51", "18"}, {"6", "52", "13"}};
  for (const auto& c : kColours)
    if (removedType == c.plain || removedType == c.changing) return blockerType == c.blocker;
  return false;
}

void RemoveControlle::CheckCandyGroundRemove(CandyObj* obj) {
  if (!obj) return;
  const std::string key = obj->candy.Key;
  if (ObjColumn(key, "effectround") != "Y") return;
  const std::string removedType = ObjColumn(key, "type");
  const int row = obj->candy.Position.row(), col = obj->candy.Position.column();
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return;

  std::vector<engine::Ref<CandyObj>> neighbours;
  for (const Cell& c : Around(row, col))
    if (CheckCandyNull(c.row, c.col, false))
      neighbours.emplace_back(spawner->PieceAt(c.row, c.col));

  for (const engine::Ref<CandyObj>& ref : neighbours) {
    CandyObj* n = ref.get();
    if (!n) continue;  // an earlier reaction took it
    if (ObjColumn(n->candy.Key, "removebyeffect") != "Y") continue;
    if (n->candy.isProtect) continue;
    if (n->candy.State != CandyState::NONE) continue;
    const std::string type = ObjColumn(n->candy.Key, "type");
    if (type == "46") {
      n->qingPing(0);
      if (ref) ref->Destroy();
    } else if (type == "41") {
      n->AddCandyFM(key);
      if (ref) ref->Destroy();
    } else if (type == "43") {
      n->AddCandyFSQ();
    } else if (type == "55" || type == "56" || type == "57") {
      n->AddJNFSQ();
    } else if (type == "13" || type == "14" || type == "15" || type == "16" || type == "17" ||
               type == "18") {
      if (BreaksBlocker(removedType, type)) n->Destroy();
    } else {
      n->Destroy();
    }
  }

  TopSpawner* tops = TopSpawner::spawn.get();
  if (!tops) return;
  std::vector<engine::Ref<TopObj>> hit;
  for (const Cell& c : Around(row, col))
    if (CheckTopNull(c.row, c.col, false)) hit.emplace_back(tops->TopAt(c.row, c.col));
  for (const engine::Ref<TopObj>& top : hit)
    if (top) top->CheckByGroundRemove();
}

// ---- the once-per-move step ---------------------------------------------------------------

void RemoveControlle::_checkAction() {
  if (SoundController* sound = SoundController::Sound.get()) sound->PlayDoubleSonudLv();

  // Every top is listed before the first jump: a flea landing further on jumps no second time.
  std::vector<engine::Ref<TopObj>> tops;
  if (TopSpawner* spawner = TopSpawner::spawn.get()) {
    const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
    for (int col = 0; col < size.width; ++col)
      for (int row = 0; row < size.height; ++row)
        if (TopObj* top = spawner->TopAt(row, col)) tops.emplace_back(top);
  }
  for (const engine::Ref<TopObj>& top : tops)
    if (top) top->jump();

  JellyGrowth();
  const bool spreaders = JellySpread();
  JellyMachines(spreaders);
  ColourChange();
}

void RemoveControlle::JellyGrowth() {
  if (!isJelly) return;
  CandyObj* chosen = nullptr;
  size_t most = 0;
  for (const engine::Ref<CandyObj>& piece : PiecesOfKey({"GD2"})) {
    if (!piece || Covered(piece.get())) continue;
    const size_t count = piece->getJellyCount().size();
    // On a tie the piece later in the scan wins.
    if (count > 0 && count >= most) {
      most = count;
      chosen = piece.get();
    }
  }
  if (chosen) chosen->UpJelly();
}

bool RemoveControlle::JellySpread() {
  std::vector<CandyObj*> level1;
  for (const engine::Ref<CandyObj>& piece : PiecesOfKey({"GD"}))
    if (piece && !Covered(piece.get()) && !piece->getJelly().empty()) level1.push_back(piece.get());
  if (!isJelly) return !level1.empty();
  if (!level1.empty()) {
    level1[size_t(engine::Random::Range(0, int(level1.size())))]->Jelly(1);
    return true;
  }
  std::vector<CandyObj*> level2;
  for (const engine::Ref<CandyObj>& piece : PiecesOfKey({"GD2"}))
    if (piece && !Covered(piece.get()) && !piece->getJelly().empty()) level2.push_back(piece.get());
  if (!level2.empty()) level2[size_t(engine::Random::Range(0, int(level2.size())))]->Jelly(3);
  return false;
}

void RemoveControlle::JellyMachines(bool spreadersLeft) {
  const std::vector<engine::Ref<CandyObj>> machines = PiecesOfKey({"GDFSQ"});
  if (machines.empty() || spreadersLeft || !isJelly) return;
  int jelly = 0;
  for (const engine::Ref<CandyObj>& piece : PiecesOfKey({"GD", "GD2"}))
    if (piece && !Covered(piece.get())) ++jelly;
  if (jelly != 0) return;
  for (const engine::Ref<CandyObj>& machine : machines)
    if (machine) machine->JellyMachine();
}

void RemoveControlle::ColourChange() {
  std::vector<engine::Ref<CandyObj>> all;
  ForEachPiece([&](CandyObj* piece) { all.emplace_back(piece); });
  for (const engine::Ref<CandyObj>& piece : all)
    if (piece) piece->ChangeColorCandy();
}

