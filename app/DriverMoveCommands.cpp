#include "DriverMoveCommands.h"

#include <string>
#include <utility>

#include "Driver.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "foundation/GameTypes.h"
#include "level/PassLevel.h"
#include "match/MoveSearch.h"
#include "match/RemoveControlle.h"

namespace {

using Json = Driver::Json;

RemoveControlle& Finder() {
  if (!GameLogic::action) throw DriverError("no level is running (no GameLogic in the scene)");
  RemoveControlle* finder = RemoveControlle::Controlle.get();
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!finder || !spawner || spawner->CandyObjArray.empty())
    throw DriverError("no board in the current scene");
  return *finder;
}

Json Hint(const DriverArgs&) {
  RemoveControlle& finder = Finder();
  const RemoveControlle::Hint hint = finder.FindHint(false);
  Json move = nullptr;
  if (hint.move)
    for (const auto& [pos, dir] : *hint.move)
      if (dir != OrientationType::NONE) {
        const auto [tr, tc] = MoveSearch::Neighbour(pos.row(), pos.column(), dir);
        move = Json::array({pos.row(), pos.column(), tr, tc});
        break;
      }
  return Json{{"ok", true},
              {"move", move},
              {"kind", RemoveControlle::HintKindName(
                           move.is_null() ? RemoveControlle::HintKind::None : hint.kind)},
              {"dead", hint.dead}};
}

// A piece stands in a line of three of its kind through [r, c].
bool InLine(const MoveBoard& b, int r, int c) {
  const int k = b.At(r, c).type;
  if (k == MoveCell::kNoMatch || k == MoveCell::kBlocked) return false;
  auto same = [&](int rr, int cc) { return b.At(rr, cc).type == k; };
  auto run = [&](int dr, int dc) {
    int n = 0;
    for (int i = 1; i < 3 && same(r + dr * i, c + dc * i); ++i) ++n;
    return n;
  };
  return run(0, -1) + run(0, 1) >= 2 || run(-1, 0) + run(1, 0) >= 2;
}

Json Swaps(const DriverArgs&) {
  Finder();
  MoveBoard b;
  RemoveControlle::ReadMoveBoard(b);
  Json swaps = Json::array();
  for (int c = 0; c < b.width(); ++c)
    for (int r = 0; r < b.height(); ++r)
      for (OrientationType d : {OrientationType::Up, OrientationType::Right}) {
        const MoveCell& a = b.At(r, c);
        if (!a.piece || !a.movable || MoveSearch::Blocked(b, r, c, d)) continue;
        const auto [r2, c2] = MoveSearch::Neighbour(r, c, d);
        const MoveCell& n = b.At(r2, c2);
        constexpr int kBomb = int(SkillType::C_SKILL);
        bool legal = (a.skill > 0 && n.skill > 0) || (a.skill == kBomb && n.ordinary) ||
                     (n.skill == kBomb && a.ordinary);
        if (!legal) {
          MoveBoard swapped = b;
          std::swap(swapped.Edit(r, c).type, swapped.Edit(r2, c2).type);
          legal = InLine(swapped, r, c) || InLine(swapped, r2, c2);
        }
        if (legal) swaps.push_back(Json::array({r, c, r2, c2}));
      }
  return Json{{"ok", true}, {"swaps", swaps}};
}

Json Put(const DriverArgs& a) {
  a.ExpectAtLeast(3, "put R C KEY [SKILL]");
  Finder();
  const int r = a.Int(0), c = a.Int(1);
  const std::string& key = a[2];
  CandySpawner* spawner = CandySpawner::spawn.get();
  CandyObj* piece = spawner->PieceAt(r, c);
  if (!piece) throw DriverError("no piece at that cell");
  if (!BoardTables::HasRow(BoardTables::GameObj(), key))
    throw DriverError("no \"GameObj\" row for key " + key);
  if (PassLevel* rules = PassLevel::action.get(); rules && !rules->isCanUseSkill(true))
    throw DriverError("the board is not at rest");
  int create = -1;
  if (a.size() > 3) {
    const auto skill = ParseSkillType(a[3]);
    if (!skill) throw DriverError("unknown SkillType " + a[3]);
    switch (*skill) {
      case SkillType::H_SKILL:
        create = int(CreateSkillType::H_SKILL);
        break;
      case SkillType::V_SKILL:
        create = int(CreateSkillType::V_SKILL);
        break;
      case SkillType::L_SKILL:
        create = int(CreateSkillType::L_SKILL);
        break;
      case SkillType::T_SKILL:
        create = int(CreateSkillType::T_SKILL);
        break;
      case SkillType::C_SKILL:
        create = int(CreateSkillType::C_SKILL);
        break;
      default:
        throw DriverError("only H_SKILL, V_SKILL, L_SKILL, T_SKILL and C_SKILL stand on a board");
    }
  }
  piece->InitCandyObj(r, c, key, create, "0");
  return Json{{"ok", true}, {"key", piece->candy.Key}, {"skill", Name(piece->candy.skillType)}};
}

}  // namespace

void RegisterMoveDriverCommands() {
  Driver::Register("hint", Hint, "hint (the move the idle hint would show now)");
  Driver::Register("swaps", Swaps, "swaps (every swap the board takes now)");
  Driver::Register("put", Put, "put R C KEY [SKILL] (replace the piece at a cell)");
}
