/*
 * Turns script lines into calls on the game and answers in JSON. Boot prepares the virtual clock,
 * store, screen and asset roots, then hands over to ConfigureGame and starts the app headless. Run
 * reads lines and passes them to Execute, which splits a line with DriverArgs, finds the handler
 * in one process-wide table, checks the argument count against the usage text and wraps the
 * result. Handlers move game time through StepFrames and report bad input by throwing DriverError,
 * which Execute turns into an error answer. The constructor fills the table, so it and Boot come
 * before the first command.
 */
#include "Driver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <sstream>

#include "Boot.h"
#include "DriverBoardCommands.h"
#include "DriverEditorCommands.h"
#include "DriverFoundationCommands.h"
#include "DriverGravityCommands.h"
#include "DriverHudCommands.h"
#include "DriverLevelCommands.h"
#include "DriverMapCommands.h"
#include "DriverMetaCommands.h"
#include "DriverMoveCommands.h"
#include "DriverBoosterCommands.h"
#include "DriverLayoutCommands.h"
#include "DriverPanelCommands.h"
#include "DriverPopupCommands.h"
#include "DriverResultCommands.h"
#include "DriverRulesCommands.h"
#include "DriverShopCommands.h"
#include "DriverSwapCommands.h"
#include "DriverTutorialCommands.h"
#include "DriverUiCommands.h"
#include "DriverWalletCommands.h"
#include "Edition.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/res/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/services/Ads.h"
#include "engine/services/Clock.h"
#include "engine/services/NativeBridge.h"
#include "engine/services/Purchases.h"
#include "engine/services/Files.h"
#include "engine/services/System.h"
#include "engine/services/Random.h"
#include "engine/store/Prefs.h"

using Json = Driver::Json;

// ---- argument parsing ------------------------------------------------------------------

DriverArgs::DriverArgs(std::string_view line) : line_(line) {
  size_t i = 0;
  bool first = true;
  while (i < line_.size()) {
    while (i < line_.size() && std::isspace(static_cast<unsigned char>(line_[i]))) ++i;
    if (i >= line_.size()) break;
    size_t start = i;
    while (i < line_.size() && !std::isspace(static_cast<unsigned char>(line_[i]))) ++i;
    std::string word = line_.substr(start, i - start);
    if (first) {
      command_ = word;
      first = false;
    } else {
      args_.push_back(word);
      // Kept index for index with args_, so that rest can cut the raw text out of line_. In "prefs
      // set k string a  b" argument 3 is the word "a" and starts at offset 19; rest(3) gives "a
      // b" with both spaces.
      starts_.push_back(start);
    }
  }
}

// Indexes count from 0 after the command word, while the message counts from 1: a missing a[3]
// reads "missing argument 4". Handlers lean on this throw for arguments they have not checked with
// ExpectAtLeast.
const std::string& DriverArgs::operator[](size_t i) const {
  if (i >= args_.size()) throw DriverError("missing argument " + std::to_string(i + 1));
  return args_[i];
}

std::string DriverArgs::rest(size_t i) const {
  // A missing argument gives an empty text here instead of an error, which lets commands such as
  // native leave their last argument out.
  if (i >= starts_.size()) return {};
  std::string r = line_.substr(starts_[i]);
  while (!r.empty() && (r.back() == '\r' || r.back() == '\n')) r.pop_back();
  return r;
}

int DriverArgs::Int(size_t i) const {
  const std::string& s = (*this)[i];
  try {
    size_t used = 0;
    long long v = std::stoll(s, &used);
    // stoll stops at the first character it cannot use, so "12x" gives 12 with used at 2;
    // comparing with the length refuses it. The throw lands in the catch below, together with
    // stoll's own invalid_argument and out_of_range, which are logic_errors too.
    if (used != s.size() || v < INT32_MIN || v > INT32_MAX) throw std::invalid_argument(s);
    return int(v);
  } catch (const std::logic_error&) {
    throw DriverError("not an integer: " + s);
  }
}

