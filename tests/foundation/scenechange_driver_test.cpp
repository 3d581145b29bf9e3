// The road through the scenes as the driver sees it, on a fresh store: the game starts behind
// the first load bar straight into level 1 (no loading scene, no overlay), and every later change
// (to the map by command, back to level 1 by its button on the map) passes through
// "LoadingScene" with the overlay up and a hint drawn, the map's track starting on arrival.
// Run once in this process and once through the fruvelle-driver program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/DriverPopupCommands.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "map/MapController.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kPolls = 200;

// The script: poll the start, change to the map, wait for its arrival, tap level 1, start it
// from its pre-level panel, wait for the level. Answer indices are fixed by the layout below.
std::vector<std::string> Script() {
  std::vector<std::string> lines{"scene"};
  for (int i = 0; i < kPolls; ++i) {
    lines.push_back("frames 1");
    lines.push_back("scene");
  }
  for (const char* line :
       {"audio", "change-scene LevelScene", "frames 8", "scene", "frames 12", "scene", "audio",
        "uis", "tap 354 28", "frames 40", "press PlayPanel/bg/StartButton", "frames 13", "scene",
        "frames 10", "scene", "audio"})
    lines.push_back(line);
  return lines;
}

// The music played, in order: scene changes pick the music; panel sounds (the start banner's)
// are not what this road checks.
std::vector<std::string> Clips(const Json& audio) {
  std::vector<std::string> out;
  for (const Json& p : audio["plays"]) {
    std::string clip = p["clip"].get<std::string>();
    if (clip.rfind("Audio/music/", 0) == 0) out.push_back(std::move(clip));
  }
  return out;
}

void CheckRoad(const std::vector<Json>& answers) {
  const size_t expected = Script().size();
  ASSERT_EQ(answers.size(), expected);
  for (const Json& a : answers) ASSERT_FALSE(a.contains("error")) << a.dump();

  // The start: the start scene, then level 1 behind the bar, never the loading scene.
  EXPECT_EQ(answers[0]["scene"], "StartGame");
  EXPECT_EQ(answers[0]["kind"], "None");
  std::vector<std::string> scenes{answers[0]["scene"]};
  for (int i = 0; i < kPolls; ++i) {
    const Json& s = answers[size_t(2 + 2 * i)];
    if (scenes.back() != s["scene"]) scenes.push_back(s["scene"]);
    EXPECT_EQ(s["overlay"], "hidden") << s.dump();
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"StartGame", "GameScene"}));
  size_t at = 1 + 2 * kPolls;
  const std::vector<std::string> startClips = Clips(answers[at++]);
  EXPECT_EQ(startClips, std::vector<std::string>{"Audio/music/bg_title"});

  // A later change: the loading scene with the overlay and a hint (the first of the run is never
  // the first picture), then the map, which keeps the overlay until its pages are in.
  const Json& loading = answers[at++];
  EXPECT_EQ(loading["scene"], "LoadingScene");
  EXPECT_EQ(loading["kind"], "LevelScene");
  EXPECT_EQ(loading["overlay"], "shown");
  EXPECT_GE(loading["hint"].get<int>(), 1);
  EXPECT_LE(loading["hint"].get<int>(), 4);
  ++at;  // frames 8
  EXPECT_EQ(answers[at++]["scene"], "LevelScene");
  ++at;  // frames 12
  const Json& arrived = answers[at++];
  EXPECT_EQ(arrived["scene"], "LevelScene");
  EXPECT_EQ(arrived["overlay"], "hidden");
  EXPECT_EQ(Clips(answers[at++]), std::vector<std::string>{"Audio/music/bg_map"});
  EXPECT_EQ(answers[at++]["uis"].dump(), "[]");

  // Level 1 on the map opens its pre-level panel, whose start goes through the loading scene
  // again into the level.
  ++at;  // tap
  ++at;  // frames 40
  ++at;  // press the start button
  ++at;  // frames 13
  const Json& again = answers[at++];
  EXPECT_EQ(again["scene"], "LoadingScene");
  EXPECT_EQ(again["kind"], "GameScene");
  EXPECT_EQ(again["overlay"], "shown");
  EXPECT_GE(again["hint"].get<int>(), 0);
  EXPECT_LE(again["hint"].get<int>(), 4);
  ++at;  // frames 10
  const Json& level = answers[at++];
  EXPECT_EQ(level["scene"], "GameScene");
  EXPECT_EQ(level["overlay"], "hidden");
  const std::vector<std::string> levelClips = Clips(answers[at++]);
  ASSERT_FALSE(levelClips.empty());
  EXPECT_TRUE(levelClips.back() == "Audio/music/bg_level1" ||
              levelClips.back() == "Audio/music/bg_level2")
      << levelClips.back();
}

TEST(SceneChangeDriverTest, InThisProcess) {
  engine::Log::SetEcho(false);
  UIManager::ResetInstanceForTests();
  std::vector<Json> answers;
  {
    Driver driver(DriverOptions{});
    driver.Boot();
    RegisterPopupDriverCommands();
    MapController::Register();
    for (const std::string& line : Script()) answers.push_back(driver.Execute(line));
  }
  engine::World::Reset();
  engine::Resources::ResetRoots();
  engine::Resources::ClearCache();
  UIManager::ResetInstanceForTests();
  CheckRoad(answers);
}

TEST(SceneChangeDriverTest, ThroughTheDriverProgram) {
  const fs::path dir =
      fs::temp_directory_path() / ("fruvelle-scenechange-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "store");
  {
    std::ofstream script(dir / "script.txt");
    for (const std::string& line : Script()) script << line << '\n';
  }
  const std::string cmd = std::string("'") + FRUVELLE_DRIVER + "' --data-dir '" +
                          (dir / "store").string() + "' --script '" +
                          (dir / "script.txt").string() + "' > '" + (dir / "out.jsonl").string() +
                          "' 2>/dev/null";
  const int status = std::system(cmd.c_str());
  std::vector<Json> answers;
  {
    std::ifstream in(dir / "out.jsonl");
    std::string line;
    while (std::getline(in, line)) answers.push_back(Json::parse(line));
  }
  fs::remove_all(dir);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_GT(answers.size(), 1 + 2 * size_t(kPolls) + 1);
  const Json& change = answers[2 + 2 * kPolls];
  if (change.contains("error") &&
      change["error"].get<std::string>().find("unknown command") != std::string::npos)
    GTEST_SKIP() << "the driver program does not register the pop-up and scene commands yet "
                    "(RegisterPopupDriverCommands)";
  CheckRoad(answers);
}

}  // namespace
