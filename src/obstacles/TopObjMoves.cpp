// A top that changes cells: the jump of a flea after every settled move, the split of a double
// flea, and the slide of a top along a conveyor belt.
//
// A jump is no move of the top object: a new top of the same key is made on the target cell at
// once (locked until the landing, so no hit and no removal step reaches it), a jumping-flea
// object flies there in 0.25 s after 0.25 s, and the landing destroys the old top. The old top
// stays in the grid with isJump through the flight, which keeps the board from counting as at
// rest.
#include <algorithm>
#include <cmath>
#include <string>

#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/Ulti.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/services/Random.h"
#include "engine/tween/Tweens.h"
#include "foundation/SoundController.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopObj.h"
#include "obstacles/TopSpawner.h"

namespace {

constexpr float kJumpDelay = 0.25f;
constexpr float kJumpFlight = 0.25f;
constexpr float kSplitWait = 0.1f;
constexpr float kSplitLanding = 0.5f;
constexpr float kMinSpeed = 0.01f;

// The jumping-flea object: from `prefab` under `parent` at `at`, its skeleton set up.
engine::GameObject* MakeJumper(const TopObj::TemplatePtr& prefab, engine::Transform* parent,
                               engine::Vector3 at, bool doubleFlea) {
  if (!prefab || !parent) return nullptr;
  engine::GameObject* jumper = engine::Instantiate(prefab, parent);
  jumper->transform()->SetLocalPosition(at);
  if (auto* skeleton = jumper->GetComponentInChildren<engine::Skeleton>(true)) {
    skeleton->Reinitialize();
    if (doubleFlea) skeleton->SetSkin("flea2");
  }
  return jumper;
}

// A new flea on a target cell waits hidden and locked until its landing.
void HideUntilLanding(TopObj* flea) {
  if (!flea || !flea->tiaosao) return;
  flea->tiaosao->SetActive(false);
  flea->LockTop = true;
}

bool LevelWon() {
  return PassLevel::isWinFlag;
}

bool BoardAtRestForSplit() {
  PassLevel* rules = PassLevel::action.get();
  if (!rules) return true;
  return rules->isCanUseSkill(true) && !rules->isRestChange;
}

}  // namespace

std::vector<std::pair<int, int>> TopObj::FleaCandidates(int row, int col) {
  std::vector<std::pair<int, int>> out;
  CandySpawner* candies = CandySpawner::spawn.get();
  TopSpawner* tops = TopSpawner::spawn.get();
  if (!candies) return out;
  for (auto [r, c] : {std::pair{row - 1, col}, std::pair{row + 1, col}, std::pair{row, col - 1},
                      std::pair{row, col + 1}}) {
    if (!RemoveControlle::CheckCandyNull(r, c, false)) continue;
    if (tops && tops->TopAt(r, c)) continue;
    const CandyObj* piece = candies->PieceAt(r, c);
    if (!piece || piece->candy.CandyType > 6 || piece->candy.skillType != SkillType::NONE) continue;
    out.emplace_back(r, c);
  }
  return out;
}

void TopObj::jump() {
  if (noJump) {
    noJump = false;
    return;
  }
  const std::string key = top.Key;
  if ((key != "T" && key != "T2") || isRemove || isJump) return;
  const int row = top.Position.row(), col = top.Position.column();
  const std::vector<std::pair<int, int>> candidates = FleaCandidates(row, col);
  if (candidates.empty()) return;
  const auto [tr, tc] = candidates[size_t(engine::Random::Range(0, int(candidates.size())))];

  if (tiaosao) engine::Destroy(tiaosao.get());
  tiaosao = nullptr;
  if (SoundController* sound = SoundController::Sound.get()) sound->play("flea_jump_to_candy", 300);
  jumpobj = MakeJumper(jumpObj, transform()->parent(), transform()->localPosition(), key == "T2");
  isJump = true;
  const engine::Ref<TopObj> self(this);
  if (jumpobj) {
    engine::tween::DoLocalMove(jumpobj->transform(), Ulti::GetPositionByRowCol(tr, tc), kJumpFlight)
        ->SetEase(engine::Ease::Linear)
        ->SetDelay(kJumpDelay)
        ->OnComplete([self, row = tr, col = tc] {  // clang 14 cannot capture a binding
          if (self) self->jumpEnd(row, col);
        });
  }
  if (TopSpawner* tops = TopSpawner::spawn.get()) HideUntilLanding(tops->NewTop(tr, tc, key));
  // Without a jumping object there is nothing to fly: the flea lands at once.
  if (!jumpobj) jumpEnd(tr, tc);
}

void TopObj::jumpEnd(int row, int col) {
  if (TopSpawner* tops = TopSpawner::spawn.get()) {
    if (TopObj* landed = tops->TopAt(row, col); landed && landed->tiaosao) {
      landed->tiaosao->SetActive(true);
      landed->LockTop = false;
    }
  }
  isJump = false;
  LeaveGrid();
  if (jumpobj) engine::Destroy(jumpobj.get());
  jumpobj = nullptr;
  engine::Destroy(gameObject());
}

