/*
 * Fills the title, button and body labels from the language keys when the panel sets itself up,
 * and closes the top panel of the stack on OK.
 */
#include "meta/TermsOfServicePanel.h"

#include "engine/ui/Text.h"
#include "meta/MetaPages.h"

void TermsOfServicePanel::InitUI() {
  panel = this;
  InitLanguageFont();
}

void TermsOfServicePanel::InitLanguageFont() {
  meta_pages::SetText(detail.title_Text.get(), "TermsOfService_title", "TermsOfServicePanel");
  meta_pages::SetText(detail.ok_Text.get(), "TermsOfService_ok", "TermsOfServicePanel");
  meta_pages::SetText(detail.Content_Text.get(), "TermsOfService_Text", "TermsOfServicePanel");
}

void TermsOfServicePanel::OnOKButton() {
  meta_pages::CloseTop();
}
