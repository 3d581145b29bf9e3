// The level start, the goal set-up and the board-state questions of the level rules.
#include "level/PassLevel.h"

#include <optional>

#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/GribSpawner.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/res/Resources.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "hud/GamePanelUI.h"
#include "level/Bubble.h"
#include "level/GoalPicture.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopSpawner.h"
#include "ui/UI.h"

namespace {

// The board's picture lists. Until the persistent sprite tables carry them, they come from the
// sprite lists of the same names ("Lists/CandySprite" ...); a list that does not exist is
// empty.
PassLevel::SpriteList BoardList(const char* name) {
  // A name with no sprite list is an ordinary case here: it gives an empty list, so callers never
  // have to test for a missing one.
  std::optional<PassLevel::SpriteList> list =
      engine::Resources::TryLoadSprites(std::string("Lists/") + name);
  return list ? std::move(*list) : PassLevel::SpriteList{};
}

// The visible board: the level's size, within the piece grid.
struct Visible {
  // Height counts rows and width counts columns. Loops over the board bound the row by height and
  // the column by width, and swapping them goes wrong on boards that are not square.
  int height = 0;
  int width = 0;
};
Visible VisibleBoard() {
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  return {size.height, size.width};
}

}  // namespace

void PassLevel::Deserialize(const engine::Props& p) {
  lSpecialSprite = p.GetSprites("lSpecialSprite");
  // The counter template may stay empty after this. CreateTargetBubbles then loads it from
  // kTargetNumObjPath.
  TargetNumObj = p.GetTemplate("TargetNumObj");
  GCandyIco = p.GetTemplate("GCandyIco");
  CenterBG = p.GetObject("CenterBG");
  CandyParent = p.GetObject("CandyParent");
  Screen_play = p.GetObject("Screen_play");
  parUI_ribbon = p.GetTemplate("parUI_ribbon");
  DeserializeWinOverlay(p);
}

// ---- start ------------------------------------------------------------------------------

void PassLevel::Start() {
  // The win and lose flags are static and outlive the scene, so they still hold the last level's
  // result. They must be cleared before the routines below start, because CandyTipUpdate ends at
  // once when either is set.
  isLoseFlag = false;
  isWinFlag = false;
  isStartGame = false;
  isUpdate = true;
  UI::Instance().OpenPanel(UIPanelType::ReadyGo);
  ResetNowbCheckTipTime();
  StartRoutine(CandyTipUpdate());
  StartRoutine(AwardBoxLater());
  if (GameController* gc = GameController::Instance.get()) {
    gc->inProps = gc->GetSkillCount();
    if (gc->launchType == 1) DataManager::Instance().GAEvent("4-2-1");
  }
}

void PassLevel::Update() {
  // InitTarget clears isUpdate, so the set-up runs on the first frame that meets all three
  // conditions and not again.
  if (isUpdate && LevelManager::isNetLoadOver && GamePanelUI::action) InitTarget();
  if (winOverlayStarted_) RefreshWinFreeButton();
}

// ---- goal keys --------------------------------------------------------------------------

std::shared_ptr<engine::Sprite> PassLevel::getNewSprite(std::string_view key) const {
  // The lists are passed on by address. These locals have to stay alive until GoalPicture::Sprite
  // has returned, so they cannot be folded into temporaries.
  const SpriteList candy = BoardList("CandySprite");
  const SpriteList barrier = BoardList("BarrierSprite");
  const SpriteList ice = BoardList("IceSprite");
  const SpriteList topList = BoardList("TopSprite");
  GoalPicture::Lists lists;
  lists.CandySprite = &candy;
  lists.BarrierSprite = &barrier;
  lists.IceSprite = &ice;
  lists.TopSprite = &topList;
  lists.lSpecialSprite = &lSpecialSprite;
  return GoalPicture::Sprite(DataManager::Instance(), key, lists);
}

ObjType PassLevel::getTargetObjType(std::string_view key) const {
  return GoalPicture::TargetObjType(DataManager::Instance(), key);
}

