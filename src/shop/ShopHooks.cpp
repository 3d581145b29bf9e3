/*
 * Passes video rewards and close requests on to panels of other features. Each panel is reached
 * through its static reference, and when it is not open the call does nothing.
 */
#include "shop/ShopHooks.h"

#include "engine/core/Log.h"
#include "meta/LotteryPanel.h"
#include "meta/TreasureBoxPanel.h"
#include "shop/LoseBuyStepPanel.h"

namespace shop_hooks {

void VideoGrantLoseBuyStep() {
  if (LoseBuyStepPanel* offer = LoseBuyStepPanel::panel.get()) offer->VideoBuyFree();
}

void VideoGrantLottery() {
  if (LotteryPanel* lottery = LotteryPanel::panel.get()) lottery->ActivateTheLuckyDraw();
}

void VideoGrantBoxFree() {
  if (TreasureBoxPanel* box = TreasureBoxPanel::panel.get()) box->Award();
}

void CloseLotteryPanel() {
  if (LotteryPanel* lottery = LotteryPanel::panel.get()) lottery->OnS_CloseButton();
}

// The result text is not used; the call only leaves a log line.
void SignInResult(const std::string&) {
  engine::Log::Info("shop: the sign-in page is not in this build yet");
}

}  // namespace shop_hooks
