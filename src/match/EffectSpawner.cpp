#include "match/EffectSpawner.h"

#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "foundation/DataManager.h"
#include "level/LevelManager.h"

void EffectSpawner::Deserialize(const engine::Props& p) {
  if (engine::GameObject* parent = p.GetObject("ParticleParent"))
    ParticleParent = parent->transform();
  CandyParticle = p.GetTemplate("CandyParticle");
  CakeParticle = p.GetTemplate("CakeParticle");
  ChoParticle = p.GetTemplate("ChoParticle");
  PieParticle = p.GetTemplate("PieParticle");
  par_resist = p.GetTemplate("par_resist");
  HuaSuoParticle = p.GetTemplate("HuaSuoParticle");
  JellyFXObj = p.GetTemplate("JellyFXObj");
  TopDoorParticle = p.GetTemplate("TopDoorParticle");
  ColorRound = p.GetTemplate("ColorRound");
  ColorStartParticle = p.GetTemplate("ColorStartParticle");
  ColorDownParticle = p.GetTemplate("ColorDownParticle");
  ColorTopParticle = p.GetTemplate("ColorTopParticle");
  ColorEndParticle = p.GetTemplate("ColorEndParticle");
  ColorTarget = p.GetTemplate("ColorTarget");
  CandyCCParticle = p.GetTemplate("CandyCCParticle");
  par_block_cake = p.GetTemplate("par_block_cake");
  par_block_pie = p.GetTemplate("par_block_pie");
}

engine::Vector3 EffectSpawner::Cell(int row, int col) {
  return DataManager::Instance().GetPositionByRowCol(row, col);
}

engine::GameObject* EffectSpawner::Spawn(const TemplatePtr& t, engine::Vector3 local,
                                         float lifetime) {
  if (!t) return nullptr;
  engine::Transform* parent = ParticleParent ? ParticleParent.get() : transform();
  engine::GameObject* fx = engine::Instantiate(t, parent);
  if (!fx) return nullptr;
  fx->transform()->SetLocalPosition(local);
  engine::Destroy(fx, lifetime);
  return fx;
}

void EffectSpawner::CreateScoreBubble(int row, int col, int iScore, int iCandyType) {
  if (iScore <= 0) return;
  LevelManager::Instance().AddScore(iScore);
  StartRoutine(ScoreBubbleLater(row, col, iScore, iCandyType));
}

engine::Routine EffectSpawner::ScoreBubbleLater(int /*row*/, int /*col*/, int iScore,
                                                int /*iCandyType*/) {
  co_await engine::Wait(0.25f);
  LevelManager::Instance().AddScore(iScore);
}

void EffectSpawner::PlayCompose(CandyObj* obj, int /*row*/, int /*col*/) {
  if (obj && obj->candyObjAnim) obj->candyObjAnim->Compose();
}

EffectSpawner::TemplatePtr EffectSpawner::RemoveEffectTemplate(int candyType) const {
  if (candyType >= 1 && candyType <= 7) return CandyParticle;
  if (candyType >= 8 && candyType <= 11) return CakeParticle;
  if (candyType >= 12 && candyType <= 18) return ChoParticle;
  if (candyType >= 19 && candyType <= 22) return PieParticle;
  if (candyType == 54) return par_resist;
  if (candyType >= 58 && candyType <= 67) return HuaSuoParticle;
  return nullptr;
}

void EffectSpawner::PlayRemoveEffect(int row, int col, int candyType, float /*removetime*/) {
  Spawn(RemoveEffectTemplate(candyType), Cell(row, col), 1.0f);
}

void EffectSpawner::PlayJellyFX(int row, int col) {
  Spawn(JellyFXObj, Cell(row, col), 1.5f);
}

void EffectSpawner::PlayCCRound(engine::GameObject* render, int /*row*/, int /*col*/,
                                engine::GameObject* Skill_cc) {
  if (Skill_cc) {
    Skill_cc->SetActive(true);
    if (auto* skeleton = Skill_cc->GetComponentInChildren<engine::Skeleton>())
      skeleton->SetAnimation(0, "static", true);
  }
  if (render && ColorRound) {
    if (engine::GameObject* ring = engine::Instantiate(ColorRound, render->transform()))
      ring->transform()->SetLocalPosition({0, 0, 0});
  }
}

EffectSpawner::TemplatePtr EffectSpawner::ParticularParticleTemplate(std::string_view name) const {
  if (name == "ColorStart") return ColorStartParticle;
  if (name == "ColorDown") return ColorDownParticle;
  if (name == "ColorTop") return ColorTopParticle;
  if (name == "ColorEnd") return ColorEndParticle;
  if (name == "ColorTarget") return ColorTarget;
  return CandyCCParticle;
}

void EffectSpawner::PlayParticularParticle(std::string_view name, int row, int col, float dur,
                                           int type) {
  engine::Vector3 at = Cell(row, col);
  if (type != 0) {
    const float half = 0.5f * DataManager::CandySzie;
    at = {at.x + half, at.y - half, at.z};
  }
  Spawn(ParticularParticleTemplate(name), at, dur);
}

void EffectSpawner::PlayDoorEffect(int row, int col, int type) {
  engine::Vector3 at = Cell(row, col);
  at.y += type == 2 ? 0.3f : -0.3f;
  Spawn(TopDoorParticle, at, 1.0f);
}

void EffectSpawner::CakeAnimation(engine::GameObject* /*obj*/, int row, int col) {
  Spawn(par_block_cake, Cell(row, col), 1.2f);
}

void EffectSpawner::PieAnimation(engine::GameObject* /*obj*/, int row, int col, int /*iType*/) {
  Spawn(par_block_pie, Cell(row, col), 1.5f);
}
