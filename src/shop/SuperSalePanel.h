#pragma once
// The super-sale pack (stack panel SuperSale): one store product, "Fruvelle_499_022" (its row
// of "PayGold" plus two brushes, two droppers and two creams, granted by the purchase road).
// PayButton asks the purchase manager for it 0.2 s after its press; the panel stays open until
// the completed purchase closes it. S_CloseButton_ft closes the panel.
//
// The panel also carries a three-card pick (IEBuyStart, started by StartCardPick): the cards
// show, pulse and drop one after another, then a highlight frame runs over them every 0.1 s;
// 3 s after the draw started it stops on the drawn card (1 brush, 2 dropper, 3 cream) at its
// next pass, "reward" plays, and 0.5 s later two of that booster are given for nothing and the
// free-gift pop-up shows it; 2 s after the stop the top panel closes. Nothing in the game
// starts the pick.

#include "SuperSalePanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/GameTypes.h"

class SuperSalePanel : public SuperSalePanelBase {
 public:
  const char* typeName() const override { return "SuperSalePanel"; }

  static constexpr const char* kProductId = "Fruvelle_499_022";
  static constexpr int kBoostersPerCard = 2;

  // The booster and item id of card 1 to 3; NONE and 0 for any other.
  struct Card {
    Put_SkillType booster = Put_SkillType::NONE;
    int itemId = 0;
  };
  static Card CardOf(int card);

  void InitUI() override;
  void OnPayButton() override;
  // In place of the generated (empty) handler: closes the panel like the other offers.
  void OnS_CloseButton_ft() override;

  // Starts the card pick; `drawn` 1 to 3 fixes the card (tests), 0 draws it at random.
  void StartCardPick(int drawn = 0);
  // Grants card k: two boosters for nothing and the free-gift pop-up; other k grant nothing.
  void Reward(int k);

  bool bStop = false;
  int iStop = 0;
  // The card the highlight frame is on (1 to 3), 0 before the draw.
  int current = 0;
  // Passes of the frame over the cards since the draw started.
  int passes = 0;
  bool granted = false;

  static inline engine::Ref<SuperSalePanel> panel;

 private:
  engine::Routine PayLater();
  engine::Routine IEBuyStart(int drawn);
  engine::Routine Highlight();
  engine::Routine Stop(int drawn);
  engine::Transform* CardTransform(int card) const;
  void ShowFrame(int card);
  bool picking_ = false;
};
