// The dead-board reshuffle of the level rules: the plain pieces are taken off the board and
// dealt again until the board has a move. It runs by itself when the move finder reports a
// dead board, and on request (the shuffle booster) with the shuffle banner.
//
// Every exit clears isRestChange; a reshuffle that cannot give the player a move (no colour
// with three pieces, or no accepted deal) opens the lose panel once and marks the level lost.
// The trial deals are spread over frames, and the waits for the gathering flight and the
// banner give up after kShuffleWaitLimit seconds.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GribSpawner.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "engine/tween/Tweens.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "hud/GamePanelUI.h"
#include "level/CandyShuffleParent.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopObj.h"
#include "obstacles/TopSpawner.h"
#include "ui/UI.h"

namespace {

constexpr float kCell = 0.76f;
constexpr float kGatherSeconds = 0.67f;

engine::Vector3 Bend(engine::Vector3 a, engine::Vector3 b, float raise) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2 + raise, 0};
}

// The centre of the visible board in board units.
engine::Vector3 BoardCentre() {
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  return {float(size.width - 1) * kCell * 0.5f, float(size.height - 1) * kCell * 0.5f, 0};
}

// The gathering flight of one piece: with the banner up and over the centre point, without it
// straight into the board's centre, where the first arrival reports the gathering done.
void GatherFlight(CandyObj* piece, engine::Vector3 centre, bool bauto) {
  engine::Transform* t = piece->transform();
  const engine::Vector3 p = t->localPosition();
  std::vector<engine::Vector3> path;
  if (bauto) {
    const engine::Vector3 b = BoardCentre();
    path = {Bend(p, b, 1), b};
  } else {
    path = {Bend(p, centre, 5), {centre.x, centre.y + 8, 0}, centre};
  }
  auto tween =
      engine::tween::DoLocalPath(t, std::move(path), kGatherSeconds)->SetEase(engine::Ease::InSine);
  if (bauto)
    tween->OnComplete([] {
      if (CandyShuffleParent* banner = CandyShuffleParent::action.get()) banner->candy_in = true;
      if (PassLevel* rules = PassLevel::action.get()) rules->candyGathered = true;
    });
}

// The dealing flight of one piece to its cell.
void DealFlight(CandyObj* piece, engine::Vector3 target, float base, bool bauto) {
  piece->ChangeCandySwitchHigh(true, 101);
  engine::Transform* t = piece->transform();
  const engine::Vector3 p = t->localPosition();
  const float dist = std::hypot(target.x - p.x, target.y - p.y);
  engine::tween::DoLocalPath(t, {Bend(p, target, bauto ? 2.f : 5.f), target}, dist / 10 + base)
      ->SetEase(engine::Ease::InSine);
}

// The board is at rest enough for a reshuffle.
bool BoardRests(PassLevel& rules) {
  if (!rules.isCanUseSkill(true)) return false;
  if (TopSpawner* tops = TopSpawner::spawn.get())
    for (int r = 0; r < tops->TopObjArray.height(); ++r)
      for (int c = 0; c < tops->TopObjArray.width(); ++c)
        if (const TopObj* top = tops->TopAt(r, c); top && top->isJump) return false;
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return false;
  for (int r = 0; r < spawner->CandyObjArray.height(); ++r)
    for (int c = 0; c < spawner->CandyObjArray.width(); ++c) {
      const CandyObj* piece = spawner->PieceAt(r, c);
      if (!piece) continue;
      if (piece->InCascade()) return false;
    }
  return true;
}

// Some plain key has three pieces or more on the visible board (specials and locked pieces
// count).
bool SomeColourHasThree() {
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return false;
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  std::map<std::string, int> counts;
  for (int c = 0; c < size.width; ++c)
    for (int r = 0; r < size.height; ++r)
      if (const CandyObj* piece = spawner->PieceAt(r, c); piece && piece->candy.CandyType <= 6)
        if (++counts[piece->candy.Key] >= 3) return true;
  return false;
}

}  // namespace