// ---- goal set-up ------------------------------------------------------------------------

void PassLevel::InitTarget() {
  // Cleared before anything else, so that Update does not enter the set-up a second time.
  isUpdate = false;
  GamePanelUI* hud = GamePanelUI::action.get();
  if (hud) hud->SetMovesView(LevelManager::iNowMove, 0);

  LevelManager& lm = LevelManager::Instance();
  // Static like the result flags, so the last level's count has to be dropped here.
  iMoveCount = 0;
  // The level type decides where the goals and their shown number come from. WOLF and TIGER show
  // how many goals there are, so two goals of 10 and 20 pieces give 2. Other levels take the
  // number stored with the level.
  switch (lm.levelTpye) {
    case LevelsType::WOLF:
      AllTarget = lm.ObjWolfTarget;
      wolfHp = lm.wolfHp;
      // wolfHp is the running value and wolfHpAll keeps the full one, so both start equal.
      wolfHpAll = lm.wolfHp;
      wolfbout = lm.wolfbout;
      iAllTarget = int(AllTarget.size());
      _ShowiAllTarget = iAllTarget;
      break;
    case LevelsType::TIGER:
      AllTarget = lm.ObjTarget;
      iAllTarget = int(AllTarget.size());
      _ShowiAllTarget = iAllTarget;
      break;
    default:
      AllTarget = lm.ObjTarget;
      iAllTarget = lm.iAllTarget;
      _ShowiAllTarget = lm.iAllTarget;
      break;
  }
  if (hud) {
    // WOLF levels have their goal number set above as well, but it is not sent to the HUD.
    if (lm.levelTpye != LevelsType::WOLF) hud->SetSprite_Num(_ShowiAllTarget, 0);
    hud->_Start();
  }
  CreateTargetBubbles();
}

void PassLevel::CreateTargetBubbles() {
  // AllTargetBubbles must match AllTarget index by index, so a repeated call starts from an empty
  // list.
  AllTargetBubbles.clear();
  if (!TargetNumObj) TargetNumObj = engine::Resources::TryLoadTemplate(kTargetNumObjPath);
  if (!TargetNumObj)
    engine::Log::Error(std::string("PassLevel: no goal counter template \"") + kTargetNumObjPath +
                       "\": the counters have no picture");
  engine::Transform* parent = CenterBG ? CenterBG->transform() : transform();
  const int goals = int(AllTarget.size());
  for (int i = 0; i < goals; ++i) {
    const LevelManager::LevelObject& goal = AllTarget[size_t(i)];
    // Without a template a bare object takes the counter's place. It has no picture, but the goal
    // still gets its Bubble and can be tracked.
    engine::GameObject* go = TargetNumObj ? engine::Instantiate(TargetNumObj, parent)
                                          : engine::GameObject::Create("TargetNumObj", parent);
    // A template may already carry a Bubble. Adding one only when it is absent avoids two on the
    // same object.
    Bubble* bubble = go->GetComponent<Bubble>();
    if (!bubble) bubble = go->AddComponent<Bubble>();
    // The place depends on the number of goals as well as the index, so the count must be final
    // before the first counter is placed.
    bubble->PlaceInRow(goals, i);
    bubble->SetBubbleStyle(goal.key, getTargetObjType(goal.key));
    bubble->SetBubbleNumber(goal.value);
    // This adds to a shared total and does not set it. Running the method twice for one level
    // would count its goals twice.
    LevelManager::AllTargetNum += goal.value;
    AllTargetBubbles.emplace_back(bubble);
  }
  // Set last, when every counter exists, because input waits for this flag. A level with no goals
  // reaches it too.
  isStartGame = true;
}

// ---- board state ------------------------------------------------------------------------

int PassLevel::GetGridNumber() const {
  GribSpawner* grid = GribSpawner::spawn.get();
  // Without a grid the answer is 0, which GetRemainSkill treats as a small board.
  if (!grid) return 0;
  const Visible v = VisibleBoard();
  int n = 0;
  for (int row = 0; row < v.height; ++row)
    for (int col = 0; col < v.width; ++col)
      if (grid->CellAt(row, col)) ++n;
  return n;
}

