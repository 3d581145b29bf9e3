/*
 * Shows one of several notices in the same box, chosen by the pattern that the opener leaves in
 * DataManager. InitUI copies that number once, and both the explanation and the OK button then
 * follow the copy.
 */
#include "meta/NoticePanel.h"

#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "meta/MetaPages.h"

namespace {
constexpr const char* kPanel = "NoticePanel";
}

const char* NoticePanel::ExplainKey(int pattern) {
  switch (pattern) {
    case 1:
      return "Notice_Explain1";
    case 2:
      return "Notice_Explain2";
    case 3:
      return "ADS_LODING";
    default:
      return nullptr;
  }
}

void NoticePanel::InitUI() {
  panel = this;
  // Must be read before InitLanguageFont, which picks the explanation from it.
  NoticePattern = DataManager::Instance().NoticePattern;
  InitLanguageFont();
}

void NoticePanel::InitLanguageFont() {
  // A pattern without a key, such as 0, leaves the explanation label untouched.
  if (const char* key = ExplainKey(NoticePattern))
    meta_pages::SetText(detail.Explain_Text.get(), key, kPanel);
  meta_pages::SetText(detail.Title_Text.get(), "Notice_Title", kPanel);
  meta_pages::SetText(detail.OkText_Text.get(), "Notice_OkText", kPanel);
}

void NoticePanel::OnOKButton() {
  switch (NoticePattern) {
    case 1:
      SaveData();
      break;
    case 2:
      LoadData();
      break;
    case 3:
      meta_pages::CloseTop();
      break;
    default:
      break;
  }
}

void NoticePanel::SaveData() {
  meta_pages::CloseTop();
}

void NoticePanel::LoadData() {
  meta_pages::CloseTop();
}
