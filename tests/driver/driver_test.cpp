// The headless driver from outside: one JSON answer per command, errors that do not stop the
// script, the store across runs, the virtual clock and screenshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/title_ink.h"
#include "engine/render/Texture.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Runs the driver program as a separate process and checks its answers, exit code, stored
// preferences and screenshots. Drive writes the script, starts the program through the shell with
// its output sent to a file, and returns one parsed answer per output line together with the exit
// code. Tests pair answers with script lines by index, so they assert the number of answers before
// relying on positions. The store folder outlives a single Drive call within a test: one test
// depends on that, and those that need a first launch again delete the folder between runs.
struct DriverRun {
  std::vector<Json> answers;
  int exitCode = -1;
};

class DriverTest : public ::testing::Test {
 protected:
  // The process id and the test name keep tests that run at the same time apart; the folder is
  // cleared first in case an earlier process with the same id left files behind.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("fruvelle-driver-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Can be called several times in a test: the script and output files are overwritten, but the
  // store stays. Options go before the script argument. An output line that is not valid JSON,
  // even an empty one, makes parse throw and so fails the test.
  DriverRun Drive(const std::string& script, const std::string& options = "") {
    fs::path scriptFile = dir_ / "script.txt";
    std::ofstream(scriptFile) << script;
    fs::path out = dir_ / "out.jsonl";
    std::string cmd = std::string(FRUVELLE_DRIVER) + " --data-dir " + (dir_ / "store").string() +
                      " " + options + " --script " + scriptFile.string() + " > " + out.string() +
                      " 2>/dev/null";
    DriverRun run;
    int status = std::system(cmd.c_str());
    // WEXITSTATUS has a meaning only after a normal exit. Otherwise the code is -1, which equals
    // neither the 0 nor the 2 that the tests expect.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line)) run.answers.push_back(Json::parse(line));
    return run;
  }
  fs::path dir_;
};

TEST_F(DriverTest, EveryCommandAnswersOneLineAndBadLinesDoNotStopTheScript) {
  DriverRun r = Drive(
      "frames 3\n"
      "no-such-command\n"
      "frames many\n"
      "\n"
      "# a comment\n"
      "prefs set\n"
      "wait 0.5\n");
  ASSERT_EQ(r.exitCode, 0);
  // Seven lines give five answers, because the blank line and the comment get none.
  ASSERT_EQ(r.answers.size(), 5u);
  EXPECT_EQ(r.answers[0]["frame"], 3);
  EXPECT_TRUE(r.answers[1].contains("error"));
  EXPECT_TRUE(r.answers[2].contains("error"));
  EXPECT_TRUE(r.answers[3].contains("error"));
  EXPECT_EQ(r.answers[4]["frame"], 33);  // 3 + 30 frames of 1/60 s
}

