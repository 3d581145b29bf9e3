/*
 * Answers which language, screen size and density the game sees, and hands web and mail links to
 * the desktop. The settings and the list of links live in one shared state object, locked just for
 * the short read or write. A language query takes the override first and otherwise passes
 * environment strings through the locale parser. A link is checked, recorded under the lock and
 * then, unless headless, given to a child process after the lock is released. Setters may come in
 * any order, since defaults hold until one runs.
 */
#include "engine/services/System.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

// Reset repeats these defaults by hand, so change both together.
struct State {
  std::mutex mutex;
  // Empty means the environment decides; a stored Unknown still counts as an override.
  std::optional<SystemLanguage> override;
  int width = 540;
  int height = 960;
  float dpi = 96.0f;
  bool headless = false;
  std::vector<std::string> opened;
};

// Built on first use, which C++ makes thread-safe, so a call from another static initialiser also
// finds it ready.
State& S() {
  static State s;
  return s;
}

constexpr size_t kMaxRecorded = 1000;

// Changes ASCII letters only, whatever the C locale; UTF-8 bytes pass through untouched.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  return out;
}

// Keeps empty pieces: "a::b" split at ":" gives "a", "" and "b", and empty text gives one empty
// piece.
std::vector<std::string> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string> parts;
  size_t pos = 0;
  for (;;) {
    size_t next = text.find_first_of(separators, pos);
    parts.emplace_back(text.substr(pos, next == std::string_view::npos ? text.npos : next - pos));
    if (next == std::string_view::npos) return parts;
    pos = next + 1;
  }
}

std::string Printable(std::string_view text, size_t max = 200) { return Log::Printable(text, max); }

// "" when the link may be opened, else why not.
std::string CheckUrl(std::string_view url) {
  if (url.empty()) return "empty link";
  if (url.size() > System::kMaxUrlLength) return "link longer than 4096 characters";
  for (size_t i = 0; i < url.size(); ++i) {
    // Where char is signed, bytes from 0x80 up would be negative and fall under the 0x20 test,
    // refusing every non-ASCII link.
    unsigned char u = static_cast<unsigned char>(url[i]);
    if (u <= 0x20 || u == 0x7f) return "spaces or control characters in the link";
    // C1 control characters in UTF-8 (U+0080..U+009F).
    if (u == 0xc2 && i + 1 < url.size()) {
      unsigned char next = static_cast<unsigned char>(url[i + 1]);
      if (next >= 0x80 && next <= 0x9f) return "control characters in the link";
    }
  }
  // The first colon ends the scheme, so "example.com:80/x" is refused with "example.com" as its
  // scheme.
  size_t colon = url.find(':');
  if (colon == std::string_view::npos) return "no scheme";
  std::string scheme = Lower(url.substr(0, colon));
  std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (rest.substr(0, 2) != "//") return "not an absolute web address";
    std::string_view host = rest.substr(2);
    if (host.empty() || host[0] == '/' || host[0] == '?' || host[0] == '#') return "no host";
    return "";
  }
  if (scheme == "mailto") return rest.empty() ? "no address" : "";
  return "scheme \"" + Printable(scheme, 32) + "\" is not http, https or mailto";
}