double DriverArgs::Number(size_t i) const {
  const std::string& s = (*this)[i];
  try {
    size_t used = 0;
    double v = std::stod(s, &used);
    // stod accepts "nan" and "inf"; refusing them here keeps such values out of pointer positions
    // and frame counts.
    if (used != s.size() || !std::isfinite(v)) throw std::invalid_argument(s);
    return v;
  } catch (const std::logic_error&) {
    throw DriverError("not a number: " + s);
  }
}

void DriverArgs::ExpectAtLeast(size_t n, std::string_view usage) const {
  if (args_.size() < n) throw DriverError("usage: " + std::string(usage));
}

// ---- files ---------------------------------------------------------------------------

bool Driver::ReadRegularFile(const std::string& path, std::string& out, std::string& error,
                             size_t cap) {
  // Opened without blocking (a FIFO with no writer would wait), then checked on the open file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  // Asked of the descriptor and not of the path, so that the file tested is the file read even if
  // the name is pointed elsewhere in between.
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    error = "cannot read " + path + ": " + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = "cannot read " + path + ": not a regular file";
    ok = false;
  } else if (uint64_t(st.st_size) > cap) {
    error = "cannot read " + path + ": larger than " + std::to_string(cap) + " bytes";
    ok = false;
  }
  // From here a failure can leave the bytes read so far in out, so callers go by the return value.
  // If the open itself failed, out still holds what it held before.
  out.clear();
  char buf[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal that interrupts the read is no failure; the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read " + path + ": " + std::strerror(errno);
      ok = false;
    } else if (n == 0) {
      break;
    } else if (out.size() + size_t(n) > cap) {  // grew while being read
      error = "cannot read " + path + ": larger than " + std::to_string(cap) + " bytes";
      ok = false;
    } else {
      out.append(buf, size_t(n));
    }
  }
  ::close(fd);
  return ok;
}

bool Driver::WritablePath(const std::string& path, std::string* error) {
  struct stat st {};
  if (path.empty()) {
    if (error) *error = "a file path is needed";
    return false;
  }
  // A stat that fails counts as a new file, so a missing folder is not noticed here but when the
  // file is written. An existing path must be a regular file; stat follows links, so a link is
  // judged by its target.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (error) *error = "cannot write " + path + ": not a regular file";
    return false;
  }
  return true;
}

// ---- usage lines -----------------------------------------------------------------------

size_t Driver::MaxArguments(std::string_view usage, const DriverArgs& args) {
  // Notes in parentheses say nothing about the arguments.
  std::string bare;
  int depth = 0;
  // The depth goes up before the append test and down after it, so both brackets go with the note.
  // "tap X Y (screen pixels, origin bottom left)" is left as "tap X Y ", which allows two
  // arguments.
  for (char ch : usage) {
    if (ch == '(') ++depth;
    if (depth == 0) bare += ch;
    if (ch == ')' && depth > 0) --depth;
  }
  // The forms, split at " | "; words inside one form may hold '|' ("on|off").
  std::vector<std::vector<std::string>> forms;
  // Split at a bar with a space on both sides, three characters in all, hence the step of 3.
  // "prefs get KEY | set KEY TYPE VALUE... | dump" becomes [get KEY], [set KEY TYPE VALUE...] and
  // [dump]; the command name is dropped from the first form alone, since the later ones do not
  // repeat it.
  size_t start = 0;
  while (true) {
    const size_t bar = bare.find(" | ", start);
    std::istringstream words(bare.substr(start, bar == std::string::npos ? bar : bar - start));
    std::vector<std::string> form;
    for (std::string w; words >> w;) form.push_back(w);
    if (forms.empty() && !form.empty()) form.erase(form.begin());  // the command's own name
    forms.push_back(std::move(form));
    if (bar == std::string::npos) break;
    start = bar + 3;
  }
  // A form that starts with a lower-case word ("get KEY") is the one for that first argument.
  auto keyword = [](const std::vector<std::string>& form) -> std::string {
    // An empty answer means the form opens with a placeholder. A capital, '[' or '.' in its first
    // word marks one, so "back|F" is no keyword and its form counts as one plain argument.
    if (form.empty()) return {};
    const std::string& w = form.front();
    for (char ch : w)
      if (std::isupper(static_cast<unsigned char>(ch)) || ch == '[' || ch == '.') return {};
    return w;
  };
  // Once a form's keyword matches the first argument, the other forms no longer count. "prefs get
  // a b" has three arguments against the two of "get KEY" and is refused, although the set form
  // has no limit. Without a match the longest form decides, and the handler then names the unknown
  // word itself.
  bool chosen = false;
  if (args.size() > 0)
    for (const auto& form : forms)
      if (keyword(form) == args[0]) chosen = true;
  size_t most = 0;
  for (const auto& form : forms) {
    if (chosen && keyword(form) != args[0]) continue;
    for (const std::string& w : form)
      if (w.size() >= 3 && (w.ends_with("...") || w.ends_with("...]")))
        return std::numeric_limits<size_t>::max();
    most = std::max(most, form.size());
  }
  return most;
}

