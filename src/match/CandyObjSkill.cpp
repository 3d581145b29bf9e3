// Turning a piece that stays on the board into a special piece: the special of a matched group,
// of a colour bomb's conversion, of a special cannon, of the start show and of the end-of-level
// bonus (ChangeToSkill), and the cream booster's variant (ChangeToSkill_daoju).
#include <string>

#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandySetup.h"
#include "board/GameLogic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/SoundController.h"
#include "match/EffectSpawner.h"
#include "match/RemoveControlle.h"
#include "match/skill_ball.h"

namespace {

// The pop-up of a new special, and of one made by the end-of-level bonus.
constexpr int kSkillScore = 500;
constexpr int kBonusSkillScore = 3000;

void CreateScoreBubble(int row, int col, int score, int candyType) {
  if (EffectSpawner* fx = EffectSpawner::spawn.get())
    fx->CreateScoreBubble(row, col, score, candyType);
}

void PlayCompose(CandyObj* piece, int row, int col) {
  if (EffectSpawner* fx = EffectSpawner::spawn.get()) fx->PlayCompose(piece, row, col);
}

void PlayCreationSound(SkillType skillType, bool isOver) {
  SoundController* sound = SoundController::Sound.get();
  if (!sound) return;
  if (skillType == SkillType::C_SKILL)
    sound->playNow("candy_compose_c");
  else if (skillType == SkillType::L_SKILL)
    sound->playNow("wcc");
  else
    sound->play(isOver ? "candy_count" : "striped_created", 300);
}

void Credit(CandyObj* piece, const std::string& key) {
  if (GameLogic* logic = GameLogic::action.get())
    logic->removeObj(ObjType::CANDY, piece->gameObject(), 0, key);
}

// Colours the L special's ball component (the template may carry none).
void StyleBall(engine::GameObject* ballObj, int colour) {
  if (!ballObj) return;
  if (skill_ball* ball = ballObj->GetComponent<skill_ball>()) ball->SetSkillStyle(colour);
}

}  // namespace

void CandyObj::ChangeToSkill(SkillType skillType, bool isCheckNearbyRemove, bool isOver,
                             bool isAddtarget) {
  const int row = candy.Position.row();
  const int col = candy.Position.column();

  // A colour-changing candy takes the plain key of its colour.
  if (BoardTables::Text(BoardTables::GameObj(), candy.Key, "specialtype") == "300" &&
      candy.CandyType >= 1 && candy.CandyType <= 6)
    candy.Key = std::string(1, char('A' + candy.CandyType - 1));
  if (candy.islaying) LayJam();
  if (skill_ballObj) skill_ballObj->SetActive(false);
  if (CandyBombObj) CandyBombObj->SetActive(false);
  const std::string oldKey = candy.Key;

  CreateScoreBubble(row, col, isOver ? kBonusSkillScore : kSkillScore, candy.CandyType);
  if (isCheckNearbyRemove) {
    if (RemoveControlle* rc = RemoveControlle::Controlle.get()) rc->CheckCandyGroundRemove(this);
    checkNearbyRemove();
  }
  CheckRemoveTop();
  PlayCreationSound(skillType, isOver);
  PlayCompose(this, row, col);

  // The look of the kind; kinds without a look of their own keep the piece's.
  CandySetup::Look from = look_;
  from.key = candy.Key;
  from.candyType = candy.CandyType;
  look_ = CandySetup::LookOfSkill(from, skillType);
  if (CandySetup::HasOwnLook(skillType)) {
    ShowLook(look_, 4);
    if (skillType == SkillType::L_SKILL) StyleBall(skill_ballObj.get(), candy.CandyType);
    if (skillType == SkillType::C_SKILL)
      if (EffectSpawner* fx = EffectSpawner::spawn.get())
        fx->PlayCCRound(render.get(), row, col, ccRing_.get());
  }
  candy.Key = look_.key;
  candy.CandyType = look_.candyType;
  candy.skillType = skillType;

  // Goal credit: a colour bomb (key "G") credits the colour it had.
  if (skillType != SkillType::NONE && isAddtarget) {
    if (candy.Key == "G") {
      candy.Key = oldKey;
      Credit(this, oldKey);
      candy.Key = "G";
    } else if (isCheckNearbyRemove) {
      Credit(this, "");
    }
  }
  candy.State = CandyState::NONE;
  if (isFly) changeflystate();
}

void CandyObj::ChangeToSkill_daoju(SkillType skillType, bool /*isCheckNearbyRemove*/,
                                   bool /*isOver*/) {
  const int row = candy.Position.row();
  const int col = candy.Position.column();
  if (skill_ballObj) skill_ballObj->SetActive(false);
  if (CandyBombObj) CandyBombObj->SetActive(false);

  CreateScoreBubble(row, col, kSkillScore, candy.CandyType);
  if (SoundController* sound = SoundController::Sound.get()) {
    if (skillType == SkillType::L_SKILL)
      sound->playNow("wcc");
    else
      sound->play("striped_created", 300);
  }
  PlayCompose(this, row, col);

  // The booster makes only row, column, T and L specials, each keeping key and colour.
  if (skillType == SkillType::H_SKILL || skillType == SkillType::V_SKILL ||
      skillType == SkillType::T_SKILL || skillType == SkillType::L_SKILL) {
    CandySetup::Look from = look_;
    from.key = candy.Key;
    from.candyType = candy.CandyType;
    look_ = CandySetup::LookOfSkill(from, skillType);
    ShowLook(look_, 2);
    if (skillType == SkillType::L_SKILL) StyleBall(skill_ballObj.get(), candy.CandyType);
  }
  candy.skillType = skillType;
  Credit(this, "");
}
