#pragma once
// The China edition's win result panel (stack panel WinChina, a POP panel): the win result
// panel's star landing, score and best score, gems for newly reached stars, the star box, Next
// and the interstitial counter, in its own layout ("Panel/bg/..."), opened by the level rules
// in the China edition when a level is won. Next (0.2 s after its press) returns to the map in
// the China edition (the global edition's road after levels 1 and 2 otherwise); the close
// button changes to the map at once, without the exit slide. Opened in the global edition it
// shows no gems and no star box, and the share button breathes in with Next.

#include <memory>

#include "WinChinaPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "level_panels/WinChinaFlow.h"

namespace engine {
class Props;
class Template;
}  // namespace engine

class WinChinaPanel : public WinChinaPanelBase {
 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;
  const char* typeName() const override { return "WinChinaPanel"; }
  // Template properties: those of BasePanel, "parUI_winStar", "win_light" and "OpenBox"
  // (templates).
  void Deserialize(const engine::Props& p);

  void InitUI() override;
  void OnNextBtn() override;
  void OnS_CloseButton() override;
  void OpenNextBtn();
  void CheckChallenge();
  engine::Routine IECreateWin_light();
  engine::Routine showInterstitial();
  engine::Routine Call_NextLevel(float delay);

  static inline engine::Ref<WinChinaPanel> panel;
  TemplatePtr parUI_winStar, win_light, OpenBox;
  engine::Ref<engine::GameObject> Share_Btn;  // none in this layout
  WinStars stars_;
  WinChinaFlow china;
};
