// fruvelle-playtest: plays levels headless through the game's rules and reports how often each
// one was won.
#include "Playtest.h"

#include <cstdio>

int main(int argc, char** argv) {
  PlaytestOptions options;
  std::string error;
  if (!ParsePlaytestOptions(argc, argv, options, error)) {
    std::fprintf(stderr,
                 "fruvelle-playtest: %s\nusage: fruvelle-playtest [--levels 1-637] [--seeds N] "
                 "[--first-seed S] [--policy greedy|random] [--jobs N] [--json PATH] "
                 "[--csv PATH] [--variant game|plain] [--boosters] [--timeout SECONDS] "
                 "[--speed 1-8] [--extra-moves N] [--assets DIR] [--progress|--no-progress]\n",
                 error.c_str());
    return 2;
  }
  return RunPlaytest(options);
}
