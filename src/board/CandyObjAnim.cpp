/*
 * Plays the motion of one board piece with tweens on two levels: the parent object travels between
 * cells, while this component's own child object carries squash, bounce, shake and swap effects. A
 * fall sets the piece's state, picks a duration, moves the parent and hands back to the piece
 * through its end callback; path moves first work out a direction, which then selects the landing.
 * Moves passed to StartRootMove share one handle, so a new one replaces the one still running.
 * Callbacks finish by changing the piece's state or calling its end methods, so the board logic
 * depends on these tweens reaching completion.
 */
#include "board/CandyObjAnim.h"

#include <cmath>
#include <string>
#include <utility>

#include "board/CandyObj.h"
#include "board/CellObj.h"
#include "board/DropController.h"
#include "board/GribSpawner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Props.h"
#include "engine/services/Random.h"
#include "engine/tween/Tweens.h"
#include "foundation/DataManager.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/EffectSpawner.h"
#include "match/RemoveControlle.h"
#include "match/SkillController.h"

using engine::Ease;
using engine::Vector3;
namespace tw = engine::tween;

namespace {

Vector3 CellPosition(const Position& p) {
  return DataManager::Instance().GetPositionByRowCol(p.row(), p.column());
}

// A piece without a collider is left alone. The move methods switch the collider off here and
// leave turning it on again to the code that runs after the move.
void SetCollider(CandyObj* piece, bool on) {
  if (auto* collider = piece->GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(on);
}

void SetSortingOrder(engine::GameObject* go, int order) {
  if (!go) return;
  if (auto* sprite = go->GetComponent<engine::SpriteRenderer>()) sprite->SetSortingOrder(order);
}

// A timer with no object behind it: `done` runs after `seconds` (callers guard their objects).
void After(float seconds, engine::TweenCallback done) {
  engine::Sequence::Create()->AppendInterval(seconds)->AppendCallback(std::move(done));
}

// Matches the text under key against names and casts the index of the match to E, so names must be
// listed in the enum's declaration order with values counting up from 0. For example, "Soft" is
// index 1 of candyStyle. A missing key returns false silently, an unknown value logs an error, and
// in both cases out stays untouched.
template <typename E>
bool ReadEnum(const engine::Props& p, const char* key, std::initializer_list<const char*> names,
              E& out) {
  if (!p.Has(key)) return false;
  const std::string value = p.GetString(key);
  int i = 0;
  for (const char* name : names) {
    if (value == name) {
      out = E(i);
      return true;
    }
    ++i;
  }
  engine::Log::Error(std::string("CandyObjAnim: unknown ") + key + " \"" + value +
                     "\"; the default is kept");
  return false;
}

}  // namespace

void CandyObjAnim::Deserialize(const engine::Props& p) {
  ReadEnum(p, "animationStyle", {"None", "Pelloria", "Brisquel", "Zestoria"}, animationStyle);
  ReadEnum(p, "candyStyle", {"Hard", "Soft"}, candyStyle);
}

// Needs animationStyle to be set already, because speed is derived from it once here and does not
// follow a later change. Styles other than Pelloria and Brisquel get 0, which the duration
// formulas check for before dividing. The piece script is looked up on the parent, so without a
// parent candyObjScript is not assigned.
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

// Stops what runs on this child object, including a shake. The travel of the parent is held in
// rootMove_ and has to be replaced through StartRootMove.
void CandyObjAnim::StopRenderTweens() {
  engine::TweenManager::KillAll(gameObject());
}

// The old move is killed before the handle is overwritten; otherwise two tweens would write the
// same position and the old completion callback could still fire. The new tween already exists
// when this is called, so callers build it first and pass over ownership.
void CandyObjAnim::StartRootMove(engine::TweenPtr move) {
  if (rootMove_ && rootMove_->IsActive()) rootMove_->Kill();
  rootMove_ = std::move(move);
}

// The cell is read at the moment of the call, so an effect started from a delayed callback appears
// where the piece is registered then, not where it was when the animation began.
void CandyObjAnim::PlayParticle(const char* name, float dur, int type) const {
  EffectSpawner* effects = EffectSpawner::spawn.get();
  CandyObj* piece = candyObjScript.get();
  if (!effects || !piece) return;
  const Position& cell = piece->candy.Position;
  effects->PlayParticularParticle(name, cell.row(), cell.column(), dur, type);
}

// Puts back the neutral pose after effects that leave a scale at zero, such as Color on the parent
// or ColorCCHittedColorCandy on this object. Clearing the flags does not stop a running shake at
// once; it ends at its next loop step. The parent's position is left alone because it places the
// piece on the board.
void CandyObjAnim::Reset() {
  onShaking = false;
  IsFouronShaking = false;
  transform()->SetLocalScale({1, 1, 1});
  transform()->SetLocalPosition({0, 0, 0});
  if (engine::GameObject* root = Root()) root->transform()->SetLocalScale({1, 1, 1});
}

// ---- falls ----------------------------------------------------------------------------------

int CandyObjAnim::CheckFallGridNum(float d) {
  // Sorts a distance into bands 1 to 9. The bands are uneven and each upper bound is exclusive:
  // 3.2 gives 4, 3.5 gives 5, and 4 gives 6. Zero falls into band 1, so the result is never 0.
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

// Returns seconds for a fall of length d. Type 1 grows with the square root of the band, as in
// free fall: d = 2.5 is band 3, so 0.26 * 1.732 * 0.9 is about 0.41 s. Types 2, 3, 4 and 6 grow
// linearly with distance, so type 6 takes about 0.99 s for d = 2. The default is one fixed time
// that ignores d.
float CandyObjAnim::FallDuration(int type, float d) {
  const float c = DataManager::CandySzie;
  // Short moves (under a cell step and a bit) are stretched so they do not snap.
  auto stretched = [c](float x) { return x < c + 0.08f ? x * 1.2f : x; };
  switch (type) {
    case 1:
      return 0.26f * std::sqrt(float(CheckFallGridNum(d))) * 0.9f;
    case 2:
      return stretched(1.05f * d) * 0.14f * 0.9f;
    case 3:
      return stretched(d) * 0.18f * 0.9f;
    case 4:
      return stretched(0.9f * d) * 0.18f * 0.9f;
    case 6:
      return d * 0.552f * 0.9f;
    default:  // 5, the door, and anything else
      return 0.12074767f;
  }
}

// Begins a fall towards the cell stored in the piece, so candy.Position must already hold the
// destination. Scale is reset because killing a landing squash halfway would leave the piece
// deformed.
void CandyObjAnim::IEDrop(engine::Vector2 /*point*/, MoveType /*moveType*/, int type, int type2) {
  transform()->SetLocalScale({1, 1, 1});
  StopRenderTweens();
  CandyObj* piece = candyObjScript.get();
  if (!piece) return;
  piece->candy.State = CandyState::MOVING;
  SetCollider(piece, false);
  piece->candy.State = CandyState::MOVE;
  const Vector3 target = CellPosition(piece->candy.Position);
  // Measured from where the piece is now, so a fall redirected in mid-air is timed for the
  // remaining distance only.
  const float d = Vector3::Distance(piece->transform()->localPosition(), target);
  DropStyle(animationStyle, target, d, type, type2);
}

void CandyObjAnim::DropStyle(AnimationStyle /*style*/, Vector3 pos, float distans, int type,
                             int /*type2*/) {
  isHighFall = false;
  IsHighShaking = false;
  // Band 6 starts at a distance of 4, so shorter falls do not count as high, and no fall does once
  // the win flag is set.
  if (CheckFallGridNum(distans) >= 6 && !PassLevel::isWinFlag) isHighFall = true;
  CandyObj* piece = candyObjScript.get();
  if (!piece) return;
  engine::TweenPtr move = tw::DoLocalMove(piece->transform(), pos, FallDuration(type, distans));
  // Type 1 accelerates from rest to go with its square-root timing, while the linear types keep a
  // constant speed. Other types keep the tween's default ease.
  if (type == 1)
    move->SetEase(Ease::InSine);
  else if (type == 2 || type == 3 || type == 4 || type == 6)
    move->SetEase(Ease::Linear);
  // The tween lives on the piece's own object, so the piece is there when it completes.
  move->OnComplete([piece] { piece->DropEnd(); });
  StartRootMove(std::move(move));
}

// Moves the piece along a list of points and lands it with MoveEndStyle(true). An empty list
// starts nothing, so no landing follows either. The routine yields one frame and does not wait for
// the path to finish.
engine::Routine CandyObjAnim::IEDrop2(engine::Vector2 OldPos, std::vector<Vector3> vPos,
                                      int iCount) {
  CandyObj* piece = candyObjScript.get();
  if (piece && !vPos.empty()) {
    const size_t m = vPos.size();
    // The end and the point before it are copied out here because vPos is moved into the path
    // tween further down.
    const Vector3 end = vPos[m - 1];
    Vector3 previous{OldPos.x, OldPos.y, 0};
    // Finds the last point that gives a direction. With points A, B, B the last two coincide, so A
    // is used; with a single point, or two equal ones, OldPos remains the reference.
    if (m >= 2) {
      const Vector3 before = vPos[m - 2];
      if (before.x != end.x || before.y != end.y)
        previous = before;
      else if (m >= 3)
        previous = vPos[m - 3];
    }
    // Has to happen before the move completes, since MoveEndStyle reads mMoveType to choose the
    // landing.
    SetDirection(end, previous);
    // Time for iCount cell steps at 1.3 times the style's speed: with speed 4 and iCount 3 it is 3
    // * CandySzie / 5.2. A style with speed 0 gets duration 0 instead of a division by zero.
    const float duration =
        speed > 0 ? DataManager::CandySzie * float(iCount) / (speed * 1.3f) : 0.0f;
    engine::TweenPtr move =
        tw::DoLocalPath(piece->transform(), std::move(vPos), duration, engine::PathType::Linear, 10)
            ->SetEase(Ease::InSine)
            ->OnComplete([self = engine::Ref<CandyObjAnim>(this)] {
              if (self) self->MoveEndStyle(true);
            });
    StartRootMove(std::move(move));
  }
  co_await engine::NextFrame();
}

// Compares the coordinates exactly, so just a strictly vertical or horizontal last step yields a
// direction. A diagonal step logs a warning and keeps the earlier mMoveType. Two identical points
// take the first branch and give UP.
void CandyObjAnim::SetDirection(Vector3 endPos, Vector3 lastPos) {
  if (endPos.x == lastPos.x) {
    mMoveType = endPos.y > lastPos.y ? MoveType::DOWN : MoveType::UP;
  } else if (endPos.y == lastPos.y) {
    mMoveType = endPos.x > lastPos.x ? MoveType::RIGHT : MoveType::lEFT;
  } else {
    engine::Log::Warning("找不到方向");
  }
}

// ---- landings -------------------------------------------------------------------------------

void CandyObjAnim::PlayMoveEnd() {
  transform()->SetLocalScale({1, 1, 1});
  StopRenderTweens();
  if (CandyObj* piece = candyObjScript.get()) piece->candy.State = CandyState::MOVING;
  MoveEndStyle(false);
}

// Picks the landing by direction, style and hardness. A hard piece with a known direction goes to
// RoundMoveEndStyle; the rest depend on animationStyle and candyStyle. The movestate value is
// passed through to the piece when the landing ends, except in the hard Pelloria case, which
// passes true whatever the caller gave.
void CandyObjAnim::MoveEndStyle(bool movestate) {
  CandyObj* piece = candyObjScript.get();
  if (!piece) return;
  engine::Transform* r = transform();
  // Every landing tween lives on `render`, this component's own object.
  auto end = [this, movestate] {
    if (CandyObj* p = candyObjScript.get()) p->DropEndAnimChangeState(movestate);
  };

  if (mMoveType != MoveType::NONE && candyStyle == CandyStyle::Hard) {
    isHighFall = false;
    IsHighShaking = false;
    RoundMoveEndStyle(movestate);
    return;
  }
  const bool brisquel = animationStyle == AnimationStyle::Brisquel;
  const bool pelloria = animationStyle == AnimationStyle::Pelloria;
  if (brisquel && candyStyle == CandyStyle::Hard) {
    engine::Sequence::Create()
        ->Append(tw::DoLocalMoveY(r, 0.12f, 0.15f)->SetEase(Ease::OutSine))
        ->Append(tw::DoLocalMoveY(r, 0, 0.15f)->SetEase(Ease::Linear))
        ->OnComplete(end);
  } else if ((brisquel || pelloria) && candyStyle == CandyStyle::Soft) {
    // Squash, stretch, smaller squash, then back to exact unit scale, 0.55 s in total. The piece
    // is told that it has landed only after the last step.
    engine::Sequence::Create()
        ->Append(tw::DoScale(r, Vector3{1.25f, 0.85f, 1}, 0.15f)->SetEase(Ease::OutSine))
        ->Append(tw::DoScale(r, Vector3{0.85f, 1.2f, 1}, 0.15f)->SetEase(Ease::InSine))
        ->Append(tw::DoScale(r, Vector3{1.1f, 0.9f, 1}, 0.15f)->SetEase(Ease::Linear))
        ->Append(tw::DoScale(r, Vector3{1, 1, 1}, 0.1f)->SetEase(Ease::Linear))
        ->OnComplete(end);
  } else if (pelloria) {
    // The hard landing: at rest at once, then the rest of the column falls after it and the
    // diagonal slides run; only a piece still at rest bounces and asks for a removal pass.
    piece->DropEndAnimChangeState(true);
    // The state is read again after these two calls because they can send this same piece off on
    // another fall; a bounce started then would run on top of it.
    if (DropController* drop = DropController::Controlle.get()) {
      drop->fallExistingByCol(piece->candy.Position.column(), 3);
      drop->DropFunctionMerge2();
    }
    if (piece->candy.State != CandyState::NONE) return;
    engine::Sequence::Create()
        ->Append(tw::DoLocalMoveY(r, 0.06f, 0.08f)->SetEase(Ease::OutSine))
        ->Append(tw::DoLocalMoveY(r, 0, 0.07f)->SetEase(Ease::InSine))
        ->Append(tw::DoLocalMoveY(r, 0.01f, 0.06f)->SetEase(Ease::OutSine))
        ->Append(tw::DoLocalMoveY(r, 0, 0.05f)->SetEase(Ease::InSine));
    // Runs right away, while the 0.26 s bounce is still playing, so matching does not wait for the
    // picture to settle.
    if (RemoveControlle* removal = RemoveControlle::Controlle.get()) removal->Check();
  } else {
    // Styles without a landing of their own come to rest at once.
    end();
  }
}

// Nudges the child object 0.12 units and brings it back to zero, 0.15 s each way. Brisquel uses
// the same +y nudge for every direction, while Pelloria chooses the axis and sign from mMoveType.
// With no nudge to play, the piece is told at once, so that it still leaves its moving state.
void CandyObjAnim::RoundMoveEndStyle(bool movestate) {
  Vector3 offset;
  bool bump = true;
  if (animationStyle == AnimationStyle::Brisquel) {
    offset = {0, 0.12f, 0};
  } else if (animationStyle == AnimationStyle::Pelloria) {
    switch (mMoveType) {
      case MoveType::UP:
        offset = {0, -0.12f, 0};
        break;
      case MoveType::DOWN:
        offset = {0, 0.12f, 0};
        break;
      case MoveType::lEFT:
        offset = {0.12f, 0, 0};
        break;
      case MoveType::RIGHT:
        offset = {-0.12f, 0, 0};
        break;
      default:
        bump = false;
        break;
    }
  } else {
    bump = false;
  }
  auto end = [this, movestate] {
    if (CandyObj* p = candyObjScript.get()) p->DropEndAnimChangeState(movestate);
  };
  if (!bump) {
    end();
    return;
  }
  engine::Transform* r = transform();
  engine::Sequence::Create()
      ->Append(tw::DoLocalMove(r, offset, 0.15f)->SetEase(Ease::OutSine))
      ->Append(tw::DoLocalMove(r, Vector3{0, 0, 0}, 0.15f)->SetEase(Ease::Linear))
      ->OnComplete(end);
}

// ---- jitters --------------------------------------------------------------------------------

void CandyObjAnim::StartShake(Shake& shake, bool CandyObjAnim::*flag, float amplitude,
                              float duration) {
  // The caller has set its flag by now, so a shake already running simply continues with the
  // amplitude and duration it started with.
  if (shake.tween && shake.tween->IsActive()) return;  // already shaking
  engine::Transform* r = transform();
  shake.amplitude = amplitude;
  // Starting from the present position keeps the first step from jumping.
  shake.from = r->localPosition();
  shake.to = {engine::Random::Range(-amplitude, amplitude),
              engine::Random::Range(-amplitude, amplitude), 0};
  // The callbacks keep this pointer across loops, so the Shake must be a member that lives as long
  // as the component, as fourShake_ and targetShake_ do.
  Shake* s = &shake;
  // One looping tween for the whole shake: each loop is one step from `from` to `to`; the
  // end of a loop draws the next point, so a running shake makes no new tweens.
  shake.tween = engine::Tween::To(
                    r, [] { return 0.0f; },
                    [r, s](float t) { r->SetLocalPosition(Vector3::Lerp(s->from, s->to, t)); },
                    1.0f, duration)
                    ->SetLoops(-1, engine::LoopType::Restart)
                    ->OnStepComplete([this, s, flag] {
                      // The flag is looked at once per loop, so clearing it stops the shake at the
                      // end of the current step. While it is set, the old target becomes the new
                      // start, which keeps the motion continuous.
                      if (this->*flag) {
                        s->from = s->to;
                        s->to = {engine::Random::Range(-s->amplitude, s->amplitude),
                                 engine::Random::Range(-s->amplitude, s->amplitude), 0};
                        return;
                      }
                      // The handle is moved to a local first: this empties the slot for a later
                      // StartShake and keeps the tween object alive while its own callback kills
                      // it.
                      engine::TweenPtr done = std::move(s->tween);
                      done->Kill();
                      transform()->SetLocalPosition({0, 0, 0});
                    });
}

void CandyObjAnim::FourShake() {
  IsFouronShaking = true;
  StartShake(fourShake_, &CandyObjAnim::IsFouronShaking, fourShakeOffset, fourShakeDur);
}

// ---- swaps ----------------------------------------------------------------------------------

void CandyObjAnim::MoveTo(Vector3 NewPos) {
  transform()->SetLocalScale({1, 1, 1});
  StopRenderTweens();
  CandyObj* piece = candyObjScript.get();
  if (!piece) return;
  SetCollider(piece, false);
  piece->candy.State = CandyState::MOVE;
  const float d = Vector3::Distance(piece->transform()->localPosition(), NewPos);
  const float duration = speed > 0 ? d / speed * 0.78f : 0.0f;
  StartRootMove(tw::DoLocalMove(piece->transform(), NewPos, duration)
                    ->SetEase(Ease::Linear)
                    ->OnComplete([piece] { piece->MoveEnd(); }));
}

// Time to cross one cell at the style's speed, less 0.02 s. Styles without a speed return 0 before
// the division.
float CandyObjAnim::GetOneTime() const {
  if (speed <= 0) return 0;
  return DataManager::CandySzie / speed - 0.02f;
}

// Shows a swap that goes back: the child object flies to the other piece in 0.09 s, waits until
// 0.17 s and returns to its start by 0.26 s. The parent does not move, so the piece's cell
// placement is unaffected. Without another object the target is its own position and only the
// scale pulses remain.
void CandyObjAnim::Exchange(engine::GameObject* /*root*/, engine::GameObject* other,
                            bool /*isSelect*/) {
  engine::Transform* r = transform();
  const Vector3 P = r->position();
  StopRenderTweens();
  const Vector3 there = other ? other->transform()->position() : P;
  engine::Sequence::Create()
      ->Insert(0, tw::DoMove(r, there, 0.09f))
      ->Insert(0, tw::DoScale(r, Vector3{1.7f, 1.7f, 1}, 0.045f))
      ->Insert(0.045f, tw::DoScale(r, Vector3{1, 1, 1}, 0.045f))
      ->Insert(0.17f, tw::DoScale(r, Vector3{1.7f, 1.7f, 1}, 0.045f))
      ->Insert(0.206f, tw::DoScale(r, Vector3{1, 1, 1}, 0.045f))
      ->Insert(0.17f, tw::DoMove(r, P, 0.09f))
      ->OnComplete([this] {
        if (CandyObj* p = candyObjScript.get()) p->candy.State = CandyState::NONE;
      });
}

// Bumps the given root 0.1 units towards the side chosen by type, returns it at 0.25 to 0.4 s,
// then wobbles it until 0.61 s. An unknown type leaves the offset at zero, so only the pulse and
// wobble show.
void CandyObjAnim::Exchange2(engine::GameObject* root, int type, bool isSelect) {
  if (!root) return;
  engine::Transform* t = root->transform();
  engine::Transform* render = t->Find("render");
  if (isSelect && render) SetSortingOrder(render->gameObject(), 5);
  const Vector3 P = t->position();
  Vector3 offset;
  switch (type) {
    case 1:
      offset = {0, 0.1f, 0};
      break;
    case 2:
      offset = {0, -0.1f, 0};
      break;
    case 3:
      offset = {-0.1f, 0, 0};
      break;
    case 4:
      offset = {0.1f, 0, 0};
      break;
    default:
      break;
  }
  // The wobble is taken relative to this angle and ends on it, so a root that was already rotated
  // keeps its rotation.
  const float angle = t->localRotationZ();
  engine::Sequence::Create()
      ->Insert(0, tw::DoMove(t, P + offset, 0.15f))
      ->Insert(0, tw::DoScale(t, Vector3{1.2f, 1.2f, 1}, 0.075f))
      ->Insert(0.075f, tw::DoScale(t, Vector3{1, 1, 1}, 0.075f))
      ->Insert(0.25f, tw::DoScale(t, Vector3{1.2f, 1.2f, 1}, 0.075f))
      ->Insert(0.31f, tw::DoScale(t, Vector3{1, 1, 1}, 0.075f))
      ->Insert(0.25f, tw::DoMove(t, P, 0.15f))
      ->InsertCallback(0.4f,
                       [sprite = engine::Ref<engine::Transform>(render)] {
                         if (sprite) SetSortingOrder(sprite->gameObject(), 2);
                       })
      ->Insert(0.4f, tw::DoLocalRotateZ(t, angle + 20, 0.07f))
      ->Insert(0.47f, tw::DoLocalRotateZ(t, angle - 15, 0.07f))
      ->Insert(0.54f, tw::DoLocalRotateZ(t, angle, 0.07f))
      ->OnComplete([self = engine::Ref<CandyObjAnim>(this)] {
        if (!self) return;
        if (CandyObj* p = self->candyObjScript.get()) p->candy.State = CandyState::NONE;
      });
}

// ---- removal --------------------------------------------------------------------------------

void CandyObjAnim::PlayRemove() {
  // The 0.01 s scale to 1 serves as a short delay before the piece is told that its removal
  // animation ended. It starts ahead of the early returns below, so skipping the effects does not
  // skip the end of the removal.
  tw::DoScale(transform(), Vector3{1, 1, 1}, 0.01f)->SetEase(Ease::OutBack)->OnComplete([this] {
    RemoveAnimEnd();
  });
  CandyObj* piece = candyObjScript.get();
  if (!piece) return;
  const int row = piece->candy.Position.row();
  const int col = piece->candy.Position.column();
  if (GribSpawner* grid = GribSpawner::spawn.get())
    if (CellObj* cell = grid->CellAt(row, col)) cell->ShowRemove();
  // Pieces flagged isRemoveMove have already triggered the cell's own reaction above; they leave
  // out just the burst effect.
  if (piece->candy.isRemoveMove) return;
  const LevelManager& level = LevelManager::Instance();
  // The empty check has to come before ObjTarget[0] is read. The burst is dropped only when the
  // level is a single room, its first target is "CHO" and this piece is "CHO" too.
  const bool chocolateOnly = level.isSingleRoom && !level.ObjTarget.empty() &&
                             level.ObjTarget[0].key == "CHO" && piece->candy.Key == "CHO";
  if (chocolateOnly) return;
  if (EffectSpawner* effects = EffectSpawner::spawn.get())
    effects->PlayRemoveEffect(row, col, piece->candy.CandyType, RemvoeEffectTime);
}

void CandyObjAnim::RemoveAnimEnd() {
  if (CandyObj* piece = candyObjScript.get()) piece->RemoveAnimEnd();
}

// ---- specials and colour bombs --------------------------------------------------------------

void CandyObjAnim::Compose() {
  engine::Transform* r = transform();
  engine::Sequence::Create()
      ->Append(tw::DoScale(r, Vector3{1.3f, 1.3f, 1}, 0.5f)->SetEase(Ease::OutSine))
      ->Append(tw::DoScale(r, Vector3{0.9f, 0.9f, 1}, 0.15f))
      ->Append(tw::DoScale(r, Vector3{1.05f, 1.05f, 1}, 0.1f))
      ->Append(tw::DoScale(r, Vector3{1, 1, 1}, 0.1f));
}

// Marks this piece as a colour target: it swells and hops, with the delayed tweens bringing scale
// and height back to 1 and 0. The shake lasts until onShaking is cleared, for instance by Reset.
void CandyObjAnim::RemoveByC() {
  if (!isUse) return;
  engine::Transform* r = transform();
  tw::DoScale(r, Vector3{1.3f, 1.3f, 1}, 0.3f)->SetEase(Ease::OutSine);
  tw::DoScale(r, Vector3{1, 1, 1}, 0.2f)->SetEase(Ease::InSine)->SetDelay(0.2f);
  tw::DoLocalMoveY(r, 0.25f, 0.2f)->SetEase(Ease::OutSine);
  tw::DoLocalMoveY(r, 0, 0.2f)->SetEase(Ease::OutSine)->SetDelay(0.2f);
  onShaking = true;
  StartShake(targetShake_, &CandyObjAnim::onShaking, 0.04f, 0.04f);
  PlayParticle("ColorTarget", 2, 0);
}

// Flies the parent to pos in 0.4 s. At arrival the child is scaled to zero while the parent is
// back at 1, so the child's scale must be restored before the piece can be seen again.
void CandyObjAnim::ColorCCHittedColorCandy(Vector3 pos) {
  SetSortingOrder(gameObject(), 3);
  engine::GameObject* root = Root();
  if (!root) return;
  engine::Transform* t = root->transform();
  // The pulse plays during the flight; the picture goes when the piece arrives.
  engine::Sequence::Create()
      ->Append(tw::DoLocalMove(t, pos, 0.4f))
      ->Insert(0, tw::DoScale(t, Vector3{1.3f, 1.3f, 1}, 0.2f))
      ->Insert(0.2f, tw::DoScale(t, Vector3{1, 1, 1}, 0.2f))
      ->AppendCallback([this] {
        transform()->SetLocalScale({0, 0, 0});
      });
}

// Runs the bomb on two objects: the parent shrinks away in 0.3 s while topCandy grows for 0.8 s,
// shrinks from 1.5 s and vanishes at 1.9 s, when the piece is spent. The end steps use guarded
// references because topCandy's tweens do not depend on this piece staying alive.
void CandyObjAnim::Color(engine::GameObject* topCandy) {
  if (!isUse) return;
  engine::GameObject* root = Root();
  if (!root || !candyObjScript) return;
  const engine::Ref<CandyObjAnim> self(this);
  PlayParticle("ColorStart", 2, 0);
  tw::DoScale(root->transform(), Vector3{0, 0, 0}, 0.3f)->OnComplete([this] {
    PlayParticle("ColorDown", 2, 0);
  });
  // The bomb is spent: it no longer fires and is taken off the board.
  auto spent = [self, top = engine::Ref<engine::GameObject>(topCandy)] {
    if (top) engine::Destroy(top.get());
    if (!self) return;
    if (CandyObj* piece = self->candyObjScript.get()) {
      piece->candy.skillType = SkillType::NONE;
      piece->candy.isSkillRemove = true;
      piece->Destroy();
    }
  };
  if (!topCandy) {
    engine::Log::Warning("CandyObjAnim: a colour bomb fired without its effect object");
    // Matches the 1.8 s delay plus 0.1 s of the last tween below, so the piece leaves the board at
    // the same time with or without the effect object.
    After(1.9f, spent);
    return;
  }
  engine::Transform* top = topCandy->transform();
  // The full size is read before the scale is zeroed, since it is the target of the growth tween.
  const Vector3 full = top->localScale();
  top->SetLocalScale({0, 0, 0});
  tw::DoScale(top, full, 0.8f)->SetEase(Ease::Linear)->OnComplete([self] {
    if (self) self->PlayParticle("ColorTop", 2, 0);
  });
  tw::DoScale(top, Vector3{0.05f, 0.05f, 0}, 0.3f)
      ->SetEase(Ease::InBack)
      ->SetDelay(1.5f)
      ->OnComplete([self] {
        if (self) self->PlayParticle("ColorEnd", 2, 0);
      });
  tw::DoScale(top, Vector3{0, 0, 0}, 0.1f)
      ->SetEase(Ease::InBack)
      ->SetDelay(1.8f)
      ->OnComplete(spent);
}

// Plays the picture for a pair of bombs and destroys topCandy at 2.4 s. Unlike Color, it changes
// neither the state nor the skill of the piece and does not destroy it. Without topCandy only the
// parent's shrink and its two effects play.
void CandyObjAnim::ColorDouble(engine::GameObject* topCandy) {
  if (!isUse) return;
  engine::GameObject* root = Root();
  if (!root) return;
  const engine::Ref<CandyObjAnim> self(this);
  PlayParticle("ColorStart", 2, 0);
  tw::DoScale(root->transform(), Vector3{0, 0, 1}, 0.2f)->OnComplete([this] {
    PlayParticle("CC", 5, 0);
  });
  if (!topCandy) return;
  engine::Transform* top = topCandy->transform();
  tw::DoScale(top, Vector3{1, 1, 1}, 1)->SetEase(Ease::OutSine);
  tw::DoScale(top, Vector3{1.1f, 1.1f, 0}, 0.2f)->SetEase(Ease::OutSine)->SetDelay(1.2f);
  tw::DoScale(top, Vector3{0, 0, 0}, 0.3f)->SetEase(Ease::InBack)->SetDelay(2)->OnComplete([self] {
    if (!self) return;
    self->PlayParticle("ColorTop", 2, 0);
    self->PlayParticle("ColorEnd", 2, 0);
  });
  tw::DoScale(top, Vector3{0, 0, 0}, 0.1f)
      ->SetEase(Ease::InBack)
      ->SetDelay(2.3f)
      ->OnComplete([topCandy] { engine::Destroy(topCandy); });
}

void CandyObjAnim::QPDouble(engine::GameObject* topCandy) {
  CandyObj* piece = candyObjScript.get();
  engine::GameObject* root = Root();
  if (!piece || !root) return;
  const engine::Ref<CandyObjAnim> self(this);
  // Set before the long animation starts, so for its 4.4 s the piece is no longer in the idle
  // state NONE.
  piece->candy.State = CandyState::REMOVE;
  PlayParticle("ColorStart", 2, 100);
  tw::DoScale(root->transform(), Vector3{1, 1, 1}, 0.2f)->OnComplete([this] {
    PlayParticle("CC", 5, 100);
  });
  if (!topCandy) {
    engine::Log::Warning("CandyObjAnim: a colour wheel fired without its effect object");
    // Equals the 4.3 s delay plus 0.1 s of the normal path, so the skill's removal starts at the
    // same moment when there is no effect object.
    After(4.4f, [self] {
      if (self) self->EndColorQPEnd(nullptr);
    });
    return;
  }
  engine::Transform* top = topCandy->transform();
  tw::DoScale(top, Vector3{1, 1, 1}, 1)->SetEase(Ease::OutSine);
  tw::DoScale(top, Vector3{1.1f, 1.1f, 0}, 0.2f)->SetEase(Ease::OutSine)->SetDelay(1.2f);
  tw::DoScale(top, Vector3{0, 0, 0}, 0.3f)->SetEase(Ease::InBack)->SetDelay(4)->OnComplete([self] {
    if (!self) return;
    self->PlayParticle("ColorTop", 2, 100);
    self->PlayParticle("ColorEnd", 2, 100);
  });
  tw::DoScale(top, Vector3{0, 0, 0}, 0.1f)
      ->SetEase(Ease::InBack)
      ->SetDelay(4.3f)
      ->OnComplete([self, topCandy] {
        // With this component gone nobody else here would release topCandy, so the callback
        // destroys it directly and the skill step is left out.
        if (self)
          self->EndColorQPEnd(topCandy);
        else
          engine::Destroy(topCandy);
      });
}

// The effect object is destroyed before the checks, so it goes even when the piece or the skill
// controller is missing. The row and column are read now, after the animation, and the removal
// runs as a routine on this component.
void CandyObjAnim::EndColorQPEnd(engine::GameObject* topCandy) {
  if (topCandy) engine::Destroy(topCandy);
  CandyObj* piece = candyObjScript.get();
  SkillController* skills = SkillController::Controlle.get();
  if (!piece || !skills) return;
  StartRoutine(
      skills->PDestroyQP(piece->candy.Position.row(), piece->candy.Position.column(), false));
}

// Pushes pieces 0.15 units away from the blast on each axis and lets them return, 0.5 s in all. A
// piece at x = 3 with the blast at x = 2 moves +0.15 in x; one level with the blast on an axis
// does not move along it. startPos must be in the same coordinates as CellPosition.
void CandyObjAnim::PlayBomb1(engine::Vector2 startPos, const std::vector<CandyObj*>& candy) {
  for (CandyObj* piece : candy) {
    if (!piece) continue;
    if (piece->candy.State != CandyState::NONE) return;
    piece->candy.State = CandyState::MOVING;
    const Vector3 cell = CellPosition(piece->candy.Position);
    auto away = [](float a, float from) { return a > from ? 0.15f : a < from ? -0.15f : 0.0f; };
    const Vector3 offset{away(cell.x, startPos.x), away(cell.y, startPos.y), 0};
    engine::GameObject* render = piece->render.get();
    // Without a picture no tween would run to restore the state, so it is put back here.
    if (!render) {
      piece->candy.State = CandyState::NONE;
      continue;
    }
    engine::Transform* r = render->transform();
    tw::DoLocalMove(r, offset, 0.25f)->SetEase(Ease::OutSine);
    tw::DoLocalMove(r, Vector3{0, 0, 0}, 0.25f)
        ->SetEase(Ease::InSine)
        ->SetDelay(0.25f)
        ->OnComplete([p = engine::Ref<CandyObj>(piece)] {
          // The state is released only if it is still the MOVING set above; a fall or removal that
          // began in the meantime keeps its own state.
          if (p && p->candy.State == CandyState::MOVING) p->candy.State = CandyState::NONE;
        });
  }
}

// Same preparation as MoveTo, but the slide takes 0.2 s whatever the distance or style, so pieces
// started together arrive together. It ends in SkillCompoundMoveEnd instead of MoveEnd.
void CandyObjAnim::MoveToBySkillCompound(Vector3 NewPos) {
  transform()->SetLocalScale({1, 1, 1});
  StopRenderTweens();
  CandyObj* piece = candyObjScript.get();
  if (!piece) return;
  SetCollider(piece, false);
  piece->candy.State = CandyState::MOVE;
  StartRootMove(
      tw::DoLocalMove(piece->transform(), NewPos, 0.2f)->SetEase(Ease::Linear)->OnComplete([piece] {
        piece->SkillCompoundMoveEnd();
      }));
}
