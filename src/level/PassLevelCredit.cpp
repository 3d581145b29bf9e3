// Crediting removed pieces, barriers and buried pieces to the level goals, and the flying goal
// icons that carry the credit to the counters.
#include <algorithm>
#include <array>
#include <optional>

#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GribSpawner.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "level/Bubble.h"
#include "level/CandyIco.h"
#include "level/PassLevel.h"
#include "match/EffectSpawner.h"
#include "match/RemoveControlle.h"
#include "ui/BaseUIAnimation.h"

namespace {

// Which table defines a key (none: the key is in no board table).
std::optional<dDataType> TableOf(std::string_view key) {
  const auto& cache = DataManager::Instance().htDataCache;
  auto it = cache.find(key);
  if (it == cache.end()) return std::nullopt;
  return it->second;
}

// The cell must hold exactly "Y"; any other text counts as not gathering.
bool Gathers(std::string_view key) {
  return BoardTables::Text(BoardTables::GameBarrier(), key, "gather") == "Y";
}

}  // namespace

// ---- key matching -----------------------------------------------------------------------

std::string PassLevel::GoalKey(std::string_view key) {
  // The six coloured CHO_ keys share one goal, so "CHO_ZI" becomes "CHO" while a key outside the
  // list comes back unchanged. A new colour has to be added here, or its pieces will not reach a
  // "CHO" counter.
  static constexpr std::array<std::string_view, 6> kCho = {"CHO_ZI",    "CHO_LV",   "CHO_LAN",
                                                           "CHO_HUANG", "CHO_HONG", "CHO_CHENG"};
  if (std::find(kCho.begin(), kCho.end(), key) != kCho.end()) return "CHO";
  return std::string(key);
}

// Equal keys match without a table lookup. Different keys can match only when both are defined in
// the same table: any ice key then serves any ice goal, while among barriers only a removed "CO1"
// serves another goal, and only if both rows gather. The test is one-way, so the argument order
// matters.
bool PassLevel::KeyMatches(std::string_view removed, std::string_view goal) {
  if (removed == goal) return true;
  const std::optional<dDataType> a = TableOf(removed);
  const std::optional<dDataType> b = TableOf(goal);
  if (!a || !b || *a != *b) return false;
  if (*a == dDataType::dDataIce) return true;
  if (*a == dDataType::dDataGameBarrier)
    return removed == "CO1" && Gathers(removed) && Gathers(goal);
  return false;
}

// Returns the index of the first counter that still needs pieces and accepts the key, or -1.
// Finished counters are skipped, so when two counters accept the same key, the later one takes
// over once the earlier reaches zero. Only the removed key is normalised; the counter's own key is
// compared as it stands.
int PassLevel::FindTargetBubble(std::string_view key) const {
  const std::string removed = GoalKey(key);
  for (size_t i = 0; i < AllTargetBubbles.size(); ++i) {
    const Bubble* counter = AllTargetBubbles[i].get();
    if (!counter || counter->value <= 0) continue;
    if (KeyMatches(removed, counter->key)) return int(i);
  }
  return -1;
}

// Unlike FindTargetBubble, this compares the raw key and ignores the remaining value, so a goal
// already met still answers true.
bool PassLevel::isTarget(std::string_view key) const {
  for (const engine::Ref<Bubble>& counter : AllTargetBubbles)
    if (counter && counter->key == key) return true;
  return false;
}

// COMMON and TIGER levels ask the live counters, so a colour stops being a target once its counter
// reaches zero. The other level types ask the AllTarget list, where no remaining amount is looked
// at.
bool PassLevel::isTargetCandy(int t) const {
  if (t > 6) return false;
  auto colourOf = [t](std::string_view key) {
    return TableOf(key) == dDataType::dDataGameObj &&
           BoardTables::Int(BoardTables::GameObj(), key, "type", -1) == t;
  };
  const LevelsType kind = LevelManager::Instance().levelTpye;
  if (kind == LevelsType::COMMON || kind == LevelsType::TIGER) {
    for (const engine::Ref<Bubble>& counter : AllTargetBubbles)
      if (counter && counter->value > 0 && colourOf(counter->key)) return true;
    return false;
  }
  for (const LevelManager::LevelObject& goal : AllTarget)
    if (colourOf(goal.key)) return true;
  return false;
}

