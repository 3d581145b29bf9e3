// The group search from one start piece and the shape values: which same-kind pieces form a
// group, which of them go, and which special the group leaves in which cell.
//
// Group search and marking (CheckCreateSkillAndRemove) from a start piece S:
//   1. S must form lines ("GameObj" "remove" "Y"; a key missing from the table cannot), be at
//      rest, not taken into a group or protected yet, and not under a blocking top ("T", "T2",
//      "X1", "X2").
//   2. Flood fill over same-kind neighbours (below, above, left, right) at rest and not under a
//      blocking top; every member but S gets isCheck, so no other member starts the same group
//      again in this pass.
//   3. Fewer than three members: nothing more.
//   4. The special goes to the first member (in flood order) of the greatest shape value above
//      0; S comes first, so after a swap the dragged piece wins every tie.
//   5. Every member that lies on a line of three of its own (a run of two or more beside it
//      along one axis) is removed, except the special's member; a run holding a falling piece
//      or a piece waiting for a colour bomb does not count (but for the special's member), so a
//      line that runs into a falling piece waits for it. A removed member that is the middle of
//      a straight line of exactly three carries the 60 pop-up. Each member on a line lays a
//      floor tile when it goes (islaying) if the start piece or a piece of its counted runs
//      stands on one.
//   6. The special's member is marked CHANGE with its shape value (a special it holds fires
//      first).

#include <algorithm>
#include <cstring>
#include <string>

#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GribSpawner.h"
#include "board/LineScan.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "level/LevelManager.h"
#include "match/RemoveControlle.h"
#include "match/SkillController.h"
#include "obstacles/BarrierObj.h"
#include "obstacles/TopObj.h"
#include "obstacles/TopSpawner.h"

namespace {

// The score a removed middle piece of a straight line of three carries.
constexpr int kMiddlePieceScore = 60;

// The piece is a colour (1 to 6) on a floor tile (barrier "PDB").
bool StandsOnFloorTile(const CandyObj* piece) {
  return SkillController::isCanLaying1(piece->candy.Position.row(), piece->candy.Position.column());
}

template <typename Pred>
bool Any(const std::vector<CandyObj*>& pieces, Pred&& pred) {
  for (const CandyObj* p : pieces)
    if (pred(p)) return true;
  return false;
}

// Falling, landing or waiting for a colour bomb: a run holding such a piece does not count.
bool Unsettling(const CandyObj* p) {
  return p->candy.State == CandyState::MOVE || p->candy.State == CandyState::MOVING ||
         p->candy.isChangeC;
}

}  // namespace

// The grids as one group search reads them: the piece, cell and top grids taken once, and the
// key rules of the pieces through the removal step's cache. It answers the questions of the
// line scans (LineScan.h), so the runs are the ones CandyObj::GetRow and GetCollumn give.
class RemoveControlle::GroupBoard {
 public:
  explicit GroupBoard(RemoveControlle& owner) : owner_(owner) {
    const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
    boardHeight_ = size.height;
    boardWidth_ = size.width;
    if (CandySpawner* spawner = CandySpawner::spawn.get()) {
      pieces_ = &spawner->CandyObjArray;
      planning_ = spawner->b_CandyObjArray;
    }
    if (GribSpawner* grib = GribSpawner::spawn.get()) cells_ = &grib->CellObjArray;
    if (TopSpawner* tops = TopSpawner::spawn.get()) tops_ = &tops->TopObjArray;
  }

  // ---- the line scans' questions (over the piece grid, as LiveBoard) ----
  int height() const { return pieces_ ? pieces_->height() : 0; }
  int width() const { return pieces_ ? pieces_->width() : 0; }
  CandyObj* PieceAt(int row, int col) const {
    return pieces_ ? pieces_->Get(row, col).get() : nullptr;
  }
  bool HasPiece(int row, int col) const { return PieceAt(row, col) != nullptr; }
  int CandyTypeAt(int row, int col) const {
    const CandyObj* piece = PieceAt(row, col);
    return piece ? piece->candy.CandyType : 0;
  }
  bool PieceFormsLines(int row, int col) const {
    const CandyObj* piece = PieceAt(row, col);
    return piece && owner_.RulesOf(piece->candy.Key).formsGroups;
  }
  bool HasCell(int row, int col) const { return cells_ && cells_->Get(row, col).get(); }
  bool LineBlockingTop(int row, int col) const {
    const TopObj* top = tops_ ? tops_->Get(row, col).get() : nullptr;
    return top && LineScan::IsLineBlockingTopKey(top->top.Key);
  }