// ---- options ---------------------------------------------------------------------------

bool Driver::ParseOptions(int argc, char** argv, DriverOptions& o, std::string& error) {
  // Takes the option's value and moves the caller's i onto it, so the loop does not read the value
  // as an option. At the end of the line it sets error and returns null.
  auto need = [&](int& i) -> const char* {
    if (i + 1 >= argc) {
      error = std::string(argv[i]) + " needs a value";
      return nullptr;
    }
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Declared outside the try so that the catch can quote the value that stoul or stod refused.
    const char* v = nullptr;
    try {
      if (a == "--data-dir") {
        if (!(v = need(i))) return false;
        o.dataDir = v;
      } else if (a == "--assets") {
        if (!(v = need(i))) return false;
        o.assetRoots.push_back(v);
      } else if (a == "--seed") {
        if (!(v = need(i))) return false;
        o.seed = uint32_t(std::stoul(v));
      } else if (a == "--now") {
        if (!(v = need(i))) return false;
        o.now = std::stod(v);
        o.hasNow = true;
      } else if (a == "--tz") {
        if (!(v = need(i))) return false;
        o.timeZone = v;
      } else if (a == "--lang") {
        if (!(v = need(i))) return false;
        o.language = v;
        // Refused here, with a message, because Boot and ConfigureGame pass over a language they
        // cannot parse without a word.
        if (!engine::System::ParseLanguage(o.language)) {
          error = "unknown language " + o.language;
          return false;
        }
      } else if (a == "--screen") {
        if (!(v = need(i))) return false;
        int w = 0, h = 0;
        char x = 0;
        std::istringstream in(v);
        // "540x960" reads as 540, the character 'x' and 960. Each side must lie between 16 and
        // 8192, both included.
        if (!(in >> w >> x >> h) || (x != 'x' && x != 'X') || w < 16 || h < 16 || w > 8192 ||
            h > 8192) {
          error = "--screen wants WIDTHxHEIGHT, e.g. 540x960";
          return false;
        }
        o.screenWidth = w;
        o.screenHeight = h;
      } else if (a == "--edition") {
        if (!(v = need(i))) return false;
        bool china = false;
        if (!ParseEdition(v, china, error)) return false;
        o.edition = v;
      } else if (a == "--developer") {
        o.developer = true;
      } else if (a == "--draw") {
        if (!(v = need(i))) return false;
        o.draw = v;
        if (o.draw != "always" && o.draw != "needed") {
          error = "--draw is always or needed";
          return false;
        }
      } else if (a == "--script") {
        if (!(v = need(i))) return false;
        o.scriptPath = v;
      } else {
        error = "unknown option " + a;
        return false;
      }
    } catch (const std::logic_error&) {
      error = "bad value for " + a + ": " + (v ? v : "");
      return false;
    }
  }
  return true;
}

// ---- commands --------------------------------------------------------------------------

namespace {
std::map<std::string, std::pair<Driver::Handler, std::string>>& CommandTable() {
  // Built on first use, so Register works whatever the order in which other code calls it. The
  // table belongs to the process and not to one Driver.
  static std::map<std::string, std::pair<Driver::Handler, std::string>> table;
  return table;
}
// Set once a frame has been stepped; EnsureDrawn reads it so that a screenshot taken as the first
// command has a frame behind it.
bool g_drewFrame = false;
}  // namespace

