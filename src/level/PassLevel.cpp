#include "level/PassLevel.h"

#include <optional>

#include "engine/res/Resources.h"
#include "foundation/DataManager.h"
#include "level/GoalPicture.h"

namespace {

// The board's picture lists. Until the persistent sprite tables carry them, they come from the
// sprite lists of the same names ("Lists/CandySprite" ...); a list that does not exist is
// empty.
PassLevel::SpriteList BoardList(const char* name) {
  std::optional<PassLevel::SpriteList> list =
      engine::Resources::TryLoadSprites(std::string("Lists/") + name);
  return list ? std::move(*list) : PassLevel::SpriteList{};
}

}  // namespace

std::shared_ptr<engine::Sprite> PassLevel::getNewSprite(std::string_view key) const {
  const SpriteList candy = BoardList("CandySprite");
  const SpriteList barrier = BoardList("BarrierSprite");
  const SpriteList ice = BoardList("IceSprite");
  const SpriteList topList = BoardList("TopSprite");
  GoalPicture::Lists lists;
  lists.CandySprite = &candy;
  lists.BarrierSprite = &barrier;
  lists.IceSprite = &ice;
  lists.TopSprite = &topList;
  lists.lSpecialSprite = &lSpecialSprite;
  return GoalPicture::Sprite(DataManager::Instance(), key, lists);
}

ObjType PassLevel::getTargetObjType(std::string_view key) const {
  return GoalPicture::TargetObjType(DataManager::Instance(), key);
}

void PassLevel::RemoveTarget(engine::Vector3, int, int, const std::string&, engine::GameObject*,
                             float) {}

void PassLevel::ResetNowbCheckTipTime() {}

bool PassLevel::isCanUseSkill(bool) {
  return true;
}
