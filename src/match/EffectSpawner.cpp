/*
 * Turns requests from a level scene into short-lived effect objects, each made from a template,
 * placed at the local position of a board cell and scheduled for destruction as it is made.
 * Deserialize fills the templates and texture lists first; a lookup by piece kind or by name then
 * picks one, and Spawn or SpawnClip makes it. Spawn suits particles with a fixed life, SpawnClip
 * suits skeleton effects that last as long as their clip. A null template passes quietly through
 * both, so the public calls don't test for one. Score pop-ups take their own path: a routine
 * waits, shows the digits and adds the score a second time.
 */
#include "match/EffectSpawner.h"

#include <cstdint>
#include <string>

#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/res/Resources.h"
#include "engine/tween/Tweens.h"
#include "foundation/DataManager.h"
#include "level/LevelManager.h"

namespace tw = engine::tween;

namespace {

// Seconds between the first credit of a pop-up and the pop-up with its second credit, and the
// life of a pop-up.
constexpr double kBubbleDelay = 0.25;
constexpr float kBubbleLife = 2.0f;
// Drawing order of the pop-up digits.
constexpr int kDigitOrder = 200;
// A clip effect whose clip cannot play goes after this long.
constexpr float kClipFallback = 1.0f;
// The idle hint: one blink step, and the whole blink.
constexpr float kBlinkStep = 0.2f;
// Must stay equal to the six fades in Blink times kBlinkStep (6 x 0.2 = 1.2), or the tip marker
// and the blinking end at different moments.
constexpr float kBlinkTime = 1.2f;

// The named descendant of `root` (any depth), or null.
engine::GameObject* FindNamed(engine::GameObject* root, std::string_view name) {
  // The root's own name is not tested. The search is depth first, so a match deep under an early
  // child wins over a direct child that comes later.
  if (!root) return nullptr;
  for (engine::GameObject* child : root->children()) {
    if (child->name() == name) return child;
    if (engine::GameObject* below = FindNamed(child, name)) return below;
  }
  return nullptr;
}

// The first object of the tree (root first) that carries an animator.
engine::GameObject* FindAnimated(engine::GameObject* root) {
  if (!root) return nullptr;
  if (root->GetComponent<engine::Animator>()) return root;
  for (engine::GameObject* child : root->children())
    if (engine::GameObject* found = FindAnimated(child)) return found;
  return nullptr;
}

// Draws the particles or the sprite of `obj` with `sprite`.
void SetMainTexture(engine::GameObject* obj, const std::shared_ptr<engine::Sprite>& sprite) {
  // A null sprite leaves the template's own picture in place, so callers can pass the results of
  // FindNamed and Entry without testing them.
  if (!obj || !sprite) return;
  if (auto* ps = obj->GetComponent<engine::ParticleSystem>()) ps->SetSprite(sprite);
  if (auto* sr = obj->GetComponent<engine::SpriteRenderer>()) sr->SetSprite(sprite);
}

// Turns the drawing of `obj` off (its particles keep their time).
void HideRenderer(engine::GameObject* obj) {
  // Accepts null, so a part name that the template lacks is simply passed over.
  if (!obj) return;
  if (auto* ps = obj->GetComponent<engine::ParticleSystem>()) ps->SetRendererEnabled(false);
  if (auto* sr = obj->GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(false);
  if (auto* sk = obj->GetComponent<engine::Skeleton>()) sk->SetRendererEnabled(false);
}

// Appends to `out` the systems of `obj` and then those of its descendants at any depth. `obj` must
// not be null; Reseed tests it before the first call.
void CollectParticles(engine::GameObject* obj, std::vector<engine::ParticleSystem*>& out) {
  for (engine::ParticleSystem* ps : obj->GetComponents<engine::ParticleSystem>()) out.push_back(ps);
  for (engine::GameObject* child : obj->children()) CollectParticles(child, out);
}

// Gives null for an index past the end, so a short or empty texture list leaves an effect with its
// template's look.
std::shared_ptr<engine::Sprite> Entry(const EffectSpawner::SpriteList& list, size_t index) {
  return index < list.size() ? list[index] : nullptr;
}

}  // namespace

void EffectSpawner::Deserialize(const engine::Props& p) {
  if (engine::GameObject* parent = p.GetObject("ParticleParent"))
    ParticleParent = parent->transform();
  if (engine::GameObject* parent = p.GetObject("ParentBubble")) ParentBubble = parent->transform();
  auto templ = [&p](const char* name) {
    // A property that is present decides the matter: the prefab path is tried only when the scene
    // doesn't name the template, not when the named one turns out to be null.
    if (p.Has(name)) return p.GetTemplate(name);
    return engine::Resources::TryLoadTemplate(std::string("Prefabs/Effects/") + name);
  };
  auto sprites = [&p](const char* name) {
    if (p.Has(name)) return p.GetSprites(name);
    // A list found in neither place becomes empty, which Entry answers with null for every index.
    return engine::Resources::TryLoadSprites(std::string("Lists/") + name).value_or(SpriteList{});
  };
  CandyParticle = templ("CandyParticle");
  CakeParticle = templ("CakeParticle");
  ChoParticle = templ("ChoParticle");
  PieParticle = templ("PieParticle");
  par_resist = templ("par_resist");
  HuaSuoParticle = templ("HuaSuoParticle");
  ParticleTexture = sprites("ParticleTexture");
  PieParticleTexture = sprites("PieParticleTexture");
  JellyFXObj = templ("JellyFXObj");
  BianseFx = templ("BianseFx");
  TopDoorParticle = templ("TopDoorParticle");
  DoorParticleTexture = sprites("DoorParticleTexture");
  BarrierIceParticle = templ("BarrierIceParticle");
  BarrierCookieParticle = templ("BarrierCookieParticle");
  ColorRound = templ("ColorRound");
  ColorStartParticle = templ("ColorStartParticle");
  ColorDownParticle = templ("ColorDownParticle");
  ColorTopParticle = templ("ColorTopParticle");
  ColorEndParticle = templ("ColorEndParticle");
  ColorTarget = templ("ColorTarget");
  CandyCCParticle = templ("CandyCCParticle");
  CandyCompose = templ("CandyCompose");
  ExplodeCircle = templ("ExplodeCircle");
  CandyImpulse = templ("CandyImpulse");
  parCompose = templ("parCompose");
  par_block_cake = templ("par_block_cake");
  par_block_pie = templ("par_block_pie");
  Score_bubble = templ("Score_bubble");
}

void EffectSpawner::Reseed(engine::GameObject* fx) {
  if (!fx) return;
  // One sequence shared by all effects for the whole run, so two effects made one after the other
  // get different seeds.
  static uint32_t next = 0x2545f491u;
  std::vector<engine::ParticleSystem*> systems;
  CollectParticles(fx, systems);
  for (engine::ParticleSystem* ps : systems) {
    // Read before the restart below, because a system that wasn't playing must get its new seed
    // without being started.
    const bool playing = ps->isPlaying();
    next = next * 1664525u + 1013904223u;
    // Zero is never handed out as a seed; 1 takes its place.
    ps->randomSeed = next ? next : 1;
    if (!playing) continue;
    // Particles already emitted under the previous seed are cleared, so the whole effect comes
    // from the new one.
    ps->Stop(false, engine::ParticleStopBehavior::StopEmittingAndClear);
    ps->Play(false);
  }
}

engine::Vector3 EffectSpawner::Cell(int row, int col) {
  return DataManager::Instance().GetPositionByRowCol(row, col);
}

engine::Transform* EffectSpawner::EffectParent() const {
  // Without a ParticleParent the effects hang under this object's own transform, and their local
  // cell positions are then relative to it.
  return ParticleParent ? ParticleParent.get() : transform();
}

engine::GameObject* EffectSpawner::Spawn(const TemplatePtr& t, engine::Vector3 local,
                                         float lifetime) {
  if (!t) return nullptr;
  engine::GameObject* fx = engine::Instantiate(t, EffectParent());
  if (!fx) return nullptr;
  fx->transform()->SetLocalPosition(local);
  // Comes after the template has been instantiated and placed, so the restarted systems emit from
  // the effect's cell and not from where the template put them.
  Reseed(fx);
  engine::Destroy(fx, lifetime);
  return fx;
}

engine::GameObject* EffectSpawner::SpawnClip(const TemplatePtr& t, int row, int col,
                                             std::string_view clip) {
  if (!t) return nullptr;
  engine::GameObject* fx = engine::Instantiate(t, EffectParent());
  if (!fx) return nullptr;
  fx->transform()->SetLocalPosition(Cell(row, col));
  engine::Skeleton* skeleton = fx->GetComponentInChildren<engine::Skeleton>();
  // With no skeleton or no such clip there is no end to wait for, so the object stays for
  // kClipFallback (1 s) and then goes.
  if (!skeleton || !skeleton->HasAnimation(clip)) {
    engine::Destroy(fx, kClipFallback);
    return fx;
  }
  skeleton->Reinitialize();
  engine::TrackEntry* entry = skeleton->SetAnimation(0, clip, false);
  const engine::Ref<engine::GameObject> self(fx);
  if (entry) {
    // The listener holds a Ref and tests it, so a completion that arrives after the object has
    // gone does nothing. Normally this is what removes the effect; the timed Destroy below comes a
    // second after the clip's length.
    entry->AddCompleteListener([self](engine::TrackEntry&) {
      if (self) engine::Destroy(self.get());
    });
  }
  // A skeleton that stops keeping time (switched off) still lets its effect go.
  engine::Destroy(fx, skeleton->AnimationDuration(clip) + kClipFallback);
  return fx;
}

// ---- score pop-ups -----------------------------------------------------------------------------

std::vector<EffectSpawner::ScoreDigit> EffectSpawner::ScoreDigits(int iScore) {
  // Neighbouring digits stand 0.34 apart and the row is centred on the template digit. Scores
  // below 10 keep a leading zero: 7 gives 0 at -0.17 and 7 at +0.17.
  if (iScore >= 1 && iScore <= 99) return {{iScore / 10, -0.17f}, {iScore % 10, 0.17f}};
  if (iScore >= 100 && iScore <= 999)
    return {{iScore / 100, -0.34f}, {iScore / 10 % 10, 0}, {iScore % 10, 0.34f}};
  if (iScore >= 1000 && iScore <= 9999)
    return {{iScore / 1000, -0.51f},
            {iScore / 100 % 10, -0.17f},
            {iScore / 10 % 10, 0.17f},
            {iScore % 10, 0.51f}};
  // Zero, negative numbers and anything from 10000 up have no digits; the score itself is still
  // credited by the callers.
  return {};
}

std::string EffectSpawner::ScoreDigitPath(int colour, int digit) {
  return "Img/score/score_" + std::to_string(colour) + "_" + std::to_string(digit);
}

void EffectSpawner::CreateScoreBubble(int row, int col, int iScore, int iCandyType) {
  if (iScore <= 0) return;
  // The first of two equal credits: a score of 60 adds 60 now and 60 in ScoreBubbleLater, 120 in
  // all.
  LevelManager::Instance().AddScore(iScore);
  const int colour = iCandyType >= 1 && iCandyType <= 6 ? iCandyType : 1;
  StartRoutine(ScoreBubbleLater(row, col, iScore, colour));
}

engine::Routine EffectSpawner::ScoreBubbleLater(int row, int col, int iScore, int colour) {
  co_await engine::Wait(kBubbleDelay);
  // The result is ignored, so the second credit below is given even when no pop-up could be made.
  ShowScoreBubble(row, col, iScore, colour);
  LevelManager::Instance().AddScore(iScore);
}

engine::GameObject* EffectSpawner::ShowScoreBubble(int row, int col, int iScore, int colour) {
  if (!Score_bubble) return nullptr;
  engine::Transform* parent = ParentBubble ? ParentBubble.get() : EffectParent();
  engine::GameObject* bubble = engine::Instantiate(Score_bubble, parent);
  if (!bubble) return nullptr;
  bubble->transform()->SetLocalPosition(Cell(row, col));
  // Scheduled before the digit group is looked for, so a pop-up that returns early without digits
  // is removed as well.
  engine::Destroy(bubble, kBubbleLife);

  // The digit group carries the animator; its first child is the bare template digit.
  engine::GameObject* group = FindAnimated(bubble);
  if (!group || group->transform()->childCount() == 0) return bubble;
  engine::GameObject* digitTemplate = group->transform()->GetChild(0)->gameObject();
  // Position and scale are read from the template digit once; each copy is placed from them,
  // shifted along x only. For 250 the copies show 2, 5 and 0 at at.x - 0.34, at.x and at.x + 0.34.
  const engine::Vector3 at = digitTemplate->transform()->localPosition();
  const engine::Vector3 scale = digitTemplate->transform()->localScale();
  const std::vector<ScoreDigit> digits = ScoreDigits(iScore);
  for (size_t i = 0; i < digits.size(); ++i) {
    engine::GameObject* copy = engine::Instantiate(digitTemplate, group->transform());
    copy->SetName("d" + std::to_string(i));
    copy->transform()->SetLocalPosition({at.x + digits[i].dx, at.y, at.z});
    // Pop-ups of two digits are drawn at full scale; longer ones take the template digit's scale.
    copy->transform()->SetLocalScale(iScore <= 99 ? engine::Vector3{1, 1, 1} : scale);
    auto* renderer = copy->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Resources::TryLoadSprite(ScoreDigitPath(colour, digits[i].digit)));
    renderer->SetSortingOrder(kDigitOrder);
  }
  // The animation starts only after the copies exist, and not at all for a score that has no
  // digits.
  if (!digits.empty())
    if (auto* animator = group->GetComponent<engine::Animator>()) animator->SetTrigger("up");
  return bubble;
}

