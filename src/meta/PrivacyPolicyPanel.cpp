/*
 * Sets the policy page's title, text and button label in the player's language when the panel
 * opens, and closes the page on OK without storing anything.
 */
#include "meta/PrivacyPolicyPanel.h"

#include "engine/ui/Text.h"
#include "meta/MetaPages.h"

void PrivacyPolicyPanel::InitUI() {
  panel = this;
  InitLanguageFont();
}

void PrivacyPolicyPanel::InitLanguageFont() {
  meta_pages::SetText(detail.title_Text.get(), "PrivacyPolicy_title", "PrivacyPolicyPanel");
  meta_pages::SetText(detail.ok_Text.get(), "PrivacyPolicy_ok", "PrivacyPolicyPanel");
  meta_pages::SetText(detail.Content_Text.get(), "PrivacyPolicy_Text", "PrivacyPolicyPanel");
}

void PrivacyPolicyPanel::OnOKButton() {
  meta_pages::CloseTop();
}
