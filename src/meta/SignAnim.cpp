/*
 * Plays a two-part animation on a press: PlayStamp scales the stamp in, and its completion
 * callback spawns the effect and starts ShowTick, which swaps the two children of the tile. A
 * press counts wherever the pointer is. Timed from the press, the pop ends at 0.4 s, the swap
 * comes at 0.9 s, the spring settles at 1.3 s and the fade ends at 1.4 s.
 */
#include "meta/SignAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void SignAnim::Deserialize(const engine::Props& p) {
  Parsign = p.GetTemplate("Parsign");
  Panel_btn1 = p.GetObject("Panel_btn1");
  OkNumber = p.GetObject("OkNumber");
}

engine::GameObject* SignAnim::Child(const char* name) const {
  // Null for a missing tile as well as for a missing child, so callers need one test.
  if (!Panel_btn1) return nullptr;
  engine::Transform* t = Panel_btn1->transform()->Find(name);
  return t ? t->gameObject() : nullptr;
}

void SignAnim::Start() {
  for (const char* name : {"right1", "right2"})
    if (engine::GameObject* go = Child(name)) go->SetActive(false);
}

void SignAnim::Update() {
  if (engine::Input::GetMouseButtonDown(0)) PlayStamp();
}

void SignAnim::PlayStamp() {
  if (!OkNumber) return;
  engine::Transform* stamp = OkNumber->transform();
  // A press during a running pop drops the old sequence first, so that two of them do not drive
  // the same scale.
  engine::TweenManager::KillAll(stamp);
  stamp->SetLocalScale({0, 0, 1});
  OkNumber->SetActive(true);
  auto seq = engine::Sequence::Create();
  seq->Append(engine::tween::DoScale(stamp, {1.2f, 1.2f, 1}, 0.2f))
      ->Append(engine::tween::DoScale(stamp, {0.9f, 0.9f, 1}, 0.1f))
      ->Append(engine::tween::DoScale(stamp, {1.0f, 1.0f, 1}, 0.1f));
  // The callback may run after this component is gone, hence the Ref and its test.
  seq->SetTarget(stamp)->OnComplete([self = engine::Ref<SignAnim>(this)] {
    if (!self) return;
    if (self->Parsign && self->Panel_btn1) {
      engine::GameObject* fx = engine::Instantiate(self->Parsign, self->Panel_btn1->transform());
      engine::Destroy(fx, 1.0f);
    }
    self->StartRoutine(self->ShowTick());
  });
}

engine::Routine SignAnim::ShowTick() {
  co_await engine::Wait(0.5);
  if (engine::GameObject* r1 = Child("right1")) r1->SetActive(false);
  engine::GameObject* r2 = Child("right2");
  if (!r2) co_return;
  r2->SetActive(true);
  engine::Transform* t = r2->transform();
  engine::TweenManager::KillAll(t);
  t->SetLocalScale({1.5f, 1.5f, 1});
  auto seq = engine::Sequence::Create();
  seq->Append(engine::tween::DoScale(t, {0.8f, 0.8f, 1}, 0.2f))
      ->Append(engine::tween::DoScale(t, {1.1f, 1.1f, 1}, 0.1f))
      ->Append(engine::tween::DoScale(t, {1.0f, 1.0f, 1}, 0.1f));
  seq->SetTarget(t);
  if (auto* img = r2->GetComponent<engine::Image>()) {
    engine::Color c = img->color();
    // Alpha has to be 0 before the fade, since the fade starts from the value its getter returns.
    c.a = 0;
    img->SetColor(c);
    engine::tween::DoFade(
        img, [img] { return img->color(); }, [img](engine::Color v) { img->SetColor(v); }, 1.0f,
        0.5f)
        ->SetTarget(img);
  }
}