engine::Routine TopSpawner::AddFlea1(int row, int col, int num,
                                     engine::Ref<engine::GameObject> obj) {
  co_await engine::Wait(kSplitWait);
  if (LevelWon()) co_return;
  while (!BoardAtRestForSplit()) {
    co_await engine::Wait(kSplitWait);
    if (LevelWon()) co_return;
  }
  co_await engine::Wait(kSplitWait);

  std::vector<std::pair<int, int>> candidates = TopObj::FleaCandidates(row, col);
  engine::Transform* parent = obj ? obj->transform()->parent() : nullptr;
  const engine::Vector3 from =
      obj ? obj->transform()->localPosition() : Ulti::GetPositionByRowCol(row, col);
  for (int i = 0; i < num && !candidates.empty(); ++i) {
    const size_t pick = size_t(engine::Random::Range(0, int(candidates.size())));
    const auto [tr, tc] = candidates[pick];
    if (SoundController* sound = SoundController::Sound.get())
      sound->StartRoutine(sound->DelayedPlay("flea_jump_to_break", 0.3f));
    engine::GameObject* jumper = MakeJumper(jumpObj, parent ? parent : transform(), from, false);
    TopObj* flea = NewTop(tr, tc, "T");
    HideUntilLanding(flea);
    if (flea) flea->noJump = true;
    if (jumper)
      engine::tween::DoLocalMove(jumper->transform(), Ulti::GetPositionByRowCol(tr, tc),
                                 kJumpFlight)
          ->SetEase(engine::Ease::Linear);
    StartRoutine(jumpEnd2(engine::Ref<TopObj>(flea), engine::Ref<engine::GameObject>(jumper)));
    candidates.erase(candidates.begin() + std::ptrdiff_t(pick));
  }
  if (obj) {
    if (TopObj* doubleFlea = TopAt(row, col); doubleFlea && doubleFlea->gameObject() == obj.get())
      TopObjArray.Set(row, col, nullptr);
    engine::Destroy(obj.get());
  }
}

engine::Routine TopSpawner::jumpEnd2(engine::Ref<TopObj> top,
                                     engine::Ref<engine::GameObject> jumpobj) {
  co_await engine::Wait(kSplitLanding);
  if (top && top->tiaosao) {
    top->tiaosao->SetActive(true);
    top->LockTop = false;
  }
  if (jumpobj) engine::Destroy(jumpobj.get());
}

// ---- belts --------------------------------------------------------------------------------

void TopObj::DropTo(int row, int col) {
  isDrop = true;
  LeaveGrid();
  top.Position = Position(float(row), float(col));
  if (TopSpawner* tops = TopSpawner::spawn.get()) tops->TopObjArray.Set(row, col, this);
  StartRoutine(IEDrop(row, col));
}

void TopObj::DropTo2(int row, int col) {
  const int width = LevelManager::Instance().GribVisibleSize.width;
  const int from = top.Position.column();
  const bool wraps = (from == 0 && col == width - 1) || (from == width - 1 && col == 0);
  isDrop = true;
  top.Position = Position(float(row), float(col));
  if (TopSpawner* tops = TopSpawner::spawn.get()) tops->TopObjArray.Set(row, col, this);
  if (!wraps) {
    StartRoutine(IEDrop(row, col));
    return;
  }
  if (render) render->SetActive(false);
  if (tiaosao) tiaosao->SetActive(false);
  StartRoutine(IEDrop2(row, col));
}

engine::Routine TopObj::SlideTo(int row, int col) {
  const engine::Vector3 target = Ulti::GetPositionByRowCol(row, col);
  const engine::Vector3 at = transform()->localPosition();
  const float dx = target.x - at.x, dy = target.y - at.y;
  const float seconds = std::sqrt(dx * dx + dy * dy) / std::max(speed, kMinSpeed);
  engine::tween::DoLocalMove(transform(), target, seconds)->SetEase(engine::Ease::Linear);
  co_await engine::Wait(seconds);
  moveEnd();
}

engine::Routine TopObj::IEDrop(int row, int col) {
  return SlideTo(row, col);
}

engine::Routine TopObj::IEDrop2(int row, int col) {
  const int width = LevelManager::Instance().GribVisibleSize.width;
  if (col == 0)
    transform()->SetLocalPosition(Ulti::GetPositionByRowCol(row, -1));
  else if (col == width - 1)
    transform()->SetLocalPosition(Ulti::GetPositionByRowCol(row, width));
  return SlideTo(row, col);
}

void TopObj::moveEnd() {
  if (tiaosao)
    tiaosao->SetActive(true);
  else if (render && top.Key != "S")  // a cake exit shows its arrows, never its sprite
    render->SetActive(true);
  isDrop = false;
}
