#pragma once
// The UI root of the level scene (EnumUIType GameSceneUI 3): it sits in the scene and never
// goes through the pop-up manager. When the scene starts it opens the in-level head-up display
// (UIManager::OpenUI with GamePanelUI and no parameters) and then clears DataManager
// bGameingOpenUI, so the always-present display blocks no other pop-up. That first run
// replaces the pop-up base's step (no slide, no flag set).

#include <any>

#include "ui/BaseUI.h"

class GameSceneUI : public BaseUI {
 public:
  const char* typeName() const override { return "GameSceneUI"; }
  EnumUIType GetUIType() const override { return EnumUIType::GameSceneUI; }
  void OnAwake() override { BaseUI::OnAwake(); }
  void OnRelease() override { BaseUI::OnRelease(); }
  // Opens the display, then clears bGameingOpenUI.
  void Start() override;

  // An event handler for the scene's controls (its arguments are not used): back to the map.
  void Stop(const std::any& _listener, const std::any& _args, const std::any& _params);
};
