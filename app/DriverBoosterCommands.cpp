/*
 * Plays the in-level boosters as a finger would: pointer presses are fed to the input layer,
 * frames are stepped, and the outcome is read back from the game's state. Booster waits for calm,
 * taps the HUD button and, given a cell, presses that cell; the kind "panda" is handed to Panda,
 * which taps the icon in the scene instead. PandaReady is the exception, as it calls the icon's
 * own method without a tap. Stepping frames can change the scene, so the shared singletons are
 * looked up again after the long wait.
 */
#include "DriverBoosterCommands.h"

#include <string>

#include "Driver.h"
#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetGeometry.h"
#include "foundation/DataManager.h"
#include "hud/GamePanelUI.h"
#include "hud/SkillLevel.h"
#include "hud/pandaSkill.h"

namespace {

using Json = Driver::Json;

// Bounds each wait loop in Booster separately, so one command can step more frames than this in
// total.
constexpr long kMaxWaitFrames = 600;

// Panda is listed in the message but not matched here, because Booster branches off to Panda
// before it calls this.
Put_SkillType KindOf(const std::string& name) {
  if (name == "spoon") return Put_SkillType::skill_spoon;
  if (name == "dropper") return Put_SkillType::skill_dropper;
  if (name == "brush") return Put_SkillType::skill_brush;
  if (name == "shuffle") return Put_SkillType::skill_xipai;
  if (name == "cream") return Put_SkillType::skill_cream;
  throw DriverError("unknown booster \"" + name +
                    "\" (spoon, dropper, brush, shuffle, cream or panda)");
}

// Press and release are fed in separate frames, so that the game's frame step sees first one and
// then the other. This costs two frames, which Booster adds to its own count.
void TapAt(engine::Vector2 p) {
  engine::Input::FeedPointerDown(p.x, p.y);
  Driver::StepFrames(1);
  engine::Input::FeedPointerUp(p.x, p.y);
  Driver::StepFrames(1);
}

// The cell's position is local to the piece container, or to the spawner when no container is set,
// so it goes through that transform to world space before the camera projects it.
engine::Vector3 CellOnScreen(const CandySpawner& spawner, const engine::Camera& camera, int row,
                             int col) {
  const engine::Transform* parent =
      spawner.CandyParent ? spawner.CandyParent->transform() : spawner.transform();
  return camera.WorldToScreenPoint(
      parent->TransformPoint(DataManager::Instance().GetPositionByRowCol(row, col)));
}

// The panda icon's tap: through the board's touch test at the icon's place on screen.
Json Panda(const DriverArgs& a) {
  if (a.size() > 1) throw DriverError("the panda takes no cell: its free swap is a swap");
  pandaSkill* panda = pandaSkill::action.get();
  engine::Camera* camera = engine::Camera::main();
  if (!panda) throw DriverError("no panda icon in this level");
  if (!camera) throw DriverError("the scene has no camera");
  // Kept from before the tap, because "armed" being false afterwards cannot tell a cancelled swap
  // from one that was never armed. True before and false after gives "disarmed" true; false both
  // times gives false.
  const bool wasArmed = DataManager::NowPanda;
  const engine::Vector3 p = camera->WorldToScreenPoint(panda->transform()->position());
  Json out{{"kind", "panda"}, {"ready", panda->skillReady}};
  TapAt({p.x, p.y});
  out["armed"] = DataManager::NowPanda;
  out["disarmed"] = wasArmed && !DataManager::NowPanda;
  return out;
}

// The panda meter made full, as the tutorial's panda step does.
Json PandaReady(const DriverArgs& a) {
  a.ExpectAtLeast(1, "panda ready");
  if (a[0] != "ready") throw DriverError("panda ready (the only form)");
  pandaSkill* panda = pandaSkill::action.get();
  if (!panda) throw DriverError("no panda icon in this level");
  panda->MakeReady();
  return Json{{"ready", panda->skillReady},
              {"fill", panda->Scoreprogress ? panda->Scoreprogress->fillAmount() : 0.0f}};
}

Json Booster(const DriverArgs& a) {
  a.ExpectAtLeast(1, "booster KIND [R C]");
  if (a[0] == "panda") return Panda(a);
  const Put_SkillType kind = KindOf(a[0]);
  // The kind is argument 0, so a full cell makes three arguments; "booster spoon 3" has two and is
  // refused.
  const bool aim = a.size() >= 3;
  if (a.size() == 2) throw DriverError("booster wants both a row and a column, or neither");
  GamePanelUI* hud = GamePanelUI::action.get();
  if (!hud) throw DriverError("no level is running (no HUD)");
  SkillLevel* skills = SkillLevel::action.get();
  if (!skills) throw DriverError("no booster controller in the current scene");
  engine::Button* button = hud->SkillButtonOfType(kind);
  if (!button || !button->gameObject()->activeInHierarchy())
    throw DriverError("the HUD has no button for " + a[0]);

  // As a player would: the tap waits for the click lock of the last tap, a running effect and
  // the board coming to rest (at most 600 frames), then goes in whatever holds.
  long frames = 0;
  // Evaluated before each stepped frame, so it fetches the singletons anew. The HUD's own check
  // holds up the tap only while booster mode is off; a tap that cancels an armed booster need not
  // wait for it.
  auto waiting = [&] {
    SkillLevel* armed = SkillLevel::action.get();
    GamePanelUI* bar = GamePanelUI::action.get();
    return !DataManager::bClick || DataManager::bSkillIng ||
           (CandySpawner::spawn && GameLogic::AnyPieceBusy(*CandySpawner::spawn)) ||
           (armed && !armed->bskill_spoon && bar && !bar->CheckUseSkill());
  };
  for (; waiting() && frames < kMaxWaitFrames; ++frames) Driver::StepFrames(1);
  // The wait may have run into another scene, so both pointers are renewed before use, and a
  // missing one ends the command.
  if (!(hud = GamePanelUI::action.get()) || !(skills = SkillLevel::action.get()))
    throw DriverError("the scene changed: no level any more");
  Json out{{"kind", a[0]}};
  // Both reasons are read before the press, which may change them. "locked" overwrites a gate when
  // both apply.
  if (const char* gate = hud->SkillPressGate()) out["gate"] = gate;
  if (!button->IsInteractable()) out["gate"] = "locked";
  DataManager& dm = DataManager::Instance();
  // Cleared first, so that finding this kind here after the tap shows that this very press asked
  // for the purchase panel.
  dm.OpenBuySkillSwitchIconType = Put_SkillType::NONE;
  engine::EventSystem::Install();
  // The tap point is taken from the button's rectangle, so layouts are brought up to date before
  // it is read.
  engine::Canvas::UpdateAllLayouts();
  auto* rt = dynamic_cast<engine::RectTransform*>(button->gameObject()->transform());
  if (!rt) throw DriverError("the booster button has no screen rectangle");
  out["ready"] = hud->CheckUseSkill();
  TapAt(engine::WidgetGeometry::ScreenCenter(rt));
  frames += 2;
  // The delay in seconds becomes frames at 60 a second, with two to spare: 0.2 s gives 12 + 2 =
  // 14. Booster mode is read only after that.
  const long delay = long(DataManager::btnAnimationTime * 60) + 2;
  Driver::StepFrames(delay);
  frames += delay;
  out["armed"] = skills->bskill_spoon;
  out["purchase"] = dm.OpenBuySkillSwitchIconType == kind;
  if (!aim) {
    out["frames"] = frames;
    return out;
  }

  const int row = a.Int(1), col = a.Int(2);
  CandySpawner* spawner = CandySpawner::spawn.get();
  engine::Camera* camera = engine::Camera::main();
  if (!spawner || !camera) throw DriverError("no board in the current scene");
  if (!spawner->CandyObjArray.InBounds(row, col))
    throw DriverError("row " + std::to_string(row) + ", column " + std::to_string(col) +
                      " is off the board");
  out["cell"] = Json::array({row, col});
  for (long waited = 0; GameLogic::AnyPieceBusy(*spawner) && waited < kMaxWaitFrames; ++waited) {
    Driver::StepFrames(1);
    ++frames;
  }
  // Both counters are taken right before the cell is pressed, so the differences belong to this
  // press alone: 3 before and 2 after answers "spent" 1.
  const int before = GamePanelUI::SkillCount(kind);
  const int usedBefore = skills->spentCount;
  const engine::Vector3 p = CellOnScreen(*spawner, *camera, row, col);
  engine::Input::FeedPointerDown(p.x, p.y);
  // The press is held one frame longer than in TapAt, hence three frames in all.
  Driver::StepFrames(2);
  engine::Input::FeedPointerUp(p.x, p.y);
  Driver::StepFrames(1);
  frames += 3;
  // If the press starts no effect the flag is clear and no frame is stepped here. If the flag is
  // still set after the bound, the answer gains "running".
  for (long waited = 0; DataManager::bSkillIng && waited < kMaxWaitFrames; ++waited) {
    Driver::StepFrames(1);
    ++frames;
  }
  out["used"] = skills->spentCount > usedBefore;
  out["spent"] = before - GamePanelUI::SkillCount(kind);
  out["count"] = GamePanelUI::SkillCount(kind);
  out["armedAfter"] = skills->bskill_spoon;
  out["frames"] = frames;
  if (DataManager::bSkillIng) out["running"] = true;
  return out;
}

}  // namespace

void RegisterBoosterDriverCommands() {
  // "booster panda" taps the icon, while "panda ready" only fills its meter.
  Driver::Register("booster", Booster,
                   "booster KIND [R C] (spoon, dropper, brush, shuffle, cream or panda; board rows "
                   "from the bottom)");
  Driver::Register("panda", PandaReady, "panda ready (the panda meter full, as the tutorial's)");
}
