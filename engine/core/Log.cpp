/*
 * Holds the log in one process-wide sink that a mutex guards. The level helpers all go through
 * Write, which stores the line, counts it and may echo it. Taking entries moves them out and
 * empties the buffer, so Contains searches just what has come since; the running count is left
 * alone.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {
struct Sink {
  std::mutex mutex;
  std::deque<LogLine> lines;
  bool echo = true;
  uint64_t written = 0;
};
// Built on first use, so code that logs during static initialization finds it ready.
Sink& sink() {
  static Sink s;
  return s;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  Sink& s = sink();
  std::lock_guard lock(s.mutex);
  if (s.lines.size() >= kMaxKept) s.lines.pop_front();
  s.lines.push_back({level, std::string(text)});
  ++s.written;
  // The explicit length is needed because a string_view need not end in a null. Echoing under the
  // lock keeps the printed order equal to the stored order.
  if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
}

uint64_t Log::WrittenCount() {
  Sink& s = sink();
  std::lock_guard lock(s.mutex);
  return s.written;
}

std::vector<std::string> Log::TakeLines() {
  std::vector<std::string> out;
  // No lock is taken here: TakeEntries takes it, and std::mutex must not be locked twice by one
  // thread.
  for (auto& e : TakeEntries()) out.push_back(std::move(e.text));
  return out;
}

std::vector<LogLine> Log::TakeEntries() {
  Sink& s = sink();
  std::lock_guard lock(s.mutex);
  std::vector<LogLine> out(std::make_move_iterator(s.lines.begin()),
                           std::make_move_iterator(s.lines.end()));
  s.lines.clear();
  return out;
}

bool Log::Contains(std::string_view fragment) {
  Sink& s = sink();
  std::lock_guard lock(s.mutex);
  for (auto& e : s.lines)
    if (e.text.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::Clear() {
  Sink& s = sink();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
}

std::string Log::Printable(std::string_view text, size_t max) {
  std::string out;
  for (char c : text.substr(0, max)) {
    // Where char is signed, UTF-8 bytes would be negative and pass for control characters without
    // this cast.
    unsigned char u = static_cast<unsigned char>(c);
    out.push_back(u < 0x20 || u == 0x7f ? '?' : c);
  }
  // The mark comes on top of the limit: "abcdef" with max 3 gives "abc...", six bytes.
  if (text.size() > max) out += "...";
  return out;
}

void Log::SetEcho(bool on) {
  Sink& s = sink();
  std::lock_guard lock(s.mutex);
  s.echo = on;
}

}  // namespace engine
