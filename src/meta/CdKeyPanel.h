#pragma once
// The gift-code box of the map menu (stack panel CdKey). It redeems no codes: the confirmed
// text goes to the hidden debug-command interpreter GMRun.
//
// Stand-in: GMRun logs, wipes the store for "tromp", parses the number of the number-taking
// words (a missing or bad number stops it before anything changes) and, for "vukt", marks the
// levels up to N as passed with three stars and raises "DB_iNowPassLevelID". The meta issue
// adds the panel, the gold of "qaj" (UserManager::addGold and the map HUD refresh), the
// unlimited lives of "gwub 99" (UserManager::AddLoveInfinite), UserManager iNowPassLevelID, and
// the change to the title scene after "gwub" and "vukt".

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CdKeyPanel : public engine::Component {
 public:
  const char* typeName() const override { return "CdKeyPanel"; }
  static void GMRun(std::string_view text);
  static inline engine::Ref<CdKeyPanel> panel;
};