bool PassLevel::isCanUseSkill(bool checkShake) {
  // One busy piece or top is enough to answer false, so the scan stops at the first. An empty cell
  // does not count as busy, and a spawner that does not exist skips its part of the check.
  const Visible v = VisibleBoard();
  if (CandySpawner* spawner = CandySpawner::spawn.get()) {
    for (int col = 0; col < v.width; ++col) {
      for (int row = 0; row < v.height; ++row) {
        const CandyObj* piece = spawner->PieceAt(row, col);
        if (!piece) continue;
        const Candy& c = piece->candy;
        // These six states mean that a piece is travelling, waiting or on its way out. Any other
        // state goes on to the flag checks below.
        switch (c.State) {
          case CandyState::REMOVE:
          case CandyState::REMOVING:
          case CandyState::MOVE:
          case CandyState::MOVING:
          case CandyState::WAIT:
          case CandyState::WAITREMOVE:
            return false;
          default:
            break;
        }
        // The animation component is optional, so it is tested before its flag is read.
        if (piece->candyObjAnim && piece->candyObjAnim->IsHighShaking) return false;
        if (c.isRemoveMove || !c.isCanTouchMove) return false;
        // Only callers that pass true wait for shaking pieces. The end-of-level bonus does so
        // before it sets off specials.
        if (checkShake && c.isShake) return false;
      }
    }
  }
  // Tops live in their own grid and can move while every piece below is still, so they need a
  // separate pass.
  if (TopSpawner* tops = TopSpawner::spawn.get()) {
    for (int col = 0; col < v.width; ++col)
      for (int row = 0; row < v.height; ++row)
        if (const TopObj* top = tops->TopAt(row, col))
          if (top->isJump || top->isDrop) return false;
  }
  return true;
}

bool PassLevel::isFsqShooting() const {
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return false;
  // This covers the whole piece array, not just the visible part that isCanUseSkill looks at.
  for (int row = 0; row < spawner->CandyObjArray.height(); ++row)
    for (int col = 0; col < spawner->CandyObjArray.width(); ++col)
      if (const CandyObj* piece = spawner->PieceAt(row, col)) {
        if (piece->isFSQShooting) return true;
        // A ready cannon with nothing left to shoot at would hold the end of the moves for
        // ever: it counts only while it has a candidate, and not once the level is won (its
        // volley then waits for good).
        if (piece->isFSQReady && !isWinFlag && !GetSwitchSkillPos_White_List2().empty())
          return true;
      }
  return false;
}

// ---- idle hint --------------------------------------------------------------------------

void PassLevel::ResetNowbCheckTipTime() {
  iNowbCheckTipTime = 0;
}

engine::Routine PassLevel::CandyTipUpdate() {
  // Tested before the first wait, so a level that is already decided starts no clock.
  if (isWinFlag || isLoseFlag) co_return;
  co_await engine::Wait(0.1);
  for (;;) {
    iNowbCheckTipTime += 1;
    // With the limit at 50, tick 51 returns the count to 0 and the next hint comes 50 ticks after
    // that, so hints repeat every 5.1 s. A limit below 50 would keep the count from ever reaching
    // the hint.
    if (iNowbCheckTipTime > bCheckTipTime) iNowbCheckTipTime = 0;
    if (iNowbCheckTipTime == 50) {
      // During a reshuffle no hint is asked for. The count drops from 50 to 30, so the next try
      // comes 20 ticks, or 2 s, later.
      if (isRestChange)
        iNowbCheckTipTime -= 20;
      else if (RemoveControlle* rc = RemoveControlle::Controlle.get())
        rc->CheckStalemateGoIEnumerator(false);
    }
    if (isWinFlag || isLoseFlag) co_return;
    co_await engine::Wait(0.1);
  }
}
