/*
 * Plays the shuffle banner as a chain of routines, each waiting and then starting the next: the
 * opening clip's listener starts Shake, which starts Close, which starts Hide. They share the two
 * halves, and the first half leads: its clip triggers the chain and its absence stops it. Counted
 * from the end of the opening, the shake comes at 0.8 s, the closing at 1.9 s and the removal at
 * 2.9 s.
 */
#include "level/CandyShuffleParent.h"

#include "engine/anim/Skeleton.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/res/Resources.h"

namespace {

engine::Skeleton* SkeletonOf(const engine::Ref<engine::GameObject>& half) {
  return half ? half->GetComponent<engine::Skeleton>() : nullptr;
}

}  // namespace

void CandyShuffleParent::Deserialize(const engine::Props& p) {
  ImgShuffle = p.GetObject("ImgShuffle");
  xipai1 = p.GetTemplate("xipai1");
  xipai2 = p.GetTemplate("xipai2");
}

void CandyShuffleParent::UpdateImgPos(engine::Vector3 /*pos*/) {
  Node()->transform()->SetLocalPosition({0, -1, 0});
}

engine::GameObject* CandyShuffleParent::Node() {
  // The component's own object stands in when the scene names no banner node.
  return ImgShuffle ? ImgShuffle.get() : gameObject();
}

void CandyShuffleParent::ShowImgShuffle() {
  // Both flags drop before anything else, so a waiting reshuffle does not take the state of an
  // earlier banner for this one.
  candy_in = false;
  candy_out = false;
  for (engine::Ref<engine::GameObject>* half : {&xipai1Obj, &xipai2Obj}) {
    if (*half) engine::Destroy(half->get());
    half->reset();
  }
  // A loaded template is kept for later banners; a failed load is tried again at the next call.
  if (!xipai1) xipai1 = engine::Resources::TryLoadTemplate(kXipai1Path);
  if (!xipai2) xipai2 = engine::Resources::TryLoadTemplate(kXipai2Path);
  if (xipai1) xipai1Obj = engine::Instantiate(xipai1, Node()->transform());
  if (xipai2) xipai2Obj = engine::Instantiate(xipai2, Node()->transform());
  engine::Skeleton* first = SkeletonOf(xipai1Obj);
  if (!first) {
    // Without its pictures the banner counts as open and shaking: the reshuffle goes on.
    if (!missingLogged_)
      engine::Log::Error("CandyShuffleParent: the shuffle banner has no skeleton");
    missingLogged_ = true;
    candy_in = candy_out = true;
    return;
  }
  for (const engine::Ref<engine::GameObject>& half : {xipai1Obj, xipai2Obj}) {
    half->transform()->SetLocalPosition({0, 0, 0});
    if (engine::Skeleton* sk = SkeletonOf(half)) {
      // Hidden for the first frame so the skeleton's setup pose never shows.
      sk->SetRendererEnabled(false);
      sk->SetAnimation(0, kOpen, false);
    }
  }
  // Asked for after SetAnimation, since the listener must sit on the entry of the opening clip
  // just started.
  if (engine::TrackEntry* open = first->GetCurrent(0))
    open->AddCompleteListener([self = engine::Ref<CandyShuffleParent>(this)](engine::TrackEntry&) {
      // The listener holds a Ref, so it can tell when the banner has gone. The candy_in test keeps
      // a repeated completion from starting a second Shake.
      if (!self || self->candy_in) return;
      self->candy_in = true;
      self->StartRoutine(self->Shake());
    });
  StartRoutine(ShowAfterAFrame());
}

engine::Routine CandyShuffleParent::ShowAfterAFrame() {
  co_await engine::NextFrame();
  for (const engine::Ref<engine::GameObject>& half : {xipai1Obj, xipai2Obj})
    if (engine::Skeleton* sk = SkeletonOf(half)) sk->SetRendererEnabled(true);
}

engine::Routine CandyShuffleParent::Shake() {
  co_await engine::Wait(0.8);
  // The half may have been destroyed during the wait, so it is tested after the wait, not before.
  if (!xipai1Obj) co_return;
  for (const engine::Ref<engine::GameObject>& half : {xipai1Obj, xipai2Obj})
    if (engine::Skeleton* sk = SkeletonOf(half)) sk->SetAnimation(0, kShake, false);
  // The opening clip has already ended (its end comes right after it completes), so the shake
  // marks itself as begun here.
  candy_out = true;
  StartRoutine(Close());
}

engine::Routine CandyShuffleParent::Close() {
  co_await engine::Wait(1.1);
  if (!xipai1Obj) co_return;
  for (const engine::Ref<engine::GameObject>& half : {xipai1Obj, xipai2Obj})
    if (engine::Skeleton* sk = SkeletonOf(half)) sk->SetAnimation(0, kClose, false);
  StartRoutine(Hide());
}

engine::Routine CandyShuffleParent::Hide() {
  co_await engine::Wait(1.0);
  // Goes over pointers to the members, as reset must empty the members themselves; the loops that
  // only play clips use copies.
  for (engine::Ref<engine::GameObject>* half : {&xipai1Obj, &xipai2Obj}) {
    if (*half) engine::Destroy(half->get());
    half->reset();
  }
}
