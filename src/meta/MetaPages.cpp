/*
 * Gives the small meta screens one way to set texts, close the top panel and show a toast.
 * ServiceAbsent goes through Toast, so its message follows the same language lookup and failure
 * handling.
 */
#include "meta/MetaPages.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "level_panels/PanelTexts.h"
#include "ui/UI.h"

namespace meta_pages {

void SetText(engine::Text* label, std::string_view key, std::string_view panel) {
  panel_texts::Set(label, key, panel);
}

void CloseTop() {
  UI::Instance().ClosePanel(true, false);
}

void Toast(std::string_view key) {
  std::string text;
  // A missing text is logged and ends the toast here, so the exception never reaches the button
  // that asked for it.
  try {
    text = DataManager::Instance().LanguageText(key);
  } catch (const std::exception& e) {
    engine::Log::Error("toast: no text for " + std::string(key) + ": " + e.what());
    return;
  }
  engine::Log::Info("toast: " + text);
  if (GameController* gc = GameController::Instance.get()) gc->ShowToast(text);
}

void ServiceAbsent() {
  Toast("Meta_ServiceAbsent");
}

}  // namespace meta_pages
