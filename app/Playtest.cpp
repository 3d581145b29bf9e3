// The playtest's runner: options, one forked process per game, the reports.
#include "Playtest.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "engine/res/Resources.h"

namespace {

using Json = nlohmann::ordered_json;

// Takes plain digits only, so signs, spaces and empty text are refused. Nine digits at most keep
// the sum within a 32-bit int, and out is written only on success.
bool ParseInt(std::string_view s, int& out) {
  if (s.empty() || s.size() > 9) return false;
  int v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return false;
    v = v * 10 + (ch - '0');
  }
  out = v;
  return true;
}

// Takes the list by value so that sorting leaves the caller's order alone. An even count averages
// the middle pair: 3, 9, 4, 8 gives (4 + 8) / 2 = 6. An empty list gives -1, which no count of
// moves can be mistaken for.
double Median(std::vector<int> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? double(v[n / 2]) : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

const char* PolicyName(PlaytestPolicy p) {
  return p == PlaytestPolicy::Random ? "random" : "greedy";
}

// The parent's record of one child process. The job number indexes both the job list and the
// results, and the text read from the pipe collects in out until the child closes its end. The
// killed mark remembers that the time limit ended the child.
struct Running {
  pid_t pid = -1;
  int fd = -1;
  size_t job = 0;
  std::string out;
  std::chrono::steady_clock::time_point started;
  bool killed = false;
};

// The child's side: plays the game and writes its JSON line to `fd`.
[[noreturn]] void RunChild(int level, int seed, const PlaytestOptions& options,
                           const std::string& storeDir, int fd) {
  // The game's own output would mix with the reports.
  const int null = open("/dev/null", O_WRONLY);
  // Replacing the descriptors themselves silences every writer in the process, whether it uses
  // streams, stdio or plain write calls.
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
  }
  PlaytestGame game;
  // An exception becomes an ordinary answer with an error text, so the parent learns the reason
  // instead of seeing only a dead process.
  try {
    game = PlayPlaytestGame(level, seed, options, storeDir);
  } catch (const std::exception& e) {
    game.level = level, game.seed = seed;
    game.error = std::string("the game failed: ") + e.what();
  }
  // Text that is not valid UTF-8, perhaps from an exception's message, gets replacement
  // characters. The default handler would throw here, outside the try block.
  const std::string line =
      PlaytestGameJson(game).dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  // A pipe may take only part of the line at once, so the loop goes on from the first unwritten
  // byte. If writing fails it stops, and the parent judges whatever arrived.
  for (size_t done = 0; done < line.size();) {
    const ssize_t n = write(fd, line.data() + done, line.size() - done);
    if (n <= 0) break;
    done += size_t(n);
  }
  // Closing the pipe tells the parent that the answer is complete. The parent then waits for the
  // exit, so the store folder is removed before it counts the game as done.
  close(fd);
  std::error_code ec;
  std::filesystem::remove_all(storeDir, ec);
  // No engine teardown: the process ends here.
  _exit(0);
}

}  // namespace

// Runs in the parent before the first fork, so each child starts with the loaded resources already
// in its memory instead of reading them again.
void WarmPlaytestCaches(const PlaytestOptions& options) {
  // Extra roots are added by each game's boot, and adding a root empties the caches.
  if (!options.assetRoots.empty()) return;
  // Games from cold caches, to show the reading changes none of them.
  if (std::getenv("FRUVELLE_PLAYTEST_COLD")) return;
  namespace fs = std::filesystem;
  std::set<std::string> seen;
  for (const std::string& root : engine::Resources::roots()) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const fs::path file = it->path();
      const std::string ext = file.extension().string();
      std::string path = file.lexically_relative(root).replace_extension().generic_string();
      if (!seen.insert(path + ext).second) continue;  // a later root's copy is not the one used
      const std::string top = path.substr(0, path.find('/'));
      try {
        if (ext == ".json" && top == "Prefabs") {
          engine::Resources::TryLoadTemplate(path);
        } else if (ext == ".json" && top == "Anim") {
          const std::optional<std::string> text = engine::Resources::TryLoadText(path);
          if (!text) continue;
          // Both kinds of animation data are JSON under Anim, so the text decides: bones marks a
          // skeleton and states a controller. A file with neither is left alone.
          if (text->find("\"bones\"") != std::string::npos)
            engine::SkeletonData::Load(path);
          else if (text->find("\"states\"") != std::string::npos)
            engine::AnimatorController::Load(path);
        } else if (ext == ".png" && path.find('.') == std::string::npos) {
          engine::Resources::TryLoadSprite(path);
        }
      } catch (const std::exception&) {
        // Not what its folder suggests: each game reads it as it needs it.
      }
    }
  }
}

