#pragma once
// The gold shop (stack panel BuyGold 12), opened by the title scene's native message
// `iostoVessa` with "1".
//
// Stand-in, completed by the shop issue on the panel base (tiles, prices, packs, the free-gold
// video, the toast "Gold_Less" through GameController::ShowToast).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BuyGoldPanel : public engine::Component {
 public:
  const char* typeName() const override { return "BuyGoldPanel"; }
  static inline engine::Ref<BuyGoldPanel> panel;
};
