/*
 * Turns prize ids and counts from the daily features into changes of the player's stock.
 * WheelGrant decodes the wheel's own ids and calls UserManager directly, while SendReward passes
 * its id to the map's dispatcher, so an id must go to the function whose numbering it belongs to.
 */
#include "meta/MetaGrant.h"

#include "foundation/GameTypes.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "map/LevelSceneUI.h"
#include "map/MapController.h"
#include "ui/CoroutineController.h"

namespace meta_grant {

std::vector<std::string> SplitBar(std::string_view cell) {
  std::vector<std::string> out;
  size_t start = 0;
  // The bound includes size() so that a cell ending in a bar still finishes through the npos
  // break. "6||8" gives "6" from 0 to 1, skips the empty part at 2, then gives "8" from 3; an
  // empty cell gives an empty list.
  while (start <= cell.size()) {
    const size_t bar = cell.find('|', start);
    const size_t end = bar == std::string_view::npos ? cell.size() : bar;
    if (end > start) out.emplace_back(cell.substr(start, end - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return out;
}

bool WheelGrant(int id, int n) {
  UserManager& um = UserManager::Instance();
  auto booster = [&](Put_SkillType type) { um.SendRewardSkill(0, n, type); };
  switch (id) {
    case 1:
      booster(Put_SkillType::skill_spoon);
      return true;
    case 2:
      booster(Put_SkillType::skill_xipai);
      return true;
    case 3:
      booster(Put_SkillType::skill_brush);
      return true;
    case 4:
      booster(Put_SkillType::skill_dropper);
      return true;
    case 5:
      booster(Put_SkillType::skill_cream);
      return true;
    case 6:
      um.addGold(n);
      // The gold is already added here; without a map screen or a routine host only the flying
      // coins are left out.
      if (LevelSceneUI::action)
        if (CoroutineController* host = CoroutineController::Instance())
          host->StartRoutine(LevelSceneUI::CreateGoldIcon(n));
      return true;
    case 7:
      um.addPower(n);
      if (LevelSceneUI* hud = LevelSceneUI::action) hud->RefreshUI();
      return true;
    case 8:
    case 14:
      // The count is in half hours, so n = 3 passes 1.5.
      um.AddLoveInfinite(float(n) * 0.5f);
      return true;
    case 9:
      booster(Put_SkillType::play1);
      return true;
    case 10:
      booster(Put_SkillType::play2);
      return true;
    case 11:
      booster(Put_SkillType::play3);
      return true;
    default:
      return false;
  }
}

void SendReward(int id, int count) {
  MapController::SendReward(id, count);
}

}  // namespace meta_grant
