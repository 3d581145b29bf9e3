/*
 * Starts a rewarded video and passes its completion on to PayManager, with indexads linking the
 * two steps. The button sets it only after StartVideo succeeds, and the listener reacts only while
 * it is set. Both listeners exist from OnEnable to OnDisable.
 */
#include "shop/GoogleVideoPanel.h"

#include <string>

#include "engine/services/Ads.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "level_panels/PanelTexts.h"
#include "shop/PayManager.h"
#include "shop/ShopCommon.h"

namespace {
constexpr const char* kPlacement = "google";
}

void GoogleVideoPanel::InitUI() {
  panel = this;
  panel_texts::Set(detail.Level_Interface_Level_S_Text.get(), "GoogleVideo_Title",
                   "GoogleVideoPanel");
  panel_texts::Set(detail.Fail_InterFace_Restart2_Text.get(), "GoogleVideo_Remark",
                   "GoogleVideoPanel");
  panel_texts::Set(detail.Text_Text.get(), "GoogleVideo_Btn", "GoogleVideoPanel");
}

void GoogleVideoPanel::OnRetryt_Button() {
  if (indexads == 1 || !engine::Ads::IsRewardedVideoReady()) return;
  if (PayManager::StartVideo(kPlacement)) indexads = 1;
}

void GoogleVideoPanel::OnS_CloseButton() {
  DataManager::Instance().bBuyLivesUI = true;
  shop::CloseIfTop(this);
}

void GoogleVideoPanel::OnEnable() {
  GoogleVideoPanelBase::OnEnable();
  // The handlers hold a Ref and test it, because a video can finish after the panel is gone.
  const engine::Ref<GoogleVideoPanel> self(this);
  adListener_ = engine::Ads::AddCompletedListener(
      [self](const std::string&, const std::string& placement) {
        if (!self || self->indexads != 1 || placement != kPlacement) return;
        // Cleared before the callback, so a repeated completion message cannot grant a second life
        // for one video.
        self->indexads = 0;
        if (PayManager* pay = PayManager::pay.get()) pay->VideoCallBack(kPlacement);
      },
      this);
  failListener_ = engine::Ads::AddFailedListener(
      [self](const std::string& placement, const std::string&) {
        if (self && placement == kPlacement) self->indexads = 0;
      },
      this);
}

void GoogleVideoPanel::OnDisable() {
  for (uint64_t* id : {&adListener_, &failListener_}) {
    // An id of 0 means no listener; resetting it lets OnDisable run again without removing
    // anything twice.
    if (*id) engine::Ads::RemoveListener(*id);
    *id = 0;
  }
  GoogleVideoPanelBase::OnDisable();
}
