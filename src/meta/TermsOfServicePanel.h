#pragma once
// The terms of service (stack panel TermsOfService); see PrivacyPolicyPanel.h.

#include "TermsOfServicePanelBase.h"
#include "engine/core/Ref.h"

class TermsOfServicePanel : public TermsOfServicePanelBase {
 public:
  const char* typeName() const override { return "TermsOfServicePanel"; }
  void InitUI() override;
  void InitLanguageFont();
  void OnOKButton() override;
  static inline engine::Ref<TermsOfServicePanel> panel;
};