void PassLevel::StartCheckStalemate(bool bauto) {
  if (LevelManager::iNowMove <= 0) {
    DataManager::bSkillIng = false;
    // One end-of-moves check per run-out: the dead-board test asks on every quiet tick.
    if (resultFlowAsked_) return;
    resultFlowAsked_ = true;
    if (GamePanelUI* hud = GamePanelUI::action.get()) StartRoutine(hud->OpenResultUI());
    return;
  }
  resultFlowAsked_ = false;
  if (isRestChange) return;
  isRestChange = true;
  StartRoutine(_StartCheckStalemate(bauto));
}

bool PassLevel::IsShufflable(int row, int col) {
  CandySpawner* spawner = CandySpawner::spawn.get();
  const CandyObj* piece = spawner ? spawner->PieceAt(row, col) : nullptr;
  if (!piece || piece->candy.skillType != SkillType::NONE || piece->candy.CandyType > 6)
    return false;
  if (!BoardTables::Yes(BoardTables::GameObj(), piece->candy.Key, "shuffle")) return false;
  RemoveControlle* finder = RemoveControlle::Controlle.get();
  return finder && !finder->isLockMove(row, col);
}

engine::Routine PassLevel::_StartCheckStalemate(bool bauto) {
  engine::Ref<PassLevel> self = this;
  auto lose = [] {
    DataManager::bSkillIng = false;
    isLoseFlag = true;
    UI::Instance().OpenPanel(UIPanelType::Lose);
  };
  if (!BoardRests(*this)) {
    // Nothing was shuffled: a shuffle booster's effect (bSkillIng) ends here too, or the board
    // would take no swap for the rest of the level.
    isRestChange = false;
    if (!bauto) DataManager::bSkillIng = false;
    co_return;
  }
  if (SoundController* sound = SoundController::Sound.get())
    sound->playNow(bauto ? "candy_shuffling" : "candy_shuffle");
  if (isWinFlag) {
    co_await engine::Wait(0.1);
    if (self) StartRoutine(ResisRestChange());
    co_return;
  }
  if (!SomeColourHasThree()) {
    lose();
    isRestChange = false;
    co_return;
  }

  // Gather.
  CandyShuffleParent* banner = CandyShuffleParent::action.get();
  double waited = 0;
  if (bauto || !banner) {
    candyGathered = false;
    if (banner) banner->candy_in = false;
    CandyShuffle(true, true);
    while (self && !candyGathered && !DealList.empty() && waited < kShuffleWaitLimit) {
      co_await engine::Wait(0.001);
      waited += 1.0 / 60;
    }
  } else {
    banner->ShowImgShuffle();
    banner->UpdateImgPos(BoardCentre());
    engine::Ref<CandyShuffleParent> bannerRef = banner;
    while (self && bannerRef && !bannerRef->candy_in && waited < kShuffleWaitLimit) {
      co_await engine::Wait(0.001);
      waited += 1.0 / 60;
    }
    if (!self) co_return;
    CandyShuffle(true, false);
  }
  if (!self) co_return;

  // Trial deals, a share of them a frame.
  bool accepted = false;
  const int trials = DealList.size() < 2 ? 1 : kDealTrials;
  for (int i = 0; i < trials; ++i) {
    CandyDeal(false, false);
    if (ReadCandyDeal(i)) {
      accepted = true;
      break;
    }
    CandyShuffle(false, bauto);
    if ((i + 1) % kDealTrialsPerFrame == 0) {
      co_await engine::NextFrame();
      if (!self) co_return;
    }
  }
  if (!accepted) {
    // Deal the pieces back onto the board so that none is left off it.
    CandyDeal(false, false);
    CandyShuffle(false, bauto);
    CandyDeal(true, bauto);
    lose();
    co_await engine::Wait(0.1);
    if (self) StartRoutine(ResisRestChange());
    co_return;
  }

  // Show, then replay the accepted deal with flights.
  if (bauto || !banner) {
    co_await engine::Wait(0.2);
  } else {
    engine::Ref<CandyShuffleParent> bannerRef = banner;
    waited = 0;
    while (self && bannerRef && !bannerRef->candy_out && waited < kShuffleWaitLimit) {
      co_await engine::Wait(0.01);
      waited += 1.0 / 60;
    }
  }
  if (!self) co_return;
  CandyShuffle(false, bauto);
  CandyDeal(true, bauto);
  co_await engine::Wait(0.1);
  if (self) StartRoutine(ResisRestChange());
}