namespace {

// The carriage return redraws the same terminal line. Five of twenty games fill 40 * 5 / 20 = 10
// cells and the other 30 are padded with spaces; with no games at all the bar is full.
void Progress(size_t done, size_t total, size_t wins, double seconds) {
  constexpr int kWidth = 40;
  const int filled = total ? int(kWidth * done / total) : kWidth;
  std::fprintf(stderr, "\r[%.*s%*s] %zu/%zu games, %zu won, %.0f s", filled,
               "========================================", kWidth - filled, "", done, total, wins,
               seconds);
  std::fflush(stderr);
}

// A path of "-" means standard output, in which case RunPlaytest moves its summary to the error
// stream to keep the two apart.
bool WriteFile(const std::string& path, const std::string& text) {
  if (path == "-") {
    std::cout << text;
    return bool(std::cout);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return bool(out);
}

}  // namespace

// Reads comma-separated numbers and ranges into a sorted list without duplicates: 7,3-5,4 gives 3,
// 4, 5, 7. On a bad part it returns false and leaves out as it was.
bool ParseLevelList(std::string_view text, std::vector<int>& out, std::string& error) {
  std::vector<int> levels;
  size_t start = 0;
  // The comparison includes the end of the text, so empty text or a trailing comma yields an empty
  // part, which ParseInt refuses.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(start, end - start);
    const size_t dash = part.find('-');
    int a = 0, b = 0;
    // A part without a dash is a range of one: the comma expression copies a into b and still
    // yields true.
    const bool ok = dash == std::string_view::npos
                        ? ParseInt(part, a) && ((b = a), true)
                        : ParseInt(part.substr(0, dash), a) && ParseInt(part.substr(dash + 1), b);
    // Levels start at 1 and a range may not run backwards. The upper limit also bounds how many
    // entries one range can add.
    if (!ok || a < 1 || b < a || b > 100000) {
      error = "bad level list \"" + std::string(text) + "\" (want e.g. 1-637 or 3,7,10-12)";
      return false;
    }
    for (int l = a; l <= b; ++l) levels.push_back(l);
    start = end + 1;
  }
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  out = std::move(levels);
  return true;
}

// Fills a local copy and hands it over at the end, so a refused command line leaves out untouched.
// When an option with a value is repeated the last one counts, except that each --assets adds a
// root.
bool ParsePlaytestOptions(int argc, char** argv, PlaytestOptions& out, std::string& error) {
  PlaytestOptions o;
  // The bar is shown by default only when the error stream is a terminal. The two progress options
  // can override this.
  o.progress = isatty(STDERR_FILENO);
  bool levelsGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the following argument and steps i past it, so the loop does not read the value as an
    // option.
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) {
        error = arg + " wants a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    // Builds on value and checks the range with both ends included. The message repeats the text
    // as typed.
    auto number = [&](int& v, int least, int most) {
      std::string s;
      if (!value(s)) return false;
      if (!ParseInt(s, v) || v < least || v > most) {
        error = arg + " wants a number from " + std::to_string(least) + " to " +
                std::to_string(most) + ", not \"" + s + "\"";
        return false;
      }
      return true;
    };
    std::string v;
    if (arg == "--levels") {
      if (!value(v) || !ParseLevelList(v, o.levels, error)) return false;
      levelsGiven = true;
    } else if (arg == "--seeds") {
      if (!number(o.seeds, 1, 10000)) return false;
    } else if (arg == "--first-seed") {
      if (!number(o.firstSeed, 0, 1000000000)) return false;
    } else if (arg == "--jobs") {
      if (!number(o.jobs, 1, 1024)) return false;
    } else if (arg == "--timeout") {
      int t = 0;
      if (!number(t, 1, 86400)) return false;
      o.timeoutSeconds = t;
    } else if (arg == "--speed") {
      int sp = 0;
      if (!number(sp, 1, 8)) return false;
      o.speed = float(sp);
    } else if (arg == "--extra-moves") {
      if (!number(o.extraMoves, 0, 1000)) return false;
    } else if (arg == "--policy") {
      if (!value(v)) return false;
      if (v == "random") {
        o.policy = PlaytestPolicy::Random;
      } else if (v == "greedy") {
        o.policy = PlaytestPolicy::Greedy;
      } else {
        error = "--policy wants random or greedy, not \"" + v + "\"";
        return false;
      }
    } else if (arg == "--variant") {
      if (!value(v)) return false;
      if (v != "game" && v != "plain") {
        error = "--variant wants game or plain, not \"" + v + "\"";
        return false;
      }
      o.plain = v == "plain";
    } else if (arg == "--json") {
      if (!value(o.jsonPath)) return false;
    } else if (arg == "--csv") {
      if (!value(o.csvPath)) return false;
    } else if (arg == "--assets") {
      if (!value(v)) return false;
      o.assetRoots.push_back(v);
    } else if (arg == "--boosters") {
      o.boosters = true;
    } else if (arg == "--progress") {
      o.progress = true;
    } else if (arg == "--no-progress") {
      o.progress = false;
    } else {
      error = "unknown option " + arg;
      return false;
    }
  }
  // The default list is parsed only when --levels was absent, through the same parser as a list
  // typed by hand.
  if (!levelsGiven) ParseLevelList("1-637", o.levels, error);
  // Zero stands for no choice, since --jobs refuses it. The library may report 0 processors when
  // it cannot tell, hence the minimum of 1.
  if (o.jobs == 0) o.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
  out = std::move(o);
  return true;
}

