#pragma once
// The China edition's gift-code box (stack panel CdKey2): the same interpreter as CdKeyPanel,
// and, like it, only in developer mode (outside it the invalid-code toast).
//
// GM: in developer mode (this build's authoring-editor flag) the text runs at once; then,
// when the debug-switch host is set (engine::Http address "cdkey_switch_host", an https://
// address only), the page "cdeky.html" at its root is fetched and the text runs again when
// the whole reply is exactly "vukt". A reply that ends after the panel is gone is dropped.
//
// The panel's template is the China edition's; until it exists, this class serves the logic.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "meta/CdKeyPanel.h"

class CdKey2Panel : public engine::Component {
 public:
  const char* typeName() const override { return "CdKey2Panel"; }
  static void GMRun(std::string_view text) { CdKeyPanel::GMRun(text); }

  // The confirm button's steps: a text equal to the last one does nothing; else GM.
  void Confirm(std::string_view text);
  void GM(std::string_view text);
  // The page's address from the host setting, or empty when the host is unset or not https.
  static std::string SwitchPageAddress();

  static constexpr const char* kHostSetting = "cdkey_switch_host";
  static constexpr const char* kSwitchWord = "vukt";
  std::string oldstr;
};
