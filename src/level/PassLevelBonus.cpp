// The end-of-level bonus: after the level-complete splash the specials left on the board go off,
// every move left turns a random plain piece into a special, those go off too, the final result
// is stored, and the booster-unlock panel or the win overlay follows.
#include <string>
#include <vector>

#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/services/Random.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "hud/GamePanelUI.h"
#include "level/PassLevel.h"
#include "match/CalcScore.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopSpawner.h"
#include "ui/UI.h"

namespace {

constexpr double kPoll = 0.1;
constexpr double kDetonateSpacing = 0.2;
constexpr double kConversionStart = 0.5;
constexpr double kKillSkillExtra = 0.5;
constexpr double kBeforeResult = 0.01;

// Boards of at most this many cells favour stripes.
constexpr int kSmallBoard = 50;
// Moves left above which a small board gets stripes and a large one colour bombs.
constexpr int kManyMoves = 4;

LevelManager::Size Visible() {
  return LevelManager::Instance().GribVisibleSize;
}

// One drop-and-refill pass and one removal step, as the frame loop's tick runs them.
void DropAndRemove() {
  // Either controller may be absent, and its half of the step is then skipped. Dropping comes
  // first, so the removal check sees the board after the refill pass.
  if (DropController* drop = DropController::Controlle.get()) drop->_DropAndSpawn();
  if (RemoveControlle* removal = RemoveControlle::Controlle.get()) removal->_CheckRemove();
}

// Each special of the bonus starts a fresh combo.
void ResetCombo() {
  // The combo counters are shared statics that would otherwise carry over from one detonation to
  // the next. Callers reset them right before each Destroy.
  CalcScore::iCombo = 1;
  SoundController::iSonudLv = 1;
  SoundController::iCombonTime = 1;
}

// The pieces with a special on the visible board, columns from the left, rows from the bottom.
std::vector<engine::Ref<CandyObj>> SpecialsByColumn() {
  // This is a snapshot of references. Setting off one special can remove others in the list, so
  // the caller has to test each entry again before using it.
  std::vector<engine::Ref<CandyObj>> out;
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return out;
  const LevelManager::Size v = Visible();
  for (int col = 0; col < v.width; ++col)
    for (int row = 0; row < v.height; ++row)
      if (CandyObj* piece = spawner->PieceAt(row, col))
        if (piece->candy.skillType != SkillType::NONE) out.emplace_back(piece);
  return out;
}

// The candidate cells with one further condition on the piece and its cell.
template <typename Extra>
std::vector<Position> Candidates(Extra extra) {
  // Every candidate list shares the same base: a piece is present, carries no special and has a
  // type of at most 6. The caller's test runs only on pieces that pass, so it can rely on the
  // piece being there.
  std::vector<Position> out;
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return out;
  const LevelManager::Size v = Visible();
  for (int row = 0; row < v.height; ++row) {
    for (int col = 0; col < v.width; ++col) {
      const CandyObj* piece = spawner->PieceAt(row, col);
      if (!piece || piece->candy.skillType != SkillType::NONE) continue;
      // A key without a type reads as 7 and is therefore left out, just like a type above 6.
      if (BoardTables::Int(BoardTables::GameObj(), piece->candy.Key, "type", 7) > 6) continue;
      // Position holds the row first and the column second, as floats. OverGameCalc reads them
      // back in that order.
      if (extra(*piece, row, col)) out.emplace_back(float(row), float(col));
    }
  }
  return out;
}

struct SkillUnlock {
  int level;
  const char* flagKey;
  int hudSlot;
};
// The number in the flag key is not the HUD slot: level 5 uses DB_SkillOpen_4 but slot 2. Each
// level appears once, which lets open_skill stop at the first match.
constexpr SkillUnlock kSkillUnlocks[] = {{3, "DB_SkillOpen_1", 1},
                                         {5, "DB_SkillOpen_4", 2},
                                         {8, "DB_SkillOpen_3", 3},
                                         {11, "DB_SkillOpen_2", 4},
                                         {14, "DB_SkillOpen_5", 5}};

}  // namespace

// ---- candidate cells ----------------------------------------------------------------------

std::vector<Position> PassLevel::GetSwitchSkillPos_White_List() const {
  const TopSpawner* tops = TopSpawner::spawn.get();
  // A cell outside the top grid counts as having no top. The bounds test must come before TopAt.
  return Candidates([tops](const CandyObj&, int row, int col) {
    return !tops || !tops->TopObjArray.InBounds(row, col) || !tops->TopAt(row, col);
  });
}

