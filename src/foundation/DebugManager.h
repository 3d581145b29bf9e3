#pragma once
// The persistent on-screen log panel for developers (rule B, live instance in `action`). No
// flow writes to it; its buttons show, hide and clear it.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class DebugManager : public engine::Component {
 public:
  const char* typeName() const override { return "DebugManager"; }
  void Awake() override;
  // Takes the field again and hides the panel.
  void Start() override;

  // Appends the text and "\r\n" to the collected log and shows all of it.
  void ShowMsg(std::string_view text, bool unused);
  void showLog();
  void CloseDebug();
  // Empties the collected log (the shown text stays until the next ShowMsg).
  void ClearMsg();

  static inline engine::Ref<DebugManager> action;
  static inline std::string str_old;
  engine::Ref<engine::GameObject> ShowDebugMsgBg;  // the panel
  engine::Ref<engine::Text> Msg;
};
