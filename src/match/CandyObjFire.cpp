// Firing the special a removed piece carries (RemoveSkill): the blast by kind through
// SkillController, and the colour for a colour bomb that has none yet (GetRandType).
//
//   kind                 sound                     blast (from the piece's cell r, c)
//   H_SKILL              -                         row
//   V_SKILL              -                         column
//   T_SKILL              "striped_cross_1"         diagonal X
//   L_SKILL              "wrapped_explosion"       wrapped
//   CROSS_SKILL          -                         row, then column (one pop-up)
//   METER_SKILL          -                         row, column, diagonal X (one pop-up)
//   H3_SKILL             "line_blast"              triple rows around the clamped centre row
//   V3_SKILL             -                         triple columns around the clamped column
//   CROSS_H3_SKILL       -                         triple rows, then triple columns
//   C_5_SKILL, F_SKILL   "skill_x" (300 ms), "l_s" plus
//   X_5_SKILL            "skill_x" (300 ms), "l_x" small X
//   C_C_SKILL            -                         the two-bomb wipe
//   the colour bombs     "skill_c_match"           the colour-bomb routine (the piece stays)
// The combined kinds count the daily challenge "skill". The fired piece holds NONE afterwards,
// except a colour bomb, which keeps its kind until its routine removes it.
#include <string>
#include <vector>

#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GribSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "level/LevelManager.h"
#include "match/EffectSpawner.h"
#include "match/SkillController.h"
#include "obstacles/BarrierObj.h"

namespace {

bool IsColourBombKind(SkillType kind) {
  return kind == SkillType::C_SKILL || kind == SkillType::T_C_SKILL ||
         kind == SkillType::L_C_SKILL || kind == SkillType::RANDOM_C_H_V_SKILL;
}

// The centre of a triple line at `at` on a board of `size` lines: one in from either edge.
int TripleCentre(int at, int size) {
  int centre = at;
  if (centre == size - 1) --centre;
  if (centre == 0) centre = 1;
  return centre;
}

void PlayNow(const char* key) {
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow(key);
}

void PlayThrottled(const char* key) {
  if (SoundController* sound = SoundController::Sound.get()) sound->play(key, 300);
}

void CountSkillChallenge() {
  DataManager::Instance().SetChallenge("skill", 1, false, 0);
}

void Impulse(int row, int col, const char* name) {
  if (EffectSpawner* fx = EffectSpawner::spawn.get()) fx->playImpulse(row, col, name);
}

}  // namespace

bool CandyObj::RemoveSkill() {
  const int r = candy.Position.row();
  const int c = candy.Position.column();
  GribSpawner* grid = GribSpawner::spawn.get();
  const BarrierObj* barrier = grid ? grid->BarrierAt(r, c) : nullptr;
  const bool laying = barrier && barrier->barrier.Key == "PDB";

  const SkillType kind = candy.skillType;
  if (kind == SkillType::NONE || !candy.isUseSkill) return false;
  SkillController* sc = SkillController::Controlle.get();
  if (!sc) {
    // No blasts in this scene: the special leaves as a plain piece.
    candy.skillType = SkillType::NONE;
    return false;
  }
  const int colour = candy.CandyType;
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;

  switch (kind) {
    case SkillType::H_SKILL:
      sc->PDestroyRow(r, c, -1, true, laying, true);
      break;
    case SkillType::V_SKILL:
      sc->PDestroyCollumn(r, c, -1, true, laying, true);
      break;
    case SkillType::T_SKILL:
      PlayNow("striped_cross_1");
      sc->PDestroyT(r, c, -1, laying, true);
      break;
    case SkillType::L_SKILL:
      PlayNow("wrapped_explosion");
      sc->PDestroyL(r, c, -1, laying);
      break;
    case SkillType::CROSS_SKILL:
      CountSkillChallenge();
      sc->PDestroyRow(r, c, -1, true, laying, true);
      sc->PDestroyCollumn(r, c, -1, true, laying, false);
      break;
    case SkillType::METER_SKILL:
      CountSkillChallenge();
      sc->PDestroyRow(r, c, colour, true, laying, true);
      sc->PDestroyCollumn(r, c, colour, true, laying, false);
      sc->PDestroyT(r, c, colour, laying, false);
      break;
    case SkillType::H3_SKILL:
      PlayNow("line_blast");
      CountSkillChallenge();
      sc->PDestroy3H(TripleCentre(r, size.height), c, colour, laying);
      break;
    case SkillType::V3_SKILL:
      CountSkillChallenge();
      sc->PDestroy3V(r, TripleCentre(c, size.width), colour, laying);
      break;
    case SkillType::CROSS_H3_SKILL:
      CountSkillChallenge();
      sc->PDestroy3HV(TripleCentre(r, size.height), TripleCentre(c, size.width), colour, laying);
      break;
    case SkillType::C_5_SKILL:
      PlayThrottled("skill_x");
      Impulse(r, c, "l_s");
      CountSkillChallenge();
      sc->PDestroyCL(r, c, colour, laying);
      break;
    case SkillType::X_5_SKILL:
      PlayThrottled("skill_x");
      Impulse(r, c, "l_x");
      CountSkillChallenge();
      sc->PDestroySmallX(r, c, colour, laying);
      break;
    case SkillType::F_SKILL:
      PlayThrottled("skill_x");
      Impulse(r, c, "l_s");
      sc->PDestroyCL(r, c, colour, laying);
      break;
    case SkillType::C_C_SKILL:
      StartRoutine(sc->PDestroyCC(r, c, laying));
      break;
    default:
      break;
  }
  if (!IsColourBombKind(kind)) {
    candy.skillType = SkillType::NONE;
    return false;
  }

  // The colour-bomb family: a bomb without a colour takes the first plain one on the board.
  if (candy.CandyType == 100) candy.CandyType = GetRandType();
  if (kind == SkillType::C_SKILL && render) {
    for (engine::GameObject* look : std::vector<engine::GameObject*>(render->children()))
      engine::Destroy(look);
  }
  PlayNow("skill_c_match");
  StartRoutine(sc->PDestroyC(r, c, candy.CandyType, kind, laying));
  return true;
}

int CandyObj::GetRandType() {
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return -1;
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  for (int row = 0; row < size.height; ++row) {
    for (int col = 0; col < size.width; ++col) {
      const CandyObj* piece = spawner->PieceAt(row, col);
      if (!piece || piece->candy.skillType != SkillType::NONE) continue;
      const int type = BoardTables::Int(BoardTables::GameObj(), piece->candy.Key, "type", 7);
      if (type < 7) return type;
    }
  }
  return -1;
}
