// Hits on a top: by its own cell's removal (CheckRemove) and by a neighbour's
// (CheckByGroundRemove), the lowering of rope walls, and the ways a top leaves the board.
//
//   kind            own cell ("iseffect")             neighbour ("isground")
//   flea "T"        removal clip, then shrink          the same
//   double "T2"     splits into two fleas              removal clip, no split
//   lock "Z"        opens (effect 1 s, then shrink)    shrink
//   box "X2"        gone at once, "X1" in its place    the same, "obstacle_woodbox"
//   box "X1"        gone at once                       the same, "obstacle_woodbox"
//   chain covers    their own layer step (chains)      the same
//   any other       shrink                             shrink
// A key without a "GameTop" row reads every column as empty (logged once): such a top takes no
// hit.
#include <string>

#include "board/BoardArt.h"
#include "board/BoardTables.h"
#include "board/Ulti.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "obstacles/TopObj.h"
#include "obstacles/TopSpawner.h"
#include "ui/BaseUIAnimation.h"

namespace {

// The object of a quick removal lives on this long (its break effect plays meanwhile).
constexpr float kQuickRemovalLife = 0.8f;
constexpr float kEffectLife = 0.8f;
// The break of a chain cover hit by a removal.
constexpr float kChainBreakLife = 1.5f;
// The lock shows its opening effect this long before it shrinks.
constexpr float kLockOpenTime = 1.0f;
// A flea leaves this long after its removal clip's event.
constexpr float kFleaLeaveDelay = 0.1f;

std::string Column(const std::string& key, const char* column) {
  return BoardTables::Text(BoardTables::GameTop(), key, column);
}

bool IsChainCover(const std::string& key) {
  return key == "bgdj1" || key == "bgdj2" || key == "bgdj3";
}

// An effect of `prefab` under `parent` at `at`, destroyed after `life` seconds.
void PlayEffect(const TopObj::TemplatePtr& prefab, engine::Transform* parent, engine::Vector3 at,
                float life) {
  if (!prefab || !parent) return;
  engine::GameObject* fx = engine::Instantiate(prefab, parent);
  fx->transform()->SetLocalPosition(at);
  engine::Destroy(fx, life);
}

void Shrink(engine::GameObject* obj, int x, int y, bool clearSlot) {
  if (BaseUIAnimation* anim = BaseUIAnimation::action.get()) {
    if (clearSlot)
      anim->DestroyTopAnimation(obj, x, y);
    else
      anim->DestroyTopAnimation2(obj, x, y);
    return;
  }
  BaseUIAnimation::ShrinkTop(obj, x, y, clearSlot);
}

}  // namespace

void TopObj::PlaySound(const std::string& key) const {
  if (key.empty()) return;
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow(key);
}

void TopObj::LeaveGrid() {
  TopSpawner* spawner = TopSpawner::spawn.get();
  if (!spawner) return;
  const int row = top.Position.row(), col = top.Position.column();
  if (spawner->TopObjArray.Get(row, col).get() == this) spawner->TopObjArray.Set(row, col, nullptr);
}

bool TopObj::CheckRemove() {
  if (LockTop || isRemove || xzlock || jumplock) return false;
  const std::string key = top.Key;
  if (Column(key, "iseffect") != "Y") return false;
  if (key != "Z") isRemove = true;
  PlaySound(Column(key, "sound"));

  if (tiaosao) {
    if (key == "T2") {
      if (TopSpawner* spawner = TopSpawner::spawn.get())
        spawner->StartRoutine(
            spawner->AddFlea1(top.Position.row(), top.Position.column(), 2, gameObject()));
      jumplock = true;
      if (auto* flea = tiaosao->GetComponentInChildren<engine::Skeleton>(true))
        flea->SetAnimation(0, "split", true);
    } else {
      FleaRemoval();
    }
  } else if (key == "Z") {
    OpenLock();
  } else if (key == "X1") {
    QuickRemoval();
  } else if (key == "X2") {
    QuickRemoval();
    LayerStep("X1");
  } else if (IsChainCover(key)) {
    ChainCoverStep();
  } else {
    ShrinkAway();
  }
  return true;
}

