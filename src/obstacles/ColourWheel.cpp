// The colour wheel ("QP"): a 2 x 2 block with eight slots, two a quarter. A hit on one of its
// cells fills the next free slot of that cell's quarter, one slot a quarter a turn; the eighth
// slot sets the wheel off, and once the board rests it fires the big-bomb wipe of its block.
#include <string>

#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/SoundController.h"
#include "level/PassLevel.h"
#include "match/SkillController.h"

namespace {

// The two slots (1 to 8) of each quarter, first free first; quarters are the part numbers
// 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right, slots run clockwise.
constexpr int kSlots[4][2] = {{1, 2}, {3, 4}, {7, 8}, {5, 6}};

constexpr double kSetOffWait = 0.5, kSetOffWait2 = 0.1, kPoll = 0.1;
constexpr float kSoundDelay = 0.3f;

engine::Skeleton* WheelSkeleton(const CandyObj* anchor) {
  engine::GameObject* wheel = anchor->Wheel.get();
  return wheel ? wheel->GetComponentInChildren<engine::Skeleton>(true) : nullptr;
}

void PlayLater(CandyObj* on, const char* clip) {
  if (SoundController* sound = SoundController::Sound.get())
    on->StartRoutine(sound->DelayedPlay(clip, kSoundDelay));
}

bool BoardLetsTheWheelFire() {
  PassLevel* rules = PassLevel::action.get();
  return rules && rules->isCanUseSkill(true) && !PassLevel::isWinFlag && !rules->isRestChange;
}

}  // namespace

void CandyObj::qingPing(int _index) {
  CandySpawner* spawner = CandySpawner::spawn.get();
  CandyObj* piece = this;
  int quarter = _index;
  // From any part at most three steps lead to the anchor.
  for (int step = 0;; ++step) {
    if (!piece || step > 3 || piece->isUseQP) return;
    if (piece->Wheel) break;
    const int row = piece->candy.Position.row(), col = piece->candy.Position.column();
    quarter = piece->index;
    if (!spawner) return;
    if (quarter == 1)
      piece = spawner->PieceAt(row, col - 1);
    else if (quarter == 2)
      piece = spawner->PieceAt(row + 1, col);
    else if (quarter == 3)
      piece = spawner->PieceAt(row + 1, col - 1);
    else
      return;
  }
  CandyObj* anchor = piece;
  if (quarter < 0 || quarter > 3) return;
  if (anchor->isQingpingList[size_t(quarter)]) return;
  anchor->isQingpingList[size_t(quarter)] = true;
  int slot = 0;
  for (int s : kSlots[quarter])
    if (!anchor->isQingping[size_t(s - 1)]) {
      slot = s;
      break;
    }
  if (slot == 0) return;
  anchor->isQingping[size_t(slot - 1)] = true;
  if (engine::Skeleton* skeleton = WheelSkeleton(anchor))
    skeleton->SetAnimation(slot, "color" + std::to_string(slot), false);
  PlayLater(anchor, "circle_candy_grow");

  for (bool full : anchor->isQingping)
    if (!full) return;
  if (anchor->isUseQP) return;
  anchor->isUseQP = true;
  anchor->StartRoutine(anchor->QP());
}

engine::Routine CandyObj::QP() {
  // The next removal pass hands the wheel to Destroy, which only puts it back to rest.
  candy.State = CandyState::REMOVE;
  co_await engine::Wait(kSetOffWait);
  co_await engine::Wait(kSetOffWait2);
  for (;;) {
    const bool may = BoardLetsTheWheelFire();
    co_await engine::Wait(kPoll);
    // A win in the last wait still stops it: a won level's board is not wiped again.
    if (may && !PassLevel::isWinFlag) break;
  }
  if (engine::Skeleton* skeleton = WheelSkeleton(this)) skeleton->SetAnimation(0, "remove", true);
  if (SkillController* skills = SkillController::Controlle.get())
    skills->QPEffect(candy.Position.row(), candy.Position.column());
  PlayLater(this, "circle_candy_wheel");
}
