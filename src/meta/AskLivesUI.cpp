/*
 * Runs a pop-up that lists friends as rows cloned from a template and asks them for lives. Start
 * loads the rows and wires three buttons, and LoadFriend appends one more row. The send button
 * goes through ButtonStep into a routine that waits, gathers the ids of the rows and hands them to
 * SocialService.
 */
#include "meta/AskLivesUI.h"

#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "foundation/DataManager.h"
#include "meta/MetaPages.h"
#include "meta/SocialService.h"

void AskLivesUI::Start() {
  action = this;
  rows = FriendRows{};
  InitLanguageFont();
  engine::Transform* row = transform()->Find("RowTemplate/LLives");
  rows.Load(row ? row->gameObject() : nullptr, Node("lives_img_ask_2/Livegrid"));
  Wire("CloseBtn", [this] { CloseLivesUI(); });
  Wire("SelectAll_Button", [this] { SelectAll(); });
  Wire("SendBtn", [this] { ClickAskSend(); });
}

void AskLivesUI::InitLanguageFont() {
  meta_pages::SetText(TextAt("SelectAllText"), "LivesSelect", "AskLivesUI");
  meta_pages::SetText(TextAt("SendBtn/BtnText"), "LivesAskBtn", "AskLivesUI");
}

bool AskLivesUI::KeepsOpen(const std::string& name) const {
  return name.find("LLives") != std::string::npos || name.find("AskLivesUI") != std::string::npos;
}

void AskLivesUI::LoadFriend(std::string_view /*name*/, std::string_view id) {
  engine::Transform* row = transform()->Find("RowTemplate/LLives");
  engine::Transform* parent = Node("lives_img_ask_2/Livegrid");
  // Both nodes are needed before cloning; without either one no row is added.
  if (!row || !parent) return;
  engine::GameObject* go = engine::Instantiate(row->gameObject(), parent);
  go->SetActive(true);
  if (LLives* r = go->GetComponent<LLives>()) {
    r->SetPeopleImage(id);
    rows.LiveListObj.emplace_back(r);
  }
}

void AskLivesUI::ClickAskSend() {
  ButtonStep("SendBtn", [this] { return Call_ClickAskSend(DataManager::btnAnimationTime); });
}

engine::Routine AskLivesUI::Call_ClickAskSend(float time) {
  co_await engine::Wait(time);
  if (rows.LiveListObj.empty()) co_return;
  std::vector<std::string> ids;
  std::string joined;
  for (const engine::Ref<LLives>& row : rows.LiveListObj) {
    if (!row) continue;
    ids.push_back(row->friendID);
    // The comma goes in only once joined holds text, so the ids "7" and "9" give "7,9" with no
    // comma in front.
    joined += (joined.empty() ? "" : ",") + row->friendID;
  }
  SocialService::AskLives(std::move(ids), std::move(joined));
}
