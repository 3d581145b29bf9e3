#pragma once
// The head-up display of the map scene (live instance in `action`, none outside the map).
//
// Stand-in: only the lives regeneration step (CalcTime) and the gold value of the refresh are
// real. The map HUD issue adds the template's nodes and the rest: the counters' texts, the
// set-up when the map opens, the lives and unlimited-lives routines, the buttons, the timers
// and the fly-ins.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LevelSceneUI : public engine::Component {
 public:
  const char* typeName() const override { return "LevelSceneUI"; }
  void Awake() override;

  // The lives regeneration step, from the stored time stamp (so time away counts), with max
  // DataManager::iLoveMaxAll and one life per LevelManager::ResTime seconds:
  //   lives at or above max      iRtime 0, "DB_FullLoveTime" 0, lives left as they are
  //   "DB_FullLoveTime" < now    lives = max, "DB_FullLoveTime" 0 (iRtime unchanged)
  //   otherwise                  r = full - now; missing = max(1, ceil(r / period)); lives =
  //                              max - missing; iRtime = r - (missing - 1) x period
  void CalcTime();
  // Outside a level (DataManager::ChangeSceneType is not GameScene): takes the wallet's gold
  // into iNowGold. (Stand-in: no counter nodes yet.)
  void RefreshUI();
  // Outside a level: re-sets the gold counter's text from the wallet. (Stand-in: no node yet.)
  void ResEn();

  static inline engine::Ref<LevelSceneUI> action;
  static inline bool Opening = false;
  bool bOpenUI = true;
  int iRtime = 0;  // seconds until the next life; 0 at or above the maximum
  int iNowGold = 0;
};
