#pragma once
// The China edition's part of the win result panels (WinPanel and WinChinaPanel): gems for the
// newly reached stars and the star box.
//
// Gems: each star j of level n earns 2000 gems once ("DB_RewardGBForWin" + n + "Start_" + j);
// a win whose own star count was already paid pays nothing and leaves the label alone.
// Star box: the player's star total (the levels' "DB_LevelStar_" from level 1 up to the first
// level without a star) counted from the box's "istartcount" fills a bar toward its "istart";
// the bar runs from the count before this win to the count after, by 0.005 every 0.1 s; a
// full box jumps, opens (the skeleton clip "add"; its event "use" grants) and grants its
// "reward1" to "reward3" items once, and the box number "ChinaBoxID" goes up by 1.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
class GameObject;
class Image;
class Template;
class Text;
class Transform;
}  // namespace engine

// The star landing shared by the win result panels: after 0.5 s "ui_win"; star i fades in
// and scales down from 5 starting 0.8 i s later and lands 0.16 s after that with its sound
// ("ui_winStar_1" to "_3") and effect; the last landing calls onLast.
class WinStars {
 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;
  engine::Component* host = nullptr;
  std::vector<engine::Ref<engine::GameObject>> LGameStar;
  TemplatePtr parUI_winStar;
  int iparUI_winStar = 1;
  std::function<void()> onLast;

  engine::Routine StartAnimation(int stars);
  engine::Routine PlayStar(int index, int stars);
};

class WinChinaFlow {
 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;
  static constexpr int kGemsPerStar = 2000;

  // The gems of a win: credits 2000 for each star up to `stars` not yet paid for the level and
  // marks it; the sum credited, or -1 when nothing was due (no star, or that count paid).
  static int RewardGems(int level, int stars);
  // The star total: "DB_LevelStar_" + n summed from n = 1, stopping at the first level without
  // a star (and at level 99999).
  static int GetNowStart();
  // The current box, "ChinaBoxID"; 1 stored and used when it is 0.
  static int GetBoxCount();
  static void NextBoxCount();

  // The panel's parts (any may be missing) and its host for the routines.
  engine::Component* host = nullptr;
  engine::Ref<engine::Text> ChinaAddText, ChinaStarText;
  engine::Ref<engine::Image> ChinaImage;
  engine::Ref<engine::GameObject> Box;
  engine::Ref<engine::Transform> Down;  // where the opened box is put
  TemplatePtr OpenBox;

  // RewardGBForWin: the gems, shown as "x" + sum on ChinaAddText.
  void RewardGBForWin(int level, int stars);
  // CheckLine: the count and the bar, then the bar routine. A missing "WinStartReward" row or a
  // cell that is not a number throws (the panel's set-up reports it).
  void CheckLine(int stars);
  engine::Routine AutoLine(float from, float to, bool bpassBox);
  engine::Routine AutoLine2(float from, float to);
  void boxShow();
  void RewardChinaBox();

  bool bChongfu = false;
  int iGetBoxCount = 0, iCount1_ = 0, iCount2_ = 0;
  int stars_ = 0;
  bool bRewardChinaBox = false;
  engine::Ref<engine::GameObject> OpenBoxObj;

 private:
  void SetCount(int a, int b);
  float Fill() const;
  void SetFill(float f);
  float fill_ = 0;  // the bar's fill when the panel has no bar image
};
