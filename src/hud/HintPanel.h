#pragma once
// The hint panel (stack panel Hint 54), opened 0.1 s after the start banner of a level listed
// in "GameGuide" (Guide::StartGuide2): it introduces a new element with the row's
// demonstration (template "Number" of N_POS3s, placed under `pos`) and its explanation texts.
// One clip loops with its text; several cycle, each played once with its text for its "ATime"
// seconds, until the player presses OK or the close button. A row that does not read
// (hud/HintRow.h) opens no panel: Guide checks it first, and the panel itself logs a row it
// cannot show (its "Number" beyond its templates) as "UI error :" and closes again.
//
// Template properties: those of BasePanel, "pos" (node), "N_POS3s" (template paths), "title",
// "GuideText", "OKText" (node paths of labels).

#include <memory>
#include <string>
#include <vector>

#include "HintPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Props;
class Skeleton;
class Template;
class Text;
}  // namespace engine

class HintPanel : public HintPanelBase {
 public:
  const char* typeName() const override { return "HintPanel"; }
  void Deserialize(const engine::Props& p);

  void InitUI() override;
  engine::Routine OnEnter() override;
  void OnExitBase(bool isShowExit, bool closeMsk) override;
  void OnOKButton() override;
  void OnS_CloseButton() override;

  // The cycle of several clips (runs while the panel is open).
  engine::Routine Cycle();

  static inline engine::Ref<HintPanel> panel;

  engine::Ref<engine::GameObject> pos;
  std::vector<std::string> N_POS3s;
  engine::Ref<engine::Text> title, GuideText, OKText;
  engine::Ref<engine::Skeleton> skeletonGraphic;
  std::vector<std::string> ANames;
  std::vector<std::string> Explains;
  std::vector<float> ATimes;
  int index = 0;

 private:
  void ShowText(const std::string& key);
  engine::Routine CloseBroken();
};
