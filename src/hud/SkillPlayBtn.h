#pragma once
// A pre-level booster button of the pre-level panel (index 9, 10, 11: the boosters play1 to
// play3 of Put_SkillType). InitSkill shows the booster's icon "Img/ShowIcon/boosters_icon_" +
// index, the number owned ("skill_play1" to "skill_play3") or the plus picture "addimage"
// when none is owned, the limited-time marker "xianshi" while timed ones are held, and,
// while "DB_SkillOpen_" + index holds 1, the lock text " Lv<N> " + "PLAY_UNLOCK" (N = 8, 14,
// 18: the first level after the one that unlocks it) on the lock plate (kLockedPlate) in place
// of the icon and the count. The count is hidden while the booster is selected.
//
// The button takes its own taps (ClickSelect): an owned, unlocked booster is selected or
// deselected (DataManager bSelectPlaySkill1 to 3, shown by the node "SelectImg"; choosing the
// colour bomb, index 11, also clears DataManager isreplay); one of which
// none is owned opens the booster purchase (DataManager OpenBuySkillSwitchIconType 6, 7 or 8
// and the panel BuySkill) when the panel registry has it, and otherwise says so in a toast;
// a locked one shows its lock text in a toast. An open button plays the sound "button" on every
// press; a locked one plays nothing.

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
}  // namespace engine

class SkillPlayBtn : public engine::Component {
 public:
  const char* typeName() const override { return "SkillPlayBtn"; }

  void InitSkill(int index);
  void ClickSelect();

  // The level from which the pre-level booster of `index` can be used; 0 for another index.
  static int UnlockLevel(int index);
  // The selection flag of a pre-level booster index (null for another index).
  static bool* SelectFlag(int index);
  // The number owned of an index: its stock ("skill_play1" to "skill_play3") plus, in the China
  // edition, the unexpired timed ones.
  static int Owned(int index);
  // The unexpired timed boosters of an index (0 in the global edition and for another index).
  static int TimedOwned(int index);

  static constexpr const char* kLockedPlate = "UI/Hud/lock";

  int index = 0;
  bool locked = false;

 private:
  void ShowSelected();
  bool listening_ = false;
  std::shared_ptr<engine::Sprite> plateSprite_;  // the open button's plate
};