std::vector<Position> PassLevel::GetSwitchSkillPos_White_List2() const {
  return Candidates(
      [](const CandyObj& piece, int, int) { return piece.candy.Key != "B" && !piece.issuoding; });
}

std::vector<Position> PassLevel::GetSwitchSkillPos_White_List3() const {
  return Candidates([](const CandyObj& piece, int, int) { return !piece.issuoding; });
}

// Both bonus loops ask this on every poll. It stops at the first special found and builds no list.
bool PassLevel::haveSkill() const {
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return false;
  const LevelManager::Size v = Visible();
  for (int row = 0; row < v.height; ++row)
    for (int col = 0; col < v.width; ++col)
      if (const CandyObj* piece = spawner->PieceAt(row, col))
        if (piece->candy.skillType != SkillType::NONE) return true;
  return false;
}

// ---- the bonus ----------------------------------------------------------------------------

engine::Routine PassLevel::PrepareKillSkill() {
  engine::Log::Info("PrepareKillSkill");
  for (;;) {
    // The board is advanced before it is judged, so the two answers below describe the same
    // moment, after this step's drops and removals.
    DropAndRemove();
    const bool rest = isCanUseSkill(true);
    const bool specials = haveSkill();
    // Both conditions are needed. A board at rest may still hold specials, and a board without
    // specials may still be falling and refilling.
    if (rest && !specials) break;
    // The sweep runs as its own routine with its own waits. This loop keeps polling meanwhile,
    // because the drops and removals that the detonations cause are driven from here.
    if (rest) StartRoutine(Fase_detonate());
    co_await engine::Wait(kPoll);
  }
  if (GamePanelUI* hud = GamePanelUI::action.get()) hud->DescMoves_Img();
  if (parUI_ribbon) {
    // The ribbon is decoration: without its template or its parent the bonus carries on unchanged.
    if (engine::GameObject* top = engine::GameObject::Find("TopParent1")) {
      engine::GameObject* ribbon = engine::Instantiate(parUI_ribbon, top->transform());
      ribbon->transform()->SetLocalPosition({0, 0, 0});
      ribbon->SetActive(true);
    }
  }
  StartRoutine(OverGameCalc());
}

engine::Routine PassLevel::Fase_detonate() {
  co_await engine::Wait(0.001);
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) co_return;
  const LevelManager::Size v = Visible();
  for (int col = 0; col < v.width; ++col) {
    for (int row = 0; row < v.height; ++row) {
      // The board changes while the detonations wait: look the cell up afresh.
      spawner = CandySpawner::spawn.get();
      // The spawner can disappear during the wait between detonations, so it is tested on each
      // cell and not just at the start.
      if (!spawner) co_return;
      CandyObj* piece = spawner->PieceAt(row, col);
      if (!piece || piece->candy.skillType == SkillType::NONE) continue;
      ResetCombo();
      piece->Destroy();
      // Only a detonation costs time and empty or plain cells are passed at once, so three
      // specials take 0.6 s however large the board is.
      co_await engine::Wait(kDetonateSpacing);
    }
  }
}

engine::Routine PassLevel::OverGameCalc() {
  co_await engine::Wait(kConversionStart);
  // Score and moves are read once, so every conversion is chosen from the same values.
  const int score = LevelManager::LevelScore;
  const int moves = LevelManager::iNowMove;
  // Taken once for the whole bonus. Each pick is erased from the list below, so no two moves
  // choose the same cell.
  std::vector<Position> cells = GetSwitchSkillPos_White_List();
  if (GameController* gc = GameController::Instance.get()) gc->move = std::to_string(moves);
  GamePanelUI* hud = GamePanelUI::action.get();
  for (int k = 0; k < LevelManager::iNowMove; ++k) {
    // The shown count is scheduled to fall in step with the conversions. With 3 moves and a
    // winDelayTime of 0.2 it shows 2 at once, 1 after 0.2 s and 0 after 0.4 s, while iNowMove
    // itself stays 3.
    if (hud) hud->SetMovesView(LevelManager::iNowMove - 1 - k, winDelayTime * float(k));
    // More moves than candidate cells is possible. The moves left over then convert nothing.
    if (cells.empty()) break;
    const int pick = engine::Random::Range(0, int(cells.size()));
    const Position cell = cells[size_t(pick)];
    cells.erase(cells.begin() + pick);
    StartRoutine(WinChangeToSkill(cell.row(), cell.column(), GetRemainSkill(score, moves), k));
  }
  // The wait must outlast the last conversion. With 3 moves at 0.2 s the last piece changes after
  // 0.4 s and KillSkill begins after 1.1 s. The full move count is used even when the cells ran
  // out early.
  StartRoutine(KillSkill(winDelayTime * float(LevelManager::iNowMove) + float(kKillSkillExtra)));
}

