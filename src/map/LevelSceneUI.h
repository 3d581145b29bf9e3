#pragma once
// The head-up display of the map scene (live instance in `action`, none outside the map).
// Every operation that writes to the display does nothing to it while a level runs
// (DataManager::ChangeSceneType is GameScene): in-level shops and grants call it too.
//
// Real: the set-up's bookkeeping when the map opens, the lives regeneration step (CalcTime),
// the gold refresh with the lives-shop button, the re-enabled buttons and the gold roll-up.
// Stand-in, completed by the map HUD issue: the template's other nodes and texts, the lives
// and unlimited-lives routines, the buttons, menu and back key, the timers and the fly-ins.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Props;
class Text;
}  // namespace engine

class LevelSceneUI : public engine::Component {
 public:
  const char* typeName() const override { return "LevelSceneUI"; }
  void Awake() override;
  // The set-up when the map opens, in this order: action = this; when "DB_AllLevelStar" reads
  // 0 it becomes the sum of "DB_LevelStar_" 0 to UserManager iNowPassLevelID; expired timed
  // boosters go (UserManager::ClearBackSkill); the map refreshes (MapController::LevelMapUpdate)
  // when InitGame bFirstInLevelS is already set, which is then set; the refresh
  // (RefreshUI); the regeneration step (CalcTime); GameController launchType 2 becomes 3.
  void Start() override;
  // Template properties: "GoldGameParent" (object with the gold counter's text) and the
  // objects "addGold", "addStar" and "SetBtn".
  void Deserialize(const engine::Props& p);

  // The lives regeneration step, from the stored time stamp (so time away counts), with max
  // DataManager::iLoveMaxAll and one life per LevelManager::ResTime seconds:
  //   lives at or above max      iRtime 0, "DB_FullLoveTime" 0, lives left as they are
  //   "DB_FullLoveTime" < now    lives = max, "DB_FullLoveTime" 0 (iRtime unchanged)
  //   otherwise                  r = full - now; missing = max(1, ceil(r / period)); lives =
  //                              max - missing; iRtime = r - (missing - 1) x period
  void CalcTime();
  // Outside a level: the wallet's gold into iNowGold and the gold counter; the lives-shop
  // button addStar is hidden when lives are at or above the maximum or unlimited lives run
  // (the refresh never shows it).
  void RefreshUI();
  // Outside a level: the gold counter shows the wallet's gold (iNowGold unchanged).
  void ResEn();
  // Outside a level: the buttons of addGold, addStar and SetBtn take taps again (their objects'
  // visibility is not changed).
  void ShowViewUI();
  // Unless a roll-up runs (isUpdate), counts the shown gold up to the wallet's: from iNowGold
  // in steps of iPercentage (at least 1), then by 1 over the rest, one value a frame, each with
  // the sound "ui_shop_buy"; then iNowGold is the wallet's gold and isUpdate clears a frame
  // later. A wallet below iNowGold shows no step.
  void IEUpdateGold(int iPercentage);
  // Writes the value into the label unless a level runs.
  void SetNumber(engine::Text* label, int value);

  static inline engine::Ref<LevelSceneUI> action;
  // The fold-out side menu animates.
  static inline bool Opening = false;
  // No pop-up of the pop-up manager is open.
  bool bOpenUI = true;
  int iRtime = 0;  // seconds until the next life; 0 at or above the maximum
  int iNowGold = 0;
  // A gold roll-up runs.
  bool isUpdate = false;

  engine::Ref<engine::Text> GoldGameParent;
  engine::Ref<engine::GameObject> addGold, addStar, SetBtn;

 private:
  engine::Routine UpdateGold(int step);
  void ShowGoldStep(int value);
};
