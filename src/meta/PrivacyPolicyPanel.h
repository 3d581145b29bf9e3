#pragma once
// The privacy policy (stack panel PrivacyPolicy) and the terms of service (TermsOfService),
// opened by the settings' "S_PrpButton" and "S_TosButton": a title, a scrolling text and OK.
// OK and the close button only close the page.
//
// The scrolling text takes the language text "PrivacyPolicy_Text" / "TermsOfService_Text" so
// it reads in the player's language; the template's text stays when the key is missing.

#include "PrivacyPolicyPanelBase.h"
#include "engine/core/Ref.h"

class PrivacyPolicyPanel : public PrivacyPolicyPanelBase {
 public:
  const char* typeName() const override { return "PrivacyPolicyPanel"; }
  void InitUI() override;
  void InitLanguageFont();
  void OnOKButton() override;
  static inline engine::Ref<PrivacyPolicyPanel> panel;
};