// ---- removal and obstacle particles ------------------------------------------------------------

EffectSpawner::TemplatePtr EffectSpawner::RemoveEffectTemplate(int candyType) const {
  // The ranges don't overlap and leave gaps, such as 23 to 53; a kind in a gap gives null, and
  // PlayRemoveEffect then shows nothing.
  if (candyType >= 1 && candyType <= 7) return CandyParticle;
  if (candyType >= 8 && candyType <= 11) return CakeParticle;
  if (candyType >= 12 && candyType <= 18) return ChoParticle;
  if (candyType >= 19 && candyType <= 22) return PieParticle;
  if (candyType == 54) return par_resist;
  if (candyType >= 58 && candyType <= 67) return HuaSuoParticle;
  return nullptr;
}

void EffectSpawner::PlayRemoveEffect(int row, int col, int candyType, float /*removetime*/) {
  engine::GameObject* fx = Spawn(RemoveEffectTemplate(candyType), Cell(row, col), 1.0f);
  if (!fx) return;
  // Kind 7 shares CandyParticle but is left out here, so it keeps the template's picture. Kinds 1
  // to 6 map to entries 0 to 5.
  if (candyType >= 1 && candyType <= 6)
    SetMainTexture(FindNamed(fx, "pic_candy"), Entry(ParticleTexture, size_t(candyType - 1)));
  if (candyType >= 19 && candyType <= 22)
    SetMainTexture(FindNamed(fx, "pie_1"),
                   Entry(PieParticleTexture, size_t(candyType >= 21 ? 2 : candyType - 19)));
}

