#pragma once
// The exit confirmation (stack panel Exit): its confirm button leaves the current place by one
// step, by DataManager ChangeSceneType: the title scene (MainScene) or the start scene (None)
// quit the application, the map (LevelScene) changes to the title scene, anything else (a level
// or the level editor) changes to the map, after ending a pending replay (DataManager
// bOpenReplay). GameController launchType 1 becomes 3 first. Continue and close close it.
//
// Stand-in, completed by the level-panels issue: the texts and the interstitial counter.

#include "ExitPanelBase.h"
#include "engine/core/Ref.h"

class ExitPanel : public ExitPanelBase {
 public:
  const char* typeName() const override { return "ExitPanel"; }

  // panel = this.
  void InitUI() override;
  void OnS_Close_Button() override;
  void OnContinue_Button() override;
  void OnSure_Button() override;

  static inline engine::Ref<ExitPanel> panel;
};
