/*
 * Puts the text of a language key on a label in plain white, and turns a thrown lookup fault into
 * a logged warning so that the caller carries on.
 */
#include "level_panels/PanelTexts.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"

namespace panel_texts {

void Set(engine::Text* label, std::string_view key, std::string_view panel) {
  // A panel may pass a label its template does not have; nothing is then looked up or logged.
  if (!label) return;
  try {
    const engine::Color white = engine::Color::white();
    DataManager::Instance().SetLanguageFont(label, white, white, 0, std::string(key), "Public");
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string(panel) + ": no text for " + std::string(key) + ": " +
                         e.what());
  }
}

}  // namespace panel_texts
