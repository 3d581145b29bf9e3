/*
 * Drives a sign-in page with no games service behind it, so its button handlers all end in the
 * same notice. InitUI and UpUI both go through Init, which sets the labels the same way on opening
 * and after a sign-in result. ChangePosBtn switches between the two groups and touches no label.
 */
#include "meta/LoginPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "meta/MetaPages.h"

namespace {
constexpr const char* kPanel = "LoginPanel";

// A path that the layout does not have is skipped.
void ShowNode(engine::Transform* root, const char* path, bool on) {
  if (engine::Transform* t = root->Find(path)) t->gameObject()->SetActive(on);
}
}  // namespace

void LoginPanel::InitUI() {
  panel = this;
  Init();
}

void LoginPanel::Init() {
  meta_pages::SetText(detail.SignText_Text.get(), "Login_GooglePlay", kPanel);
  // The signed-out group's labels are set on the phone store's build only; this build keeps
  // the template's texts there (the group is hidden unless ChangePosBtn shows it).
  constexpr bool kPhoneStoreBuild = false;
  if (kPhoneStoreBuild && DataManager::Instance().b_isGoolge) {
    meta_pages::SetText(detail.chengjiuText1_Text.get(), "text_ACHIEVEMENT", kPanel);
    meta_pages::SetText(detail.paihangText1_Text.get(), "text_LEADERBOARD", kPanel);
  }
}

void LoginPanel::UpUI(std::string_view /*text*/) {
  Init();
}

void LoginPanel::ChangePosBtn(std::string_view text) {
  // The match is exact, so "signin" shows the signed-out group. The two calls below take opposite
  // values, which keeps the groups from being switched on together.
  const bool signIn = text == "signIn";
  ShowNode(transform(), "bg/SignInPanel", signIn);
  ShowNode(transform(), "bg/SignOutPanel", !signIn);
}

void LoginPanel::OnSignButton() {
  meta_pages::ServiceAbsent();
}
void LoginPanel::OnchengjiuBtn() {
  ShowChengjiu();
}
void LoginPanel::OnpaihangBtn() {
  Showpaihang();
}
void LoginPanel::OnchengjiuBtn1() {
  ShowChengjiu();
}
void LoginPanel::OnpaihangBtn1() {
  Showpaihang();
}
void LoginPanel::ShowChengjiu() {
  meta_pages::ServiceAbsent();
}
void LoginPanel::Showpaihang() {
  meta_pages::ServiceAbsent();
}
