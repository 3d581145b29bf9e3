/*
 * Runs a level's tutorial step by step in routines that wait for the board. StartGuide creates the
 * overlay and starts NextGuide, which lowers the old step, loads the step numbered iSetp, lets the
 * board settle and then shows text, hand and raised elements; ActionNext repeats this for the
 * following step. An iSetp of 100 or more means the tutorial is over. StartGuide and CloseGuide
 * count run_ up, and a routine that finds its own copy outdated after a wait stops without
 * touching the newer run.
 */
#include "hud/Guide.h"

#include <optional>

#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/res/Resources.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "hud/GamePanelUI.h"
#include "hud/GuideFile.h"
#include "hud/GuideUI.h"
#include "hud/HintRow.h"
#include "hud/pandaSkill.h"
#include "level/Bubble.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "level/WolfUI.h"
#include "match/RemoveControlle.h"
#include "ui/UI.h"

namespace {

// The element a "TASK" step raises: the first goal counter, or the boss counter when the level
// has no goal counter (none when it has neither).
Bubble* TaskCounter() {
  PassLevel* rules = PassLevel::action.get();
  if (!rules) return nullptr;
  for (const auto& bubble : rules->AllTargetBubbles)
    if (bubble) return bubble.get();
  return rules->Sprite_boss.get();
}

void TutorialStepHook(const std::string& step) {
  if (GameController* gc = GameController::Instance.get()) gc->upGuidStepForFirebase(step);
}

}  // namespace

void Guide::Deserialize(const engine::Props& p) {
  if (p.Has("GuideUIObj")) GuideUIObj = p.GetTemplate("GuideUIObj");
  if (p.Has("GuideParent")) GuideParent = p.GetObject("GuideParent");
}

void Guide::Awake() {
  isOpenGuide = false;
  action = this;
}

void Guide::Update() {
  // CloseGuide drops _GuideUI, so this fires once even though iSetp stays at 100 or above.
  if (iSetp >= 100 && _GuideUI) CloseGuide();
  StandAsidePanels();
}

// Called each frame: while a panel is open it hides the overlay and the hand and notes which of
// them it hid itself. Only those are brought back, so something that was already hidden for
// another reason stays hidden.
void Guide::StandAsidePanels() {
  const bool panelUp = isOpenGuide && _GuideUI && UI::Instance().GetUICount() > 0;
  if (panelUp) {
    if (_GuideUI->activeSelf()) {
      _GuideUI->SetActive(false);
      overlayAside_ = true;
    }
    if (GuideParent && GuideParent->activeSelf()) {
      GuideParent->SetActive(false);
      handAside_ = true;
    }
    return;
  }
  if (overlayAside_ && _GuideUI) _GuideUI->SetActive(true);
  // The step routine may have taken the hand down meanwhile (TakeDownStep): leave it so.
  if (handAside_ && GuideParent && stepShown_ && isguideCandyContr == 1)
    GuideParent->SetActive(true);
  overlayAside_ = handAside_ = false;
}

void Guide::OnDestroy() {
  // CloseGuide has already turned the reminder back on for a finished tutorial; this covers a
  // scene that goes away in the middle of one.
  if (isOpenGuide) DataManager::Instance().bRemindSwitch = true;
  isOpenGuide = false;
}

// ---- start and end ----------------------------------------------------------------------------

void Guide::StartGuide() {
  ++run_;
  isOpenGuide = true;
  stepShown_ = false;
  DataManager::Instance().bRemindSwitch = false;
  if (_GuideUI) engine::Destroy(_GuideUI.get());
  // NextGuide waits until _GuideUI is filled, so the reference is emptied at once to keep it from
  // picking up the overlay being destroyed.
  _GuideUI.reset();
  GuideUIScript.reset();
  if (GuideUIObj) {
    try {
      _GuideUI = engine::Instantiate(GuideUIObj, transform());
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("tutorial overlay: ") + e.what());
    }
  }
  StartRoutine(NextGuide());
  // Setting the number after starting the routine works because NextGuide waits a frame before it
  // reads iSetp. Keep that wait if this order stays.
  iSetp = 1;
}

// The previous NextGuide has already moved iSetp on, so no number is passed. run_ stays the same
// because this continues the current run.
void Guide::ActionNext() {
  StartRoutine(NextGuide());
}

// Raised pieces and counters are not lowered here: NextGuide and Fail call TakeDownStep
// beforehand, while the step's data still tells what to restore.
void Guide::CloseGuide() {
  ++run_;
  isOpenGuide = false;
  stepShown_ = false;
  DataManager::Instance().bRemindSwitch = true;
  if (_GuideUI) engine::Destroy(_GuideUI.get());
  _GuideUI.reset();
  GuideUIScript.reset();
  _PANDASKILL = false;
  ClickPanda = false;
  isguideCandyContr = 0;
}

