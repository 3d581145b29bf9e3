// Fruvelle: the game in a window. It takes no command-line options.

#include "Boot.h"
#include "engine/app/App.h"

int main() {
  ConfigureGame(BootOptions{});
  return engine::App::RunWindow();
}
