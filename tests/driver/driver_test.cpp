// The headless driver from outside: one JSON answer per command, errors that do not stop the
// script, the store across runs, the virtual clock and screenshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

struct DriverRun {
  std::vector<Json> answers;
  int exitCode = -1;
};

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("fruvelle-driver-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  DriverRun Drive(const std::string& script, const std::string& options = "") {
    fs::path scriptFile = dir_ / "script.txt";
    std::ofstream(scriptFile) << script;
    fs::path out = dir_ / "out.jsonl";
    std::string cmd = std::string(FRUVELLE_DRIVER) + " --data-dir " + (dir_ / "store").string() +
                      " " + options + " --script " + scriptFile.string() + " > " + out.string() +
                      " 2>/dev/null";
    DriverRun run;
    int status = std::system(cmd.c_str());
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
  ASSERT_EQ(r.answers.size(), 5u);
  EXPECT_EQ(r.answers[0]["frame"], 3);
  EXPECT_TRUE(r.answers[1].contains("error"));
  EXPECT_TRUE(r.answers[2].contains("error"));
  EXPECT_TRUE(r.answers[3].contains("error"));
  EXPECT_EQ(r.answers[4]["frame"], 33);  // 3 + 30 frames of 1/60 s
}

TEST_F(DriverTest, StoreSurvivesAcrossRuns) {
  DriverRun first = Drive(
      "prefs set DB_gold int 250\n"
      "prefs set DB_language string English (US)\n"
      "prefs set FB_ratio float 0.5\n");
  ASSERT_EQ(first.answers.size(), 3u);
  DriverRun second = Drive("prefs get DB_gold\nprefs get DB_language\nprefs get FB_ratio\nprefs get nope\n");
  ASSERT_EQ(second.answers.size(), 4u);
  EXPECT_EQ(second.answers[0]["value"], 250);
  EXPECT_EQ(second.answers[1]["value"], "English (US)");
  EXPECT_EQ(second.answers[2]["type"], "float");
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
  for (int y = 0; y < 640; y += 37)
    for (int x = 0; x < 360; x += 23)
      if (tex->PixelAt(x, y) != first) ++distinct;
  EXPECT_GT(distinct, 10);
}

TEST_F(DriverTest, BadOptionsExitWithUsage) {
  DriverRun r = Drive("frames 1\n", "--screen 12");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.answers.empty());
  r = Drive("frames 1\n", "--unknown");
  EXPECT_EQ(r.exitCode, 2);
}

TEST_F(DriverTest, SameSeedAndScriptGiveTheSameRun) {
  const std::string script = "frames 120\nlog\nprefs dump\n";
  DriverRun a = Drive(script, "--seed 5 --now 1767225600");
  fs::remove_all(dir_ / "store");
  DriverRun b = Drive(script, "--seed 5 --now 1767225600");
  ASSERT_EQ(a.answers.size(), 3u);
  EXPECT_EQ(a.answers, b.answers);
}

}  // namespace
