#pragma once
// The headless driver: runs the game on the virtual clock and follows a script of one command
// a line, answering each with one JSON line. Subsystems add their own commands with Register.

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct DriverOptions {
  std::string dataDir;      // the store's folder (a fresh temporary one when empty)
  bool storeForThisProcess = false;  // nothing else opens the store while the driver runs
  std::vector<std::string> assetRoots;
  uint32_t seed = 1;
  bool hasNow = false;
  double now = 0;           // Unix seconds, fractions allowed
  std::string timeZone;
  std::string language;
  int screenWidth = 540;
  int screenHeight = 960;
  std::string edition = "global";
  bool developer = false;  // --developer: FRUVELLE_DEVELOPER=1 for the game
  std::string scriptPath;   // empty: standard input
  // --draw: "needed" (the picture is drawn only when a command reads it) or "always" (every
  // frame is drawn, as in a window).
  std::string draw = "needed";
};

// One parsed script line: the command word, its arguments split on white space, and the raw
// text after each argument (for arguments that may contain spaces).
class DriverArgs {
 public:
  explicit DriverArgs(std::string_view line);
  const std::string& command() const { return command_; }
  size_t size() const { return args_.size(); }
  const std::string& operator[](size_t i) const;
  // The raw rest of the line starting at argument i (spaces kept).
  std::string rest(size_t i) const;
  int Int(size_t i) const;       // throws DriverError when missing or not a number
  double Number(size_t i) const;
  void ExpectAtLeast(size_t n, std::string_view usage) const;

 private:
  std::string line_;
  std::string command_;
  std::vector<std::string> args_;
  std::vector<size_t> starts_;
};

struct DriverError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Driver {
 public:
  using Json = nlohmann::ordered_json;
  using Handler = std::function<Json(const DriverArgs&)>;

  // Parses the command line; returns false with a message on bad options.
  static bool ParseOptions(int argc, char** argv, DriverOptions& out, std::string& error);

  explicit Driver(DriverOptions options);
  ~Driver();

  // Boots the engine headless and the game as the program does.
  void Boot();
  // Runs one script line and returns its answer (never throws).
  Json Execute(std::string_view line);
  // Runs a whole script, writing one JSON line per command to `out`. Blank lines and lines
  // starting with '#' are skipped. Returns the number of commands that answered an error.
  int Run(std::istream& in, std::ostream& out);

  // Commands: built-in ones are registered by the constructor.
  static void Register(const std::string& name, Handler handler, std::string usage = {});
  static const std::map<std::string, std::pair<Handler, std::string>>& Commands();

  // The most arguments `usage` ("swap R1 C1 R2 C2 [FRAMES]", forms split by " | ", notes in
  // parentheses) lets the command take after its name: the form whose first word is the first
  // argument when there is one ("prefs get KEY | dump"), else the longest; no limit when a word
  // ends with "..." (the rest of the line, spaces kept: "type TEXT..."). Execute refuses lines
  // with more; a command registered without a usage takes no arguments.
  static size_t MaxArguments(std::string_view usage, const DriverArgs& args);

  // Files named by script lines: only regular files are read, at most `cap` bytes, so that a
  // FIFO, a device or /dev/zero cannot hold the driver; false with `error` set otherwise.
  static constexpr size_t kMaxReadBytes = 16u << 20;
  static bool ReadRegularFile(const std::string& path, std::string& out, std::string& error,
                              size_t cap = kMaxReadBytes);
  // Whether a file may be written at `path`: a new file or an existing regular one.
  static bool WritablePath(const std::string& path, std::string* error);

  const DriverOptions& options() const { return options_; }
  // Steps n headless frames (drawing each one with --draw always, else only when read).
  static void StepFrames(long n);

 private:
  void RegisterBuiltins();
  DriverOptions options_;
  std::string tempDir_;
};