// Every command of the driver, with good and bad lines mixed in one script: each line gets
// exactly one answer, a bad one an {"error": ...} that names the problem, and the script goes on.
TEST_F(DriverTest, EachCommandAnswersItsLineAndBadLinesAreErrorsThatDoNotStopTheRun) {
  // One script line with its expected outcome. The check runs only for a line that should succeed,
  // and may be left out.
  struct Line {
    std::string text;
    std::string error;  // a fragment of the expected error; empty: the line succeeds
    std::function<void(const Json&)> check = nullptr;
  };
  const std::string shot = (dir_ / "shot.png").string();
  auto frameIs = [](int frame) {
    return [frame](const Json& a) { EXPECT_EQ(a["frame"], frame) << a.dump(); };
  };
  // The order matters, as all lines run in one process and share its clock and store. Frame
  // numbers add up: 2, then 6 for the wait makes 8, 2 for the tap makes 10, and 1 + 4 + 1 for the
  // drag makes 16; refused lines add nothing. The later reads of AuditKey likewise rely on the
  // earlier set, and on the two bad sets leaving its value and type alone.
  const std::vector<Line> lines = {
      {"frames 2", "", frameIs(2)},
      {"frames -1", "frames wants"},
      {"frames", "usage: frames N"},
      {"wait 0.1", "", frameIs(8)},  // 6 frames of 1/60 s
      {"wait soon", "not a number"},
      {"wait -1", "wait wants"},
      {"tap 270 480", "", [](const Json& a) { EXPECT_EQ(a["x"], 270); }},
      {"tap 270", "usage: tap X Y"},
      {"tap left 3", "not a number"},
      {"frames 0", "", frameIs(10)},  // a tap is a press and a release, a frame each
      {"drag 100 100 300 400 4", ""},
      {"drag 1 2 3", "usage: drag"},
      {"drag 1 2 3 4 0", "drag wants 1 to 600 frames"},
      {"frames 0", "", frameIs(16)},  // press, 4 moves, release
      {"key back", "", [](const Json& a) { EXPECT_EQ(a["key"], "back"); }},
      {"key home", "unknown key: home"},
      {"key", "usage: key back"},
      {"screenshot " + shot, "",
       [&](const Json& a) {
         EXPECT_EQ(a["path"], shot);
         EXPECT_TRUE(fs::exists(shot));
       }},
      {"screenshot", "usage: screenshot PATH"},
      {"screenshot /nonexistent-dir/x.png", "/nonexistent-dir/x.png"},
      {"scene", "", [](const Json& a) { EXPECT_EQ(a["scene"], "StartGame"); }},
      {"scene Atlantis", "unknown scene: Atlantis"},
      {"prefs set AuditKey int 7", "", [](const Json& a) { EXPECT_EQ(a["value"], 7); }},
      {"prefs set AuditKey int seven", "not an integer"},
      {"prefs set AuditKey bool 1", "type is int, float or string"},
      {"prefs get AuditKey", "", [](const Json& a) { EXPECT_EQ(a["type"], "int"); }},
      {"prefs get", "usage: prefs get KEY"},
      {"prefs drop AuditKey", "prefs: get, set or dump"},
      {"prefs dump", "",
       [](const Json& a) {
         bool found = false;
         for (const Json& e : a["prefs"]) found |= e["key"] == "AuditKey" && e["value"] == 7;
         EXPECT_TRUE(found) << a.dump();
       }},
      {"log", "", [](const Json& a) { EXPECT_TRUE(a["lines"].is_array()); }},
      {"native InitGame RewardTime 1767225600", "",
       [](const Json& a) { EXPECT_EQ(a["delivered"], true) << a.dump(); }},
      {"native Nobody Listens hello", "",
       [](const Json& a) { EXPECT_EQ(a["delivered"], false) << a.dump(); }},
      {"native InitGame", "usage: native"},
      {"press Nowhere/Button", "no object \"Nowhere/Button\""},
      {"press", "usage: press NODE-PATH"},
      {"type hello", "no input field is being edited"},
      {"pick Nowhere/Dropdown English", "no object"},
      {"pick StartCanvas/logo English", "is not a dropdown"},
      {"scroll Nowhere 100", "no object"},
      {"scroll StartCanvas/logo 100", "is not in a scroll view"},
      {"audio", "",
       [](const Json& a) {
         EXPECT_EQ(a["backend"], "null");
         EXPECT_TRUE(a["plays"].is_array());
       }},
      {"ads ready off", "", [](const Json& a) { EXPECT_EQ(a["ready"], false); }},
      {"ads ready on", "", [](const Json& a) { EXPECT_EQ(a["ready"], true); }},
      {"ads fail-next", ""},
      {"ads status", "", [](const Json& a) { EXPECT_EQ(a["showing"], false); }},
      {"ads explode", "ads: ready on|off, fail-next or status"},
      {"ads ready", "usage: ads ready on|off"},
      {"purchases fail-next", "", [](const Json& a) { EXPECT_EQ(a["pending"], 0); }},
      {"purchases status", ""},
      {"purchases refund", "purchases: fail-next or status"},
      {"no-such-command 1 2", "unknown command: no-such-command"},
      {"scene LevelScene", "", [](const Json& a) { EXPECT_EQ(a["scene"], "LevelScene"); }},
      {"frames 1", "", [](const Json& a) { EXPECT_GT(a["frame"].get<int>(), 16); }},
  };
  std::string script;
  for (const Line& l : lines) script += l.text + "\n";
  DriverRun r = Drive(script);
  ASSERT_EQ(r.exitCode, 0);
  // With one answer too many or too few, the pairs below would shift and blame the wrong lines, so
  // the test stops here.
  ASSERT_EQ(r.answers.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    const Json& a = r.answers[i];
    SCOPED_TRACE(l.text + " -> " + a.dump());
    ASSERT_TRUE(a.is_object());
    // Success needs both signs: no error field and ok set to true.
    if (l.error.empty()) {
      EXPECT_FALSE(a.contains("error"));
      EXPECT_EQ(a.value("ok", false), true);
      if (l.check) l.check(a);
    } else {
      ASSERT_TRUE(a.contains("error"));
      EXPECT_NE(a["error"].get<std::string>().find(l.error), std::string::npos);
    }
  }
}

