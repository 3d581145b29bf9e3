// The shipped tutorials in the real level scene, through the driver: every tutorial file
// under assets/Data/guide reads without error; its level starts the tutorial after the start
// banner; every guided step refuses a swap of one guided piece with another neighbour and
// accepts the guided swap as a legal move on the seeded board (a move is spent and the pieces
// stay swapped; after the panda step, which ends on the tap on the panda, the guided swap is the
// free swap and spends no move); every other step refuses a swap and goes on with Next; after
// the last step the tutorial is closed and the idle hint is back on. Also Skip, a broken tutorial
// file, the raised cells and the hand, and a fresh store starting level 1 with its tutorial.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "hud/GuideFile.h"
#include "tests/common/DriverRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path kGuideDir =
    fs::path(FRUVELLE_TEST_DATA) / ".." / ".." / ".." / "assets" / "Data" / "guide";

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class TutorialLevelsTest : public driver_test::StoreDirTest {
 protected:
};

struct Tutorial {
  int level = 0;
  std::string text;
};

std::vector<Tutorial> ShippedTutorials() {
  std::vector<Tutorial> out;
  const std::regex name("lv([0-9]+)\\.txt");
  for (const auto& entry : fs::directory_iterator(kGuideDir)) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, m, name)) out.push_back({std::stoi(m[1]), Slurp(entry.path())});
  }
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.level < b.level; });
  return out;
}

