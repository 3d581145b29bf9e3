#pragma once
// The screen the player sees when the game cannot start (a table or the configuration file is
// missing or broken): a dark overlay over everything with the error text.

#include <string>

class StartupErrorScreen {
 public:
  static constexpr const char* kObjectName = "StartupError";
  static constexpr const char* kTextPath = "StartupError/Panel/Message";
  // Shows the screen in the current scene (again with the new text when already shown).
  static void Show(const std::string& message);
};
