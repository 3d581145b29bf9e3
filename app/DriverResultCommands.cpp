/*
 * Reports how the level in play ended, as one snapshot that steps no frame. The handler looks up
 * the live rules object and passes it to ResultAnswer, which joins that object's getters with
 * static flags and the LevelManager singleton, and uses Road to shape the two destinations.
 */
#include "DriverResultCommands.h"

#include <string>

#include "Driver.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "ui/BasePanel.h"
#include "ui/UI.h"

namespace {

using Json = Driver::Json;

// Level 0 on the map means no replay request, so the key is left out: Road(3, true) names
// LevelScene with level 3, Road(0, true) names LevelScene alone.
Json Road(int level, bool map) {
  if (!map) return Json{{"scene", "GameScene"}, {"level", level}};
  if (level > 0) return Json{{"scene", "LevelScene"}, {"level", level}};
  return Json{{"scene", "LevelScene"}};
}

Json ResultAnswer(const PassLevel& rules) {
  const LevelManager& lm = LevelManager::Instance();
  const int level = lm.iLevelIndex;
  Json panels = Json::array();
  for (BasePanel* p : UI::Instance().Panels())
    if (p) panels.push_back(Name(p->GetUIPanelType()));
  Json out = Json::object();
  out["level"] = level;
  out["won"] = PassLevel::isWinFlag;
  out["lost"] = PassLevel::isLoseFlag;
  out["stars"] = lm.iStarResult;
  out["score"] = LevelManager::LevelScore;
  out["moves"] = LevelManager::iNowMove;
  out["bonusStored"] = rules.BonusStored();
  out["goldPaid"] = rules.ShownWinGold();
  out["overlay"] = rules.WinOverlayShown();
  out["buttons"] = rules.WinButtonsShown();
  // The top name must be read before the next line moves the array away.
  out["panel"] = panels.empty() ? Json(nullptr) : panels.back();
  out["panels"] = std::move(panels);
  // A next level of 0 means there is none to open, and the answer falls back to the plain map.
  const int next = PassLevel::NextLevelAfterWin(level);
  out["next"] = next ? Road(next, false) : Road(0, true);
  // Retry restarts levels 1 and 2 at once; later levels go through the map, which reopens
  // their pre-level panel.
  out["retry"] = level < 3 ? Road(level, false) : Road(level, true);
  return out;
}

}  // namespace

void RegisterResultDriverCommands() {
  Driver::Register(
      "result",
      [](const DriverArgs&) -> Json {
        const PassLevel* rules = PassLevel::action.get();
        if (!rules) throw DriverError("no level rules in the current scene");
        return ResultAnswer(*rules);
      },
      "result");
}