// WOLF levels are decided by wolfHp alone. Elsewhere each counter must be at zero or below; null
// entries count as met, and an empty counter list therefore passes.
bool PassLevel::CheckPass() const {
  if (LevelManager::Instance().levelTpye == LevelsType::WOLF) return wolfHp <= 0;
  return std::all_of(AllTargetBubbles.begin(), AllTargetBubbles.end(),
                     [](const engine::Ref<Bubble>& c) { return !c || c->value <= 0; });
}

void PassLevel::refreshTarget(int count) {
  for (const engine::Ref<Bubble>& counter : AllTargetBubbles)
    if (counter && counter->key == "GD") counter->SetBubbleNumber(count);
}

// Counts the visible cells that still need work. A cell whose piece has one of the kUntiledKeys
// adds nothing, and a "PDB" barrier takes one off, cancelling the one its cell adds. With 7 plain
// cells, 2 cells under "PDB" and 1 holding such a piece, the result is 7 + 0 + 0 = 7.
int PassLevel::CountUntiledCells() const {
  GribSpawner* grid = GribSpawner::spawn.get();
  if (!grid) return 0;
  CandySpawner* spawner = CandySpawner::spawn.get();
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  int n = 0;
  for (int row = 0; row < size.height; ++row) {
    for (int col = 0; col < size.width; ++col) {
      if (grid->BarrierAt(row, col) && grid->BarrierAt(row, col)->barrier.Key == "PDB") --n;
      if (!grid->CellAt(row, col)) continue;
      const CandyObj* piece = spawner ? spawner->PieceAt(row, col) : nullptr;
      if (piece && std::find(std::begin(kUntiledKeys), std::end(kUntiledKeys), piece->candy.Key) !=
                       std::end(kUntiledKeys))
        continue;
      ++n;
    }
  }
  return n;
}

// ---- crediting --------------------------------------------------------------------------

void PassLevel::RemoveTarget(engine::Vector3 pos, int row, int col, const std::string& key,
                             engine::GameObject* obj, float /*time*/) {
  // Credit stops once the goals are met, but the special animation below still plays for later
  // removals.
  if (!CheckPass()) {
    if (LevelManager::Instance().bDIBAN) {
      // In this mode the removed key does not matter: the board is recounted on every removal and
      // each counter is overwritten with the result, so nothing accumulates between calls.
      olddibancount = CountUntiledCells();
      for (const engine::Ref<Bubble>& counter : AllTargetBubbles)
        if (counter) counter->SetBubbleNumber(olddibancount);
      if (olddibancount == 0 && !isWinFlag) StartRoutine(Win());
    } else {
      ClearCommon(pos, row, col, key, obj);
    }
  }
  if (obj && !key.empty()) PlaySpecialAnimation(key, obj, row, col);
}

// Finds the counter for a removed piece and sends an icon to it. The counter's value is not
// changed here; the counter pointer travels with the icon. A won level, a key no open counter
// accepts, or a level type other than COMMON ends the call before any effect.
void PassLevel::ClearCommon(engine::Vector3 pos, int row, int col, const std::string& key,
                            engine::GameObject* obj) {
  if (isWinFlag) return;
  const int found = FindTargetBubble(key);
  if (found < 0) return;
  if (LevelManager::Instance().levelTpye != LevelsType::COMMON) return;
  if (obj)
    if (CandyObj* piece = obj->GetComponent<CandyObj>()) piece->PlayMachineAdd();
  ClearCreateFlyNew(pos, row, col, GoalKey(key), AllTargetBubbles[size_t(found)].get());
  if (RemoveControlle* rc = RemoveControlle::Controlle.get())
    rc->StartRoutine(rc->checkAddDangao());
}

