#include "engine/services/ServicePump.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/services/Ads.h"
#include "engine/services/Http.h"
#include "engine/services/NativeBridge.h"
#include "engine/services/Purchases.h"

namespace engine {
namespace {

// World::AddFrameEndHook has no removal and no query; World::Reset clears the hooks. The hook
// keeps a token alive; once the world drops the hook the token expires and we know to
// install it again.
std::weak_ptr<int>& Token() {
  static std::weak_ptr<int> token;
  return token;
}

}  // namespace

void ServicePump::Ensure() {
  if (!Token().expired()) return;
  auto token = std::make_shared<int>(0);
  Token() = token;
  World::AddFrameEndHook([token] { PumpAll(); });
}

bool ServicePump::Installed() {
  return !Token().expired();
}

void ServicePump::PumpAll() {
  Ads::Pump();
  Purchases::Pump();
  Http::Pump();
  NativeBridge::Pump();
}

}  // namespace engine