void EffectSpawner::PlayJellyFX(int row, int col) {
  Spawn(JellyFXObj, Cell(row, col), 1.5f);
}

void EffectSpawner::PlaybianseFX(int row, int col) {
  engine::Vector3 at = Cell(row, col);
  at.z += 10;
  Spawn(BianseFx, at, 2.0f);
}

void EffectSpawner::PlayDoorEffect(int row, int col, int type) {
  engine::Vector3 at = Cell(row, col);
  // Only type 2 moves up; every other value moves down and takes texture 0 below.
  at.y += type == 2 ? 0.3f : -0.3f;
  engine::GameObject* fx = Spawn(TopDoorParticle, at, 1.0f);
  if (fx) SetMainTexture(FindNamed(fx, "particle"), Entry(DoorParticleTexture, type == 2 ? 1 : 0));
}

void EffectSpawner::PlayBarrierRemoveEffect(int row, int col, int BarrierType) {
  // There is no lower bound, so 0 and negative types show the ice particle too; types above 8 show
  // nothing.
  if (BarrierType <= 4)
    Spawn(BarrierIceParticle, Cell(row, col), 1.0f);
  else if (BarrierType <= 8)
    Spawn(BarrierCookieParticle, Cell(row, col), 1.0f);
}

void EffectSpawner::CakeAnimation(engine::GameObject* /*obj*/, int row, int col) {
  Spawn(par_block_cake, Cell(row, col), 1.2f);
}

