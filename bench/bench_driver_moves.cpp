// Scripted moves through the headless driver on level 1, as a bot or a test plays them: one
// "swap" of two neighbouring pieces that makes a line (the tutorial's guided swap while it
// shows one), then "settle" until the board rests.
// Target: at least 20 accepted moves a second with the driver's default settings.
//
//   BM_DriverMoves/needed   the default: a picture is drawn only when a command reads it
//   BM_DriverMoves/always   --draw always: every frame drawn, as before the default changed
//
// The counter "moves/s" is the accepted moves (a move spent) per second of wall time; a swap
// the game refuses counts as time spent without a move. When the level ends (won, lost, or a
// panel holds the board) it is loaded again, outside the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "Driver.h"
#include "engine/render/Graphics.h"

namespace {

using Json = Driver::Json;

struct Move {
  int r1, c1, r2, c2;
};

// A swap of two neighbours that lines up three or more equal pieces, from the "board" answer
// (rows listed from the top, row 0 at the bottom).
std::optional<Move> FindMove(const Json& board) {
  if (!board.contains("pieces")) return std::nullopt;
  std::vector<std::vector<std::string>> grid;  // grid[row][col], row 0 at the bottom
  const Json& rows = board["pieces"];
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    std::vector<std::string> cells;
    std::string line = it->get<std::string>(), word;
    for (char ch : line + " ") {
      if (ch == ' ') {
        if (!word.empty()) cells.push_back(word);
        word.clear();
      } else {
        word += ch;
      }
    }
    grid.push_back(cells);
  }
  const int h = int(grid.size());
  auto at = [&](int r, int c) -> std::string {
    if (r < 0 || r >= h || c < 0 || c >= int(grid[size_t(r)].size())) return {};
    const std::string& t = grid[size_t(r)][size_t(c)];
    return t == "." ? std::string() : t.substr(0, 1);
  };
  auto lines = [&](int r, int c) {
    const std::string k = at(r, c);
    if (k.empty()) return false;
    int across = 1, up = 1;
    for (int d = 1; at(r, c - d) == k; ++d) ++across;
    for (int d = 1; at(r, c + d) == k; ++d) ++across;
    for (int d = 1; at(r - d, c) == k; ++d) ++up;
    for (int d = 1; at(r + d, c) == k; ++d) ++up;
    return across >= 3 || up >= 3;
  };
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < int(grid[size_t(r)].size()); ++c)
      for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
        const int r2 = r + dr, c2 = c + dc;
        if (at(r, c).empty() || at(r2, c2).empty()) continue;
        std::swap(grid[size_t(r)][size_t(c)], grid[size_t(r2)][size_t(c2)]);
        const bool good = lines(r, c) || lines(r2, c2);
        std::swap(grid[size_t(r)][size_t(c)], grid[size_t(r2)][size_t(c2)]);
        if (good) return Move{r, c, r2, c2};
      }
  return std::nullopt;
}

void BM_DriverMoves(benchmark::State& state, const char* draw) {
  DriverOptions options;
  options.seed = 7;
  options.hasNow = true;
  options.now = 1767225600;
  options.draw = draw;
  Driver driver(options);
  driver.Boot();
  // The level, past its start banner (swaps are refused while it shows).
  auto startLevel = [&] {
    if (driver.Execute("level 1").contains("error")) return false;
    driver.Execute("wait 3");
    driver.Execute("settle");
    return true;
  };
  if (!startLevel()) {
    state.SkipWithError("level 1 did not load");
    return;
  }
  long accepted = 0, refused = 0, reloads = 0;
  int movesLeft = 1, refusedInARow = 0;
  double seconds = 0;
  for (auto _ : state) {
    // Level 1 opens with its tutorial: while a step guides two cells, that swap is the move.
    std::optional<Move> move;
    const Json tutorial = driver.Execute("tutorial")["tutorial"];
    if (tutorial.is_object() && tutorial["guided"].size() == 2) {
      const Json& g = tutorial["guided"];
      move = Move{g[0][0].get<int>(), g[0][1].get<int>(), g[1][0].get<int>(), g[1][1].get<int>()};
    } else {
      move = FindMove(driver.Execute("board"));
    }
    if (!move || movesLeft <= 0) {
      state.PauseTiming();
      startLevel();
      movesLeft = 1;
      refusedInARow = 0;
      ++reloads;
      state.ResumeTiming();
      continue;
    }
    const auto start = std::chrono::steady_clock::now();
    Json swapped =
        driver.Execute("swap " + std::to_string(move->r1) + " " + std::to_string(move->c1) + " " +
                       std::to_string(move->r2) + " " + std::to_string(move->c2));
    driver.Execute("settle");
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    movesLeft = swapped.value("moves", 0);
    if (swapped.contains("gate")) movesLeft = 0;  // won, lost or a panel: the level again
    if (swapped.value("movesSpent", 0) > 0) {
      ++accepted;
      refusedInARow = 0;
    } else {
      ++refused;
      if (++refusedInARow >= 3) movesLeft = 0;  // stuck: the level again
    }
  }
  state.counters["moves/s"] = seconds > 0 ? double(accepted) / seconds : 0;
  state.counters["accepted"] = double(accepted);
  state.counters["refused"] = double(refused);
  state.counters["reloads"] = double(reloads);
  state.counters["pictures"] = double(engine::Graphics::picturesDrawn());
}
BENCHMARK_CAPTURE(BM_DriverMoves, needed, "needed")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DriverMoves, always, "always")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
