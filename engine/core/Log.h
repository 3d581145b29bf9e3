#pragma once
// The engine's log sink. Every line is kept in memory (tests and the driver read what was
// logged since their last look) and, unless echo is off, written to standard error.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

struct Log {
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Lines logged since the last call, oldest first (texts only / with levels).
  static std::vector<std::string> TakeLines();
  static std::vector<LogLine> TakeEntries();
  // True when some line logged since the last Take contains `fragment`.
  static bool Contains(std::string_view fragment);
  static void Clear();
  // Lines written since the program started (kept, taken, cleared or dropped alike): a caller
  // compares two readings to learn whether something was logged in between.
  static uint64_t WrittenCount();

  static void SetEcho(bool on);
  // Outside text made safe for a log line: control characters become '?', and text longer than
  // `max` bytes is cut and marked with "...".
  static std::string Printable(std::string_view text, size_t max = 200);
  // At most this many lines are kept; older ones are dropped (a runaway loop cannot eat memory).
  static constexpr size_t kMaxKept = 10000;
};

}  // namespace engine
