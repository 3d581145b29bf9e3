#pragma once
// The how-to-play pages (stack panel Help), opened by the settings' "S_PlayButton": eleven
// pages of one picture and one text each, "1/11" to "11/11". Next shows the following page,
// sliding it in from the right; Next on the last page closes the panel. There is no way back,
// and every opening starts at page 1.

#include <memory>
#include <string>
#include <vector>

#include "HelpPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Props;
class Sprite;
}  // namespace engine

class HelpPanel : public HelpPanelBase {
 public:
  const char* typeName() const override { return "HelpPanel"; }
  // Template property "Helpsprite": the page pictures (the pictures "UI/Meta/help_1" ..
  // "UI/Meta/help_11" when absent).
  void Deserialize(const engine::Props& p);

  void InitUI() override;
  void InitLanguageFont();
  void OnNextButton() override;

  // The page counter, for example "1/11".
  std::string PageText() const;

  static constexpr float kSlideFrom = 650;
  static constexpr float kSlideSeconds = 0.4f;

  static inline engine::Ref<HelpPanel> panel;
  int index = 0;
  int MaxIndex = 11;
  std::vector<std::shared_ptr<engine::Sprite>> Helpsprite;
  engine::TweenPtr tweener;

 private:
  void ShowPage();
};
