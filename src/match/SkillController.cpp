#include "match/SkillController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "foundation/DataManager.h"

void SkillController::Deserialize(const engine::Props& p) {
  CCEffectObj = p.GetTemplate("CCEffectObj");
}

engine::GameObject* SkillController::CCEffect(int row, int col) {
  if (!CCEffectObj) return nullptr;
  engine::GameObject* fx = engine::Instantiate(CCEffectObj, transform());
  if (!fx) return nullptr;
  fx->transform()->SetLocalPosition(DataManager::Instance().GetPositionByRowCol(row, col));
  return fx;
}

engine::Routine SkillController::PDestroyQP(int /*row*/, int /*col*/, bool /*islaying*/) {
  co_return;
}
