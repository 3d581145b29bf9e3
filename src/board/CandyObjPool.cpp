// Pieces reused from the spawner's pool: what a piece remembers of its template and how it is
// put back to it.
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Lists the object itself first, then each child's subtree depth-first. The order depends only on
// the shape of the tree, so CanBeReused can compare a fresh list with the recorded one entry by
// entry.
void CollectParts(engine::GameObject* go, std::vector<engine::GameObject*>& out) {
  out.push_back(go);
  for (engine::GameObject* child : go->children()) CollectParts(child, out);
}

}  // namespace

// Records the pose and sprite state of every object in the tree, which PrepareReuse later writes
// back.
void CandyObj::Awake() {
  std::vector<engine::GameObject*> objects;
  CollectParts(gameObject(), objects);
  parts_.clear();
  parts_.reserve(objects.size());
  for (engine::GameObject* go : objects) {
    PartPose& part = parts_.emplace_back();
    const engine::Transform* t = go->transform();
    part.object = go;
    part.position = t->localPosition();
    part.scale = t->localScale();
    part.rotation = t->localRotationZ();
    // The root counts as active whatever its state now: PrepareReuse doesn't switch it, and
    // CandySpawner::MakePiece turns it on when the piece is taken out.
    part.active = go == gameObject() ? true : go->activeSelf();
    if (auto* sprite = go->GetComponent<engine::SpriteRenderer>()) {
      part.sprite = sprite;
      part.picture = sprite->sprite();
      part.color = sprite->color();
      part.flipX = sprite->flipX();
      part.flipY = sprite->flipY();
      part.spriteEnabled = sprite->enabled();
      part.order = sprite->sortingOrder();
      part.layer = sprite->sortingLayer();
    }
  }
  // The order of these five must match the partOf_ indices that PrepareReuse reads: 0 is render, 4
  // is CellTips. An index is kept, not a reference, because references end with the piece's old
  // identity. -1 marks a part that is unset or outside the tree.
  const engine::GameObject* named[] = {render.get(), skill_ballObj.get(), CandyBombObj.get(),
                                       Tips.get(), CellTips.get()};
  for (size_t k = 0; k < partOf_.size(); ++k) {
    partOf_[k] = -1;
    for (size_t i = 0; i < parts_.size(); ++i)
      if (named[k] && parts_[i].object == named[k]) partOf_[k] = int(i);
  }
}

// A piece goes back to the pool only if none of the extra visuals is still attached and its tree
// is the recorded one.
bool CandyObj::CanBeReused() const {
  for (const engine::Ref<engine::GameObject>* visual :
       {&Machine, &Wheel, &candGunObj, &ejectorGunObj, &candyJellyObj, &ccRing_})
    if (*visual) return false;
  if (parts_.empty()) return false;
  // The same objects as at the start, in the same places of the tree.
  std::vector<engine::GameObject*> objects;
  CollectParts(gameObject(), objects);
  if (objects.size() != parts_.size()) return false;
  // Equal counts aren't enough: one child lost and another added gives the same size but a
  // different object at some index.
  for (size_t i = 0; i < objects.size(); ++i)
    if (objects[i] != parts_[i].object || !objects[i]->alive()) return false;
  return true;
}

// Called by the spawner as the piece enters the pool, not as it leaves. The poses come first, then
// the references, then the animation component found through the new render.
void CandyObj::PrepareReuse() {
  for (const PartPose& part : parts_) {
    engine::Transform* t = part.object->transform();
    t->SetLocalPosition(part.position);
    t->SetLocalScale(part.scale);
    t->SetLocalRotationZ(part.rotation);
    if (part.object != gameObject()) part.object->SetActive(part.active);
    if (engine::SpriteRenderer* sprite = part.sprite) {
      sprite->SetSprite(part.picture);
      sprite->SetColor(part.color);
      sprite->SetFlipX(part.flipX);
      sprite->SetFlipY(part.flipY);
      sprite->SetEnabled(part.spriteEnabled);
      sprite->SetSortingOrder(part.order);
      sprite->SetSortingLayer(part.layer);
      // The clip isn't part of the recorded pose, so it is cleared outright; otherwise one set in
      // the piece's last use would carry over.
      sprite->SetWorldClip(std::nullopt);
    }
  }
  // The references to the piece's own parts: the old ones died with the old identity.
  auto part = [this](int i) { return i < 0 ? nullptr : parts_[size_t(i)].object; };
  render = part(partOf_[0]);
  skill_ballObj = part(partOf_[1]);
  CandyBombObj = part(partOf_[2]);
  Tips = part(partOf_[3]);
  CellTips = part(partOf_[4]);
  candyObjAnim = render ? render->GetComponent<CandyObjAnim>() : nullptr;
  if (candyObjAnim) candyObjAnim->ResetForReuse(this);

  candy = Candy{};
  candGunObj.reset();
  ejectorGunObj.reset();
  candyJellyObj.reset();
  removeBySkillKey.clear();
  Machine.reset();
  Wheel.reset();
  isQingping.fill(false);
  isQingpingList.fill(false);
  shape = 1;
  index = 0;
  isFly = false;
  issuoding = false;
  isUseQP = false;
  fsqCount = 0;
  isFSQReady = false;
  isFSQShooting = false;
  oldanim.clear();
  jnfsqCount = 0;
  isJNFSQReady = false;
  isJNFSQShooting = false;
  fsqShotsInFlight = 0;
  jnfsqShotsInFlight = 0;
  look_ = CandySetup::Look{};
  ccRing_.reset();
  tipsRoutine_ = {};
}

void CandyObjAnim::ResetForReuse(CandyObj* owner) {
  // The style, speed and timing fields come from the template and stay.
  candyObjScript = owner;
  mMoveType = MoveType::NONE;
  onShaking = false;
  isHighFall = false;
  IsHighShaking = false;
  IsFouronShaking = false;
  isUse = true;
  // Only the handles are dropped here and no tween is killed, so the old tweens must have ended
  // before this call.
  rootMove_.reset();
  fourShake_ = Shake{};
  targetShake_ = Shake{};
}
