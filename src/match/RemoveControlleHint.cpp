// The hint and dead-board driver. One set of searches serves both: the dead-board test (on
// every quiet tick of the removal step) asks the level rules for a reshuffle when no move is
// left, and the idle hint (the level rules' 5-s clock) picks the most useful move by a fixed
// order of searches and makes its pieces blink.
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "foundation/DataManager.h"
#include "hud/SkillLevel.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/EffectSpawner.h"
#include "match/MoveSearch.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopObj.h"
#include "obstacles/TopSpawner.h"

namespace {

// A gate that holds the driver back: a flea jumping or a hit top leaving, the level won, a
// level lost, a tutorial running, a booster armed, the panda free swap, a reshuffle running, or no
// board.
bool Gated() {
  if (TopSpawner* tops = TopSpawner::spawn.get()) {
    const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
    bool jumping = false, leaving = false;
    for (int c = 0; c < size.width; ++c)
      for (int r = 0; r < size.height; ++r)
        if (const TopObj* top = tops->TopAt(r, c)) {
          jumping = jumping || top->isJump;
          leaving = leaving || top->isRemove;
        }
    if (jumping || leaving) return true;
  }
  // A lost level asks nothing more: the lose panel opens once.
  if (PassLevel::isWinFlag || PassLevel::isLoseFlag) return true;
  if (!DataManager::Instance().bRemindSwitch) return true;
  if (SkillLevel* skills = SkillLevel::action.get(); skills && skills->bskill_spoon) return true;
  if (DataManager::isPanda) return true;
  if (PassLevel* rules = PassLevel::action.get(); rules && rules->isRestChange) return true;
  CandySpawner* spawner = CandySpawner::spawn.get();
  return !spawner || spawner->CandyObjArray.empty();
}

bool HasEntries(const std::optional<MoveMap>& m) {
  return m && !m->empty();
}

}  // namespace

const char* RemoveControlle::HintKindName(HintKind kind) {
  switch (kind) {
    case HintKind::Pair:
      return "pair";
    case HintKind::Bomb:
      return "bomb";
    case HintKind::Special:
      return "special";
    case HintKind::Goal:
      return "goal";
    case HintKind::Any:
      return "any";
    case HintKind::None:
      break;
  }
  return "";
}

RemoveControlle::Hint RemoveControlle::FindHint(bool bshuffle) {
  Hint hint;
  if (Gated()) {
    hint.gated = true;
    return hint;
  }
  RefreshMoveBoard();
  const MoveBoard& b = board_;
  if (!firstSearches_.valid || firstSearches_.edits != boardEdits_) {
    Hint first;
    if (auto m = MoveSearch::FindSpecialPair(b); HasEntries(m)) {
      first.move = std::move(m), first.kind = HintKind::Pair;
    } else if (m = MoveSearch::FindColourBombSwap(b); HasEntries(m)) {
      first.move = std::move(m), first.kind = HintKind::Bomb;
    } else if (!MoveSearch::FindMove(b, false, false, false)) {
      first.dead = true;
    }
    firstSearches_ = {true, boardEdits_, std::move(first)};
  }
  if (firstSearches_.hint.kind != HintKind::None || firstSearches_.hint.dead || bshuffle)
    return firstSearches_.hint;
  if (auto m = MoveSearch::FindSpecialRelease(b); HasEntries(m)) {
    hint.move = std::move(m), hint.kind = HintKind::Special;
  } else if (m = MoveSearch::FindSpecialMaking(b); HasEntries(m)) {
    hint.move = std::move(m), hint.kind = HintKind::Special;
  } else if (m = MoveSearch::FindMove(b, true, false, false); HasEntries(m)) {
    hint.move = std::move(m), hint.kind = HintKind::Goal;
  } else if (m = MoveSearch::FindMove(b, false, false, true); HasEntries(m)) {
    hint.move = std::move(m), hint.kind = HintKind::Goal;
  } else if (m = MoveSearch::FindMove(b, false, true, false); HasEntries(m)) {
    hint.move = std::move(m), hint.kind = HintKind::Goal;
  } else if (m = MoveSearch::FindMove(b, false, false, false); HasEntries(m)) {
    hint.move = std::move(m), hint.kind = HintKind::Any;
  }
  return hint;
}

void RemoveControlle::CheckStalemateGoIEnumerator(bool bshuffle) {
  const Hint hint = FindHint(bshuffle);
  if (hint.gated) return;
  if (hint.dead) {
    if (PassLevel* rules = PassLevel::action.get()) rules->StartCheckStalemate(true);
    return;
  }
  if (bshuffle || !hint.move || !DataManager::Instance().bRemindSwitch) return;
  EffectSpawner* effects = EffectSpawner::spawn.get();
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!effects || !spawner) return;
  for (const auto& [pos, dir] : *hint.move)
    if (dir != OrientationType::NONE)
      effects->CandyTip(spawner->PieceAt(pos.row(), pos.column()), dir);
}
