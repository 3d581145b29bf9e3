#pragma once
// The animation component on a piece's `render` child: every motion of a piece between cells
// and the small animations around it, calling back into CandyObj when a motion ends.
//
// Until the piece animations are built this is a stand-in with the component's fields and
// calls: every motion lands at once (a fall puts the piece on its cell and calls
// CandyObj::DropEnd, a landing animation ends at once in DropEndAnimChangeState, a swap in
// MoveEnd, a bounce-back or rope-wall bump in NONE), so the states pass through the same steps
// in the same order, within one call.

#include <vector>

#include "board/BoardTypes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class CandyObj;

class CandyObjAnim : public engine::Component {
 public:
  const char* typeName() const override { return "CandyObjAnim"; }
  void Awake() override;

  // Stops the shakes and puts `render` and the root back to their rest scale and place.
  void Reset();
  // The fall of drop type `type` to the piece's cell (already set by the caller).
  void IEDrop(engine::Vector2 point, MoveType moveType, int type, int type2);
  // The path through a pipe: the points in order, ending on the piece's cell.
  void IEDrop2(engine::Vector2 OldPos, const std::vector<engine::Vector3>& vPos, int iCount);
  // The landing animation after a fall.
  void PlayMoveEnd();
  // The landing by style; movestate true after a pipe path.
  void MoveEndStyle(bool movestate);
  // The waiting jitter of a square bomb.
  void FourShake();
  // The swap move to a local position.
  void MoveTo(engine::Vector3 NewPos);
  // The swap wait: one cell step over `speed`, less 0.02 s.
  float GetOneTime() const;
  // The bounce-back of a refused swap, and the bump against a rope wall (1 up .. 4 right).
  void Exchange(engine::GameObject* root, engine::GameObject* other, bool isSelect);
  void Exchange2(engine::GameObject* root, int type, bool isSelect);
  // Fall steps of a fall of `distans` local units (1 below 1 unit, up to 9 from 6.5 units).
  static int CheckFallGridNum(float distans);
  // Sets mMoveType from the last pipe segment.
  void SetDirection(engine::Vector3 endPos, engine::Vector3 lastPos);

  AnimationStyle animationStyle = AnimationStyle::Pelloria;
  CandyStyle candyStyle = CandyStyle::Hard;
  engine::Ref<CandyObj> candyObjScript;
  float speed = 4;  // 4 for Pelloria, 6 for Brisquel, else 0
  float delayTime = 0.05f;
  MoveType mMoveType = MoveType::NONE;
  bool onShaking = false;
  bool isHighFall = false;
  bool IsHighShaking = false;
  bool IsFouronShaking = false;
  bool isUse = true;
  float RemvoeEffectTime = 1;
  float fourShakeOffset = 0.03f;
  float fourShakeDur = 0.03f;

 private:
  engine::GameObject* Root() const;
};
