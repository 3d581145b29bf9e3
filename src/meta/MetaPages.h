#pragma once
// Small helpers shared by the settings' pages, the gift-code box and the social screens.

#include <string_view>

namespace engine {
class Text;
}

namespace meta_pages {

// A label's language text (DataManager::SetLanguageFont); a missing key keeps the template's
// text and logs the panel's name.
void SetText(engine::Text* label, std::string_view key, std::string_view panel);
// Closes the top panel with its exit slide, leaving the rest of the stack.
void CloseTop();
// The toast of a key's language text (nothing when no toast can be shown).
void Toast(std::string_view key);
// The toast of the buttons whose online service this edition does not have (connect, sign-in,
// achievements, leaderboard): the button tells the player so instead of doing nothing.
void ServiceAbsent();

}  // namespace meta_pages
