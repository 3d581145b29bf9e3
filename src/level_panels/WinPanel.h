#pragma once
// The win result panel (stack panel Win): the level's title, its score and best score
// ("DB_LevelScore_" + level), and after 0.5 s the light and the stars of LevelManager
// iStarResult landing 0.8 s apart ("ui_win", then "ui_winStar_1" to "_3" at 0.66, 1.46 and
// 2.26 s); the last landing shows Next, and 0.5 s later the interstitial counter runs. Next
// (0.2 s after its press) starts level 2 or 3 directly after level 1 or 2 and otherwise returns
// to the map; the close button slides the panel out and its exit returns to the map. An
// interstitial is shown when it opens if one is ready. Nothing in the game opens it: a level
// ends on the in-scene win overlay (PassLevel::PlayWinAnim).
//
// In the China edition it also grants gems for the newly reached stars and shows the star box
// (WinChinaFlow); Next then always returns to the map. The share button stays hidden, since
// sharing does nothing.

#include <memory>
#include <vector>

#include "WinPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "level_panels/WinChinaFlow.h"

namespace engine {
class GameObject;
class Props;
class Sprite;
class Template;
}  // namespace engine

class WinPanel : public WinPanelBase {
 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;
  const char* typeName() const override { return "WinPanel"; }
  // Template properties: those of BasePanel, "parUI_winStar" and "win_light" (templates; the
  // HUD's star burst when absent), "WinBossImg" (sprite).
  void Deserialize(const engine::Props& p);

  void InitUI() override;
  void OnNext_Button() override;
  void OnExit() override;
  void OpenNextBtn();
  void CheckChallenge();

  engine::Routine IECreateWin_light();
  engine::Routine _StartAnimation_WinUI(int stars);
  engine::Routine PlayStar(int index, int stars);
  engine::Routine showInterstitial();
  engine::Routine Call_NextLevel(float delay);
  // Shared with the China win panel: the interstitial counter, the scene change of Next after
  // a delay, and the challenge unlock.
  static engine::Routine CountWin();
  static engine::Routine GoOn(float delay);
  static void UnlockChallenges();

  static inline engine::Ref<WinPanel> panel;
  TemplatePtr parUI_winStar, win_light;
  std::shared_ptr<engine::Sprite> WinBossImg;
  TemplatePtr OpenBox;
  WinStars stars_;
  WinChinaFlow china;
};
