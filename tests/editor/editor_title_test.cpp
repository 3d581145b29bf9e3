// The road to the level editor from the map: the exit panel (opened by the phone's native side,
// here by the driver) leaves the map for the title scene, which stays up in developer mode, and
// the title's editor button opens the editor. Outside developer mode the title moves on to the
// map at once, so the editor is a developer's tool.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "tests/common/DriverRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class EditorTitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "fruvelle-editor-title-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::vector<Json> Run(const std::string& options) {
    const std::string script =
        "prefs set DB_FirstLogin1 int 1\n"  // 0 a returning player
        "wait 3\n"                          // 1 the map
        "scene\n"                           // 2
        "open-panel Exit\n"                 // 3
        "wait 1\n"                          // 4
        "press ExitPanel/Sure_Button\n"     // 5
        "wait 3\n"                          // 6
        "scene\n"                           // 7
        "press LevelEditorBtn\n"            // 8
        "wait 2\n"                          // 9
        "scene\n";                          // 10
    return driver_test::RunDriver(dir_, script, options);
  }
  fs::path dir_;
};

TEST_F(EditorTitleTest, TheExitPanelLeadsToTheTitleWhoseEditorButtonOpensTheEditor) {
  const std::vector<Json> a = Run("--developer");
  ASSERT_EQ(a.size(), 11u);
  EXPECT_EQ(a[2]["kind"], "LevelScene");
  EXPECT_FALSE(a[5].contains("error")) << a[5].dump();
  EXPECT_EQ(a[7]["kind"], "MainScene") << a[7].dump();
  EXPECT_FALSE(a[8].contains("error")) << a[8].dump();
  EXPECT_EQ(a[10]["kind"], "LevelEditor") << a[10].dump();
}

TEST_F(EditorTitleTest, OutsideDeveloperModeTheTitleGoesOnToTheMap) {
  const std::vector<Json> a = Run("");
  ASSERT_EQ(a.size(), 11u);
  EXPECT_FALSE(a[5].contains("error")) << a[5].dump();
  EXPECT_EQ(a[7]["kind"], "LevelScene") << a[7].dump();
  EXPECT_EQ(a[10]["kind"], "LevelScene");
}

}  // namespace