  // ---- the group search ----
  // The piece on a neighbouring cell when CheckCandyNull(row, col, false) holds, else null.
  CandyObj* Neighbour(int row, int col) const {
    if (planning_) return CheckCandyNull(row, col, false) ? PieceAt(row, col) : nullptr;
    if (row < 0 || col < 0 || row >= boardHeight_ || col >= boardWidth_) return nullptr;
    return HasCell(row, col) ? PieceAt(row, col) : nullptr;
  }
  // Neighbour(row, col) when it is of kind `type`, else null. The kind is asked before the cell
  // (same answer: every test is a plain read), so the many neighbours of another kind cost no
  // look at the cell grid.
  CandyObj* SameKindNeighbour(int row, int col, int type) const {
    if (planning_) {
      CandyObj* n = Neighbour(row, col);
      return n && n->candy.CandyType == type ? n : nullptr;
    }
    if (row < 0 || col < 0 || row >= boardHeight_ || col >= boardWidth_) return nullptr;
    CandyObj* n = PieceAt(row, col);
    if (!n || n->candy.CandyType != type) return nullptr;
    return HasCell(row, col) ? n : nullptr;
  }
  bool UnderBlockingTop(const CandyObj* piece) const {
    return LineBlockingTop(piece->candy.Position.row(), piece->candy.Position.column());
  }
  KeyFlags Rules(const CandyObj* piece) const { return owner_.RulesOf(piece->candy.Key); }

  // The runs of a piece on its own cell, farthest first on the left (above) side.
  void Runs(const CandyObj* piece, MemberRuns& out) const {
    using D = LineScan::Direction;
    const int row = piece->candy.Position.row(), col = piece->candy.Position.column();
    const int type = piece->candy.CandyType;
    // One axis: the first side farthest first, then the second side nearest first; true when
    // both sides have pieces.
    auto axis = [&](D first, D second, std::vector<CandyObj*>& list) {
      list.clear();
      auto add = [&](int r, int c) { list.push_back(PieceAt(r, c)); };
      LineScan::ForEachInRun(*this, row, col, first, type, row, col, add);
      std::reverse(list.begin(), list.end());
      const size_t before = list.size();
      LineScan::ForEachInRun(*this, row, col, second, type, row, col, add);
      return before > 0 && list.size() > before;
    };
    out.insideRow = axis(D::Left, D::Right, out.row);
    out.insideCol = axis(D::Top, D::Bot, out.col);
  }

  // The shape value of a piece from its runs.
  SkillType ShapeValue(const CandyObj* piece, const MemberRuns& runs) const {
    auto unsettled = [](const CandyObj* p) {
      return p->candy.State != CandyState::NONE || p->candy.isChangeC;
    };
    if (Any(runs.row, unsettled) || Any(runs.col, unsettled)) return SkillType::NONE;
    auto special100 = [this](const CandyObj* p) { return Rules(p).special100; };
    if (special100(piece) || Any(runs.row, special100) || Any(runs.col, special100))
      return SkillType::NONE;

    const size_t row = runs.row.size(), col = runs.col.size();
    if (row + col + 1 >= 5) {
      if (row >= 4 || col >= 4) return SkillType::C_SKILL;
      if (row >= 2 && col >= 2)
        return (runs.insideCol || runs.insideRow) ? SkillType::T_SKILL : SkillType::L_SKILL;
    }
    if (row >= 3) return SkillType::V_SKILL;  // a horizontal four clears a column
    if (col >= 3) return SkillType::H_SKILL;  // a vertical four clears a row
    return SkillType::NONE;
  }

