#pragma once
// The settings (stack panel Setting 5), opened by the title scene's settings button and by the
// native message `iostoVessa` with any text other than "1".
//
// Stand-in, completed by the meta issue on the panel base (music and sound toggles, save and
// load, links, the language choice).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SettingPanel : public engine::Component {
 public:
  const char* typeName() const override { return "SettingPanel"; }
  static inline engine::Ref<SettingPanel> panel;
};
