#pragma once
// The consent panel (stack panel Protocol 57): two check boxes and OK, which works only when
// both are ticked; confirming stores "DB_Anewuser" = 1 and closes the panel. Each box runs
// DetectionToggle when it changes, which gives OK its usable or unusable look. There is no
// close button. Nothing in the game opens it yet.

#include <array>
#include <memory>

#include "ProtocolPanelBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Props;
class Sprite;
}  // namespace engine

class ProtocolPanel : public ProtocolPanelBase {
 public:
  const char* typeName() const override { return "ProtocolPanel"; }
  // Template property "BtnSprite": [usable, unusable] looks of OK (the green and the blue
  // button pictures when absent).
  void Deserialize(const engine::Props& p);
  void InitUI() override;
  void OnOKButton() override;
  void DetectionToggle();

  static inline engine::Ref<ProtocolPanel> panel;
  std::array<std::shared_ptr<engine::Sprite>, 2> BtnSprite;
  bool isClick = false;
};