void EffectSpawner::PieAnimation(engine::GameObject* /*obj*/, int row, int col, int iType) {
  engine::GameObject* fx = Spawn(par_block_pie, Cell(row, col), 1.5f);
  if (!fx) return;
  // The template holds the parts of all the pie stages, so a stage is shown by switching off the
  // drawing of the others. Their objects stay active.
  std::vector<const char*> hidden;
  if (iType == 1)
    hidden = {"pie_2", "pie_3", "jam"};
  else if (iType == 2)
    hidden = {"pie_1", "pie_3", "jam"};
  else
    hidden = {"pie_1", "pie_2"};
  for (const char* name : hidden) HideRenderer(FindNamed(fx, name));
}

// ---- colour bombs ------------------------------------------------------------------------------

void EffectSpawner::PlayCCRound(engine::GameObject* render, int /*row*/, int /*col*/,
                                engine::GameObject* Skill_cc) {
  // The two halves are independent: a null Skill_cc still gets the ring, and a null `render` still
  // gets the looping clip.
  if (Skill_cc) {
    Skill_cc->SetActive(true);
    if (auto* skeleton = Skill_cc->GetComponentInChildren<engine::Skeleton>())
      skeleton->SetAnimation(0, "static", true);
  }
  if (render && ColorRound) {
    // No Destroy is scheduled, unlike in Spawn: the ring is a child of `render` and goes with it.
    // Each call adds another ring, so call this once per piece.
    if (engine::GameObject* ring = engine::Instantiate(ColorRound, render->transform())) {
      ring->transform()->SetLocalPosition({0, 0, 0});
      Reseed(ring);
    }
  }
}

