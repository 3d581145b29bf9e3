// fruvelle-driver: the game headless on the virtual clock, driven by a script.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "Driver.h"
#include "engine/core/World.h"

int main(int argc, char** argv) {
  // One JSON line per command, flushed as it goes (also when the process ends abruptly).
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  DriverOptions options;
  std::string error;
  if (!Driver::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr,
                 "fruvelle-driver: %s\nusage: fruvelle-driver [--data-dir DIR] [--assets DIR] "
                 "[--seed N] [--now UNIX] [--tz ZONE] [--lang NAME] [--screen WxH] "
                 "[--edition global|china] [--draw always|needed] [--developer] "
                 "[--script FILE]\n",
                 error.c_str());
    return 2;
  }
  Driver driver(options);
  driver.Boot();
  int errors = 0;
  if (options.scriptPath.empty()) {
    errors = driver.Run(std::cin, std::cout);
  } else {
    std::ifstream in(options.scriptPath);
    if (!in) {
      std::fprintf(stderr, "fruvelle-driver: cannot read %s\n", options.scriptPath.c_str());
      return 2;
    }
    errors = driver.Run(in, std::cout);
  }
  (void)errors;
  return 0;
}