 private:
  RemoveControlle& owner_;
  const BoardGrid<engine::Ref<CandyObj>>* pieces_ = nullptr;
  const BoardGrid<engine::Ref<CellObj>>* cells_ = nullptr;
  const BoardGrid<engine::Ref<TopObj>>* tops_ = nullptr;
  int boardHeight_ = 0, boardWidth_ = 0;
  bool planning_ = false;
};

void RemoveControlle::FollowRulesTable() {
  const ConfigTable& table = DataManager::Instance().dDataGameObj;
  if (table.header() == rulesHeader_) return;
  keyRules_.clear();
  rulesHeader_ = table.header();
  ++rulesGeneration_;
}

RemoveControlle::KeyFlags RemoveControlle::RulesOf(const std::string& key) {
  FollowRulesTable();
  // Keys are a few letters: compared in line, without a call per entry.
  auto same = [&key](const std::string& k) {
    if (k.size() != key.size()) return false;
    for (size_t i = 0; i < k.size(); ++i)
      if (k[i] != key[i]) return false;
    return true;
  };
  for (const KeyRules& r : keyRules_)
    if (same(r.key)) return r.flags;
  return LookUpRules(key);
}

RemoveControlle::KeyFlags RemoveControlle::RulesOf(const CellSource::Key& key,
                                                   const std::string& full) {
  if (key.size == 0xff) return RulesOf(full);
  FollowRulesTable();
  // Both keys are kept zero-filled past their size.
  for (const KeyRules& r : keyRules_)
    if (std::memcmp(&r.shortKey, &key, sizeof key) == 0) return r.flags;
  return LookUpRules(full);
}

RemoveControlle::KeyFlags RemoveControlle::LookUpRules(const std::string& key) {
  KeyRules rules{key, {}, {}};
  rules.shortKey.Set(key);
  // A key missing from the table cannot match; no error: the step goes on with the others.
  if (const ConfigTable::Row* row = DataManager::Instance().dDataGameObj.Find(key)) {
    const std::string* remove = row->Find("remove");
    rules.flags.formsGroups = remove && *remove == "Y";
    const std::string* special = row->Find("specialtype");
    if (special && !special->empty()) {
      try {
        rules.flags.special100 = ConfigTable::ToInt(*special) == 100;
      } catch (const std::exception&) {
      }
    }
  }
  if (keyRules_.size() < kKeptRules) keyRules_.push_back(rules);
  return rules.flags;
}

std::vector<CandyObj*> RemoveControlle::GetCandyGround(CandyObj* obj) {
  std::vector<CandyObj*> out;
  if (!obj) return out;
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return out;
  const int row = obj->candy.Position.row(), col = obj->candy.Position.column();
  const int around[4][2] = {{row - 1, col}, {row + 1, col}, {row, col - 1}, {row, col + 1}};
  for (const auto& [r, c] : around) {
    if (!CheckCandyNull(r, c, false)) continue;
    CandyObj* n = spawner->CandyObjArray.Get(r, c).get();
    if (n && n->candy.CandyType == obj->candy.CandyType) out.push_back(n);
  }
  return out;
}

bool RemoveControlle::FindObjByList(const std::vector<CandyObj*>& list, CandyObj* obj) {
  if (!obj) return false;
  for (const CandyObj* p : list)
    if (p && p->candy.Position == obj->candy.Position) return true;
  return false;
}

bool RemoveControlle::CheckScoreCandyGround(CandyObj* obj, bool bFlag) {
  if (!obj) return false;
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return false;
  const int row = obj->candy.Position.row(), col = obj->candy.Position.column();
  auto same = [&](int r, int c) {
    if (!CheckCandyNull(r, c, false)) return false;
    const CandyObj* n = spawner->CandyObjArray.Get(r, c).get();
    return n && n->candy.CandyType == obj->candy.CandyType;
  };
  return bFlag ? same(row - 1, col) && same(row + 1, col)
               : same(row, col - 1) && same(row, col + 1);
}

std::vector<CandyObj*> RemoveControlle::RuleCheckerFour(CandyObj* /*Candy1*/) {
  return {};
}

