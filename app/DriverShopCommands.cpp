#include "DriverShopCommands.h"

#include <string>

#include "Driver.h"
#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/services/Ads.h"
#include "engine/services/NativeBridge.h"
#include "engine/services/Purchases.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "shop/PayManager.h"

namespace {

// Frames that deliver a store answer (service step), run its one-frame grant step and let the
// panels react.
constexpr long kGrantFrames = 4;

// Steps one frame only when the application runs and has not counted a frame yet; later calls do
// nothing, so they cost no extra frame.
void EnsureStarted() {
  if (engine::App::running() && engine::Time::frameCount() == 0) Driver::StepFrames(1);
}

Driver::Json AdsStatus() {
  return Driver::Json{{"ready", engine::Ads::IsRewardedVideoReady()},
                      {"showing", engine::Ads::IsShowingRewardedVideo()},
                      {"interstitials", engine::Ads::interstitialsShown()},
                      {"banner", engine::Ads::bannerVisible()}};
}

}  // namespace

void RegisterShopDriverCommands() {
  Driver::Register(
      "buy",
      [](const DriverArgs& a) -> Driver::Json {
        a.ExpectAtLeast(1, "buy PRODUCT-ID");
        EnsureStarted();
        PayManager* pay = PayManager::pay.get();
        if (!pay) throw DriverError("buy: there is no purchase manager");
        const std::string id = a[0];
        const int goldBefore = UserManager::Instance().getGold();
        const size_t pendingBefore = engine::Purchases::Pending();
        // The purchase log count serves as the sign of a grant: a change across Pay and the one
        // frame after it is reported as granted.
        const int logBefore = DataManager::Instance().GetDBKey("FB_buynum", 0);
        pay->Pay(id);
        Driver::StepFrames(1);
        const bool granted = DataManager::Instance().GetDBKey("FB_buynum", 0) != logBefore;
        // Requested compares the counts around the call, so with one order already waiting, a rise
        // from 1 to 2 still reads as true.
        return Driver::Json{{"product", id},
                            {"requested", engine::Purchases::Pending() > pendingBefore},
                            {"granted", granted},
                            {"pending", engine::Purchases::Pending()},
                            {"gold", UserManager::Instance().getGold()},
                            {"goldBefore", goldBefore}};
      },
      "buy PRODUCT-ID");

  Driver::Register(
      "purchases",
      [](const DriverArgs& a) -> Driver::Json {
        a.ExpectAtLeast(1, "purchases fail-next | status | complete | replay");
        Driver::Json out = Driver::Json::object();
        if (a[0] == "fail-next") {
          engine::Purchases::SetNextPurchaseFails(true);
        } else if (a[0] == "complete") {
          // This counts the store's own purchases; a China order settled below is added to it.
          int completed = engine::Purchases::CompletePendingNow();
          out["completed"] = completed;
          // The China edition's orders go through its own payment bridge: its stand-in answers
          // the order with the success message naming the product's payment id.
          out["chinaOrder"] = nullptr;
          if (PayManager* pay = PayManager::pay.get(); pay && !pay->pendingChinaOrder.empty()) {
            // Copied because the success call may empty the member, while the name is still needed
            // for the answer.
            const std::string order = pay->pendingChinaOrder;
            const ConfigTable::Row* row = DataManager::Instance().dDataPayGoldChina.Find(order);
            const std::string* pid = row ? row->Find("pid") : nullptr;
            if (pid) {
              pay->onPaySuccessChinaRewardID(*pid);
              // Only an emptied member counts as settled. An order with no table row or no pid
              // never gets the message, so chinaOrder stays null and the count is unchanged.
              if (pay->pendingChinaOrder.empty()) {
                out["chinaOrder"] = order;
                ++completed;
              }
            }
          }
          // Written again to include the China order: two store purchases plus that order give 3.
          out["completed"] = completed;
          Driver::StepFrames(kGrantFrames);
          out["gold"] = UserManager::Instance().getGold();
        } else if (a[0] == "replay") {
          out["replayed"] = engine::Purchases::ReplayLastAnswer();
          Driver::StepFrames(kGrantFrames);
          out["gold"] = UserManager::Instance().getGold();
        } else if (a[0] != "status") {
          throw DriverError("purchases: fail-next or status, or complete or replay");
        }
        // All accepted subcommands end with these two counts, read after any frames have run.
        out["pending"] = engine::Purchases::Pending();
        out["unacknowledged"] = engine::Purchases::Unacknowledged().size();
        return out;
      },
      "purchases fail-next | status | complete | replay");

  Driver::Register(
      "ads",
      [](const DriverArgs& a) -> Driver::Json {
        a.ExpectAtLeast(1, "ads ready on|off | fail-next | status | complete | fail");
        bool finished = false;
        const bool finishing = a[0] == "complete" || a[0] == "fail";
        if (a[0] == "ready") {
          a.ExpectAtLeast(2, "ads ready on|off");
          // Any word other than "on" switches readiness off.
          engine::Ads::SetRewardedVideoReady(a[1] == "on");
        } else if (a[0] == "fail-next") {
          engine::Ads::SetNextRewardedVideoFails(true);
        } else if (finishing) {
          // The argument is true for complete and false for fail. Frames are stepped only when a
          // video was really ended, so a call with none running leaves game time alone.
          finished = engine::Ads::FinishShowingNow(a[0] == "complete");
          if (finished) Driver::StepFrames(kGrantFrames);
        } else if (a[0] != "status") {
          throw DriverError("ads: ready on|off, fail-next or status, or complete or fail");
        }
        Driver::Json out = AdsStatus();
        if (finishing) out["finished"] = finished;
        return out;
      },
      "ads ready on|off | fail-next | status | complete | fail");
}