EffectSpawner::TemplatePtr EffectSpawner::ParticularParticleTemplate(std::string_view name) const {
  if (name == "ColorStart") return ColorStartParticle;
  if (name == "ColorDown") return ColorDownParticle;
  if (name == "ColorTop") return ColorTopParticle;
  if (name == "ColorEnd") return ColorEndParticle;
  if (name == "ColorTarget") return ColorTarget;
  if (name == "CC") return CandyCCParticle;
  return nullptr;
}

void EffectSpawner::PlayParticularParticle(std::string_view name, int row, int col, float dur,
                                           int type) {
  engine::Vector3 at = Cell(row, col);
  // Half a cell right and half a cell down from the cell's position is the corner shared by the
  // four cells. With cell size S, row 5 and column 3 move from (3S, 5S) to (3.5S, 4.5S), between
  // columns 3 and 4 and rows 4 and 5.
  if (type != 0) {
    const float half = 0.5f * DataManager::CandySzie;
    at = {at.x + half, at.y - half, at.z};
  }
  Spawn(ParticularParticleTemplate(name), at, dur);
}

// ---- specials ----------------------------------------------------------------------------------

void EffectSpawner::PlayCompose(CandyObj* obj, int row, int col) {
  // The pulse needs a piece with an animation object; the effects at the cell are shown without
  // one.
  if (obj && obj->candyObjAnim) obj->candyObjAnim->Compose();
  SpawnClip(CandyCompose, row, col, "add");
  PlayExplodeCircle(row, col, 1);
}

void EffectSpawner::PlayExplodeCircle(int row, int col, int type) {
  SpawnClip(ExplodeCircle, row, col, type == 1 ? "add" : "add_big");
  Spawn(parCompose, Cell(row, col), 1.2f);
}

void EffectSpawner::playImpulse(int row, int col, std::string_view name) {
  SpawnClip(CandyImpulse, row, col, name);
  // Type 2 selects the clip "add_big", so an area blast gets the larger circle along with its own
  // clip.
  if (name == "aoe") PlayExplodeCircle(row, col, 2);
}

// ---- idle hint ---------------------------------------------------------------------------------

void EffectSpawner::Blink(CandyObj* piece) {
  // CandyTip passes on whatever PieceAt returns, so an absent neighbour ends here.
  if (!piece) return;
  if (piece->render) {
    if (auto* sprite = piece->render->GetComponent<engine::SpriteRenderer>()) {
      auto get = [sprite] { return sprite->color(); };
      auto set = [sprite](engine::Color c) { sprite->SetColor(c); };
      engine::GameObject* target = piece->render.get();
      // The target alternates 0, 1, 0, 1, 0, 1 with start delays of 0, 0.2, 0.4, 0.6, 0.8 and 1.0
      // s. The number of steps must stay even, or the piece would be left invisible.
      float alpha = 0;
      for (int step = 0; step < 6; ++step, alpha = 1 - alpha)
        tw::DoFade(target, get, set, alpha, kBlinkStep)->SetDelay(kBlinkStep * float(step));
    }
  }
  piece->ShowTips(kBlinkTime);
}

void EffectSpawner::CandyTip(CandyObj* candy, OrientationType orientation) {
  // NONE stops the hint for the piece itself as well, not just for its neighbour.
  if (!candy || orientation == OrientationType::NONE) return;
  Blink(candy);
  // Rows count upwards, so Up adds one to the row and Down takes one away: from row 4, column 2,
  // Up blinks the piece at row 5, column 2.
  int row = candy->candy.Position.row();
  int col = candy->candy.Position.column();
  switch (orientation) {
    case OrientationType::Up:
      ++row;
      break;
    case OrientationType::Down:
      --row;
      break;
    case OrientationType::Left:
      --col;
      break;
    case OrientationType::Right:
      ++col;
      break;
    case OrientationType::NONE:
      break;
  }
  // The neighbour is looked up on the live board at the moment of the hint; without a spawner only
  // the first piece blinks.
  if (CandySpawner* spawner = CandySpawner::spawn.get()) Blink(spawner->PieceAt(row, col));
}
