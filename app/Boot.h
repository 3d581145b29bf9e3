#pragma once
// Starting the game: the same road for the window program and the headless driver.

#include <string>

struct BootOptions {
  bool headless = false;
  std::string language;  // driver --lang; empty: the system language
  bool china = false;    // driver --edition china
};

// Hands the game's start-up (scene registration and the start scene) to the app.
void ConfigureGame(const BootOptions& options);
