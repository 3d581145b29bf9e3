/*
 * Fills the lives page with friend rows and sends lives to the selected ones. The send button
 * passes the click lock, shows its feedback and starts a routine, which gathers the ids with
 * GatherSend after the delay and hands them to SocialService. Select all works on the same rows
 * that the gathering reads.
 */
#include "meta/LivesPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "meta/MetaPages.h"
#include "meta/SocialService.h"
#include "ui/BaseUIAnimation.h"

namespace {
engine::GameObject* Node(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject() : nullptr;
}
}  // namespace

void LivesPanel::InitUI() {
  panel = this;
  DataManager::Instance().bFacebookSend = true;
  InitLanguageFont();
  rows.Load(Node(transform(), "LLiveTemplate/LLives"),
            transform()->Find("bg/lives_img_ask_2/Livegrid"));
}

void LivesPanel::InitLanguageFont() {
  meta_pages::SetText(detail.SelectAllText_Text.get(), "LivesSelect", "LivesPanel");
  meta_pages::SetText(detail.LiveBtnText_Text.get(), "LivesSendBtn", "LivesPanel");
}

void LivesPanel::OnSelectAll_Button() {
  rows.SelectAll(Node(transform(), "bg/SelectAll_Button/SelectImg"));
}

void LivesPanel::OnLive_Button() {
  if (!DataManager::bClick) return;
  if (BaseUIAnimation::action)
    BaseUIAnimation::action->ClickButton(Node(transform(), "bg/Live_Button"));
  StartRoutine(Call_SentLife(DataManager::btnAnimationTime));
}

// Leaves out rows that are gone, unselected or already served today: three selected friends, one
// of them served, give two ids.
std::vector<std::string> LivesPanel::GatherSend() const {
  std::vector<std::string> ids;
  for (const engine::Ref<LLives>& row : rows.LiveListObj)
    if (row && row->SelectNow && !SocialService::SentToday(row->friendID))
      ids.push_back(row->friendID);
  return ids;
}

engine::Routine LivesPanel::Call_SentLife(float time) {
  co_await engine::Wait(time);
  // Without rows the service is not called; with rows but nobody eligible it gets an empty list.
  if (rows.LiveListObj.empty()) co_return;
  SocialService::SendLives(GatherSend());
}
