#pragma once
// The China edition's gift-code box (stack panel CdKey2): the same interpreter as CdKeyPanel.
//
// Stand-in, completed by the meta issue (the panel, GM with its remote debug-switch check).

#include <string_view>

#include "engine/core/Component.h"
#include "meta/CdKeyPanel.h"

class CdKey2Panel : public engine::Component {
 public:
  const char* typeName() const override { return "CdKey2Panel"; }
  static void GMRun(std::string_view text) { CdKeyPanel::GMRun(text); }
};