void Guide::Fail(const std::string& line) {
  engine::Log::Error(line);
  // Comes before the clearing below, because RestoreSpecialUI chooses what to lower from
  // SpecialUI.
  TakeDownStep();
  GuideObj.clear();
  SpecialUI.clear();
  iSetp = 100;
  CloseGuide();
}

// ---- loading a step -----------------------------------------------------------------------------

bool Guide::InitData() {
  const int level = LevelManager::Instance().iLevelIndex;
  const std::string path = GuideFilePath(level);
  const std::optional<std::string> text = engine::Resources::TryLoadText(path);
  if (!text) {
    Fail("tutorial " + path + " step " + std::to_string(iSetp) + ": no such file");
    return false;
  }
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  GuideStepRead read = ReadGuideStep(*text, iSetp, size.width, size.height, path);
  if (read.result == GuideStepRead::Result::Error) {
    Fail(read.error);
    return false;
  }
  if (read.result == GuideStepRead::Result::Finished) {
    iSetp = 100;
    return true;
  }
  TutorialStepHook(std::to_string(iSetp) + "_1");
  GuideStep& s = read.step;
  BtnText = s.BtnText;
  sText = s.sText;
  sTextX = s.sTextPosX;
  sTextY = s.sTextPosY;
  SpecialUI = s.SpecialUI;
  isguideCandyContr = s.isguideCandyContr;
  GuideObj = std::move(s.GuideObj);
  return true;
}

// Lists the cells whose entry reads as the integer 2, highest row index first and columns
// ascending. Entries of 2 at (0, 1) and (2, 1) come out as (2, 1), (0, 1).
std::vector<std::pair<int, int>> Guide::GuidedCells() const {
  std::vector<std::pair<int, int>> cells;
  for (int row = int(GuideObj.size()) - 1; row >= 0; --row)
    for (int col = 0; col < int(GuideObj[size_t(row)].size()); ++col) {
      int v = 0;
      if (GuideInteger(GuideObj[size_t(row)][size_t(col)], v) && v == 2)
        cells.emplace_back(row, col);
    }
  return cells;
}

// ---- raising and restoring ------------------------------------------------------------------

void Guide::TakeDownStep() {
  if (GuideParent) GuideParent->SetActive(false);
  if (CandySpawner* spawner = CandySpawner::spawn.get()) spawner->GuideRestoreSprite();
  RestoreSpecialUI();
}

// Each key raised here needs its counterpart in RestoreSpecialUI, or the element stays raised
// after the step.
void Guide::RaiseSpecialUI() {
  if (SpecialUI == "TASK") {
    if (Bubble* counter = TaskCounter()) counter->GuideEnhanceSprite();
  } else if (SpecialUI == "TASKCOUNT") {
    if (GamePanelUI* hud = GamePanelUI::action.get()) hud->GuideEnhanceSprite();
  } else if (SpecialUI == "PANDASKILL") {
    // The panda step: the meter ready and full, its ready effect shown; the step ends on a tap
    // on the panda icon (ActionNext).
    ClickPanda = true;
    if (pandaSkill* panda = pandaSkill::action.get()) panda->MakeReady();
    // While this is set, GameUI::OpenBgFrozen does nothing. RestoreSpecialUI leaves it set;
    // CloseGuide clears it.
    _PANDASKILL = true;
    if (GamePanelUI* hud = GamePanelUI::action.get()) hud->GuideEnhanceSpritePanda();
  } else if (SpecialUI == "WOLFUI") {
    if (WolfUI* wolf = WolfUI::action.get()) wolf->GuideEnhanceSprite();
  }
}

// Must run while SpecialUI still names the old step, so before InitData overwrites it. NextGuide
// reaches it twice, once through TakeDownStep and once directly, so the restore calls have to
// tolerate repetition.
void Guide::RestoreSpecialUI() {
  if (SpecialUI == "TASK") {
    if (Bubble* counter = TaskCounter()) counter->GuideRestoreSprite();
  } else if (SpecialUI == "TASKCOUNT") {
    if (GamePanelUI* hud = GamePanelUI::action.get()) hud->GuideRestoreSprite();
  } else if (SpecialUI == "PANDASKILL") {
    if (GamePanelUI* hud = GamePanelUI::action.get()) hud->GuideRestoreSpritePanda();
  } else if (SpecialUI == "WOLFUI") {
    if (WolfUI* wolf = WolfUI::action.get()) wolf->GuideRestoreSprite();
  }
}

// ---- the step routine -------------------------------------------------------------------------

