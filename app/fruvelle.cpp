// Fruvelle: the game in a window. Its one option picks the edition.

#include <cstdio>
#include <string>

#include "Boot.h"
#include "Edition.h"
#include "engine/app/App.h"

int main(int argc, char** argv) {
  BootOptions options;
  std::string error;
  if (!ParseWindowOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "fruvelle: %s\nusage: fruvelle [--edition global|china]\n", error.c_str());
    return 2;
  }
  ConfigureGame(options);
  return engine::App::RunWindow();
}
