#pragma once
// fruvelle-playtest: plays levels headless on the virtual clock through the game's own rules,
// with a policy choosing every move, and reports per level how often they were won.
//
// Every game runs in a process of its own (forked from the program before the engine starts),
// so the engine's singletons, the store and the random stream start afresh for each one and a
// game that hangs or crashes is reported as unplayable without taking the others down.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

enum class PlaytestPolicy {
  Random,  // a uniformly drawn legal swap
  Greedy,  // the game's special-making search and hint first, then the most goal pieces
};

struct PlaytestOptions {
  std::vector<int> levels;
  int seeds = 20;
  int firstSeed = 1;
  PlaytestPolicy policy = PlaytestPolicy::Greedy;
  int jobs = 0;          // 0: one a core
  std::string jsonPath;  // "-" for standard output
  std::string csvPath;
  bool plain = false;     // --variant plain: lv1..lv100 instead of the "_1" files
  bool boosters = false;  // the greedy policy may use the store's boosters
  bool progress = false;  // a progress bar on standard error
  // The game clock's scale: every 1/60 s frame stands for speed / 60 s of game time. 4 plays
  // the same games as 1 (the rules wait for time, not for frames) in a third of the time.
  float speed = 4;
  int extraMoves = 0;  // moves added to every level's limit (to measure what a level needs)
  double timeoutSeconds = 300;  // wall time a game may take before it counts as no answer
  std::vector<std::string> assetRoots;
};

// One played game.
struct PlaytestGame {
  int level = 0;
  int seed = 0;
  std::string file;
  std::string kind;
  bool won = false;
  int moveLimit = 0;  // the level's moves
  int movesUsed = 0;  // accepted swaps
  int goalLeft = 0;   // goal pieces still asked for at the end (counters below 0 count 0)
  std::vector<std::pair<std::string, int>> goals;  // every goal counter at the end
  int cascades = 0;  // cascade passes after the swaps, summed over the game
  int boostersUsed = 0;
  int vanishedPieces = 0;  // swaps chosen on a piece that a cannon shot took before the drag
  int oneWayDrags = 0;     // swaps the input took only when dragged from the second piece
  long frames = 0;
  std::string error;  // not empty: the game could not be played to its end
};

// What one level's games add up to.
struct PlaytestLevel {
  int level = 0;
  std::string file;
  std::string kind;
  int moveLimit = 0;
  int games = 0;
  int wins = 0;
  double movesMedian = -1;     // of the won games; -1 without a win
  double goalLeftMedian = -1;  // of the lost games; -1 without a loss
  double cascadesPerMove = 0;
  std::vector<std::pair<int, std::string>> errors;  // seed, message
};

// Parses "1-637", "5", "1-10,55,60-62" into levels (ascending, no repeats).
bool ParseLevelList(std::string_view text, std::vector<int>& out, std::string& error);
// Parses the command line; false with a message on bad options.
bool ParsePlaytestOptions(int argc, char** argv, PlaytestOptions& out, std::string& error);

// Plays one game in this process: boots the game, opens the level, plays it to its end. Call
// it once per process (the engine does not start twice).
PlaytestGame PlayPlaytestGame(int level, int seed, const PlaytestOptions& options,
                              const std::string& storeDir);

// Reads the game's templates, skeletons, animator controllers and pictures into the engine's
// caches once, before the games are forked, so no game parses them again (the caches keep
// what the files hold; a game that loads them itself gets the same). Nothing is read with extra
// asset roots or when FRUVELLE_PLAYTEST_COLD is set.
void WarmPlaytestCaches(const PlaytestOptions& options);

// Adds the games up by level, in level order.
std::vector<PlaytestLevel> SummarisePlaytest(const std::vector<PlaytestGame>& games);
nlohmann::ordered_json PlaytestGameJson(const PlaytestGame& game);
bool PlaytestGameFromJson(const nlohmann::ordered_json& j, PlaytestGame& out);
nlohmann::ordered_json PlaytestReportJson(const PlaytestOptions& options,
                                          const std::vector<PlaytestLevel>& levels,
                                          const std::vector<PlaytestGame>& games, double seconds);
std::string PlaytestCsv(const std::vector<PlaytestLevel>& levels);

// Plays every level and seed of `options` in up to `jobs` processes at once, writes the
// reports and a summary on standard output. 0 when every game could be played and (with the
// greedy policy) every level was won at least once, 1 otherwise, 2 when nothing could run.
int RunPlaytest(const PlaytestOptions& options);
