#pragma once
// The lose panel (stack panel Lose): the end of a lost level. When it opens it counts the loss
// ("FB_isreplay" 1, "FB_failnum" + day, "FB_LevelLose" + the selected level), the girl beside
// the board plays her lose animation, "ui_lose" plays and PassLevel isLoseFlag is set. It shows
// the level ("Level_Interface_Level" with the level number), the score, and the lives: the last
// `getPower` hearts lit, the first dark one breaking after 1 s, or the unlimited-lives sign.
//
// Ways on: Retry (0.2 s after the press) restarts levels 1 and 2 at once and otherwise returns
// to the map with a replay request (the map then reopens the level's pre-level panel); Close
// returns to the map with the same request; the booster retry is free the first time ever
// ("DB_ReteryTime" 0: a gift box, a mask and a finger hint show, and a tap on the mask hides
// them) and asks for a rewarded video afterwards.
//
// Stand-in until the shop issue: the booster retry's grant (PayManager's "LosePanel" video
// grant) is done here: "DB_ReteryTime" = 1, the replay flag, and the level restarts at once.
// The China edition's lose sale is not offered.

#include <string>

#include "LosePanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Props;
class Template;
}  // namespace engine

class LosePanel : public LosePanelBase {
 public:
  const char* typeName() const override { return "LosePanel"; }
  // Template properties: those of BasePanel and "LoseLiveObj" (the heart-breaking effect).
  void Deserialize(const engine::Props& p);

  void InitUI() override;
  // Retry: after btnAnimationTime, Call_RePlay.
  void OnRetryt_Button() override;
  // Close, in place of the generated close: DataManager isreplay, "FB_Leveltype" "normal",
  // bReplay, iReplay = iLevelIndex, and the map. The scene change clears the stack.
  void OnS_CloseButton() override;
  // The retry beside the booster retry: the same as OnRetryt_Button.
  void OnRetryt_Button2() override;
  // The booster retry: free while "DB_ReteryTime" is 0, else after a completed rewarded video.
  void OnRestreBtn() override;
  void OnEnable() override;
  void OnDisable() override;
  // The first-time hint: a touch on the mask hides the mask and the finger.
  void OnUpdate() override;

  // The hearts: see above.
  void LoadStar();
  engine::Routine IEStarAni(int index);
  engine::Routine Call_RePlay(float delay);
  // The interstitial slot: once more than 10 levels are passed, stores now in
  // "DB_PayWinInterstitialLastTime" when it is 0 or at least 120 s old.
  void PlayWinInterstitial();
  // The grant of the booster retry ("LosePanel"): "DB_ReteryTime" 1, the replay flag, the level
  // restarts.
  static void GrantBoosterRetry();
  // The heart image of index 0 to 4.
  engine::Image* Heart(int index) const;

  static inline engine::Ref<LosePanel> panel;
  int indexads = 0;
  std::shared_ptr<const engine::Template> LoseLiveObj;

 private:
  void SetText(engine::Text* label, const std::string& key);
  uint64_t adListener_ = 0;
};
