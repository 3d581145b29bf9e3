/*
 * Answers the hud command with one JSON snapshot of the open in-level display, taken partly from
 * its widgets and partly from the state behind them, and fails with a DriverError when no display
 * is open.
 */
#include "DriverHudCommands.h"

#include "Driver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "hud/GamePanelUI.h"

namespace {

using Json = Driver::Json;

// A missing label and a blank one both read as the empty string, so the answer keeps its keys.
std::string TextOf(const engine::Text* label) {
  return label ? label->text() : std::string();
}

// An enabled image under an inactive parent counts as dark, because activeInHierarchy takes in the
// ancestors.
bool Lit(const engine::Image* mark) {
  return mark && mark->enabled() && mark->gameObject()->activeInHierarchy();
}

}  // namespace

void RegisterHudDriverCommands() {
  Driver::Register(
      "hud",
      [](const DriverArgs&) -> Json {
        const GamePanelUI* hud = GamePanelUI::action.get();
        if (!hud) throw DriverError("no head-up display is open");
        const DataManager& dm = DataManager::Instance();
        Json out = Json::object();
        out["moves"] = TextOf(hud->imovetext);
        out["level"] = TextOf(hud->lvtext);
        out["score"] = TextOf(hud->GameScoreText);
        // Without a progress image this reads 0, the same as an empty bar.
        out["fill"] = hud->Scoreprogress ? hud->Scoreprogress->fillAmount() : 0.0f;
        out["stars"] = Json::array({Lit(hud->star1), Lit(hud->star2), Lit(hud->star3)});
        out["starsReached"] = Json::array({hud->StarLit(1), hud->StarLit(2), hud->StarLit(3)});
        out["curtains"] = hud->CurtainsOpen() ? "open" : "closed";
        out["ready"] = hud->CheckUseSkill();
        out["startShow"] = dm.bplayGameSkill;
        out["offer"] = hud->isOpenLoseBuyStep;
        out["popupFlag"] = dm.bGameingOpenUI;
        return out;
      },
      "hud");
}
