/*
 * Swaps the sprites of three child objects according to a colour index. Awake looks up by name
 * only the children the template gave no reference for, so SetSkillStyle finds its targets either
 * way.
 */
#include "match/skill_ball.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Props.h"

namespace {

// Entry index - 1 of the list, or null when there is none.
std::shared_ptr<engine::Sprite> Entry(const skill_ball::SpriteList& list, int index) {
  // The lower bound is tested first, so the cast to size_t never sees a negative index. With six
  // sprites, index 6 gives list[5] and index 7 gives null.
  if (index < 1 || size_t(index) > list.size()) return nullptr;
  return list[size_t(index - 1)];
}

engine::GameObject* Child(engine::Transform* t, const char* name) {
  engine::Transform* c = t->Find(name);
  return c ? c->gameObject() : nullptr;
}

}  // namespace

void skill_ball::Deserialize(const engine::Props& p) {
  ball = p.GetObject("ball");
  di = p.GetObject("di");
  pt_paopao = p.GetObject("pt_paopao");
  lball = p.GetSprites("lball");
  ldi = p.GetSprites("ldi");
  Lpt_paopao = p.GetSprites("Lpt_paopao");
}

void skill_ball::Awake() {
  if (!ball) ball = Child(transform(), "ball");
  if (!di) di = Child(transform(), "di");
  if (!pt_paopao) pt_paopao = Child(transform(), "pt_paopao");
}

void skill_ball::SetSkillStyle(int index) {
  // Each part is handled on its own: without a sprite, object or component it is skipped, and the
  // others still change.
  if (auto s = Entry(lball, index); s && ball)
    if (auto* r = ball->GetComponent<engine::SpriteRenderer>()) r->SetSprite(s);
  if (auto s = Entry(ldi, index); s && di)
    if (auto* r = di->GetComponent<engine::SpriteRenderer>()) r->SetSprite(s);
  if (auto s = Entry(Lpt_paopao, index); s && pt_paopao)
    if (auto* ps = pt_paopao->GetComponent<engine::ParticleSystem>()) ps->SetSprite(s);
}
