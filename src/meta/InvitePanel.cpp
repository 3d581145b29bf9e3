/*
 * Fills the invite page with friend rows and, after the button delay, hands the selected ids to
 * SocialService. The selection is read only when the delay is over, so a change made in between
 * still counts.
 */
#include "meta/InvitePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/DataManager.h"
#include "meta/SocialService.h"

void InvitePanel::InitUI() {
  panel = this;
  engine::Log::Info("InviteUI  Start  ");
  engine::Transform* t = transform()->Find("LLiveTemplate/LLives");
  rows.Load(t ? t->gameObject() : nullptr, transform()->Find("bg/lives_img_ask_2/Livegrid"));
}

void InvitePanel::OnSelectAllBtn() {
  engine::Transform* tick = transform()->Find("bg/SelectAllBtn/SelectImg");
  rows.SelectAll(tick ? tick->gameObject() : nullptr);
}

void InvitePanel::OnContinue_Button() {
  StartRoutine(Call_ClickInviteUI(DataManager::btnAnimationTime));
}

engine::Routine InvitePanel::Call_ClickInviteUI(float time) {
  co_await engine::Wait(time);
  if (rows.LiveListObj.empty()) co_return;
  std::vector<std::string> ids = rows.Selected();
  std::string joined;
  // The comma goes in front of each id after the first: a and b give "a,b".
  for (const std::string& id : ids) joined += (joined.empty() ? "" : ",") + id;
  SocialService::Invite(std::move(ids), std::move(joined));
}
