// The colour cannon ("FSQ") and the special cannons ("JNFSQ1" .. "JNFSQ3"): every hit adds a
// charge, the third readies the cannon, and once the board rests it fires a volley at random
// plain candies: the colour cannon paints four of them colour B, a special cannon turns one to
// three of them into row, column or diagonal specials. Both kinds share the steps below and
// differ only in their timings, candidates and landing result.
//
// Every shot reserves its target (issuoding) so no other cannon picks it; the reservation is
// lifted when that shot lands, hit or miss. The colour cannon counts its shots in flight: the
// end-of-moves check waits until the last one has landed.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/services/Random.h"
#include "engine/tween/Tweens.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "level/PassLevel.h"

namespace {

struct CannonKind {
  float settle[3];        // after charge 1, 2, 3
  double startWait;       // first of the two waits before a volley looks at the board
  double afterVolley;     // pause after a fired volley
  double wonPause;        // pause while won or reshuffling (then 0.01 s more)
  double emptyPause;      // pause before a fresh volley when there is no candidate
  float afterFire;        // settle to "level0_static" after "fire"
  float raise;            // the projectile starts this much above the cannon
  double flightDelay;     // the flight starts this long after the shot
  const char* landChild;  // the projectile's landing effect
};

constexpr CannonKind kColour{
    {1.5f, 1.51f, 1.52f}, 0.01, 0.02, 0.02, 0.02, 0.01f, 0.0f, 0.0, "par_star"};
constexpr CannonKind kSpecial{
    {1.0f, 1.01f, 1.02f}, 0.1, 0.1, 0.1, 0.05, 0.4f, 0.3f, 0.17, "par_hit"};

constexpr double kPoll = 0.01;
constexpr float kFlight = 0.6f;
constexpr float kApexRise = 0.3f;
constexpr int kPathResolution = 500;
constexpr float kHitFade = 2.0f, kMissFade = 0.1f;

void PlayOn(engine::GameObject* picture, const std::string& animation, bool loop) {
  if (!picture) return;
  if (engine::Skeleton* skeleton = picture->GetComponentInChildren<engine::Skeleton>(true))
    skeleton->SetAnimation(0, animation, loop);
}

void Sound(const char* clip) {
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow(clip);
}

CandyObj* PieceAt(const Position& pos) {
  CandySpawner* spawner = CandySpawner::spawn.get();
  return spawner ? spawner->PieceAt(pos.row(), pos.column()) : nullptr;
}

bool Lands(const CandyObj* piece, bool colour) {
  if (!piece || piece->candy.skillType != SkillType::NONE) return false;
  if (colour && piece->candy.Key == "B") return false;
  return BoardTables::Int(BoardTables::GameObj(), piece->candy.Key, "type", 7) < 7;
}

}  // namespace

// ---- charge ---------------------------------------------------------------------------------

void CandyObj::AddCandyFSQ() {
  if (isFSQReady) return;
  const int before = fsqCount++;
  const int step = std::min(before, 2);
  PlayOn(candGunObj.get(), "level" + std::to_string(step + 1), false);
  StartRoutine(playFSQAnim(step == 0   ? "level1_static"
                           : step == 1 ? "level2_static"
                                       : "ready",
                           kColour.settle[step]));
  if (step == 2) {
    isFSQReady = true;
    fsqCount = 0;
  }
  Sound("Candy_launcher_1");
}

void CandyObj::AddJNFSQ() {
  if (isJNFSQReady) return;
  const int before = jnfsqCount++;
  const int step = std::min(before, 2);
  PlayOn(ejectorGunObj.get(), "level" + std::to_string(step + 1), false);
  StartRoutine(playJNFSQAnim(step == 0   ? "level1_static"
                             : step == 1 ? "level2_static"
                                         : "ready",
                             kSpecial.settle[step]));
  if (step == 2) {
    isJNFSQReady = true;
    jnfsqCount = 0;
  }
  Sound("Candy_launcher_1");
}

engine::Routine CandyObj::playFSQAnim(std::string anim, float time) {
  co_await engine::Wait(time);
  PlayOn(candGunObj.get(), anim, true);
  if (anim == "ready") StartRoutine(startFSQShoot());
}

engine::Routine CandyObj::playJNFSQAnim(std::string anim, float time) {
  co_await engine::Wait(time);
  PlayOn(ejectorGunObj.get(), anim, true);
  if (anim == "ready") StartRoutine(startJNFSQShoot());
}

// ---- volley ---------------------------------------------------------------------------------

int CandyObj::CannonShots() const {
  if (candy.Key == "FSQ") return 4;
  if (candy.Key == "JNFSQ1") return 1;
  if (candy.Key == "JNFSQ2") return 2;
  return 3;
}

engine::Routine CandyObj::Volley(bool colour) {
  const CannonKind& k = colour ? kColour : kSpecial;
  co_await engine::Wait(k.startWait);
  co_await engine::Wait(kPoll);
  for (;;) {
    PassLevel* rules = PassLevel::action.get();
    if (!rules || !rules->isCanUseSkill(true)) {
      co_await engine::Wait(kPoll);
      continue;
    }
    if (PassLevel::isWinFlag || rules->isRestChange) {
      co_await engine::Wait(k.wonPause);
      co_await engine::Wait(kPoll);
      continue;
    }
    break;
  }
  PassLevel* rules = PassLevel::action.get();
  std::vector<Position> list = !rules   ? std::vector<Position>{}
                               : colour ? rules->GetSwitchSkillPos_White_List2()
                                        : rules->GetSwitchSkillPos_White_List3();
  if (list.empty()) {
    co_await engine::Wait(k.emptyPause);
    StartRoutine(colour ? startFSQShoot() : startJNFSQShoot());
    co_return;
  }
  for (int shot = 0; shot < CannonShots() && !list.empty(); ++shot) {
    const size_t i = size_t(engine::Random::Range(0, int(list.size())));
    const Position target = list[i];
    list.erase(list.begin() + std::ptrdiff_t(i));
    if (colour)
      FSQShoot(target);
    else
      JNFSQShoot(target);
  }
  co_await engine::Wait(k.afterVolley);
}

