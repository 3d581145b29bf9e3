/*
 * Shows what the tutorial is presenting and pauses or resumes the application. The tutorial
 * command joins three sources: the running Guide with its GuideUI, the hint switch in DataManager,
 * and a scan of the board for raised pieces. It only reads and steps no frame, so a test has to
 * step frames itself before it sees the next state.
 */
#include "DriverTutorialCommands.h"

#include "Driver.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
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
  // Only the value 1 marks a guided swap; for other values the array stays empty instead of
  // listing cells that do not apply.
  if (guide.isguideCandyContr == 1)
    for (const auto& [row, col] : guide.GuidedCells()) cells.push_back(Json::array({row, col}));
  out["guided"] = cells;
  out["SpecialUI"] = guide.SpecialUI;
  // The Next button is told from its text: an empty BtnText means the step has none.
  out["next"] = !guide.BtnText.empty();
  out["shown"] = guide.StepShown();
  // The overlay stands aside while a panel is open over the level.
  out["overlay"] = guide._GuideUI && guide._GuideUI->activeInHierarchy();
  const GuideUI* ui = guide.GuideUIScript.get();
  // Both the script and its label may be missing; the answer then carries an empty string, so the
  // key is present either way.
  out["nextLabel"] = ui && ui->clicktext ? ui->clicktext->text() : std::string();
  if (ui && ui->_guide_icon_hand)
    out["hand"] = Json{{"from", Json::array({ui->handFrom.x, ui->handFrom.y})},
                       {"to", Json::array({ui->handTo.x, ui->handTo.y})},
                       {"at", Json::array({ui->_guide_icon_hand->transform()->localPosition().x,
                                           ui->_guide_icon_hand->transform()->localPosition().y})}};
  else
    out["hand"] = nullptr;
  return out;
}

// The board cells whose piece is drawn above the tutorial's mask, as [row, column].
Json RaisedCells() {
  Json cells = Json::array();
  const CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return cells;
  const auto& grid = spawner->CandyObjArray;
  for (int row = 0; row < grid.height(); ++row)
    for (int col = 0; col < grid.width(); ++col) {
      // Empty cells and pieces without a render object or sprite are passed over.
      const CandyObj* piece = grid.at(row, col).get();
      const engine::SpriteRenderer* sprite =
          piece && piece->render ? piece->render->GetComponent<engine::SpriteRenderer>() : nullptr;
      // The limit is inclusive: a sorting order of 1000 counts as raised, 999 does not.
      if (sprite && sprite->sortingOrder() >= 1000) cells.push_back(Json::array({row, col}));
    }
  return cells;
}

}  // namespace

void RegisterTutorialDriverCommands() {
  Driver::Register(
      "tutorial",
      [](const DriverArgs&) -> Json {
        Json out = Json::object();
        const Guide* guide = Guide::action.get();
        // A Guide object alone is not enough; it must also be open, otherwise the answer is null.
        // The hint and the raised cells are reported in both cases.
        out["tutorial"] = guide && guide->isOpenGuide ? Step(*guide) : Json(nullptr);
        out["hint"] = DataManager::Instance().bRemindSwitch;
        out["raised"] = RaisedCells();
        return out;
      },
      "tutorial");
  Driver::Register(
      "app",
      [](const DriverArgs& args) -> Json {
        args.ExpectAtLeast(1, "app pause|resume");
        const std::string what = args[0];
        // Checked before SetPaused, where any word but "pause" would resume the application.
        if (what != "pause" && what != "resume") throw DriverError("usage: app pause|resume");
        engine::App::SetPaused(what == "pause");
        Json out = Json::object();
        out["paused"] = engine::App::paused();
        return out;
      },
      "app pause|resume");
}
