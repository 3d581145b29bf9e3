// The touch input of the frame loop: the press picks a piece, the drag past 40 pixels chooses
// the neighbour in the drag's main direction, and the swap goes to CandySpawner::RuleChecker.
// An accepted swap spends one move and starts a new combo; a refused one costs nothing, and
// the rest of the press does nothing until the finger is lifted.
#include <charconv>
#include <string>

#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "board/GameLogic.h"
#include "engine/input/Input.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "hud/GamePanelUI.h"
#include "hud/GameUI.h"
#include "hud/Guide.h"
#include "hud/SkillLevel.h"
#include "hud/pandaSkill.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/CalcScore.h"
#include "obstacles/TopSpawner.h"
#include "ui/UI.h"

namespace {

// Drag distance, in screen pixels, beyond which a neighbour is chosen.
constexpr float kDragThreshold = 40;

// Whether a top stands on the cell that keeps its piece from moving ("GameTop" "downmove" is
// not "Y").
bool HeldByTop(int row, int col) {
  TopSpawner* tops = TopSpawner::spawn.get();
  TopObj* top = tops ? tops->TopAt(row, col) : nullptr;
  return top && !BoardTables::Yes(BoardTables::GameTop(), top->top.Key, "downmove");
}

// Whether the piece's kind moves ("GameObj" "move" is "Y") and no top holds it.
bool CanMove(const CandyObj& piece) {
  return BoardTables::Yes(BoardTables::GameObj(), piece.candy.Key, "move") &&
         !HeldByTop(piece.candy.Position.row(), piece.candy.Position.column());
}

// The rope wall flags of a cell's top (all clear without a top).
struct Walls {
  bool up = false, down = false, left = false, right = false;
};

Walls WallsAt(int row, int col) {
  TopSpawner* tops = TopSpawner::spawn.get();
  TopObj* top = tops ? tops->TopAt(row, col) : nullptr;
  if (!top) return {};
  return {top->top1, top->top2, top->top3, top->top4};
}

// The tutorial grid's value at a cell, read as an integer (0 outside the grid or for text that
// is not a number).
int GuideValue(const Guide& guide, int row, int col) {
  if (row < 0 || col < 0 || size_t(row) >= guide.GuideObj.size()) return 0;
  const std::vector<std::string>& line = guide.GuideObj[size_t(row)];
  if (size_t(col) >= line.size()) return 0;
  const std::string& text = line[size_t(col)];
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

CandyObj* PieceOf(engine::GameObject* go) {
  return go ? go->GetComponent<CandyObj>() : nullptr;
}

}  // namespace

const char* GameLogic::InputGate() const {
  if (UI::HasInstance() && UI::Instance().GetUICount() > 0) return "panel";
  if (!PassLevel::isLevelStart) return "isLevelStart";
  if (PassLevel::isWinFlag) return "isWinFlag";
  const DataManager& dm = DataManager::Instance();
  if (dm.bplayGameSkill) return "bplayGameSkill";
  if (DataManager::bSkillIng) return "bSkillIng";
  if (!isTouch) return "isTouch";
  if (!PassLevel::isLevelSwitch) return "isLevelSwitch";
  if (SkillLevel* skills = SkillLevel::action.get(); skills && skills->bskill_spoon_Switch)
    return "bskill_spoon_Switch";
  if (DropController* drop = DropController::Controlle.get()) {
    if (drop->isUserTransfer) return "isUserTransfer";
    if (drop->nowUserTransfer) return "nowUserTransfer";
  }
  if (dm.bGameingOpenUI) return "bGameingOpenUI";
  if (mGameState != GameState::NONE) return "mGameState";
  PassLevel* rules = PassLevel::action.get();
  if (!rules) return "PassLevel";
  if (rules->isRestChange) return "isRestChange";
  if (!rules->isStartGame) return "isStartGame";
  return nullptr;
}

void GameLogic::CandySelecter() {
  if (InputGate()) return;

  if (!engine::Input::GetMouseButton(0)) {
    ishold = false;
    Pointer.reset();
    Selected.reset();
    return;
  }
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return;
  const engine::Vector3 touch = engine::Input::mousePosition();

  // The pick: the first movable piece at rest under the finger.
  if (!Pointer) {
    for (int r = 0; r < spawner->CandyObjArray.height(); ++r)
      for (int c = 0; c < spawner->CandyObjArray.width(); ++c)
        if (CandyObj* piece = spawner->PieceAt(r, c); piece && piece->isUseQP) return;
    Pointer = spawner->CandyTouchChecker(touch);
    if (Pointer) {
      CandyObj* piece = PieceOf(Pointer.get());
      if (!piece) return;  // not a piece: the press stays dead until it ends
      if (!CanMove(*piece) || piece->candy.State != CandyState::NONE) Pointer.reset();
    }
    startFingerPos = touch;
  }
  if (!Pointer || Selected || ishold) return;

  // The drag.
  nowFingerPos = touch;
  const float dx = nowFingerPos.x - startFingerPos.x;
  const float dy = nowFingerPos.y - startFingerPos.y;
  xMoveDistance = dx < 0 ? -dx : dx;
  yMoveDistance = dy < 0 ? -dy : dy;
  CandyObj* dragged = PieceOf(Pointer.get());
  if (!dragged) return;
  int dRow = 0, dCol = 0;
  if (xMoveDistance > yMoveDistance) {
    if (dx > kDragThreshold)
      dCol = 1;
    else if (dx < -kDragThreshold)
      dCol = -1;
  } else {
    if (dy > kDragThreshold)
      dRow = 1;
    else if (dy < -kDragThreshold)
      dRow = -1;
  }
  if (dRow == 0 && dCol == 0) return;
  GetSelectObj(dragged, dRow, dCol);
  if (!Selected) return;

  // The target: movable, and no rope wall between the two cells.
  CandyObj* target = PieceOf(Selected.get());
  if (!target) return;
  if (!CanMove(*target)) Selected.reset();
  const Walls from = WallsAt(dragged->candy.Position.row(), dragged->candy.Position.column());
  const Walls to = WallsAt(target->candy.Position.row(), target->candy.Position.column());
  int bump = 0;
  if (dRow > 0 && (from.up || to.down))
    bump = 1;
  else if (dRow < 0 && (from.down || to.up))
    bump = 2;
  else if (dCol < 0 && (from.left || to.right))
    bump = 3;
  else if (dCol > 0 && (from.right || to.left))
    bump = 4;
  if (bump) {
    Selected.reset();
    dragged->SetBackAnimation2(bump);
  }
  if (!Selected) return;

  // The tutorial: no swap during a step that does not ask for one; during a guided swap only
  // the two marked cells.
  if (Guide* guide = Guide::action.get(); guide && guide->isOpenGuide) {
    if (guide->isguideCandyContr != 1) return;
    if (GuideValue(*guide, dragged->candy.Position.row(), dragged->candy.Position.column()) != 2 ||
        GuideValue(*guide, target->candy.Position.row(), target->candy.Position.column()) != 2)
      return;
    StartRoutine(IEGuideIE());
  }

  if (!spawner->DistanceChecker(Pointer.get(), Selected.get())) return;
  if (LevelManager::iNowMove < 1) {
    LevelManager::iNowMove = 0;
    return;
  }

  // The panda's free swap.
  if (DataManager::isPanda) {
    DataManager::NowPanda = false;
    if (DataManager::iPandaCount == 1) {
      DataManager::iPandaCount = 2;
      DataManager::isPanda = false;
      if (GameUI* ui = GameUI::action.get()) ui->CloseBgFrozen(true);
      if (pandaSkill* panda = pandaSkill::action.get()) panda->ResetScore();
    }
    if (DataManager::iPandaCount != 2) DataManager::iPandaCount = 1;
  }

  dragged->HideTips();
  target->HideTips();
  if (!spawner->RuleChecker(Pointer.get(), Selected.get())) return;

  // Accepted: one move spent, a new combo.
  if (PassLevel* rules = PassLevel::action.get()) rules->ResetNowbCheckTipTime();
  ishold = true;
  LevelManager::iNowMove -= 1;
  if (GamePanelUI* hud = GamePanelUI::action.get())
    hud->StartRoutine(hud->IESetMovesView(LevelManager::iNowMove, 0.68f));
  LevelManager::Instance().bPowerFlag = false;
  PassLevel::iMoveCount += 1;
  isUserMove = true;
  SoundController::iSonudLv = 1;
  SoundController::iCombonTime = 1;
  CalcScore::iCombo = 1;
}

void GameLogic::GetSelectObj(CandyObj* _candy, int row, int col) {
  CandySpawner* spawner = CandySpawner::spawn.get();
  CandyObj* neighbour = nullptr;
  if (spawner && _candy)
    neighbour =
        spawner->PieceAt(_candy->candy.Position.row() + row, _candy->candy.Position.column() + col);
  if (neighbour) {
    Selected = neighbour->gameObject();
  } else {
    Pointer.reset();
    Selected.reset();
  }
}