TEST_F(TutorialLevelsTest, EveryGuidedStepIsALegalMoveOnItsSeededBoard) {
  const std::vector<Tutorial> tutorials = ShippedTutorials();
  ASSERT_FALSE(tutorials.empty());
  for (const Tutorial& t : tutorials) {
    SCOPED_TRACE("level " + std::to_string(t.level));
    // The visible board of the level file a new player's game reads (lv<N>_1 up to level
    // 100); the reader checks the marks against it.
    const fs::path levelFile =
        kGuideDir / ".." / "level" /
        ("lv" + std::to_string(t.level) + (t.level <= 100 ? "_1" : "") + ".txt");
    const Json level = Json::parse(Slurp(levelFile), nullptr, false);
    ASSERT_FALSE(level.is_discarded()) << levelFile;
    const int w = level["board"]["visibleSize"]["width"].get<int>();
    const int h = level["board"]["visibleSize"]["height"].get<int>();
    const GuideFileRead file = ReadGuideFile(t.text, w, h, "lv" + std::to_string(t.level));
    ASSERT_TRUE(file.error.empty()) << file.error;
    ASSERT_FALSE(file.steps.empty());

    // One script: each guided step first tries a wrong swap, then the guided one; each Next
    // step presses Next. "tutorial" after every step.
    // A level that also opens the hint panel: the player closes it first (it lies above the
    // tutorial); elsewhere close-panel only answers an error.
    std::string script =
        "level " + std::to_string(t.level) + "\nwait 4\nclose-panel\nwait 1\ntutorial\n";
    for (const GuideStep& s : file.steps) {
      if (s.isguideCandyContr == 1) {
        std::vector<std::pair<int, int>> cells;
        for (int r = h - 1; r >= 0; --r)
          for (int c = 0; c < w; ++c)
            if (s.GuideObj[size_t(r)][size_t(c)] == "2") cells.emplace_back(r, c);
        const auto [r1, c1] = cells[0];
        const auto [r2, c2] = cells[1];
        // A neighbour of the first cell that is not its partner.
        int wr = r1, wc = c1 + 1;
        if (wc >= w || (wr == r2 && wc == c2)) wc = c1 - 1;
        if (wc < 0 || (wr == r2 && wc == c2)) wc = c1, wr = r1 > 0 ? r1 - 1 : r1 + 1;
        if (wr == r2 && wc == c2) wr = r1 + 1;
        script += "swap " + std::to_string(r1) + " " + std::to_string(c1) + " " +
                  std::to_string(wr) + " " + std::to_string(wc) + "\n";
        script += "swap " + std::to_string(r2) + " " + std::to_string(c2) + " " +
                  std::to_string(r1) + " " + std::to_string(c1) + "\n";
        script += "wait 4\ntutorial\n";
      } else if (s.SpecialUI == "PANDASKILL") {
        // The panda step refuses a swap and ends on the tap on the panda, which arms the free
        // swap.
        script += "swap 4 3 4 4\nbooster panda\nwait 2\ntutorial\n";
      } else if (!s.BtnText.empty()) {
        // A step without a guided swap refuses every swap.
        script += "swap 4 3 4 4\npress Guide/GuideUI/BtnObj\nwait 2\ntutorial\n";
      } else {
        ADD_FAILURE() << "a step that only Skip can end";
      }
    }
    const std::vector<Json> a = driver_test::RunDriver(dir_, script, "--seed 3 --lang English");
    size_t at = 0;
    ASSERT_GT(a.size(), 3u);
    ASSERT_FALSE(a[at].contains("error")) << a[at].dump();
    at += 4;
    ASSERT_TRUE(a[at]["tutorial"].is_object()) << a[at].dump();
    EXPECT_EQ(a[at]["tutorial"]["step"], 1);
    EXPECT_EQ(a[at]["hint"], false) << "no idle hint during the tutorial";
    ++at;
    bool pandaArmed = false;  // the guided swap after the panda step is the free swap
    for (size_t i = 0; i < file.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i + 1));
      const GuideStep& s = file.steps[i];
      if (s.isguideCandyContr == 1) {
        ASSERT_LT(at + 1, a.size());
        EXPECT_EQ(a[at]["exchanged"], false) << "a wrong swap: " << a[at].dump();
        EXPECT_EQ(a[at]["movesSpent"], 0) << a[at].dump();
        EXPECT_EQ(a[at + 1]["exchanged"], true) << "the guided swap: " << a[at + 1].dump();
        EXPECT_EQ(a[at + 1]["movesSpent"], pandaArmed ? 0 : 1) << a[at + 1].dump();
        pandaArmed = false;
        at += 3;
      } else if (s.SpecialUI == "PANDASKILL") {
        ASSERT_LT(at + 1, a.size());
        EXPECT_EQ(a[at].value("exchanged", false), false) << a[at].dump();
        EXPECT_EQ(a[at + 1]["ready"], true) << "the step fills the meter: " << a[at + 1].dump();
        EXPECT_EQ(a[at + 1]["armed"], true) << "the tap arms the swap: " << a[at + 1].dump();
        pandaArmed = true;
        at += 3;
      } else {
        ASSERT_LT(at, a.size());
        EXPECT_EQ(a[at].value("movesSpent", 0), 0) << "no swap in this step: " << a[at].dump();
        EXPECT_NE(a[at].value("exchanged", false), true) << a[at].dump();
        at += 3;
      }
      ASSERT_LT(at, a.size());
      const Json& next = a[at]["tutorial"];
      if (i + 1 < file.steps.size()) {
        ASSERT_TRUE(next.is_object()) << a[at].dump();
        EXPECT_EQ(next["step"], int(i) + 2) << a[at].dump();
        EXPECT_EQ(next["shown"], true) << a[at].dump();
        EXPECT_EQ(next["nextLabel"], file.steps[i + 1].SpecialUI == "END" ? "DONE" : "Next");
      } else {
        EXPECT_TRUE(next.is_null()) << "closed after the last step: " << a[at].dump();
        EXPECT_EQ(a[at]["hint"], true) << "the idle hint is back";
      }
      ++at;
    }
  }
}

TEST_F(TutorialLevelsTest, AFreshStoreStartsLevelOneWithItsTutorialAndSkipEndsIt) {
  // The first launch loads level 1 by itself.
  std::vector<Json> a = driver_test::RunDriver(
      dir_,
      "wait 6\nscene\ntutorial\nswap 0 3 0 4\npress Guide/GuideUI/skipBtnObj\nwait 1\n"
      "tutorial\nswap 0 3 0 4\n",
      "--seed 3 --lang English");
  ASSERT_EQ(a.size(), 8u);
  EXPECT_NE(a[1].dump().find("GameScene"), std::string::npos) << a[1].dump();
  ASSERT_TRUE(a[2]["tutorial"].is_object()) << a[2].dump();
  EXPECT_EQ(a[2]["tutorial"]["step"], 1);
  EXPECT_EQ(a[2]["tutorial"]["guided"], Json::parse("[[3, 4], [2, 4]]"));
  EXPECT_EQ(a[3]["exchanged"], false) << "only the guided swap is accepted";
  EXPECT_FALSE(a[4].contains("error")) << a[4].dump();
  EXPECT_TRUE(a[6]["tutorial"].is_null()) << a[6].dump();
  EXPECT_EQ(a[6]["hint"], true);
  EXPECT_EQ(a[7]["exchanged"], true) << "play goes on freely: " << a[7].dump();
}

