// The hint panel in the real level scene, through the driver: it opens after the start banner
// of a "GameGuide" level, cycles its explanations for their "ATime" seconds (a fraction
// honoured), keeps one text with one clip, and closes with OK, the close button or the back
// key; a broken row opens no panel.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/common/DriverRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class HintPanelTest : public driver_test::StoreDirTest {
 protected:
  // A "GameGuide" table of its own, read in place of the game's.
  std::string Table(const std::string& rows) {
    fs::create_directories(dir_ / "assets" / "Data");
    std::ofstream(dir_ / "assets" / "Data" / "GameGuide.txt")
        << "test rows\nlevel,Number,Animation,Explain,ATime,\n"
        << rows;
    return " --assets " + (dir_ / "assets").string();
  }
  std::vector<Json> Run(const std::string& script, const std::string& options = "") {
    return driver_test::RunDriver(dir_, script, "--seed 3 --lang English" + options);
  }
};

std::vector<std::string> Types(const Json& panels) {
  std::vector<std::string> out;
  for (const Json& p : panels["panels"]) out.push_back(p["type"].get<std::string>());
  return out;
}

std::string Text(const Json& tree) {
  if (!tree.contains("tree") || tree["tree"].empty()) return "(none)";
  const std::string text = tree["tree"][0].value("text", "");
  return text.empty() ? "(none)" : text;
}

const char* kText = "ui-tree Canvas/HintPanel/GuideText\n";

TEST_F(HintPanelTest, TwoClipsCycleForTheirTimesAndAFractionIsHonoured) {
  const std::string options = Table("6,2,ice_1|ice_2,Guide_Ice_1|Guide_Ice_2,1.5|3,\n");
  // Sample the text every 0.1 s for 7 s once the banner is gone.
  std::string script = "level 6\nwait 2\n";
  for (int i = 0; i < 70; ++i) script += std::string("frames 6\n") + kText;
  std::vector<Json> a = Run(script, options);
  ASSERT_EQ(a.size(), 2u + 140u);
  std::vector<std::string> texts;
  for (int i = 0; i < 70; ++i) texts.push_back(Text(a[size_t(3 + 2 * i)]));
  // The moments the text changes: the second text stays 3 s, the first (again) 1.5 s.
  std::vector<size_t> changes;
  for (size_t i = 1; i < texts.size(); ++i)
    if (texts[i] != "(none)" && texts[i - 1] != "(none)" && texts[i] != texts[i - 1])
      changes.push_back(i);
  ASSERT_GE(changes.size(), 3u);
  EXPECT_NE(texts[changes[0]], texts[changes[1]]);
  EXPECT_EQ(texts[changes[0]], texts[changes[2]]);
  EXPECT_NEAR(double(changes[1] - changes[0]), 30, 1) << "3 s in samples of 0.1 s";
  EXPECT_NEAR(double(changes[2] - changes[1]), 15, 1) << "1.5 s in samples of 0.1 s";
}

TEST_F(HintPanelTest, OneClipKeepsItsTextAndOkCloses) {
  std::vector<Json> a = Run(std::string("level 3\nwait 3\npanels\n") + kText + "wait 5\n" + kText +
                            "press Canvas/HintPanel/OKButton\nwait 1\npanels\n");
  ASSERT_EQ(a.size(), 9u);
  EXPECT_EQ(Types(a[2]), std::vector<std::string>({"Hint"})) << a[2].dump();
  EXPECT_NE(Text(a[3]), "(none)");
  EXPECT_EQ(Text(a[3]), Text(a[5]));
  EXPECT_TRUE(Types(a[8]).empty()) << a[8].dump();
}

TEST_F(HintPanelTest, TheCloseButtonAndTheBackKeyClose) {
  std::vector<Json> a =
      Run("level 3\nwait 3\npress Canvas/HintPanel/S_CloseButton\nwait 1\npanels\n"
          "level 4\nwait 3\npanels\nkey back\nwait 1\npanels\n");
  ASSERT_EQ(a.size(), 11u);
  EXPECT_TRUE(Types(a[4]).empty()) << a[4].dump();
  EXPECT_EQ(Types(a[7]), std::vector<std::string>({"Hint"})) << a[7].dump();
  EXPECT_TRUE(Types(a[10]).empty()) << "the back key closes the hint panel: " << a[10].dump();
}

TEST_F(HintPanelTest, ABrokenRowOpensNoPanel) {
  for (const char* row : {"6,99,ice_1,Guide_Ice_1,4,\n", "6,0,ice_1,Guide_Ice_1,four,\n"}) {
    SCOPED_TRACE(row);
    std::vector<Json> a = Run("level 6\nwait 3\npanels\nlog\n", Table(row));
    ASSERT_EQ(a.size(), 4u);
    EXPECT_TRUE(Types(a[2]).empty()) << a[2].dump();
    EXPECT_NE(a[3].dump().find("GameGuide row 6"), std::string::npos) << a[3].dump();
  }
}

}  // namespace