SkillType RemoveControlle::checkSearchSkill(CandyObj* obj) {
  if (!obj) return SkillType::NONE;
  const GroupBoard board(*this);
  MemberRuns runs;
  board.Runs(obj, runs);
  return board.ShapeValue(obj, runs);
}

void RemoveControlle::CheckCreateSkillAndRemove(CandyObj* obj) {
  if (!obj) return;
  const Candy& s = obj->candy;
  if (s.State != CandyState::NONE || s.isCheck || s.isProtect) return;
  const GroupBoard board(*this);
  if (!board.Rules(obj).formsGroups || board.UnderBlockingTop(obj)) return;

  // Flood fill over the neighbours below, above, left, right; the start piece is not flagged.
  group_.clear();
  group_.push_back(obj);
  for (size_t i = 0; i < group_.size(); ++i) {
    const CandyObj* member = group_[i];
    const int row = member->candy.Position.row(), col = member->candy.Position.column();
    const int around[4][2] = {{row - 1, col}, {row + 1, col}, {row, col - 1}, {row, col + 1}};
    for (const auto& [r, c] : around) {
      CandyObj* n = board.SameKindNeighbour(r, c, member->candy.CandyType);
      if (!n) continue;
      if (FindObjByList(group_, n)) continue;
      if (n->candy.State != CandyState::NONE) continue;
      if (board.UnderBlockingTop(n)) continue;
      group_.push_back(n);
      n->candy.isCheck = true;
    }
  }
  const size_t n = group_.size();
  if (n < 3) return;

  // The special's member: the first of the greatest shape value above 0.
  if (runs_.size() < n) runs_.resize(n);
  values_.assign(n, SkillType::NONE);
  size_t best = n;
  SkillType bestValue = SkillType::NONE;
  for (size_t i = 0; i < n; ++i) {
    board.Runs(group_[i], runs_[i]);
    values_[i] = board.ShapeValue(group_[i], runs_[i]);
    if (int(values_[i]) > int(bestValue)) {
      best = i;
      bestValue = values_[i];
    }
  }
  if (best < n) group_[best]->candy.isProtect = true;

  const bool startOnTile = StandsOnFloorTile(obj);
  for (size_t i = 0; i < n; ++i) {
    CandyObj* p = group_[i];
    Candy& c = p->candy;
    const MemberRuns& runs = runs_[i];
    bool colCounts = true, rowCounts = true;
    if (i != best) {
      if (Any(runs.col, Unsettling)) colCounts = false;
      if (Any(runs.row, Unsettling)) rowCounts = false;
    }
    if (c.isChangeC) colCounts = rowCounts = false;
    if (board.Rules(p).special100) {
      // A line made only of such pieces does not count.
      auto plain = [&board](const CandyObj* q) { return !board.Rules(q).special100; };
      if (!Any(runs.col, plain)) colCounts = false;
      if (!Any(runs.row, plain)) rowCounts = false;
    }
    const size_t col = colCounts ? runs.col.size() : 0;
    const size_t row = rowCounts ? runs.row.size() : 0;
    if (col < 2 && row < 2) continue;  // on no line of three: it stays

    c.islaying = startOnTile || (col >= 2 && Any(runs.col, StandsOnFloorTile)) ||
                 (row >= 2 && Any(runs.row, StandsOnFloorTile));
    c.RemoveIndex = 0;
    if (i == best || c.State == CandyState::REMOVING) continue;
    c.State = CandyState::REMOVE;
    if (c.skillType != SkillType::NONE) continue;  // its removal fires it

    bool middle = false;
    if (col == 2)
      middle = CheckScoreCandyGround(p, true);
    else if (row == 2)
      middle = CheckScoreCandyGround(p, false);
    if (middle) {
      c.isPostMergeCandy = true;
      c.imergeScore = kMiddlePieceScore;
    }
  }

  if (best < n) {
    CandyObj* b = group_[best];
    if (b->candy.skillType != SkillType::NONE) b->RemoveSkill();
    b->candy.isProtect = true;
    b->candy.skillType = bestValue;
    b->candy.State = CandyState::CHANGE;
  }
}