engine::Routine CandyObj::startFSQShoot() {
  return Volley(true);
}
engine::Routine CandyObj::startJNFSQShoot() {
  return Volley(false);
}

// ---- shots and landings -----------------------------------------------------------------------

void CandyObj::FSQShoot(Position pos) {
  isFSQReady = false;
  ++fsqShotsInFlight;
  isFSQShooting = true;
  PlayOn(candGunObj.get(), "fire", false);
  StartRoutine(playFSQAnim("level0_static", kColour.afterFire));
  CandyObj* target = PieceAt(pos);
  if (target) target->issuoding = true;
  Sound("Candy_launcher_2");
  Launch(true, pos, engine::Ref<CandyObj>(target));
}

void CandyObj::JNFSQShoot(Position pos) {
  isJNFSQReady = false;
  ++jnfsqShotsInFlight;
  isJNFSQShooting = true;
  PlayOn(ejectorGunObj.get(), "fire", false);
  StartRoutine(playJNFSQAnim("level0_static", kSpecial.afterFire));
  CandyObj* target = PieceAt(pos);
  if (target) target->issuoding = true;
  Sound("Candy_launcher_2");
  StartRoutine(jnfsqFire(pos, engine::Ref<CandyObj>(target)));
}

engine::Routine CandyObj::jnfsqFire(Position pos, engine::Ref<CandyObj> target) {
  co_await engine::Wait(kSpecial.flightDelay);
  Launch(false, pos, std::move(target));
}

void CandyObj::Launch(bool colour, Position pos, engine::Ref<CandyObj> target) {
  const CannonKind& k = colour ? kColour : kSpecial;
  const TemplatePtr& prefab = colour ? par_candGuns : par_ejectorGuns;
  engine::Transform* parent = transform()->parent();
  // Without its template the shot still flies, unseen, so it lands and frees its target.
  engine::GameObject* shot = prefab ? engine::Instantiate(prefab, parent)
                                    : engine::GameObject::Create("CannonShot", parent);
  engine::Vector3 start = transform()->localPosition();
  start.y += k.raise;
  start.z = 0;
  shot->transform()->SetLocalPosition(start);
  const engine::Vector3 end = DataManager::Instance().GetPositionByRowCol(pos.row(), pos.column());
  const engine::Vector3 apex{(start.x + end.x) / 2, std::max(start.y, end.y) + kApexRise, 0};
  engine::Ref<CandyObj> self(this);
  engine::Ref<engine::GameObject> flying(shot);
  namespace tw = engine::tween;
  tw::DoLocalPath(shot->transform(), {apex, end}, kFlight, engine::PathType::CatmullRom,
                  kPathResolution)
      ->SetEase(engine::Ease::OutSine)
      ->OnComplete([self, flying, pos, target, colour] {
        if (target) target->issuoding = false;
        if (!self) {
          if (flying) engine::Destroy(flying.get());
          return;
        }
        if (colour)
          self->FSQShootEnd(flying.get(), pos);
        else
          self->JNFSQShootEnd(flying.get(), pos);
      });
}

namespace {

// The landing effect on a hit; the projectile goes 2 s later, on a miss 0.1 s later.
bool LandEffect(engine::GameObject* shot, bool hit, const char* child) {
  if (!shot) return hit;
  if (hit) {
    if (engine::Transform* fx = shot->transform()->Find(child)) {
      fx->gameObject()->SetActive(true);
      if (auto* particles = fx->gameObject()->GetComponent<engine::ParticleSystem>())
        particles->Play();
    }
  }
  engine::Destroy(shot, hit ? kHitFade : kMissFade);
  return hit;
}

}  // namespace

void CandyObj::FSQShootEnd(engine::GameObject* obj, Position pos) {
  fsqShotsInFlight = std::max(0, fsqShotsInFlight - 1);
  isFSQShooting = fsqShotsInFlight > 0;
  CandyObj* piece = PieceAt(pos);
  if (!LandEffect(obj, Lands(piece, true), kColour.landChild)) return;
  piece->ChangeCandyType(2);
  piece->candy.Key = "B";
  piece->issuoding = false;
}

void CandyObj::JNFSQShootEnd(engine::GameObject* obj, Position pos) {
  jnfsqShotsInFlight = std::max(0, jnfsqShotsInFlight - 1);
  isJNFSQShooting = jnfsqShotsInFlight > 0;
  CandyObj* piece = PieceAt(pos);
  if (!LandEffect(obj, Lands(piece, false), kSpecial.landChild)) return;
  const int r = engine::Random::Range(0, 300);
  const SkillType kind = r < 100   ? SkillType::H_SKILL
                         : r < 200 ? SkillType::V_SKILL
                                   : SkillType::T_SKILL;
  piece->issuoding = false;
  piece->ChangeToSkill(kind, false, false, true);
}
