/*
 * Lets a script ask the running board for moves and plant pieces on it. Each command passes
 * through Finder first, which throws unless a level with a filled board is running. Hint asks the
 * live RemoveControlle, Swaps searches a MoveBoard read from the board, and Put rewrites a piece
 * in place.
 */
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

// Once this returns, CandySpawner::spawn is set and its array is not empty; Put relies on that and
// uses the spawner without a test of its own.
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
  // The move lists positions with directions, and those marked NONE stay where they are. The first
  // one with a real direction is the mover, and its neighbour that way is the target.
  if (hint.move)
    for (const auto& [pos, dir] : *hint.move)
      if (dir != OrientationType::NONE) {
        const auto [tr, tc] = MoveSearch::Neighbour(pos.row(), pos.column(), dir);
        move = Json::array({pos.row(), pos.column(), tr, tc});
        break;
      }
  // With no mover found the kind is forced to None, so it can't describe a move the answer lacks.
  return Json{{"ok", true},
              {"move", move},
              {"kind", RemoveControlle::HintKindName(
                           move.is_null() ? RemoveControlle::HintKind::None : hint.kind)},
              {"dead", hint.dead}};
}

Json Swaps(const DriverArgs&) {
  // Called for its checks alone.
  Finder();
  MoveBoard b;
  RemoveControlle::ReadMoveBoard(b);
  Json swaps = Json::array();
  for (const MoveSearch::Swap& s : MoveSearch::LegalSwaps(b))
    swaps.push_back(Json::array({s.r1, s.c1, s.r2, s.c2}));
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
  // Without a PassLevel there is no rest check.
  if (PassLevel* rules = PassLevel::action.get(); rules && !rules->isCanUseSkill(true))
    throw DriverError("the board is not at rest");
  // -1 means no skill was asked for. SkillType and CreateSkillType are separate enumerations, so
  // the value is mapped by name instead of cast. Each refusal comes before InitCandyObj, which
  // leaves the piece untouched by a rejected command.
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