// Lines the driver cannot take apart, and data that is not text, still get one error each.
TEST_F(DriverTest, GarbageLinesGetOneErrorEach) {
  // The first line is not valid UTF-8, so an answer that echoed its raw bytes would fail to parse.
  // The numbers are past the range of a 64-bit integer and of a double, and nan and inf are
  // spellings that the standard number parsers accept but the driver must refuse.
  const std::string lines[] = {
      std::string("\xff\xfe\x01 frames 3"),
      std::string(5000, 'x'),
      "frames 99999999999999999999",
      "wait 1e400",
      "tap nan nan",
      "prefs set K float inf",
  };
  std::string script;
  for (const std::string& l : lines) script += l + "\n";
  script += "frames 1\n";
  DriverRun r = Drive(script);
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.answers.size(), std::size(lines) + 1);
  for (size_t i = 0; i < std::size(lines); ++i)
    EXPECT_TRUE(r.answers[i].contains("error")) << i << ": " << r.answers[i].dump();
  // Frame 1 shows that none of the garbage lines advanced the clock.
  EXPECT_EQ(r.answers.back()["frame"], 1);
}

TEST_F(DriverTest, StoreSurvivesAcrossRuns) {
  // The values reach the second process only through the store folder. The string has a space and
  // parentheses, to show that the rest of the line is kept whole.
  DriverRun first = Drive(
      "prefs set DB_gold int 250\n"
      "prefs set DB_language string English (US)\n"
      "prefs set FB_ratio float 0.5\n");
  ASSERT_EQ(first.answers.size(), 3u);
  DriverRun second =
      Drive("prefs get DB_gold\nprefs get DB_language\nprefs get FB_ratio\nprefs get nope\n");
  ASSERT_EQ(second.answers.size(), 4u);
  EXPECT_EQ(second.answers[0]["value"], 250);
  EXPECT_EQ(second.answers[1]["value"], "English (US)");
  EXPECT_EQ(second.answers[2]["type"], "float");
  // The default of true makes the check fail if the answer lacks the exists field, so a missing
  // key must be reported as such.
  EXPECT_FALSE(second.answers[3].value("exists", true));
}

TEST_F(DriverTest, ScreenshotShowsTheFirstScene) {
  fs::path png = dir_ / "shot.png";
  DriverRun r = Drive("frames 10\nscreenshot " + png.string() + "\n", "--screen 360x640");
  ASSERT_EQ(r.answers.size(), 2u);
  ASSERT_FALSE(r.answers[1].contains("error")) << r.answers[1].dump();
  EXPECT_EQ(r.answers[1]["width"], 360);
  auto tex = engine::Texture::LoadFile(png.string());
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 360);
  EXPECT_EQ(tex->height(), 640);
  // The start scene paints its whole screen: no pixel is left at the clear colour.
  int distinct = 0;
  uint32_t first = tex->PixelAt(0, 0);
  // Samples 18 rows of 16 pixels, the last at x 345, y 629, within the picture. The count is of
  // samples that differ from the corner pixel, not of different colours.
  for (int y = 0; y < 640; y += 37)
    for (int x = 0; x < 360; x += 23)
      if (tex->PixelAt(x, y) != first) ++distinct;
  EXPECT_GT(distinct, 10);
  // The title picture sits where the canvas puts it, at the canvas's scale (x 0.5 here).
  const title_ink::Box ink = title_ink::InkOfTheTitlePicture();
  ASSERT_FALSE(ink.empty());
  // Turns the box measured on the title picture into the place expected on a screen 360 pixels
  // wide; each edge found in the screenshot may be off by 2 pixels.
  const title_ink::Box want = title_ink::WhereTheInkBelongs(ink, 360);
  const title_ink::Box seen = title_ink::InkBox(*tex, {1, 1, 359, 320}, false);
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(seen.x0, want.x0, 2);
  EXPECT_NEAR(seen.x1, want.x1, 2);
  EXPECT_NEAR(seen.y0, want.y0, 2);
  EXPECT_NEAR(seen.y1, want.y1, 2);
}