SkillType PassLevel::GetRemainSkill(int score, int moves) const {
  const LevelManager& lm = LevelManager::Instance();
  // With 5 moves left a board of 50 cells gives a stripe and one of 51 gives a colour bomb. With 4
  // moves the score decides: the small board needs more than levelMasteryScore2 for a stripe, the
  // large one at most levelMasteryScore1.
  const bool stripe = GetGridNumber() <= kSmallBoard
                          ? (moves > kManyMoves || score > lm.levelMasteryScore2)
                          : (moves <= kManyMoves && score <= lm.levelMasteryScore1);
  if (!stripe) return SkillType::C_5_SKILL;
  return engine::Random::Range(0, 100) < 50 ? SkillType::V_SKILL : SkillType::H_SKILL;
}

engine::Routine PassLevel::WinChangeToSkill(int row, int col, SkillType kind, int index) {
  co_await engine::Wait(winDelayTime * float(index));
  CandySpawner* spawner = CandySpawner::spawn.get();
  // The cell was picked before the wait. Bounds and piece are checked again, and a cell that has
  // become empty is left alone.
  if (!spawner || !spawner->CandyObjArray.InBounds(row, col)) co_return;
  if (CandyObj* piece = spawner->PieceAt(row, col)) piece->ChangeToSkill(kind, false, true, true);
}

engine::Routine PassLevel::KillSkill(float delay) {
  co_await engine::Wait(delay);
  for (;;) {
    DropAndRemove();
    const bool rest = isCanUseSkill(true);
    const bool specials = haveSkill();
    if (rest && !specials) break;
    // Specials are set off only from rest. Blasts and refills can leave or bring new ones, so the
    // loop repeats until a resting board has none.
    if (rest) {
      int order = 0;
      for (const engine::Ref<CandyObj>& piece : SpecialsByColumn()) {
        if (!piece) continue;
        const CandyState state = piece->candy.State;
        // An earlier detonation in this same pass may already be removing this piece, and it must
        // not be destroyed twice.
        if (state == CandyState::REMOVE || state == CandyState::REMOVING) continue;
        ResetCombo();
        // Numbers run 1, 2, 3 over the pieces actually set off. Skipped ones use up no number, so
        // the order has no gaps.
        piece->candy.RemoveIndex = float(++order);
        piece->Destroy();
      }
    }
    co_await engine::Wait(kPoll);
  }
  LevelManager& lm = LevelManager::Instance();
  UserManager& user = UserManager::Instance();
  // The score is read only now, after the last special has gone off, so the stored result includes
  // the points of the bonus.
  user.SetLevelStarAndScore(lm.iLevelIndex, lm.iStarResult, LevelManager::LevelScore);
  user.EndWinResult();
  // Raised after both store calls, so whoever reads BonusStored as true finds the result already
  // written.
  bonusStored_ = true;
  co_await engine::Wait(kBeforeResult);
  // Only one of the two opens from here: an unlock takes the place of the win overlay.
  if (open_skill())
    UI::Instance().OpenPanel(UIPanelType::Unlook);
  else
    StartRoutine(PlayWinAnim());
}

bool PassLevel::open_skill() {
  const int passed = UserManager::Instance().iNowPassLevelID;
  for (const SkillUnlock& unlock : kSkillUnlocks) {
    if (unlock.level != passed) continue;
    DataManager& dm = DataManager::Instance();
    // Only a flag of exactly 1 unlocks. A flag that was never stored reads as 0 and gives false.
    if (dm.GetDBKey(unlock.flagKey, 0) != 1) return false;
    // Clearing the flag makes the unlock happen once. Passing level 8 with DB_SkillOpen_3 at 1
    // sets it to 0 and FreeDropsID to 3, and passing it again returns false.
    dm.SaveDBKey(unlock.flagKey, 0);
    dm.FreeDropsID = unlock.hudSlot;
    return true;
  }
  return false;
}
