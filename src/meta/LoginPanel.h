#pragma once
// The games-service page (stack panel Login), opened by the settings' "login" button: a
// sign-in group (sign in, achievements, leaderboard) and a signed-out group. The edition has
// no games service: each of these buttons shows the toast "Meta_ServiceAbsent" instead of
// doing nothing, and nobody is signed in.
//
// UpUI is the entry of a sign-in result from the platform (its text is not used): it sets the
// labels again. ChangePosBtn("signIn") shows the sign-in group, any other text the other.

#include <string_view>

#include "LoginPanelBase.h"
#include "engine/core/Ref.h"

class LoginPanel : public LoginPanelBase {
 public:
  const char* typeName() const override { return "LoginPanel"; }
  void InitUI() override;
  void Init();
  void UpUI(std::string_view text);
  void ChangePosBtn(std::string_view text);

  void OnSignButton() override;
  void OnchengjiuBtn() override;
  void OnpaihangBtn() override;
  void OnchengjiuBtn1() override;
  void OnpaihangBtn1() override;
  void ShowChengjiu();
  void Showpaihang();

  static inline engine::Ref<LoginPanel> panel;
};
