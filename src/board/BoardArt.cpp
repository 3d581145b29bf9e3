/*
 * Finds a picture list by name, first in the running GameController, then in a local cache that is
 * filled from resources on the first request. Entry picks one sprite from whatever List returns.
 */
#include "board/BoardArt.h"

#include <map>

#include "engine/res/Resources.h"
#include "foundation/GameController.h"

namespace {

// std::less<> lets find take a string_view without building a string. Map nodes do not move, so
// references returned by List survive later insertions.
std::map<std::string, BoardArt::SpriteList, std::less<>>& Cache() {
  static std::map<std::string, BoardArt::SpriteList, std::less<>> cache;
  return cache;
}

const BoardArt::SpriteList* FromController(std::string_view name) {
  GameController* gc = GameController::Instance.get();
  if (!gc) return nullptr;
  const BoardArt::SpriteList* list = nullptr;
  if (name == "CandySprite")
    list = &gc->CandySprite;
  else if (name == "SpecialCandySprite")
    list = &gc->SpecialCandySprite;
  else if (name == "Skill_H")
    list = &gc->Skill_H;
  else if (name == "Skill_V")
    list = &gc->Skill_V;
  else if (name == "Skill_L")
    list = &gc->Skill_L;
  else if (name == "Skill_T")
    list = &gc->Skill_T;
  else if (name == "Skill_SL")
    list = &gc->Skill_SL;
  else if (name == "Skill_ST")
    list = &gc->Skill_ST;
  else if (name == "CellSprite")
    list = &gc->CellSprite;
  else if (name == "TopSprite")
    list = &gc->TopSprite;
  else if (name == "BarrierSprite")
    list = &gc->BarrierSprite;
  else if (name == "IceSprite")
    list = &gc->IceSprite;
  else if (name == "IceSpriteSkill2")
    list = &gc->IceSpriteSkill2;
  // An empty list counts as not held, so List goes on to the cache.
  return list && !list->empty() ? list : nullptr;
}

}  // namespace

const BoardArt::SpriteList& BoardArt::List(std::string_view name) {
  // Asked on every call, so a controller that appears later takes over from a list already cached.
  if (const SpriteList* held = FromController(name)) return *held;
  auto& cache = Cache();
  auto it = cache.find(name);
  // A failed load is stored as an empty list too, and is not tried again until ClearCache.
  if (it == cache.end()) {
    SpriteList list;
    if (auto loaded = engine::Resources::TryLoadSprites(std::string(GameController::kListFolder) +
                                                        std::string(name)))
      list = std::move(*loaded);
    it = cache.emplace(std::string(name), std::move(list)).first;
  }
  return it->second;
}

std::shared_ptr<engine::Sprite> BoardArt::Entry(std::string_view name, int index) {
  const SpriteList& list = List(name);
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (index < 0 || size_t(index) >= list.size()) return nullptr;
  return list[size_t(index)];
}

// References that List returned from the cache dangle after this.
void BoardArt::ClearCache() {
  Cache().clear();
}
