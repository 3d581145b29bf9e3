/*
 * Fills the lives pop-up with friend rows and sends lives to the selected friends after the button
 * delay. Start publishes the pop-up through `action`, which LLives uses to report a row that is
 * leaving, then loads the rows and wires the three buttons.
 */
#include "meta/LivesUI.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/DataManager.h"
#include "meta/MetaPages.h"
#include "meta/SocialService.h"

void LivesUI::Start() {
  engine::Log::Info(" OnStart InitFaceBookSent>1");
  action = this;
  DataManager::Instance().bFacebookSend = true;
  InitLanguageFont();
  engine::Transform* row = transform()->Find("RowTemplate/LLives");
  rows.Load(row ? row->gameObject() : nullptr, Node("lives_img_ask_2/Livegrid"));
  Wire("CloseBtn", [this] { CloseLivesUI(); });
  Wire("SelectAll_Button", [this] { SelectAll(); });
  Wire("SendBtn", [this] { SentLife(); });
}

void LivesUI::InitLanguageFont() {
  meta_pages::SetText(TextAt("SelectAllText"), "LivesSelect", "LivesUI");
  meta_pages::SetText(TextAt("SendBtn/BtnText"), "LivesSendBtn", "LivesUI");
}

// A name that contains "LivesUI" anywhere counts, so the window's "LivesUIWindow" does too; case
// matters.
bool LivesUI::KeepsOpen(const std::string& name) const {
  return name.find("LivesUI") != std::string::npos;
}

void LivesUI::SentLife() {
  ButtonStep("SendBtn", [this] { return Call_SentLife(DataManager::btnAnimationTime); });
}

engine::Routine LivesUI::Call_SentLife(float time) {
  co_await engine::Wait(time);
  if (rows.LiveListObj.empty()) co_return;
  // The same filter as LivesPanel::GatherSend; a change to one has to be made in the other as
  // well.
  std::vector<std::string> ids;
  for (const engine::Ref<LLives>& row : rows.LiveListObj)
    if (row && row->SelectNow && !SocialService::SentToday(row->friendID))
      ids.push_back(row->friendID);
  SocialService::SendLives(std::move(ids));
}
