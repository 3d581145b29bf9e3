#include "shop/ShopHooks.h"

#include "engine/core/Log.h"

namespace shop_hooks {

void VideoGrantLoseBuyStep() {
  engine::Log::Info("shop: the \"loseBuyStep\" video grant is not in this build yet");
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
