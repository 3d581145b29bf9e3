#pragma once
// The floating toast: a message that rises, waits, fades out and removes itself. The toast is
// made from its template by GameController::ShowToast, which pads the message.
//
// When it first runs: `SM` moves to local y -450 in 1 s (OutSine), stays 1 s, then its canvas
// group fades to alpha 0 in 1 s (OutSine); 2 s after that the toast object is destroyed, so a
// toast lives 5 s. The text may be set at any time; the motion does not change.
//
// Template properties: "SM" (node path of the moving part, which carries a CanvasGroup) and
// "SMText" (node path of its Text).

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class ShortMessage : public engine::Component {
 public:
  static constexpr float kRiseToY = -450;
  static constexpr float kRiseSeconds = 1;
  static constexpr float kHoldSeconds = 1;
  static constexpr float kFadeSeconds = 1;
  static constexpr float kLingerSeconds = 2;

  const char* typeName() const override { return "ShortMessage"; }
  void Start() override;

  void SetText(std::string_view str);

  engine::Ref<engine::GameObject> SM;
  engine::Ref<engine::Text> SMText;
};
