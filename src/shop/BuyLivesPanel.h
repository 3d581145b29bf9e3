#pragma once
// The lives shop (stack panel BuyLives 13); it shows its messages with GameController::ShowToast.
//
// Stand-in, completed by the shop issue on the panel base (it clears DataManager bBuyLivesUI
// when it opens; its video button calls PayManager::VideoCallBack with "BuyLives").

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BuyLivesPanel : public engine::Component {
 public:
  const char* typeName() const override { return "BuyLivesPanel"; }
  static inline engine::Ref<BuyLivesPanel> panel;
};
