#pragma once
// The China edition's gift-code box (stack panel CdKey2, the map menu's "Cd-Key" entry there):
// the same interpreter as CdKeyPanel and, like it, only in developer mode (outside it the
// invalid-code toast).
//
// Confirm: a text equal to the last one handed over does nothing; else GM. GM, in developer
// mode (this build's authoring-editor flag): the text runs at once; then, when the
// debug-switch host is set (engine::Http address "cdkey_switch_host", an https:// address
// only), the page "cdeky.html" at its root is fetched and the text runs again when the whole
// reply is exactly "vukt". A reply that comes after the panel is gone is dropped.

#include <string>
#include <string_view>

#include "CdKey2PanelBase.h"
#include "engine/core/Ref.h"
#include "meta/CdKeyPanel.h"

class CdKey2Panel : public CdKey2PanelBase {
 public:
  const char* typeName() const override { return "CdKey2Panel"; }
  static void GMRun(std::string_view text) { CdKeyPanel::GMRun(text); }

  void InitUI() override;
  void OnS_CdKeyButton() override;
  void Confirm(std::string_view text);
  void GM(std::string_view text);
  // The page's address from the host setting, or empty when the host is unset or not https.
  static std::string SwitchPageAddress();

  static constexpr const char* kHostSetting = "cdkey_switch_host";
  static constexpr const char* kSwitchWord = "vukt";
  static inline engine::Ref<CdKey2Panel> panel;
  std::string oldstr;
};