// A name that is already registered is replaced, handler and usage together. The usage is more
// than help text, since Execute takes the argument limit from it.
void Driver::Register(const std::string& name, Handler handler, std::string usage) {
  CommandTable()[name] = {std::move(handler), std::move(usage)};
}

const std::map<std::string, std::pair<Driver::Handler, std::string>>& Driver::Commands() {
  return CommandTable();
}

void Driver::StepFrames(long n) {
  for (long i = 0; i < n; ++i) engine::World::StepHeadless();
  if (n > 0) g_drewFrame = true;
}

// The built-in commands go in first, so a subsystem that registers the same name takes it over.
Driver::Driver(DriverOptions options) : options_(std::move(options)) {
  RegisterBuiltins();
  RegisterFoundationDriverCommands();
  RegisterUiDriverCommands();
  RegisterLevelDriverCommands();
  RegisterWalletDriverCommands();
  RegisterPanelDriverCommands();
  RegisterBoardDriverCommands();
  RegisterPopupDriverCommands();
  RegisterGravityDriverCommands();
  RegisterSwapDriverCommands();
  RegisterRulesDriverCommands();
  RegisterHudDriverCommands();
  RegisterMapDriverCommands();
  RegisterEditorDriverCommands();
  RegisterTutorialDriverCommands();
  RegisterResultDriverCommands();
  RegisterMoveDriverCommands();
  RegisterBoosterDriverCommands();
  RegisterMetaDriverCommands();
  RegisterLayoutDriverCommands();
  RegisterShopDriverCommands();
}

// The app goes down while the store is still open, and the store is closed before its folder is
// deleted. tempDir_ is filled only when Boot made the folder itself, so a folder given with
// --data-dir stays; errors while deleting are ignored.
Driver::~Driver() {
  engine::App::Shutdown();
  engine::Prefs::Close();
  if (!tempDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(tempDir_, ec);
  }
}

void Driver::Boot() {
  // The last argument 0 keeps a value already in the environment, so a caller can still choose
  // another SDL driver.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetEcho(false);

  // Virtual clock: wall and monotonic time follow the frames exactly.
  engine::Clock::SetVirtual(options_.hasNow ? options_.now : engine::Clock::NowUnixSeconds());
  engine::World::AddFrameEndHook(
      [] { engine::Clock::AdvanceVirtualMicros(engine::Time::unscaledDeltaUs()); });
  if (!options_.timeZone.empty()) engine::Clock::SetTimeZone(options_.timeZone);
  engine::Random::Seed(options_.seed);

  // The store and the data folder are settled before ConfigureGame runs, because it asks
  // Prefs::IsPersistent and builds the ledger's path with Files::DataPath.
  std::string dir = options_.dataDir;
  if (dir.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fruvelle-driver-XXXXXX").string();
    // mkdtemp writes the final name over the X characters of tmpl. If it fails, dir stays empty
    // and the store is opened in memory below.
    if (char* made = mkdtemp(tmpl.data())) tempDir_ = dir = made;
  }
  const auto sharing = options_.storeForThisProcess ? engine::Prefs::Sharing::ThisProcessOnly
                                                    : engine::Prefs::Sharing::WithOtherProcesses;
  if (dir.empty() || !engine::Prefs::Open(dir, sharing)) engine::Prefs::OpenInMemory();
  if (!dir.empty()) engine::Files::SetDataDir(dir);
  engine::System::SetHeadless(true);
  engine::System::SetScreenSize(options_.screenWidth, options_.screenHeight);
  if (!options_.language.empty()) {
    if (auto lang = engine::System::ParseLanguage(options_.language))
      engine::System::SetLanguageOverride(*lang);
  }

  // Added from last to first, so the first --assets on the command line is the last root handed
  // over.
  for (auto it = options_.assetRoots.rbegin(); it != options_.assetRoots.rend(); ++it)
    engine::Resources::AddRoot(*it);

  // Set before ConfigureGame, since DeveloperMode::ReadAtLaunch is called directly there and not
  // in the start-up callback.
  if (options_.developer) setenv("FRUVELLE_DEVELOPER", "1", 1);
  BootOptions boot;
  boot.headless = true;
  boot.language = options_.language;
  boot.china = options_.edition == "china";
  ConfigureGame(boot);
  engine::Graphics::SetDrawPolicy(options_.draw == "always" ? engine::DrawPolicy::Always
                                                             : engine::DrawPolicy::OnDemand);
  // A failed start is logged and not thrown. The echo was turned off above, so a script finds out
  // from its commands; level, for one, tests App::running.
  if (!engine::App::StartHeadless(options_.screenWidth, options_.screenHeight))
    engine::Log::Error("fruvelle-driver: the game did not start");
}

