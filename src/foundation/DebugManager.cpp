/*
 * Collects log text in one static string shared by all instances, so lines added while Msg is null
 * still appear with the next ShowMsg that has a label.
 */
#include "foundation/DebugManager.h"

#include "foundation/PersistentRules.h"

void DebugManager::Awake() {
  ApplyRuleB(this, action);
}

void DebugManager::Start() {
  action = this;
  CloseDebug();
}

void DebugManager::ShowMsg(std::string_view text, bool /*unused*/) {
  str_old += text;
  str_old += "\r\n";
  if (Msg) Msg->SetText(str_old);
}

void DebugManager::showLog() {
  if (ShowDebugMsgBg) ShowDebugMsgBg->SetActive(true);
}

void DebugManager::CloseDebug() {
  if (ShowDebugMsgBg) ShowDebugMsgBg->SetActive(false);
}

void DebugManager::ClearMsg() {
  str_old.clear();
}
