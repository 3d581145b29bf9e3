#pragma once
// The language text of a key on a panel label (DataManager::SetLanguageFont, font group
// "Public"). A key the table lacks leaves the label's template text and logs a warning naming
// the panel, so one missing text never stops a panel's set-up.

#include <string_view>

namespace engine {
class Text;
}

namespace panel_texts {

void Set(engine::Text* label, std::string_view key, std::string_view panel);

}  // namespace panel_texts
