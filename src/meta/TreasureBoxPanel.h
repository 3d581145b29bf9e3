#pragma once
// The treasure reward (stack panel SpecialAwards), opened by a tap on the flying treasure box.
// It draws one reward of the weighted table "TreasureBox" each time it sets itself up and grants
// it after a rewarded video ("BoxFree"); either close button closes it without a reward.

#include "TreasureBoxPanelBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Props;
class Text;
}  // namespace engine

class TreasureBoxPanel : public TreasureBoxPanelBase {
 public:
  const char* typeName() const override { return "TreasureBoxPanel"; }
  // Template properties: "AwardsImage" (image), "NumberText", "title", "OkText", "CloseText",
  // "AdText" (labels).
  void Deserialize(const engine::Props& p);
  void OnDestroy() override;

  void InitUI() override;
  void OnUpdate() override;
  void OnOkButton() override;
  // Grants the drawn reward, shows it and closes the panel (once).
  void Award();

  // The weighted draw over rows 1 to 9: the row whose running weight first reaches r, r uniform
  // in 1..sum; -1 (with an error line) when the weights add up to less than 1 or a row is
  // broken.
  static int GetStochasticBox();
  // The same over given weights with a given r (1..sum); -1 when no row qualifies.
  static int PickRow(const int (&weights)[9], int r);

  static inline engine::Ref<TreasureBoxPanel> panel;
  engine::Ref<engine::Image> AwardsImage;
  engine::Ref<engine::Text> NumberText, title, OkText, CloseText, AdText;
  int index = -1;
  int icon = 0;
  int inumber1 = 0;
  double hasVideoTime = -5;
  double delayTime = 3;
  bool granted = false;
  int indexads = 0;

 private:
  int adListener_ = 0;
};
