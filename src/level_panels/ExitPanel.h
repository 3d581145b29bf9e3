#pragma once
// The exit confirmation (stack panel Exit): its confirm button leaves the current place by one
// step, by DataManager ChangeSceneType: the title scene (MainScene) or the start scene (None)
// quit the application, the map (LevelScene) changes to the title scene, anything else (a level
// or the level editor) changes to the map, after ending a pending replay (DataManager
// bOpenReplay). GameController launchType 1 becomes 3 first. Continue and close close it.
// Its texts come from the language table (the remark "ExitUIRemark2" in a level or the editor,
// "ExitUIRemark1" elsewhere) except the "-1" ("-5" in the China edition); each opening from the
// selected level 24 on advances the interstitial counter (showInterstitial).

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
  // DataManager exitCount + 1 from the selected level 24 on; every second count adds 1 to
  // "FB_inadsnum" + day unless "db_ADFree" is 1 or the build is not the phone build of the
  // Google store. No advert is shown.
  void showInterstitial();

  static inline engine::Ref<ExitPanel> panel;
};