Json Driver::Execute(std::string_view line) {
  DriverArgs args(line);
  auto& table = CommandTable();
  auto it = table.find(args.command());
  if (it == table.end()) return Json{{"error", "unknown command: " + args.command()}};
  const std::string& usage = it->second.second;
  // Checked before the handler runs, so a line with a word too many changes nothing in the game. A
  // command without a usage is measured by its bare name, which leaves room for no arguments.
  if (args.size() > MaxArguments(usage.empty() ? it->first : usage, args))
    return Json{{"error", "too many arguments; usage: " + (usage.empty() ? it->first : usage)}};
  try {
    Json answer = it->second.first(args);
    // A handler may return nothing or a plain object: "ok" is put in front unless the object
    // carries "ok" or "error" of its own. drag returns {} and answers {"ok":true}; quit answers
    // {"ok":true,"quit":true}.
    if (answer.is_null()) answer = Json::object();
    if (answer.is_object() && !answer.contains("ok") && !answer.contains("error")) {
      Json merged{{"ok", true}};
      merged.update(answer);
      answer = std::move(merged);
    }
    // DriverError texts are written for the script's author and go out as they are; the handlers
    // below for other exceptions put the command's name in front.
    return answer;
  } catch (const DriverError& e) {
    return Json{{"error", e.what()}};
  } catch (const std::exception& e) {
    return Json{{"error", args.command() + " failed: " + e.what()}};
  } catch (...) {
    return Json{{"error", args.command() + " failed"}};
  }
}

int Driver::Run(std::istream& in, std::ostream& out) {
  int errors = 0;
  std::string line;
  while (std::getline(in, line)) {
    std::string_view v = line;
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
    if (v.empty() || v.front() == '#') continue;
    Json answer = Execute(v);
    if (answer.contains("error")) ++errors;
    // An indent of -1 keeps the answer on one line, and the replace handler swaps invalid UTF-8
    // for a substitute character where dump would otherwise throw. The flush lets a program at the
    // other end of a pipe read this answer before it sends the next line.
    out << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    out.flush();
    // Tested after the write, so quit gets its answer too.
    if (answer.value("quit", false)) break;
  }
  return errors;
}

namespace {

// One command steps at most ten minutes of game time, so that a script line cannot hold the
// driver for hours; longer runs are several lines.
constexpr int kMaxFrames = 10 * 60 * engine::Time::kTargetFps;
// The same ten minutes as kMaxFrames, in seconds.
constexpr double kMaxWaitSeconds = 600;

long FramesFor(double seconds) {
  if (seconds < 0 || seconds > kMaxWaitSeconds)
    throw DriverError("wait wants 0 to " + std::to_string(int(kMaxWaitSeconds)) + " seconds");
  // Rounds up, so that at least the asked time passes. The small subtraction absorbs
  // floating-point noise: a product of 7.000000000000001 gives 7 frames and not 8, while 6.5 still
  // gives 7.
  return long(std::ceil(seconds * engine::Time::kTargetFps - 1e-9));
}

void EnsureDrawn() {
  if (!g_drewFrame) Driver::StepFrames(1);
}

Json PrefEntry(const std::string& key) {
  // The typed getters need to know the type beforehand, so it is looked up in the dump first. A
  // key that is absent answers "exists": false and no error.
  for (const auto& e : engine::Prefs::Dump())
    if (e.key == key) {
      Json j{{"key", key}, {"type", engine::Prefs::TypeName(e.type)}};
      switch (e.type) {
        case engine::Prefs::Type::Int: j["value"] = engine::Prefs::GetInt(key); break;
        case engine::Prefs::Type::Float: j["value"] = engine::Prefs::GetFloat(key); break;
        case engine::Prefs::Type::String: j["value"] = engine::Prefs::GetString(key); break;
      }
      return j;
    }
  return Json{{"key", key}, {"exists", false}};
}

}  // namespace

