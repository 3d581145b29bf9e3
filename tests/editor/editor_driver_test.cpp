// The level editor scene through the fruvelle-driver program: open it by a scene change, build
// a grid, paint a small biscuit level, save and play it (the game plays the saved file), come
// back and load a level of the game into the editor.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/common/DriverRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class EditorDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "fruvelle-editor-driver-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(EditorDriverTest, PaintSavePlayAndLoad) {
  const std::vector<std::string> lines = {
      "wait 3",                      // 0 the start-up
      "change-scene LevelEditor",    // 1
      "wait 1",                      // 2
      "editor",                      // 3 a fresh editor: no grid
      "editor-set rows 3",           // 4
      "editor-set cols 4",           // 5
      "editor-new",                  // 6
      "editor-set levelType 1",      // 7 biscuit
      "editor-set binggan 1",        // 8
      "editor-set level 120",        // 9
      "editor-set move 30",          // 10
      "editor-paint barrier 4 0 0",  // 11 CO1
      "editor-paint top 26 2 3",     // 12 rope SZ1 side 1
      "editor-paint top 28 2 3",     // 13 rope SZ1 side 3
      "editor-rows spawn 3",         // 14
      "editor-goal spawn 0 A 10",    // 15
      "editor-goal spawn 1 B 10",    // 16
      "editor-goal spawn 2 C 10",    // 17
      "editor-set level ../../x",    // 18
      "editor-save",                 // 19 refused
      "editor-set level 120",        // 20
      "editor-save play",            // 21
      "wait 3",                      // 22
      "scene",                       // 23 the game plays the saved file
      "board",                       // 24
      "editor",                      // 25 closed
      "change-scene LevelEditor",    // 26
      "wait 1",                      // 27
      "editor-load 50",              // 28
  };
  std::string script;
  for (const std::string& l : lines) script += l + "\n";
  const std::vector<Json> a = driver_test::RunDriver(dir_, script, "");
  ASSERT_EQ(a.size(), lines.size());
  EXPECT_EQ(a[3]["rows"], 0);
  EXPECT_EQ(a[3]["palettes"].size(), 8u);
  EXPECT_EQ(a[3]["panel"], "sub");
  EXPECT_EQ(a[6]["rows"], 3);
  EXPECT_EQ(a[6]["grid"]["sub"][2][3], "X");
  EXPECT_EQ(a[7]["panel"], "biscuit");
  EXPECT_EQ(a[11]["grid"]["barrier"][0][0], "CO1") << a[11].dump();
  EXPECT_EQ(a[13]["grid"]["top"][2][3]["sides"], Json::parse("[true,false,true,false]"));
  EXPECT_EQ(a[13]["brush"]["type"], "TOP");
  EXPECT_FALSE(a[19]["ok"].get<bool>());
  EXPECT_NE(a[19]["error"].get<std::string>().find("not a level name"), std::string::npos);
  ASSERT_TRUE(a[21]["ok"].get<bool>()) << a[21].dump();
  const std::string file = a[21]["savedFile"].get<std::string>();
  EXPECT_NE(file.find("/Resources/Data/level/lv120.txt"), std::string::npos) << file;
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(a[23]["scene"], "GameScene");
  EXPECT_EQ(a[24]["size"], Json::parse(R"({"width":4,"height":3})"));
  EXPECT_EQ(a[24]["barriers"][2], "CO1 . . .");
  EXPECT_TRUE(a[25].contains("error"));
  ASSERT_TRUE(a[28]["ok"].get<bool>()) << a[28].dump();
  EXPECT_EQ(a[28]["rows"], 9);
  // The level field holds the file's name: "50" or its variant "50_1".
  const std::string name = a[28]["fields"]["level"].get<std::string>();
  EXPECT_TRUE(name == "50" || name == "50_1") << name;
  EXPECT_EQ(a[28]["levelType"], "收集地板");
  EXPECT_EQ(a[28]["panel"], "biscuit");
}

// Holding the primary button over a cell paints it with the brush; the pointer over the panels
// paints nothing.
TEST_F(EditorDriverTest, TheMousePaintsTheCellUnderThePointer) {
  // A 3 x 4 grid on the 540 x 960 screen (75 pixels a unit): cell (1, 2) is centred at world
  // (0.38, 1.59), screen (298.5, 599.25); (200, 200) is on the palette panel.
  const std::vector<std::string> lines = {
      "wait 3",
      "change-scene LevelEditor",
      "wait 1",
      "editor-set rows 3",
      "editor-set cols 4",
      "editor-new",
      "editor-paint top 28 0 0",
      "tap 298 599",
      "tap 200 200",
      "editor",
  };
  std::string script;
  for (const std::string& l : lines) script += l + "\n";
  const std::vector<Json> a = driver_test::RunDriver(dir_, script, "");
  ASSERT_EQ(a.size(), lines.size());
  const Json& grid = a.back()["grid"]["top"];
  ASSERT_TRUE(grid[1][2].is_object()) << grid.dump();
  EXPECT_EQ(grid[1][2]["key"], "SZ1");
  EXPECT_EQ(grid[1][2]["sides"], Json::parse("[false,false,true,false]"));
  int painted = 0;
  for (const Json& row : grid)
    for (const Json& cell : row) painted += cell.is_object();
  EXPECT_EQ(painted, 2);
}

// A level painted in the editor is saved, played and won: a 3 x 4 order level (three "A") with
// its start pieces painted so that one swap lines up four "A".
TEST_F(EditorDriverTest, APaintedLevelIsSavedPlayedAndWon) {
  std::vector<std::string> lines = {
      "wait 3",
      "change-scene LevelEditor",
      "wait 1",
      "editor-set rows 3",
      "editor-set cols 4",
      "editor-new",
      "editor-set levelType 0",
      "editor-rows order 1",
      "editor-goal order 0 A 3 9",
      "editor-set level 120",
      "editor-set move 5",
  };
  // Rows from the bottom; candy palette entries 0 "A", 1 "B", 2 "C".
  const int pieces[3][4] = {{0, 1, 0, 0}, {1, 0, 1, 2}, {2, 1, 2, 1}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      lines.push_back("editor-paint obj " + std::to_string(pieces[r][c]) + " " + std::to_string(r) +
                      " " + std::to_string(c));
  for (const char* line :
       {"editor-rows spawn 3", "editor-goal spawn 0 A 10", "editor-goal spawn 1 B 10",
        "editor-goal spawn 2 C 10", "editor-save play", "wait 4", "scene", "goals", "swap 0 1 1 1",
        "settle", "wait 8", "goals"})
    lines.push_back(line);
  std::string script;
  for (const std::string& l : lines) script += l + "\n";
  const std::vector<Json> a = driver_test::RunDriver(dir_, script, "");
  ASSERT_EQ(a.size(), lines.size());
  const size_t n = a.size();
  EXPECT_EQ(a[n - 6]["scene"], "GameScene");
  EXPECT_EQ(a[n - 5]["goals"], Json::parse(R"([{"key":"A","value":3}])"));
  EXPECT_EQ(a[n - 5]["moves"], 5);
  EXPECT_TRUE(a[n - 4]["exchanged"].get<bool>()) << a[n - 4].dump();
  EXPECT_TRUE(a[n - 1]["win"].get<bool>()) << a[n - 1].dump();
  EXPECT_FALSE(a[n - 1]["lose"].get<bool>());
}

}  // namespace
