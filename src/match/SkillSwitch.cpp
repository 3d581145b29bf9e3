// Two swapped pieces that combine instead of being tested for lines: a colour bomb with any
// piece, or two specials. The pair's kinds decide the combined special; the pieces change
// places first, so the combined special fires from the partner's former cell.
//
//   pair                     combined kind          carried by   partner
//   H/V + H/V                CROSS_SKILL            dragged      leaves without firing
//   T + T, L + L, T + L      CROSS_H3_SKILL         dragged      leaves without firing
//   T + H/V                  METER_SKILL            dragged      leaves without firing
//   L + H                    H3_SKILL               dragged      leaves without firing
//   L + V                    V3_SKILL               dragged      leaves without firing
//   C + C                    C_C_SKILL              dragged      vanishes into it
//   C + T                    T_C_SKILL              the bomb     stays, fires when swept
//   C + L                    L_C_SKILL              the bomb     stays, fires when swept
//   C + H/V                  RANDOM_C_H_V_SKILL     the bomb     stays, fires when swept
//   C + plain                C_SKILL, its colour    the bomb     stays until swept
// Anything else (a special with a plain piece, two plain pieces) does not combine.
#include <initializer_list>

#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/Ulti.h"
#include "engine/core/Transform.h"
#include "foundation/SoundController.h"

namespace {

using K = SkillType;

bool OneOf(K kind, std::initializer_list<K> kinds) {
  for (K k : kinds)
    if (k == kind) return true;
  return false;
}

bool BothIn(K a, K b, std::initializer_list<K> kinds) {
  return OneOf(a, kinds) && OneOf(b, kinds);
}

CandyObj* PieceOf(engine::GameObject* go) {
  return go ? go->GetComponent<CandyObj>() : nullptr;
}

// The two pieces change places: the swap animation and the exchange of cells.
void SwapPlaces(CandyObj* a, CandyObj* b) {
  const engine::Vector3 at = a->transform()->localPosition();
  a->MoveTo(b->transform()->localPosition());
  b->MoveTo(at);
  CandySpawner::SwapCandyPosition(a, b);
}

void PlayNow(const char* key) {
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow(key);
}

void PlayLater(const char* key, float seconds) {
  if (SoundController* sound = SoundController::Sound.get())
    sound->StartRoutine(sound->DelayedPlay(key, seconds));
}

}  // namespace

bool CandySpawner::CheckSkillHV(const CandyObj* Candy1) {
  return Candy1 && OneOf(Candy1->candy.skillType, {K::H_SKILL, K::V_SKILL});
}

bool CandySpawner::CheckSkillType(const CandyObj* Candy, SkillType Type) {
  return Candy && Candy->candy.skillType == Type;
}

SkillType CandySpawner::CombinedKind(SkillType a, SkillType b) {
  if (a == K::C_SKILL || b == K::C_SKILL) {
    if (a == K::C_SKILL && b == K::C_SKILL) return K::C_C_SKILL;
    if (BothIn(a, b, {K::T_SKILL, K::C_SKILL})) return K::T_C_SKILL;
    if (BothIn(a, b, {K::L_SKILL, K::C_SKILL})) return K::L_C_SKILL;
    if (BothIn(a, b, {K::H_SKILL, K::V_SKILL, K::C_SKILL})) return K::RANDOM_C_H_V_SKILL;
    return K::C_SKILL;
  }
  if (BothIn(a, b, {K::H_SKILL, K::V_SKILL})) return K::CROSS_SKILL;
  if ((a == K::T_SKILL && b == K::T_SKILL) || (a == K::L_SKILL && b == K::L_SKILL))
    return K::CROSS_H3_SKILL;
  if (a == b) return K::NONE;
  if (BothIn(a, b, {K::T_SKILL, K::L_SKILL})) return K::CROSS_H3_SKILL;
  if (BothIn(a, b, {K::H_SKILL, K::V_SKILL, K::T_SKILL})) return K::METER_SKILL;
  if (BothIn(a, b, {K::H_SKILL, K::V_SKILL, K::L_SKILL}))
    return a == K::H_SKILL || b == K::H_SKILL ? K::H3_SKILL : K::V3_SKILL;
  return K::NONE;
}

bool CandySpawner::SkillSwitch(engine::GameObject* obj1, engine::GameObject* obj2) {
  CandyObj* a = PieceOf(obj1);
  CandyObj* b = PieceOf(obj2);
  if (!a || !b || a == b) return false;
  const K kindA = a->candy.skillType;
  const K kindB = b->candy.skillType;
  const K combined = CombinedKind(kindA, kindB);
  if (combined == K::NONE) return false;

  SwapPlaces(a, b);  // from here on a stands on b's former cell

  if (kindA != K::C_SKILL && kindB != K::C_SKILL) {
    // Two specials: the partner leaves at once without firing; the dragged piece carries the
    // combination.
    b->candy.isUseSkill = false;
    b->Destroy();
    a->candy.skillType = combined;
    a->Destroy();
    return true;
  }

  if (combined == K::C_C_SKILL) {
    b->candy.skillType = K::NONE;
    if (b->candyObjAnim)
      b->candyObjAnim->ColorCCHittedColorCandy(
          Ulti::GetPositionByRowCol(a->candy.Position.row(), a->candy.Position.column()));
    a->candy.skillType = K::C_C_SKILL;
    a->Destroy();
    PlayNow("skill_c_big");
    PlayLater("wonderful", 1.8f);
    return true;
  }

  CandyObj* bomb = kindA == K::C_SKILL ? a : b;
  CandyObj* partner = bomb == a ? b : a;
  partner->candy.State = CandyState::NONE;
  partner->candy.isChangeC = true;
  bomb->candy.CandyType = partner->candy.CandyType;
  if (combined == K::C_SKILL) {
    // A plain partner: the bomb sweeps its colour; its sound comes when it fires.
    bomb->Destroy();
    return true;
  }
  // A special partner keeps its own special and fires when the bomb's sweep removes it.
  bomb->candy.skillType = combined;
  partner->candy.isUseSkill = true;
  bomb->Destroy();
  PlayLater("colorbomb_idle", 1.8f);
  return true;
}