void Driver::RegisterBuiltins() {
  Register("frames", [](const DriverArgs& a) {
    a.ExpectAtLeast(1, "frames N");
    int n = a.Int(0);
    if (n < 0 || n > kMaxFrames)
      throw DriverError("frames wants 0 to " + std::to_string(kMaxFrames));
    StepFrames(n);
    return Json{{"frame", engine::Time::frameCount()}, {"time", double(engine::Time::timeUs()) / 1e6}};
  }, "frames N");

  Register("wait", [](const DriverArgs& a) {
    a.ExpectAtLeast(1, "wait SECONDS");
    StepFrames(FramesFor(a.Number(0)));
    return Json{{"frame", engine::Time::frameCount()}, {"time", double(engine::Time::timeUs()) / 1e6}};
  }, "wait SECONDS");

  Register("tap", [](const DriverArgs& a) {
    a.ExpectAtLeast(2, "tap X Y");
    float x = float(a.Number(0)), y = float(a.Number(1));
    // Press and release are fed in separate frames, so the game sees the pointer down for one
    // whole frame. A tap thus takes two frames of game time.
    engine::Input::FeedPointerDown(x, y);
    StepFrames(1);
    engine::Input::FeedPointerUp(x, y);
    StepFrames(1);
    return Json{{"x", x}, {"y", y}};
  }, "tap X Y (screen pixels, origin bottom left)");

  Register("drag", [](const DriverArgs& a) {
    a.ExpectAtLeast(4, "drag X1 Y1 X2 Y2 [FRAMES]");
    float x1 = float(a.Number(0)), y1 = float(a.Number(1));
    float x2 = float(a.Number(2)), y2 = float(a.Number(3));
    int steps = a.size() > 4 ? a.Int(4) : 8;
    if (steps < 1 || steps > 600) throw DriverError("drag wants 1 to 600 frames");
    engine::Input::FeedPointerDown(x1, y1);
    StepFrames(1);
    // Starts at 1 because the press already stands at the first point, and ends with t at 1,
    // exactly on the last. With 8 steps from x 0 to 80 the moves go to 10, 20 and so on to 80;
    // press and release add two frames.
    for (int i = 1; i <= steps; ++i) {
      float t = float(i) / float(steps);
      engine::Input::FeedPointerMove(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
      StepFrames(1);
    }
    engine::Input::FeedPointerUp(x2, y2);
    StepFrames(1);
    return Json::object();
  }, "drag X1 Y1 X2 Y2 [FRAMES]");

  Register("key", [](const DriverArgs& a) {
    a.ExpectAtLeast(1, "key back|F");
    // The phone's back key (Escape), or F, which a level's back key also answers.
    const engine::KeyCode code = a[0] == "back" ? engine::KeyCode::Escape
                                 : a[0] == "F"  ? engine::KeyCode::F
                                                : engine::KeyCode::None;
    if (code == engine::KeyCode::None)
      throw DriverError("unknown key: " + a[0] + " (keys: back, F)");
    engine::Input::FeedKeyDown(code);
    StepFrames(1);
    engine::Input::FeedKeyUp(code);
    StepFrames(1);
    return Json{{"key", a[0]}};
  }, "key back|F");

  Register("screenshot", [](const DriverArgs& a) {
    a.ExpectAtLeast(1, "screenshot PATH");
    EnsureDrawn();
    std::string path = a.rest(0);
    std::string error;
    if (!Driver::WritablePath(path, &error)) throw DriverError(error);
    if (!engine::Graphics::SaveScreenshot(path, &error)) throw DriverError(error);
    return Json{{"path", path}, {"width", engine::Graphics::width()},
                {"height", engine::Graphics::height()}};
  }, "screenshot PATH...");

  Register("scene", [](const DriverArgs& a) {
    if (a.size() == 0) return Json{{"scene", engine::Scenes::activeSceneName()}};
    if (!engine::Scenes::IsRegistered(a[0])) throw DriverError("unknown scene: " + a[0]);
    // The frame after Load lets the change of scene happen before the name is read, so the answer
    // shows the scene that is really active.
    engine::Scenes::Load(a[0]);
    StepFrames(1);
    return Json{{"scene", engine::Scenes::activeSceneName()}};
  }, "scene [NAME]");

  Register("prefs", [](const DriverArgs& a) {
    a.ExpectAtLeast(1, "prefs get KEY | set KEY TYPE VALUE | dump");
    const std::string& op = a[0];
    if (op == "get") {
      a.ExpectAtLeast(2, "prefs get KEY");
      return PrefEntry(a[1]);
    }
    if (op == "set") {
      // Three words are enough, since a string may be set to empty text by leaving VALUE out. For
      // int and float the missing value is reported by a.Int or a.Number.
      a.ExpectAtLeast(3, "prefs set KEY int|float|string VALUE");
      const std::string& key = a[1];
      const std::string& type = a[2];
      if (type == "int") {
        engine::Prefs::SetInt(key, a.Int(3));
      } else if (type == "float") {
        engine::Prefs::SetFloat(key, float(a.Number(3)));
      } else if (type == "string") {
        engine::Prefs::SetString(key, a.rest(3));
      } else {
        throw DriverError("prefs set: type is int, float or string");
      }
      Json entry = PrefEntry(key);
      // False while the write waits for a store that another process holds locked.
      entry["stored"] = engine::Prefs::PendingWrites() == 0;
      return entry;
    }
    if (op == "dump") {
      Json list = Json::array();
      for (const auto& e : engine::Prefs::Dump())
        list.push_back(PrefEntry(e.key));
      return Json{{"prefs", list}};
    }
    throw DriverError("prefs: get, set or dump");
  }, "prefs get KEY | set KEY TYPE VALUE... | dump");

  Register("log", [](const DriverArgs&) {
    Json lines = Json::array();
    for (auto& l : engine::Log::TakeLines()) lines.push_back(l);
    return Json{{"lines", lines}};
  }, "log");

  Register("native", [](const DriverArgs& a) {
    a.ExpectAtLeast(2, "native OBJECT METHOD [TEXT]");
    std::string text = a.rest(2);
    // Asked before the frame runs. "delivered" needs both a known receiver and an accepted
    // message, so a queued text that nobody receives answers false.
    bool known = engine::NativeBridge::HasReceiver(a[0], a[1]);
    bool queued = engine::NativeBridge::Send(a[0], a[1], text);
    StepFrames(1);  // delivered at the frame's service step
    return Json{{"object", a[0]}, {"method", a[1]}, {"delivered", queued && known}};
  }, "native OBJECT METHOD [TEXT...]");

  Register("audio", [](const DriverArgs&) {
    Json plays = Json::array();
    for (const auto& p : engine::Audio::TakePlays())
      plays.push_back(Json{{"clip", p.clip}, {"time", p.time}, {"loop", p.loop},
                           {"muted", p.muted}, {"volume", p.volume}, {"source", p.source},
                           {"oneShot", p.oneShot}});
    return Json{{"backend", engine::Audio::backendName()}, {"plays", plays}};
  }, "audio");

  // "ads" and "purchases" are the shop's (DriverShopCommands).

  Register("help", [](const DriverArgs&) {
    Json list = Json::array();
    for (auto& [name, entry] : CommandTable()) list.push_back(entry.second.empty() ? name : entry.second);
    return Json{{"commands", list}};
  }, "help");

  // The handler stops nothing itself: Run sees the "quit" field and leaves its loop, and a caller
  // of Execute has to look for it.
  Register("quit", [](const DriverArgs&) { return Json{{"quit", true}}; }, "quit");
}
