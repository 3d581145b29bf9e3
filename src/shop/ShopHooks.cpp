#include "shop/ShopHooks.h"

#include "engine/core/Log.h"
#include "shop/LoseBuyStepPanel.h"

namespace shop_hooks {

void VideoGrantLoseBuyStep() {
  if (LoseBuyStepPanel* offer = LoseBuyStepPanel::panel.get()) offer->VideoBuyFree();
}

void VideoGrantLottery() {
  engine::Log::Info("shop: the \"lottery\" video grant is not in this build yet");
}

void VideoGrantBoxFree() {
  engine::Log::Info("shop: the \"BoxFree\" video grant is not in this build yet");
}

void CloseLotteryPanel() {}

void SignInResult(const std::string&) {
  engine::Log::Info("shop: the sign-in page is not in this build yet");
}

}  // namespace shop_hooks
