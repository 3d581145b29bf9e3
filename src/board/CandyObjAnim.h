#pragma once
// The animation component on a piece's `render` child: every motion of a piece between cells
// and the small animations around it, all on tweens of the game clock. A motion flips the
// piece's CandyState when it starts and calls back into CandyObj when it ends (DropEnd,
// DropEndAnimChangeState, MoveEnd, RemoveAnimEnd, SkillCompoundMoveEnd).
//
// The piece root moves for falls, pipe paths, swaps and the rope-wall bump; `render` moves for
// the landing animations, the jitters and the bounce-back. Starting a fall, a landing, a swap
// or a square-merge slide stops every tween still running on `render` where it stands (nothing
// resumes them; a stopped jitter is restarted by the end of the next landing).
//
// The special-piece and colour-bomb animations (Compose, RemoveByC, ColorCCHittedColorCandy,
// Color, ColorDouble, QPDouble, PlayBomb1, MoveToBySkillCompound) are asked for by the
// matching and blast code; their particles go to EffectSpawner.

#include <vector>

#include "board/BoardTypes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Props;
}  // namespace engine

class CandyObj;

class CandyObjAnim : public engine::Component {
 public:
  const char* typeName() const override { return "CandyObjAnim"; }
  // Template properties: "animationStyle" ("None", "Pelloria", "Brisquel", "Zestoria") and
  // "candyStyle" ("Hard", "Soft").
  void Deserialize(const engine::Props& p);
  void Awake() override;

  // ---- movement and landing --------------------------------------------------------------
  // Stops the shakes and puts `render` and the root back to their rest scale and place.
  void Reset();
  // Every field back to its first value, for a piece reused from the pool (its tweens ended
  // with its old identity); `owner` is the piece it belongs to.
  void ResetForReuse(CandyObj* owner);
  // The fall of drop type `type` to the piece's cell (already set by the caller); the other
  // arguments have no effect.
  void IEDrop(engine::Vector2 point, MoveType moveType, int type, int type2);
  // The fall tween toward `pos`, `distans` local units away (only distans and type matter).
  void DropStyle(AnimationStyle style, engine::Vector3 pos, float distans, int type, int type2);
  // Fall steps of a fall of `distans` local units (1 below 1 unit, up to 9 from 6.5 units).
  static int CheckFallGridNum(float distans);
  // Duration of a fall of drop type `type` over `distans` local units.
  static float FallDuration(int type, float distans);
  // The path through a pipe from the cell at local (OldPos.x, OldPos.y): the points in order,
  // ending on the piece's cell. A timed routine of the piece: it starts the move at once and
  // ends on the next frame.
  engine::Routine IEDrop2(engine::Vector2 OldPos, std::vector<engine::Vector3> vPos, int iCount);
  // Sets mMoveType from the last pipe segment.
  void SetDirection(engine::Vector3 endPos, engine::Vector3 lastPos);
  // The landing animation after a fall.
  void PlayMoveEnd();
  // The landing by style; movestate true after a pipe path.
  void MoveEndStyle(bool movestate);
  // The bump in the direction of the last pipe segment.
  void RoundMoveEndStyle(bool movestate);
  // The waiting jitter of a square bomb; runs while IsFouronShaking is set.
  void FourShake();
  // The swap move to a local position.
  void MoveTo(engine::Vector3 NewPos);
  // The swap wait: one cell step over `speed`, less 0.02 s.
  float GetOneTime() const;
  // The bounce-back of a refused swap toward the other piece (its root object).
  void Exchange(engine::GameObject* root, engine::GameObject* other, bool isSelect);
  // The bump of the root against a rope wall: type 1 up, 2 down, 3 left, 4 right.
  void Exchange2(engine::GameObject* root, int type, bool isSelect);
  // The removal pop, the cell's removal flash and the removal effect.
  void PlayRemove();
  // End of the removal pop: hands over to CandyObj::RemoveAnimEnd.
  void RemoveAnimEnd();

  // ---- specials and colour bombs ---------------------------------------------------------
  // The creation pulse of a new special.
  void Compose();
  // The reaction of a piece a colour bomb hits: hop, pulse and a shake until Reset.
  void RemoveByC();
  // A plain piece swapped with a colour bomb flies into the bomb at local position pos.
  void ColorCCHittedColorCandy(engine::Vector3 pos);
  // The firing of a colour bomb with its effect object topCandy; ends in the piece's Destroy.
  void Color(engine::GameObject* topCandy);
  // The firing of two swapped colour bombs with their effect object topCandy.
  void ColorDouble(engine::GameObject* topCandy);
  // The firing of a full colour wheel (a two-by-two piece) with its effect object topCandy.
  void QPDouble(engine::GameObject* topCandy);
  // End of the colour-wheel firing: destroys topCandy and starts the wheel's blast.
  void EndColorQPEnd(engine::GameObject* topCandy);
  // The knock-back of the ring of pieces around a wrapped blast at local startPos; stops at
  // the first piece that is not at rest.
  void PlayBomb1(engine::Vector2 startPos, const std::vector<CandyObj*>& candy);
  // The square merge: the root slides to NewPos, then CandyObj::SkillCompoundMoveEnd.
  void MoveToBySkillCompound(engine::Vector3 NewPos);

  AnimationStyle animationStyle = AnimationStyle::Pelloria;
  CandyStyle candyStyle = CandyStyle::Hard;
  engine::Ref<CandyObj> candyObjScript;
  float speed = 4;  // 4 for Pelloria, 6 for Brisquel, else 0
  float delayTime = 0.05f;
  MoveType mMoveType = MoveType::NONE;
  engine::Ref<engine::GameObject> LinePrefab;  // not used
  bool onShaking = false;
  bool isHighFall = false;
  bool IsHighShaking = false;
  bool IsFouronShaking = false;
  bool isUse = true;
  float RemvoeEffectTime = 1;
  float fourShakeOffset = 0.03f;
  float fourShakeDur = 0.03f;

 private:
  // A jitter of `render`: one looping tween that moves it to a new random point of the square
  // [-amplitude, amplitude] every `duration` seconds while the flag is set, and puts it back
  // to (0, 0, 0) at the first step end after the flag was cleared.
  struct Shake {
    engine::TweenPtr tween;
    engine::Vector3 from{};
    engine::Vector3 to{};
    float amplitude = 0;
  };
  void StartShake(Shake& shake, bool CandyObjAnim::*flag, float amplitude, float duration);

  engine::GameObject* Root() const;
  // Kills every tween still running on `render` (they stay where they are).
  void StopRenderTweens();
  // The root's move between cells; a new one replaces the old.
  void StartRootMove(engine::TweenPtr move);
  void PlayParticle(const char* name, float dur, int type) const;

  engine::TweenPtr rootMove_;
  Shake fourShake_;
  Shake targetShake_;
};