// True means xdg-open was started, not that it could open the link; its exit status is dropped.
bool Spawn(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child must not write into our standard output (the driver's answer channel).
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The child would otherwise inherit the calling thread's blocked signals.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  // Ignored signals stay ignored across exec, so these go back to their default action in the
  // child.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGCHLD);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  // The mask and the default set take effect only with their flags set.
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
  flags |= POSIX_SPAWN_SETSID;  // a Ctrl-C in the game's terminal leaves the browser alone
#endif
  posix_spawnattr_setflags(&attr, flags);

  // argv wants writable char pointers, so these copies own the text and must outlive the spawn
  // call.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // Returns the error number itself, which is why strerror gets rc and not errno.
  int rc = posix_spawnp(&pid, "xdg-open", &actions, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    Log::Error(std::string("OpenURL: cannot start xdg-open: ") + std::strerror(rc));
    return false;
  }
  // Reap exactly this child when it ends, without blocking the game.
  std::thread([pid] {
    int status = 0;
    // Retries only when a signal interrupts the wait. The pid is captured by value because Spawn
    // returns before this ends.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

// "zh_TW.UTF-8" is lowered, cut at the dot to "zh_tw", then split into language "zh" and region
// "tw". Without a dot or separator, npos makes substr keep the whole text.
SystemLanguage System::LanguageFromLocale(std::string_view locale) {
  std::string l = Lower(locale);
  size_t end = l.find_first_of(".@");
  std::string base = l.substr(0, end);
  size_t sep = base.find_first_of("_-");
  std::string lang = base.substr(0, sep);
  if (lang.empty()) return SystemLanguage::Unknown;
  if (lang == "c" || lang == "posix" || lang == "en") return SystemLanguage::English;
  if (lang == "ja") return SystemLanguage::Japanese;
  if (lang == "ko") return SystemLanguage::Korean;
  if (lang == "fr") return SystemLanguage::French;
  if (lang == "de") return SystemLanguage::German;
  if (lang != "zh") return SystemLanguage::Unknown;
  // Script first (zh-Hant-CN is traditional), then region.
  bool traditional = false;
  // Once a script is seen, regions no longer count: "zh-Hans-TW" stays simplified.
  bool scriptGiven = false;
  if (sep != std::string::npos) {
    for (const std::string& part : Split(base.substr(sep + 1), "_-")) {
      if (part == "hant" || part == "hans") {
        traditional = part == "hant";
        scriptGiven = true;
      } else if (!scriptGiven && (part == "tw" || part == "hk" || part == "mo")) {
        traditional = true;
      }
    }
  }
  return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
}

// Tries the names first, since "english" read as a locale would give Unknown. The word "Unknown"
// itself is in the table and returns that value, while an unrecognised locale gives nullopt.
std::optional<SystemLanguage> System::ParseLanguage(std::string_view name) {
  static const SystemLanguage kAll[] = {SystemLanguage::English,
                                        SystemLanguage::ChineseSimplified,
                                        SystemLanguage::ChineseTraditional,
                                        SystemLanguage::Japanese,
                                        SystemLanguage::Korean,
                                        SystemLanguage::French,
                                        SystemLanguage::German,
                                        SystemLanguage::Unknown};
  std::string lower = Lower(name);
  for (SystemLanguage l : kAll)
    if (lower == Lower(LanguageName(l))) return l;
  SystemLanguage fromLocale = LanguageFromLocale(name);
  if (fromLocale != SystemLanguage::Unknown) return fromLocale;
  return std::nullopt;
}

// ParseLanguage matches against these spellings, so changing one changes the accepted input.
const char* System::LanguageName(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::English:
      return "English";
    case SystemLanguage::ChineseSimplified:
      return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional:
      return "ChineseTraditional";
    case SystemLanguage::Japanese:
      return "Japanese";
    case SystemLanguage::Korean:
      return "Korean";
    case SystemLanguage::French:
      return "French";
    case SystemLanguage::German:
      return "German";
    case SystemLanguage::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

SystemLanguage System::Language() {
  {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (s.override) return *s.override;
  }
  // LANGUAGE is a priority list ("zh_TW:zh:en"): its first supported entry wins.
  if (const char* list = std::getenv("LANGUAGE"); list && list[0]) {
    // Unsupported entries are skipped, so "es:fr" gives French; if none fits, the variables below
    // are tried.
    for (const std::string& entry : Split(list, ":")) {
      SystemLanguage l = LanguageFromLocale(entry);
      if (l != SystemLanguage::Unknown) return l;
    }
  }
  // Here the first non-empty variable decides even when unsupported: LC_ALL=es_ES gives Unknown
  // whatever LANG says.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && value[0]) return LanguageFromLocale(value);
  }
  return SystemLanguage::Unknown;
}

void System::SetLanguageOverride(SystemLanguage language) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.override = language;
}

void System::ClearLanguageOverride() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.override.reset();
}

int System::screenWidth() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.width;
}

int System::screenHeight() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.height;
}

float System::dpi() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.dpi;
}

void System::SetScreenSize(int width, int height) {
  // One bad side rejects both, keeping the previous pair.
  if (width <= 0 || height <= 0) {
    Log::Warning("System: screen size " + std::to_string(width) + "x" + std::to_string(height) +
                 " ignored");
    return;
  }
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.width = width;
  s.height = height;
}

void System::SetDpi(float dpi) {
  // The negated test also catches NaN, for which every ordering comparison is false; the upper
  // bound stops infinity.
  if (!(dpi > 0.0f) || dpi > 10000.0f) {
    Log::Warning("System: screen density " + std::to_string(dpi) + " ignored");
    return;
  }
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.dpi = dpi;
}

bool System::IsOpenableURL(std::string_view url) {
  return CheckUrl(url).empty();
}

bool System::OpenURL(std::string_view url) {
  std::string problem = CheckUrl(url);
  if (!problem.empty()) {
    Log::Warning("OpenURL refused " + Printable(url) + ": " + problem);
    return false;
  }
  bool headless;
  {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Copied out so that logging and starting the process happen without the lock.
    headless = s.headless;
    // With 1000 links held, the oldest makes room for the new one.
    if (s.opened.size() >= kMaxRecorded) s.opened.erase(s.opened.begin());
    s.opened.emplace_back(url);
  }
  // The raw text can be logged because the check has excluded control characters; the refusal
  // above has no such guarantee and uses Printable.
  Log::Info("OpenURL " + std::string(url));
  if (headless) return true;
  return Spawn(std::string(url));
}

void System::SetHeadless(bool headless) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.headless = headless;
}

bool System::headless() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.headless;
}

std::vector<std::string> System::TakeOpenedURLs() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> out;
  // Swapping under the lock reads and empties the list in one step, so no link is lost or returned
  // twice.
  out.swap(s.opened);
  return out;
}

void System::Reset() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.override.reset();
  s.width = 540;
  s.height = 960;
  s.dpi = 96.0f;
  s.headless = false;
  s.opened.clear();
}

}  // namespace engine
