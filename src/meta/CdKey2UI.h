#pragma once
// The gift-code box as a pop-up (CdKey2UI): the same interpreter as CdKeyPanel.
//
// Stand-in, completed by the meta issue (the pop-up, its confirm and close buttons, GM).

#include <string_view>

#include "engine/core/Component.h"
#include "meta/CdKeyPanel.h"

class CdKey2UI : public engine::Component {
 public:
  const char* typeName() const override { return "CdKey2UI"; }
  static void GMRun(std::string_view text) { CdKeyPanel::GMRun(text); }
};