bool TopObj::CheckByGroundRemove() {
  if (LockTop || isRemove || xzlock) return false;
  const std::string key = top.Key;
  if (Column(key, "isground") != "Y") return false;
  PlaySound(Column(key, "sound"));
  isRemove = true;

  if (tiaosao) {
    FleaRemoval();
  } else if (key == "X1") {
    QuickRemoval();
    PlaySound("obstacle_woodbox");
  } else if (key == "X2") {
    QuickRemoval();
    LayerStep("X1");
    PlaySound("obstacle_woodbox");
  } else if (IsChainCover(key)) {
    ChainCoverStep();
  } else {
    ShrinkAway();
  }
  return true;
}

void TopObj::FleaRemoval() {
  DataManager::Instance().SetChallenge("killtz", 1, false, 0);
  PlaySound("flea_jump_to_remove");
  engine::Skeleton* flea =
      tiaosao ? tiaosao->GetComponentInChildren<engine::Skeleton>(true) : nullptr;
  engine::TrackEntry* clip = flea ? flea->SetAnimation(0, "remove", false) : nullptr;
  if (!clip) {
    // No removal clip to wait for: the flea goes as its event would have sent it.
    state_Event(0, "even_remove");
    return;
  }
  const engine::Ref<TopObj> self(this);
  clip->AddEventListener([self](engine::TrackEntry& entry, const engine::SkeletonEvent& e) {
    if (self) self->state_Event(entry.trackIndex(), e.name);
  });
}

void TopObj::state_Event(int /*trackIndex*/, const std::string& eventName) {
  if (eventName != "even_remove") return;
  if (tiaosao)
    if (engine::Transform* par = tiaosao->transform()->Find("par_flea"))
      par->gameObject()->SetActive(true);
  StartRoutine(removeTop(kFleaLeaveDelay));
}

engine::Routine TopObj::removeTop(float time) {
  co_await engine::Wait(time);
  ShrinkAway();
}

engine::Routine TopObj::removeTop2(float time) {
  co_await engine::Wait(time);
  Shrink(gameObject(), top.Position.row(), top.Position.column(), false);
}

void TopObj::ShrinkAway() {
  Shrink(gameObject(), top.Position.row(), top.Position.column(), true);
}

void TopObj::OpenLock() {
  if (parSuo) engine::Instantiate(parSuo, transform());
  if (render) render->SetActive(false);
  LeaveGrid();
  StartRoutine(removeTop2(kLockOpenTime));
}

void TopObj::QuickRemoval() {
  LeaveGrid();
  // The break effect plays beside the vanished cover, under the same parent.
  PlayEffect(parXZ1, transform()->parent(), transform()->localPosition(), kEffectLife);
  engine::Destroy(gameObject(), kQuickRemovalLife);
  transform()->SetLocalScale({0, 0, 0});
}

void TopObj::LayerStep(const std::string& key) {
  TopSpawner* spawner = TopSpawner::spawn.get();
  if (!spawner) return;
  if (TopObj* next = spawner->NewTop(top.Position.row(), top.Position.column(), key))
    next->xzlock = true;
}

const TopObj::TemplatePtr& TopObj::ChainBreak(const std::string& key) const {
  if (key == "bgdj3") return parhuasuo3;
  if (key == "bgdj2") return parhuasuo2;
  return parhuasuo1;
}

void TopObj::ChainCoverGo() {
  LeaveGrid();
  transform()->SetLocalScale({0, 0, 0});
  engine::Destroy(gameObject(), kQuickRemovalLife);
}

void TopObj::ChainCoverStep() {
  const std::string key = top.Key;
  ChainCoverGo();
  // The break plays beside the vanished cover, under the same parent, for 1.5 s.
  PlayEffect(ChainBreak(key), transform()->parent(), transform()->localPosition(), kChainBreakLife);
  if (key == "bgdj2") LayerStep("bgdj1");
  if (key == "bgdj3") LayerStep("bgdj2");
}

