#pragma once
// The gift-code box as an older pop-up of the China edition (CdKey2UI), which nothing opens:
// the same interpreter as CdKeyPanel.

#include <string_view>

#include "engine/core/Component.h"
#include "meta/CdKeyPanel.h"

class CdKey2UI : public engine::Component {
 public:
  const char* typeName() const override { return "CdKey2UI"; }
  static void GMRun(std::string_view text) { CdKeyPanel::GMRun(text); }
};