TEST_F(TutorialLevelsTest, ABrokenTutorialFileClosesTheTutorialWithOneLineAndTheHintBackOn) {
  const char* files[] = {
      "{\"guideListCount\": 2,",                                                   // not JSON
      "{\"guideListCount\": 1, \"guideList\": {\"Setp1\": {\"BtnText\": \"\"}}}",  // keys missing
  };
  for (const char* text : files) {
    SCOPED_TRACE(text);
    fs::create_directories(dir_ / "assets" / "Data" / "guide");
    std::ofstream(dir_ / "assets" / "Data" / "guide" / "lv1.txt") << text;
    const std::vector<Json> a =
        driver_test::RunDriver(dir_, "log\nlevel 1\nwait 4\ntutorial\nlog\nswap 0 3 0 4\n",
                               "--seed 3 --lang English --assets " + (dir_ / "assets").string());
    ASSERT_EQ(a.size(), 6u);
    EXPECT_TRUE(a[3]["tutorial"].is_null()) << a[3].dump();
    EXPECT_EQ(a[3]["hint"], true) << "the idle hint is back on";
    int lines = 0;
    for (const Json& line : a[4]["lines"])
      if (line.get<std::string>().find("tutorial Data/guide/lv1") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1) << a[4].dump();
    EXPECT_EQ(a[5]["exchanged"], true) << "play is free: " << a[5].dump();
  }
}

TEST_F(TutorialLevelsTest, TheGuidedStepRaisesItsCellsLoopsTheHandAndSkipPutsThemBack) {
  const std::vector<Json> a =
      driver_test::RunDriver(dir_,
                             "level 1\nwait 4\ntutorial\nframes 30\ntutorial\nframes 90\ntutorial\n"
                             "press Guide/GuideUI/skipBtnObj\nwait 1\ntutorial\n",
                             "--seed 3 --lang English");
  ASSERT_EQ(a.size(), 10u);
  const Json& first = a[2];
  ASSERT_TRUE(first["tutorial"].is_object()) << first.dump();
  // The line (3, 2), (3, 3) and the two guided cells (3, 4), (2, 4) draw above the mask.
  EXPECT_EQ(first["raised"], Json::parse("[[2, 4], [3, 2], [3, 3], [3, 4]]")) << first.dump();
  const Json& hand = first["tutorial"]["hand"];
  ASSERT_TRUE(hand.is_object()) << first.dump();
  // From the upper piece (row 3) down to the lower one (row 2), in the same column.
  EXPECT_NEAR(hand["from"][0].get<double>(), hand["to"][0].get<double>(), 1e-4);
  EXPECT_NEAR(hand["from"][1].get<double>() - hand["to"][1].get<double>(), 0.76, 1e-3);
  // Half a second in it is on its way down; after 1.5 s more it has started over.
  const double y1 = a[4]["tutorial"]["hand"]["at"][1].get<double>();
  const double y2 = a[6]["tutorial"]["hand"]["at"][1].get<double>();
  EXPECT_LT(y1, hand["from"][1].get<double>());
  EXPECT_GT(y1, hand["to"][1].get<double>());
  EXPECT_NEAR(y1, y2, 0.02) << "the loop restarts every 1.5 s";
  // Skip: everything back to normal, the tutorial closed.
  EXPECT_TRUE(a[9]["tutorial"].is_null()) << a[9].dump();
  EXPECT_EQ(a[9]["raised"], Json::array()) << a[9].dump();
  EXPECT_EQ(a[9]["hint"], true);
}

}  // namespace