void PassLevel::CandyShuffle(bool bFly, bool bauto) {
  ShuffleOldPos.clear();
  DealList.clear();
  ResetNowbCheckTipTime();
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return;
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  const engine::Vector3 gatherPoint{float(size.width - 1) * kCell * 0.5f, -0.96f, 0};
  for (int c = 0; c < size.width; ++c)
    for (int r = 0; r < size.height; ++r) {
      if (!IsShufflable(r, c)) continue;
      CandyObj* piece = spawner->PieceAt(r, c);
      DealList.emplace_back(piece);
      ShuffleOldPos.emplace_back(r, c);
      piece->ChangeCandySwitchHigh(true, 10);
      spawner->CandyObjArray.Set(r, c, nullptr);
      if (bFly) GatherFlight(piece, gatherPoint, bauto);
    }
  ResetNowbCheckTipTime();
}

void PassLevel::CandyDeal(bool bFly, bool bauto) {
  if (bFly)
    DealList = DealListOver;
  else
    DealListOver.clear();
  ResetNowbCheckTipTime();
  CandySpawner* spawner = CandySpawner::spawn.get();
  GribSpawner* grib = GribSpawner::spawn.get();
  if (!spawner) return;
  for (const auto& [r, c] : ShuffleOldPos) {
    if (DealList.empty()) break;
    if (spawner->PieceAt(r, c) || (grib && !grib->CellAt(r, c))) continue;
    size_t pick = 0;
    if (!bFly) {
      pick = size_t(engine::Random::Range(0, int(DealList.size())));
      DealListOver.push_back(DealList[pick]);
    }
    CandyObj* piece = DealList[pick].get();
    DealList.erase(DealList.begin() + std::ptrdiff_t(pick));
    if (!piece) continue;
    spawner->CandyObjArray.Set(r, c, piece);
    piece->candy.Position = Position(float(r), float(c));
    if (bFly) {
      const float z = piece->transform()->localPosition().z;
      DealFlight(piece, {float(c) * kCell, float(r) * kCell, z}, kGatherSeconds, bauto);
      StartRoutine(IECandyMoveDealEnd(piece));
    }
  }
}

bool PassLevel::ReadCandyDeal(int i) {
  RemoveControlle* finder = RemoveControlle::Controlle.get();
  if (!finder) return false;
  if (i < kReadyLineTrials && finder->CheckThreeRemove()) return false;
  const auto moves = finder->CheckStalemate(false, false, false);
  return moves && moves->size() != 1;
}

engine::Routine PassLevel::IECandyMoveDealEnd(engine::Ref<CandyObj> piece) {
  co_await engine::Wait(1.58);
  CandyMoveDealEnd(piece.get());
}

void PassLevel::CandyMoveDealEnd(CandyObj* piece) {
  if (!piece) return;
  piece->ChangeCandySwitchHigh(false, 10);
  DataManager::bSkillIng = false;
}

engine::Routine PassLevel::ResisRestChange() {
  co_await engine::Wait(1.5);
  isRestChange = false;
  if (LevelManager::iNowMove == 0) {
    DataManager::bSkillIng = false;
    if (GamePanelUI* hud = GamePanelUI::action.get()) StartRoutine(hud->OpenResultUI());
  }
}