// Acts only on keys of the game-object table, whose "special" column picks the effect: "Y" for the
// cake, "A" for the pie with its "specialtype" number, anything else for none.
void PassLevel::PlaySpecialAnimation(const std::string& key, engine::GameObject* obj, int row,
                                     int col) {
  if (TableOf(key) != dDataType::dDataGameObj) return;
  const ConfigTable& table = BoardTables::GameObj();
  const std::string special = BoardTables::Text(table, key, "special");
  EffectSpawner* effects = EffectSpawner::spawn.get();
  if (!effects) return;
  if (special == "Y")
    effects->CakeAnimation(obj, row, col);
  else if (special == "A")
    effects->PieAnimation(obj, row, col, BoardTables::Int(table, key, "specialtype"));
}

// ---- flying icons -----------------------------------------------------------------------

void PassLevel::ClearCreateFlyNew(engine::Vector3 pos, int row, int col, const std::string& key,
                                  Bubble* counter) {
  // The shared animation object takes over the icon when there is one; otherwise FlyNew sends it
  // straight to the counter.
  engine::GameObject* icon = _RCandylInstantiate(pos, row, col, key);
  if (BaseUIAnimation* anim = BaseUIAnimation::action.get())
    anim->GatherAnimation(icon, pos, row, col, key, counter);
  else
    FlyNew(icon, pos, row, col, key, counter);
}

engine::GameObject* PassLevel::_RCandylInstantiate(engine::Vector3 pos, int row, int col,
                                                   const std::string& key) {
  // The template is kept after the first successful load, while a failed load is tried again for
  // the next icon.
  if (!GCandyIco) GCandyIco = engine::Resources::TryLoadTemplate(kCandyIcoPath);
  engine::Transform* parent = CandyParent ? CandyParent->transform() : transform();
  engine::GameObject* icon = nullptr;
  if (GCandyIco) {
    icon = engine::Instantiate(GCandyIco, parent);
  } else {
    // Without the template the icon flies unseen, so the goal still counts.
    if (!iconTemplateMissingLogged_)
      engine::Log::Error(std::string("PassLevel: no goal icon template \"") + kCandyIcoPath +
                         "\": goal icons fly without a picture");
    iconTemplateMissingLogged_ = true;
    icon = engine::GameObject::Create("CandyIco", parent);
  }
  // The bare fallback object has no CandyIco, so one is added before the picture is set.
  CandyIco* ico = icon->GetComponent<CandyIco>();
  if (!ico) ico = icon->AddComponent<CandyIco>();
  ico->SetSprite(getNewSprite(key), key);
  engine::Vector3 at{pos.x, pos.y, -2};
  // An all-zero position means that the caller gave none, so the place is worked out from the
  // cell: column 3, row 2 gives x = 3s + offset.x and y = 2s + offset.y. A given position keeps
  // its x and y, but its z is replaced by -2.
  if (pos.x == 0 && pos.y == 0 && pos.z == 0) {
    const float s = DataManager::CandySzie;
    const engine::Vector3 offset = CandyIco::GetPos(key);
    at = {s * float(col) + offset.x, s * float(row) + offset.y, -2 + offset.z};
  }
  icon->transform()->SetLocalPosition(at);
  return icon;
}

void PassLevel::FlyNew(engine::GameObject* icon, engine::Vector3 /*pos*/, int /*row*/, int /*col*/,
                       const std::string& /*key*/, Bubble* counter) {
  if (!icon || !counter) return;
  // The flight target below is the counter's local position, which fits the icon only when both
  // have the same parent. Reparenting must therefore come first.
  icon->transform()->SetParent(counter->transform()->parent(), true);
  if (CandyIco* ico = icon->GetComponent<CandyIco>())
    ico->ClearRemoveDotweenNew(true, counter->transform()->localPosition(), counter);
}