// Serves both as the child's answer on the pipe and as an entry of the final report. The rarer
// counts and the error are written only when set, and PlaytestGameFromJson supplies 0 or empty
// text for those left out.
Json PlaytestGameJson(const PlaytestGame& g) {
  Json j{{"level", g.level},         {"seed", g.seed},         {"file", g.file},
         {"kind", g.kind},           {"won", g.won},           {"moveLimit", g.moveLimit},
         {"movesUsed", g.movesUsed}, {"goalLeft", g.goalLeft}, {"cascades", g.cascades},
         {"frames", g.frames}};
  Json goals = Json::object();
  for (const auto& [key, value] : g.goals) goals[key] = value;
  j["goals"] = std::move(goals);
  if (g.boostersUsed) j["boostersUsed"] = g.boostersUsed;
  if (g.oneWayDrags) j["oneWayDrags"] = g.oneWayDrags;
  if (g.vanishedPieces) j["vanishedPieces"] = g.vanishedPieces;
  if (!g.error.empty()) j["error"] = g.error;
  return j;
}

// Only level and seed must be present; other fields fall back to defaults. A field of the wrong
// type throws inside and comes back as false, which RunPlaytest turns into an error for that game.
bool PlaytestGameFromJson(const Json& j, PlaytestGame& g) {
  if (!j.is_object() || !j.contains("level") || !j.contains("seed")) return false;
  try {
    g.level = j.at("level").get<int>();
    g.seed = j.at("seed").get<int>();
    g.file = j.value("file", "");
    g.kind = j.value("kind", "");
    g.won = j.value("won", false);
    g.moveLimit = j.value("moveLimit", 0);
    g.movesUsed = j.value("movesUsed", 0);
    g.goalLeft = j.value("goalLeft", 0);
    g.cascades = j.value("cascades", 0);
    g.boostersUsed = j.value("boostersUsed", 0);
    g.oneWayDrags = j.value("oneWayDrags", 0);
    g.vanishedPieces = j.value("vanishedPieces", 0);
    g.frames = j.value("frames", 0L);
    g.error = j.value("error", "");
    g.goals.clear();
    if (j.contains("goals") && j["goals"].is_object())
      for (const auto& [key, value] : j["goals"].items())
        if (value.is_number_integer()) g.goals.emplace_back(key, value.get<int>());
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// Groups the games by level and reduces each group to one row, in ascending level order because
// the map is sorted. The groups hold pointers into the caller's vector, which must stay unchanged
// meanwhile.
std::vector<PlaytestLevel> SummarisePlaytest(const std::vector<PlaytestGame>& games) {
  std::map<int, std::vector<const PlaytestGame*>> byLevel;
  for (const PlaytestGame& g : games) byLevel[g.level].push_back(&g);
  std::vector<PlaytestLevel> out;
  for (auto& [level, list] : byLevel) {
    PlaytestLevel l;
    l.level = level;
    std::vector<int> wonMoves, lostGoals;
    long moves = 0, cascades = 0;
    // Sorting by seed gives the error list a fixed order, whatever order the games came in.
    std::sort(list.begin(), list.end(),
              [](const PlaytestGame* a, const PlaytestGame* b) { return a->seed < b->seed; });
    for (const PlaytestGame* g : list) {
      ++l.games;
      if (l.file.empty()) l.file = g->file;
      if (l.kind.empty()) l.kind = g->kind;
      l.moveLimit = std::max(l.moveLimit, g->moveLimit);
      moves += g->movesUsed;
      cascades += g->cascades;
      // A game with an error counts among the games, and so lowers the win rate, but enters
      // neither median.
      if (!g->error.empty()) {
        l.errors.emplace_back(g->seed, g->error);
      } else if (g->won) {
        ++l.wins;
        wonMoves.push_back(g->movesUsed);
      } else {
        lostGoals.push_back(g->goalLeft);
      }
    }
    l.movesMedian = Median(wonMoves);
    l.goalLeftMedian = Median(lostGoals);
    // Divides the totals rather than averaging per game, so long games weigh more: 30 cascades
    // over 20 moves give 1.5. Without moves the answer is 0.
    l.cascadesPerMove = moves ? double(cascades) / double(moves) : 0;
    out.push_back(std::move(l));
  }
  return out;
}

Json PlaytestReportJson(const PlaytestOptions& options, const std::vector<PlaytestLevel>& levels,
                        const std::vector<PlaytestGame>& games, double seconds) {
  long moves = 0;
  for (const PlaytestGame& g : games) moves += g.movesUsed;
  Json out = Json::object();
  out["policy"] = PolicyName(options.policy);
  out["variant"] = options.plain ? "plain" : "game";
  out["boosters"] = options.boosters;
  out["seeds"] = options.seeds;
  out["firstSeed"] = options.firstSeed;
  out["jobs"] = options.jobs;
  out["speed"] = options.speed;
  out["extraMoves"] = options.extraMoves;
  // Rounds to one decimal: 12.34 becomes 12.3.
  out["seconds"] = std::round(seconds * 10) / 10;
  out["moves"] = moves;
  Json list = Json::array();
  Json neverWon = Json::array(), unplayable = Json::array();
  for (const PlaytestLevel& l : levels) {
    Json errors = Json::array();
    for (const auto& [seed, message] : l.errors)
      errors.push_back(Json{{"seed", seed}, {"error", message}});
    // Rates keep three decimals, so 2 wins in 3 games are reported as 0.667.
    Json j{{"level", l.level},
           {"file", l.file},
           {"kind", l.kind},
           {"moveLimit", l.moveLimit},
           {"games", l.games},
           {"wins", l.wins},
           {"winRate", l.games ? std::round(1000.0 * l.wins / l.games) / 1000 : 0.0},
           {"movesMedian", l.movesMedian},
           {"goalLeftMedian", l.goalLeftMedian},
           {"cascadesPerMove", std::round(l.cascadesPerMove * 1000) / 1000},
           {"errors", std::move(errors)}};
    list.push_back(std::move(j));
    // The two lists can overlap. One error is enough to call a level unplayable, so a level whose
    // games all failed stands in both.
    if (l.wins == 0) neverWon.push_back(l.level);
    if (!l.errors.empty()) unplayable.push_back(l.level);
  }
  out["neverWon"] = std::move(neverWon);
  out["unplayable"] = std::move(unplayable);
  out["levels"] = std::move(list);
  Json all = Json::array();
  for (const PlaytestGame& g : games) all.push_back(PlaytestGameJson(g));
  out["games"] = std::move(all);
  return out;
}

std::string PlaytestCsv(const std::vector<PlaytestLevel>& levels) {
  std::ostringstream out;
  out << "level,file,kind,moveLimit,games,wins,winRate,movesMedian,goalLeftMedian,"
         "cascadesPerMove,errors\n";
  for (const PlaytestLevel& l : levels) {
    std::string errors;
    for (const auto& [seed, message] : l.errors) {
      if (!errors.empty()) errors += "; ";
      errors += "seed " + std::to_string(seed) + ": " + message;
    }
    // The errors share one quoted field, where commas are harmless but a double quote would end
    // the field early.
    std::replace(errors.begin(), errors.end(), '"', '\'');
    char rate[32], moves[32], goals[32], cascades[32];
    std::snprintf(rate, sizeof rate, "%.3f", l.games ? double(l.wins) / l.games : 0.0);
    std::snprintf(moves, sizeof moves, "%g", l.movesMedian);
    std::snprintf(goals, sizeof goals, "%g", l.goalLeftMedian);
    std::snprintf(cascades, sizeof cascades, "%.3f", l.cascadesPerMove);
    out << l.level << ',' << l.file << ',' << l.kind << ',' << l.moveLimit << ',' << l.games << ','
        << l.wins << ',' << rate << ',' << moves << ',' << goals << ',' << cascades << ",\""
        << errors << "\"\n";
  }
  return out.str();
}

// Plays every level with every seed, each game in its own process, so a crash or a hang costs one
// game and not the run. Returns 0 when all went well, 1 when the results or a report file fall
// short, and 2 when a folder, pipe or process could not be made.
int RunPlaytest(const PlaytestOptions& options) {
  // Writing to a closed pipe then returns an error instead of ending the process. Forked children
  // inherit the setting.
  signal(SIGPIPE, SIG_IGN);
  struct Job {
    int level, seed;
  };
  std::vector<Job> jobs;
  for (int level : options.levels)
    for (int s = 0; s < options.seeds; ++s) jobs.push_back(Job{level, options.firstSeed + s});

  std::string tmpl = (std::filesystem::temp_directory_path() / "fruvelle-playtest-XXXXXX").string();
  // mkdtemp writes the chosen name over the X characters, so it needs the string's own writable
  // buffer.
  const char* made = mkdtemp(tmpl.data());
  if (!made) {
    std::fprintf(stderr, "fruvelle-playtest: cannot make a temporary folder: %s\n",
                 std::strerror(errno));
    return 2;
  }
  const std::string root = made;
  WarmPlaytestCaches(options);
  // The clock starts after the caches are warmed, so the reported seconds leave that work out.
  const auto started = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };

  // One slot per job, filled by job number, so the reports keep level and seed order however the
  // games finish.
  std::vector<PlaytestGame> games(jobs.size());
  std::vector<Running> running;
  size_t next = 0, done = 0, wins = 0;
  const size_t most = size_t(std::max(1, options.jobs));
  // A child copies the parent's unwritten output buffers, so they are emptied before the first
  // fork.
  std::cout.flush();
  std::fflush(stdout);
  while (next < jobs.size() || !running.empty()) {
    while (running.size() < most && next < jobs.size()) {
      int fds[2];
      if (pipe(fds) != 0) {
        std::fprintf(stderr, "fruvelle-playtest: pipe: %s\n", std::strerror(errno));
        return 2;
      }
      const Job job = jobs[next];
      // The job number makes the store folder unique, so games running at the same time never
      // share saved data.
      const std::string store = root + "/" + std::to_string(next);
      const pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        // The child inherits the read ends of the other games' pipes and has no use for them.
        for (const Running& r : running) close(r.fd);
        RunChild(job.level, job.seed, options, store, fds[1]);
      }
      // The parent must drop its copy of the write end. While any copy stays open, the read end
      // never reports the end of the data. Closing it before the next fork also keeps it out of
      // later children.
      close(fds[1]);
      if (pid < 0) {
        close(fds[0]);
        std::fprintf(stderr, "fruvelle-playtest: fork: %s\n", std::strerror(errno));
        return 2;
      }
      Running r;
      r.pid = pid;
      r.fd = fds[0];
      r.job = next++;
      r.started = std::chrono::steady_clock::now();
      running.push_back(std::move(r));
    }
    // Built in the same order as running, so one index serves both lists in the loop below.
    std::vector<pollfd> polls;
    for (const Running& r : running) polls.push_back(pollfd{r.fd, POLLIN, 0});
    // Wakes after 200 ms even when nothing arrives, so that the time limits are still checked.
    poll(polls.data(), polls.size(), 200);
    for (size_t i = 0; i < running.size();) {
      Running& r = running[i];
      bool ended = false;
      if (polls[i].revents & (POLLIN | POLLHUP | POLLERR)) {
        char buf[4096];
        // One read per round is enough: data left in the pipe makes the next poll return at once.
        // A result of 0 means the child has closed its end.
        const ssize_t n = read(r.fd, buf, sizeof buf);
        if (n > 0)
          r.out.append(buf, size_t(n));
        else
          ended = true;
      }
      const double age =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - r.started).count();
      // The killed game is not finished here. Its pipe closes when the process dies, and a later
      // round collects it like any other; the mark prevents a second signal.
      if (!ended && !r.killed && age > options.timeoutSeconds) {
        kill(r.pid, SIGKILL);
        r.killed = true;
      }
      if (!ended) {
        ++i;
        continue;
      }
      close(r.fd);
      int status = 0;
      // Collects the exit status, needed below to tell a crash from a silent exit, and lets the
      // system release the process entry.
      waitpid(r.pid, &status, 0);
      PlaytestGame& g = games[r.job];
      g.level = jobs[r.job].level;
      g.seed = jobs[r.job].seed;
      // Parsing without exceptions turns broken or empty text into a discarded value, which is not
      // an object and so fails the conversion below.
      Json j = Json::parse(r.out, nullptr, false);
      if (!PlaytestGameFromJson(j, g)) {
        // The time limit is tested first because a child ended by SIGKILL also counts as
        // signalled, and would otherwise be reported as a crash. A complete answer is accepted
        // even from a killed child.
        if (r.killed) {
          g.error = "no answer within " + std::to_string(int(options.timeoutSeconds)) + " s";
        } else if (WIFSIGNALED(status)) {
          g.error = std::string("the game crashed: ") + strsignal(WTERMSIG(status));
        } else {
          g.error = "the game ended without an answer (status " +
                    std::to_string(WEXITSTATUS(status)) + ")";
        }
      }
      ++done;
      if (g.won) ++wins;
      if (options.progress) Progress(done, jobs.size(), wins, elapsed());
      // Both lists lose the same entry and i stays put, since the next game has moved into its
      // place.
      running.erase(running.begin() + long(i));
      polls.erase(polls.begin() + long(i));
    }
  }
  if (options.progress) std::fprintf(stderr, "\n");
  std::error_code ec;
  // Clears what killed or crashed children left behind, as they never reached their own cleanup.
  std::filesystem::remove_all(root, ec);

  const double seconds = elapsed();
  const std::vector<PlaytestLevel> levels = SummarisePlaytest(games);
  bool ok = true;
  if (!options.jsonPath.empty() &&
      !WriteFile(options.jsonPath,
                 PlaytestReportJson(options, levels, games, seconds).dump(1) + "\n")) {
    std::fprintf(stderr, "fruvelle-playtest: cannot write %s\n", options.jsonPath.c_str());
    ok = false;
  }
  if (!options.csvPath.empty() && !WriteFile(options.csvPath, PlaytestCsv(levels))) {
    std::fprintf(stderr, "fruvelle-playtest: cannot write %s\n", options.csvPath.c_str());
    ok = false;
  }
  long moves = 0, cascades = 0, boosters = 0;
  for (const PlaytestGame& g : games)
    moves += g.movesUsed, cascades += g.cascades, boosters += g.boostersUsed;
  std::vector<int> neverWon, unplayable;
  for (const PlaytestLevel& l : levels) {
    if (l.wins == 0) neverWon.push_back(l.level);
    if (!l.errors.empty()) unplayable.push_back(l.level);
  }
  // When a report goes to standard output the summary moves to the error stream, so the JSON or
  // CSV can be piped on its own.
  std::ostream& out = options.jsonPath == "-" || options.csvPath == "-" ? std::cerr : std::cout;
  out << "fruvelle-playtest: " << levels.size() << " levels, " << games.size() << " games ("
      << PolicyName(options.policy) << ", variant " << (options.plain ? "plain" : "game") << "), "
      << wins << " won, " << moves << " moves, " << cascades << " cascades, "
      << (options.boosters ? std::to_string(boosters) + " boosters, " : "") << std::lround(seconds)
      << " s on " << most << " jobs\n";
  auto list = [&](const char* what, const std::vector<int>& v) {
    out << what << " (" << v.size() << "):";
    for (int l : v) out << ' ' << l;
    out << '\n';
  };
  list("never won", neverWon);
  list("unplayable", unplayable);
  for (const PlaytestLevel& l : levels)
    for (const auto& [seed, message] : l.errors)
      out << "level " << l.level << " seed " << seed << ": " << message << '\n';
  // A random player is not expected to win every level.
  const bool lost = options.policy == PlaytestPolicy::Greedy && !neverWon.empty();
  // A level without a win fails the run only under the greedy policy, while an unplayable level or
  // an unwritten report fails it under either.
  return ok && !lost && unplayable.empty() ? 0 : 1;
}
