#include "board/CandyObjAnim.h"

#include "board/CandyObj.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "foundation/DataManager.h"

void CandyObjAnim::Awake() {
  if (engine::GameObject* parent = gameObject()->parent())
    candyObjScript = parent->GetComponent<CandyObj>();
  speed = animationStyle == AnimationStyle::Pelloria   ? 4.0f
          : animationStyle == AnimationStyle::Brisquel ? 6.0f
                                                       : 0.0f;
}

engine::GameObject* CandyObjAnim::Root() const {
  return gameObject()->parent();
}

void CandyObjAnim::Reset() {
  onShaking = false;
  IsFouronShaking = false;
  transform()->SetLocalScale({1, 1, 1});
  transform()->SetLocalPosition({0, 0, 0});
  if (engine::GameObject* root = Root()) root->transform()->SetLocalScale({1, 1, 1});
}

int CandyObjAnim::CheckFallGridNum(float d) {
  if (d < 1) return 1;
  if (d < 2) return 2;
  if (d < 3) return 3;
  if (d < 3.5f) return 4;
  if (d < 4) return 5;
  if (d < 5) return 6;
  if (d < 5.5f) return 7;
  if (d < 6.5f) return 8;
  return 9;
}

void CandyObjAnim::IEDrop(engine::Vector2 /*point*/, MoveType /*moveType*/, int /*type*/,
                          int /*type2*/) {
  CandyObj* piece = candyObjScript.get();
  transform()->SetLocalScale({1, 1, 1});
  if (!piece) return;
  piece->candy.State = CandyState::MOVING;
  if (auto* collider = piece->GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
  piece->candy.State = CandyState::MOVE;
  const Position& cell = piece->candy.Position;
  piece->transform()->SetLocalPosition(
      DataManager::Instance().GetPositionByRowCol(cell.row(), cell.column()));
  isHighFall = false;
  IsHighShaking = false;
  piece->DropEnd();
}

void CandyObjAnim::IEDrop2(engine::Vector2 OldPos, const std::vector<engine::Vector3>& vPos,
                           int /*iCount*/) {
  CandyObj* piece = candyObjScript.get();
  if (!piece || vPos.empty()) return;
  const engine::Vector3 end = vPos.back();
  engine::Vector3 previous = {OldPos.x, OldPos.y, 0};
  const size_t m = vPos.size();
  if (m >= 2) {
    const engine::Vector3 before = vPos[m - 2];
    if (before.x != end.x || before.y != end.y)
      previous = before;
    else if (m >= 3)
      previous = vPos[m - 3];
  }
  SetDirection(end, previous);
  piece->transform()->SetLocalPosition(end);
  MoveEndStyle(true);
}

void CandyObjAnim::SetDirection(engine::Vector3 endPos, engine::Vector3 lastPos) {
  if (endPos.x == lastPos.x) {
    mMoveType = endPos.y > lastPos.y ? MoveType::DOWN : MoveType::UP;
  } else if (endPos.y == lastPos.y) {
    mMoveType = endPos.x > lastPos.x ? MoveType::RIGHT : MoveType::lEFT;
  } else {
    engine::Log::Warning("找不到方向");
  }
}

void CandyObjAnim::PlayMoveEnd() {
  transform()->SetLocalScale({1, 1, 1});
  if (CandyObj* piece = candyObjScript.get()) piece->candy.State = CandyState::MOVING;
  MoveEndStyle(false);
}

void CandyObjAnim::MoveEndStyle(bool movestate) {
  if (CandyObj* piece = candyObjScript.get()) piece->DropEndAnimChangeState(movestate);
}

void CandyObjAnim::FourShake() {}

void CandyObjAnim::MoveTo(engine::Vector3 NewPos) {
  CandyObj* piece = candyObjScript.get();
  if (!piece) return;
  piece->candy.State = CandyState::MOVE;
  piece->transform()->SetLocalPosition(NewPos);
  piece->MoveEnd();
}

float CandyObjAnim::GetOneTime() const {
  if (speed <= 0) return 0;
  return DataManager::CandySzie / speed - 0.02f;
}

void CandyObjAnim::Exchange(engine::GameObject* /*root*/, engine::GameObject* /*other*/,
                            bool /*isSelect*/) {
  if (CandyObj* piece = candyObjScript.get()) piece->candy.State = CandyState::NONE;
}

void CandyObjAnim::Exchange2(engine::GameObject* /*root*/, int /*type*/, bool /*isSelect*/) {
  if (CandyObj* piece = candyObjScript.get()) piece->candy.State = CandyState::NONE;
}
