/*
 * Draws one reward at setup and holds it until a rewarded video has been watched. InitUI draws the
 * row and listens for completed videos, OnOkButton starts one, and the listener passes its
 * completion to PayManager, which leads back to Award. Three fields carry the state between these
 * steps: index is negative when there is nothing to give, indexads is 1 while a video started here
 * is awaited, and granted blocks a second payout.
 */
#include "meta/TreasureBoxPanel.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/res/Props.h"
#include "engine/services/Ads.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/Util.h"
#include "level_panels/PanelTexts.h"
#include "meta/MetaGrant.h"
#include "shop/PayManager.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"

void TreasureBoxPanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  AwardsImage = p.GetComponent<engine::Image>("AwardsImage");
  NumberText = p.GetComponent<engine::Text>("NumberText");
  title = p.GetComponent<engine::Text>("title");
  OkText = p.GetComponent<engine::Text>("OkText");
  CloseText = p.GetComponent<engine::Text>("CloseText");
  AdText = p.GetComponent<engine::Text>("AdText");
}

void TreasureBoxPanel::OnDestroy() {
  if (adListener_) engine::Ads::RemoveListener(adListener_);
  adListener_ = 0;
  // The shared reference is dropped only while it still points here, so a newer panel that has
  // taken it over stays reachable.
  if (panel.get() == this) panel.reset();
}

// With weights 10, 0, 30 and r = 10 the running sum reaches r at row 1; with r = 11 it stays at 10
// through row 2 and reaches 40 at row 3. A row of weight 0 or less adds nothing, so for r of 1 or
// more it is never picked.
int TreasureBoxPanel::PickRow(const int (&weights)[9], int r) {
  int running = 0;
  for (int i = 1; i <= 9; ++i) {
    running += weights[i - 1] > 0 ? weights[i - 1] : 0;
    if (running >= r) return i;
  }
  return -1;
}

int TreasureBoxPanel::GetStochasticBox() {
  int weights[9] = {};
  int sum = 0;
  try {
    for (int i = 1; i <= 9; ++i) {
      const int w =
          ConfigTable::ToInt(DataManager::Instance().dDataTreasureBox[std::to_string(i)]["weight"]);
      weights[i - 1] = w;
      // Negative weights are left out here just as in PickRow, so the largest r equals the final
      // running sum and a row is found for each r drawn.
      if (w > 0) sum += w;
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("TreasureBox: ") + e.what());
    return -1;
  }
  if (sum < 1) {
    engine::Log::Error("TreasureBox: the weights add up to 0; no reward can be drawn");
    return -1;
  }
  const int r = engine::Random::Range(1, sum + 1);
  const int row = PickRow(weights, r);
  engine::Log::Info("TreasureBox draw: " + std::to_string(row));
  return row;
}

void TreasureBoxPanel::InitUI() {
  panel = this;
  adListener_ = int(engine::Ads::AddCompletedListener(
      [self = engine::Ref<TreasureBoxPanel>(this)](const std::string&, const std::string& where) {
        if (!self || self->indexads != 1 || (!where.empty() && where != "BoxFree")) return;
        // Cleared before the callback, so another completion event finds no awaited video and is
        // ignored.
        self->indexads = 0;
        // The video table grants the box on the open panel (Award, once).
        if (PayManager* pay = PayManager::pay.get()) pay->VideoCallBack("BoxFree");
      },
      this));
  panel_texts::Set(title.get(), "SpecialAwards_Title", "TreasureBoxPanel");
  panel_texts::Set(AdText.get(), "SpecialAwards_AdText", "TreasureBoxPanel");
  panel_texts::Set(OkText.get(), "SpecialAwards_Ok", "TreasureBoxPanel");
  panel_texts::Set(CloseText.get(), "SpecialAwards_Close", "TreasureBoxPanel");
  index = GetStochasticBox();
  if (index < 0) {
    // Nothing to give: the box offers no video.
    if (detail.OkButton_Button) detail.OkButton_Button->SetInteractable(false);
    return;
  }
  const ConfigTable::Row& row = DataManager::Instance().dDataTreasureBox[std::to_string(index)];
  icon = ConfigTable::ToInt(row["icon"]);
  inumber1 = ConfigTable::ToInt(row["inumber1"]);
  if (AwardsImage)
    if (auto sprite =
            Util::GetResourcesSprite("Img/ShowIcon/boosters_icon_" + std::to_string(icon), 0, 0))
      AwardsImage->SetSprite(sprite);
  if (NumberText) NumberText->SetText("+" + std::to_string(inumber1));
}

void TreasureBoxPanel::OnUpdate() {
  engine::Button* ok = detail.OkButton_Button.get();
  // The index test keeps a box without a reward from getting back the button that InitUI disabled.
  if (!ok || !ok->gameObject()->activeInHierarchy() || index < 0) return;
  const double now = engine::Time::time();
  // The button is refreshed at most once per delayTime. As hasVideoTime starts at -5 and the delay
  // is 3, the first check passes even at time 0.
  if (now - hasVideoTime > delayTime) {
    hasVideoTime = now;
    ok->SetInteractable(bool(PayManager::pay) && !engine::Ads::IsShowingRewardedVideo());
  }
}

void TreasureBoxPanel::OnOkButton() {
  // Disabled before the checks, so quick repeated taps do not get through; the next refresh in
  // OnUpdate enables it again once no video is showing.
  if (engine::Button* ok = detail.OkButton_Button.get()) ok->SetInteractable(false);
  if (index < 0 || granted || !engine::Ads::IsRewardedVideoReady()) return;
  indexads = PayManager::StartVideo("BoxFree") ? 1 : 0;
}

void TreasureBoxPanel::Award() {
  if (granted || index < 0) return;
  granted = true;
  meta_grant::SendReward(icon, inumber1);
  if (BaseUIAnimation* anim = BaseUIAnimation::action) anim->ShowProp({icon}, {inumber1}, nullptr);
  UI::Instance().ClosePanel(true, false);
}