// --now and --tz set the virtual wall clock and its zone: the game's first-launch bookkeeping
// stores the time and the local day it saw.
TEST_F(DriverTest, NowAndTimeZoneSetTheClockTheGameSees) {
  struct Case {
    const char* zone;
    const char* day;  // 2026-01-01 00:00 UTC, seen from the zone
  };
  // At that moment it is 01:00 on 1 January in Berlin, but still 19:00 on 31 December in New York,
  // so the two zones must store different days.
  for (Case c : {Case{"Europe/Berlin", "20260101"}, Case{"America/New_York", "20251231"}}) {
    SCOPED_TRACE(c.zone);
    // First-launch entries from the previous zone would otherwise still be in the store, and this
    // run would not be a first launch.
    fs::remove_all(dir_ / "store");
    DriverRun r = Drive("frames 5\nprefs dump\n", std::string("--now 1767225600 --tz ") + c.zone);
    ASSERT_EQ(r.answers.size(), 2u);
    bool sawTime = false, sawDay = false;
    for (const Json& e : r.answers[1]["prefs"]) {
      // The stored time is the same for both zones; only the day, which is part of the key's name,
      // follows the zone.
      sawTime |= e["key"] == "DB_FirstLoginGetNowTime" && e["value"] == 1767225600;
      sawDay |= e["key"] == std::string("DB_OpenToDayUI") + c.day;
    }
    EXPECT_TRUE(sawTime) << r.answers[1].dump();
    EXPECT_TRUE(sawDay) << r.answers[1].dump();
  }
}

TEST_F(DriverTest, BadOptionsExitWithUsage) {
  DriverRun r = Drive("frames 1\n", "--screen 12");
  EXPECT_EQ(r.exitCode, 2);
  // Bad options are refused before the script starts, so not even the valid frames line gets an
  // answer.
  EXPECT_TRUE(r.answers.empty());
  r = Drive("frames 1\n", "--unknown");
  EXPECT_EQ(r.exitCode, 2);
}

TEST_F(DriverTest, SameSeedAndScriptGiveTheSameRun) {
  const std::string script = "frames 120\nlog\nprefs dump\n";
  DriverRun a = Drive(script, "--seed 5 --now 1767225600");
  // Without this the second run would start from the first one's preferences, and its dump could
  // differ for that reason alone.
  fs::remove_all(dir_ / "store");
  DriverRun b = Drive(script, "--seed 5 --now 1767225600");
  ASSERT_EQ(a.answers.size(), 3u);
  EXPECT_EQ(a.answers, b.answers);
}

// Drawing only the pictures a command reads changes nothing the script sees: the same answers
// and the same screenshot pixels as drawing every frame.
TEST_F(DriverTest, DrawingOnlyWhenAskedGivesTheRunOfDrawingEveryFrame) {
  // Each run gets its own picture name, so the second does not overwrite the first. The screenshot
  // comes 7 frames after the swap with no settle between, and the later commands check that the
  // game went on alike.
  auto script = [&](const std::string& name) {
    return "level 1\nwait 3\nsettle\nswap 0 3 0 4\nframes 7\nscreenshot " +
           (dir_ / name).string() + "\nsettle\nboard\nhud\nlog\n";
  };
  DriverRun always = Drive(script("always.png"), "--seed 7 --now 1767225600 --draw always");
  fs::remove_all(dir_ / "store");
  DriverRun needed = Drive(script("needed.png"), "--seed 7 --now 1767225600");
  ASSERT_EQ(always.answers.size(), 10u);
  ASSERT_EQ(needed.answers.size(), 10u);
  for (size_t i = 0; i < always.answers.size(); ++i) {
    if (i == 5) continue;  // the screenshot answers name their own files
    EXPECT_EQ(always.answers[i], needed.answers[i]) << "answer " << i;
  }
  auto a = engine::Texture::LoadFile((dir_ / "always.png").string());
  auto b = engine::Texture::LoadFile((dir_ / "needed.png").string());
  ASSERT_TRUE(a && b);
  // Compares whole pixel buffers inside EXPECT_TRUE, so a mismatch does not print their contents.
  EXPECT_TRUE(a->pixels() == b->pixels());

  DriverRun bad = Drive("frames 1\n", "--draw sometimes");
  EXPECT_EQ(bad.exitCode, 2);
}

}  // namespace