bool TopObj::RemoveTopBySuo() {
  if (isRemove) return false;
  const std::string key = top.Key;
  // Only a chain cover takes this hit: any other top marked removed here would stay marked
  // for good and hold the hint and the dead-board test.
  if (!IsChainCover(key)) return false;
  isRemove = true;
  ChainCoverGo();
  // The break plays on the vanishing cover itself.
  PlayEffect(ChainBreak(key), transform(), {0, 0, 0}, kEffectLife);
  if (key == "bgdj2") LayerStep("bgdj1");
  if (key == "bgdj3") LayerStep("bgdj2");
  return true;
}

// ---- rope walls ---------------------------------------------------------------------------

bool TopObj::LowerSide(int side) {
  bool* flag[4] = {&top1, &top2, &top3, &top4};
  std::string* level[4] = {&topKey1, &topKey2, &topKey3, &topKey4};
  if (!*flag[side] || *level[side] == "SZB") return false;
  std::string& lvl = *level[side];
  engine::SpriteRenderer* r = SideRenderer(side);
  if (lvl == "SZ1") {
    *flag[side] = false;
    if (r) r->SetSprite(nullptr);
  } else {
    if (lvl == "SZ2")
      lvl = "SZ1";
    else if (lvl == "SZ3")
      lvl = "SZ2";
    else if (lvl == "SZ4")
      lvl = "SZ3";
    const int base = RopeBaseIndex(lvl);
    if (r && base >= 0) r->SetSprite(BoardArt::Entry("TopSprite", base + side));
  }
  PlayRemoveSZPar(side + 1);
  return true;
}

void TopObj::RemvoeSZ() {
  if (isRemoveSZ) return;
  isRemoveSZ = true;
  for (int side = 0; side < 4; ++side) LowerSide(side);
}

void TopObj::RemvoeSZ2(int type) {
  if (isRemoveSZ || type < 1 || type > 4) return;
  bool* done[4] = {&isRemoveSZ2, &isRemoveSZ3, &isRemoveSZ4, &isRemoveSZ5};
  const bool walls[4] = {top1, top2, top3, top4};
  const int side = type - 1;
  if (!walls[side] || *done[side]) return;
  *done[side] = true;
  LowerSide(side);
}

void TopObj::PlayRemoveSZPar(int type) {
  const TemplatePtr* prefab[4] = {&parSZ1, &parSZ2, &parSZ3, &parSZ4};
  if (type < 1 || type > 4 || !*prefab[type - 1]) return;
  engine::GameObject* fx = engine::Instantiate(*prefab[type - 1], transform());
  engine::Destroy(fx, kEffectLife);
}

// ---- the shrink of a leaving top ------------------------------------------------------------

void BaseUIAnimation::DestroyTopAnimation(engine::GameObject* obj, int x, int y) {
  ShrinkTop(obj, x, y, true);
}

void BaseUIAnimation::DestroyTopAnimation2(engine::GameObject* obj, int x, int y) {
  ShrinkTop(obj, x, y, false);
}

void BaseUIAnimation::ShrinkTop(engine::GameObject* obj, int x, int y, bool clearSlot) {
  if (!obj) return;
  const engine::Ref<engine::GameObject> ref(obj);
  auto end = [ref, x, y, clearSlot] {
    if (clearSlot)
      EndTop(ref.get(), x, y);
    else
      EndTop2(ref.get(), x, y);
  };
  engine::Transform* render = obj->transform()->Find("render");
  if (!render) {
    end();
    return;
  }
  engine::tween::DoScale(render, engine::Vector3{0, 0, 1}, 0.2f)
      ->SetEase(engine::Ease::OutBack)
      ->OnComplete(end);
}

void BaseUIAnimation::EndTop(engine::GameObject* obj, int x, int y) {
  if (!obj) return;
  // Only this top leaves the grid: a top that has come onto the cell since stays.
  if (TopSpawner* spawner = TopSpawner::spawn.get())
    if (TopObj* top = spawner->TopAt(x, y); top && top->gameObject() == obj)
      spawner->TopObjArray.Set(x, y, nullptr);
  engine::Destroy(obj);
}

void BaseUIAnimation::EndTop2(engine::GameObject* obj, int /*x*/, int /*y*/) {
  if (obj) engine::Destroy(obj);
}
