/*
 * Hands a typed text to the command interpreter of CdKeyPanel. The button leads to Confirm, which
 * drops a repeat, and then to GM, which runs the text and may run it once more after a web reply.
 */
#include "meta/CdKey2Panel.h"

#include "engine/core/Log.h"
#include "engine/services/Http.h"
#include "engine/ui/InputField.h"
#include "foundation/DeveloperMode.h"
#include "meta/MetaPages.h"

void CdKey2Panel::InitUI() {
  panel = this;
  meta_pages::SetText(detail.CdKeyTitle_Text.get(), "CdKey_Title", "CdKey2Panel");
  meta_pages::SetText(detail.CdKeyBtnText_Text.get(), "CdKey_Confirm", "CdKey2Panel");
  meta_pages::SetText(detail.Placeholder_Text.get(), "CdKey_Placeholder", "CdKey2Panel");
}

void CdKey2Panel::OnS_CdKeyButton() {
  engine::InputField* field = detail.InputField_InputField.get();
  Confirm(field ? field->text() : std::string());
}

std::string CdKey2Panel::SwitchPageAddress() {
  std::string host = engine::Http::Address(kHostSetting);
  if (host.empty()) return {};
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  if (host.rfind("https://", 0) != 0) {
    engine::Log::Error("gift code: the debug-switch host must be an https:// address");
    return {};
  }
  if (host.back() != '/') host += '/';
  return host + "cdeky.html";
}

void CdKey2Panel::Confirm(std::string_view text) {
  engine::Log::Info("gift code: confirm");
  // An empty text never counts as a repeat and goes on to GM each time.
  if (!oldstr.empty() && oldstr == text) return;
  oldstr = std::string(text);
  GM(text);
}

void CdKey2Panel::GM(std::string_view text) {
  if (!DeveloperMode::On()) {
    CdKeyPanel::Redeem(text);  // the invalid-code toast
    return;
  }
  GMRun(text);
  const std::string page = SwitchPageAddress();
  if (page.empty()) return;
  engine::Log::Info("gift code: asking the debug switch");
  // The callback keeps its own string, since text is only a view and may no longer be valid when
  // the reply arrives.
  engine::Http::Get(
      page,
      [code = std::string(text)](const engine::HttpResponse& r) {
        engine::Log::Info("gift code: the debug switch answered");
        if (r.ok() && r.body == kSwitchWord) GMRun(code);
      },
      this);
}
