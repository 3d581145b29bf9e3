#include "DriverTutorialCommands.h"

#include "Driver.h"
#include "engine/app/App.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "hud/Guide.h"
#include "hud/GuideUI.h"

namespace {

using Json = Driver::Json;

Json Step(const Guide& guide) {
  Json out = Json::object();
  out["step"] = guide.CurrentStep();
  out["text"] = guide.sText;
  Json cells = Json::array();
  if (guide.isguideCandyContr == 1)
    for (const auto& [row, col] : guide.GuidedCells()) cells.push_back(Json::array({row, col}));
  out["guided"] = cells;
  out["SpecialUI"] = guide.SpecialUI;
  out["next"] = !guide.BtnText.empty();
  out["shown"] = guide.StepShown();
  const GuideUI* ui = guide.GuideUIScript.get();
  out["nextLabel"] = ui && ui->clicktext ? ui->clicktext->text() : std::string();
  return out;
}

}  // namespace

void RegisterTutorialDriverCommands() {
  Driver::Register(
      "tutorial",
      [](const DriverArgs&) -> Json {
        Json out = Json::object();
        const Guide* guide = Guide::action.get();
        out["tutorial"] = guide && guide->isOpenGuide ? Step(*guide) : Json(nullptr);
        out["hint"] = DataManager::Instance().bRemindSwitch;
        return out;
      },
      "tutorial");
  Driver::Register(
      "app",
      [](const DriverArgs& args) -> Json {
        args.ExpectAtLeast(1, "app pause|resume");
        const std::string what = args[0];
        if (what != "pause" && what != "resume") throw DriverError("usage: app pause|resume");
        engine::App::SetPaused(what == "pause");
        Json out = Json::object();
        out["paused"] = engine::App::paused();
        return out;
      },
      "app pause|resume");
}