engine::Routine Guide::Settle(unsigned run) {
  int waits = 0;
  for (;;) {
    // Tested only at the top of the loop, so the caller has to compare the run again after the
    // closing waits.
    if (run != run_) co_return;
    if (DropController* drop = DropController::Controlle.get()) drop->DropAndSpawn();
    if (RemoveControlle* removal = RemoveControlle::Controlle.get()) removal->CheckRemove();
    PassLevel* rules = PassLevel::action.get();
    if (!rules || rules->isCanUseSkill(true)) {
      co_await engine::Wait(0.1);
      break;
    }
    co_await engine::Wait(0.5);
    ++waits;
  }
  if (waits >= 6) co_await engine::Wait(0.5);
}

engine::Routine Guide::NextGuide() {
  // The copy is compared with run_ after the waits, since the tutorial may be closed or restarted
  // during any of them.
  const unsigned run = run_;
  co_await engine::NextFrame();
  if (run != run_) co_return;

  TakeDownStep();
  stepShown_ = false;
  while (!_GuideUI) {
    if (run != run_ || !isOpenGuide) co_return;
    co_await engine::NextFrame();
  }
  if (run != run_) co_return;
  GuideUIScript = _GuideUI->GetComponent<GuideUI>();
  if (GuideUIScript) GuideUIScript->Inithide();
  RestoreSpecialUI();
  ClickPanda = false;

  if (!InitData()) co_return;
  // Sent before the increment, so the event carries the number of the step just loaded.
  DataManager::Instance().GAEvent("Tutorial:Tutorial_" + std::to_string(DataManager::iSelectNowLv) +
                                  ":Setp_" + std::to_string(iSetp));
  // From here on iSetp names the next step, which is why the error text below subtracts 1. Loading
  // step 99 brings it to 100 and closes the tutorial, so 98 is the highest step that can be shown.
  ++iSetp;
  if (iSetp >= 100) {
    CloseGuide();
    co_return;
  }

  co_await Settle(run);
  if (run != run_) co_return;

  // A guided swap needs pieces on both of its cells.
  const bool guided = isguideCandyContr == 1;
  // Checked only after the board has settled, because falling pieces could leave a cell empty for
  // a moment. One missing piece ends the whole tutorial, as the player could not make the swap.
  if (guided) {
    CandySpawner* spawner = CandySpawner::spawn.get();
    for (const auto& [row, col] : GuidedCells())
      if (!spawner || !spawner->PieceAt(row, col)) {
        Fail("tutorial " + GuideFilePath(LevelManager::Instance().iLevelIndex) + " step " +
             std::to_string(iSetp - 1) + ": no piece on the guided cell (" + std::to_string(row) +
             ", " + std::to_string(col) + ")");
        co_return;
      }
  }

  GuideUI* ui = GuideUIScript.get();
  if (ui) {
    ui->ShowBgMask();
    if (SpecialUI == "END" && ui->clicktext) ui->clicktext->SetText("DONE");
    if (!BtnText.empty()) ui->BackPos();
    if (!sText.empty()) {
      ui->ShowGuideObjText(sText, true, !BtnText.empty());
      ui->SetGuideTextLocalPost(float(sTextX), float(sTextY), -275);
    }
  }
  if (guided) {
    if (GuideParent) GuideParent->SetActive(true);
    if (ui) {
      ui->moveCandyLoop();
      ui->changePos();
    }
  }
  if (ui && !BtnText.empty()) ui->ShowGuideBtnText(BtnText, true);
  const bool marks = !GuideObj.empty();
  CandySpawner* spawner = CandySpawner::spawn.get();
  // A guided step raises its pieces together with the hand; other steps raise theirs after the
  // half-second wait below.
  if (guided && marks && spawner) spawner->GuideEnhanceSprite();
  // Lets StandAsidePanels bring the hand back after a panel closes; before this point a hidden
  // hand stays hidden.
  stepShown_ = true;

  co_await engine::Wait(0.5);
  if (run != run_) co_return;
  // Looked up again because the spawner found before the wait may no longer be the live one.
  spawner = CandySpawner::spawn.get();
  if (!guided && marks && spawner) spawner->GuideEnhanceSprite();
  RaiseSpecialUI();
}

// ---- the hint panel ---------------------------------------------------------------------------

void Guide::StartGuide2() {
  StartRoutine(IEStartGuide2());
}

// Does not use run_ or the step state, so starting or closing the tutorial does not cancel it. A
// level without a valid hint row logs the error and opens no panel.
engine::Routine Guide::IEStartGuide2() {
  co_await engine::Wait(0.1);
  const HintRow row = ReadHintRow(DataManager::Instance().dDataGameGuide,
                                  LevelManager::Instance().iLevelIndex, size_t(-1));
  if (!row.ok) {
    engine::Log::Error(row.error);
    co_return;
  }
  UI::Instance().OpenPanel(UIPanelType::Hint);
}
