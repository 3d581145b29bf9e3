// From the map, through the settings: the music goes off and the language becomes Japanese;
// the map entered again shows its texts in Japanese; a new launch keeps both. Played through
// the fruvelle-driver program by taps on the buttons, as a player does in the window.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/DriverRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class SettingsLanguageDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "fruvelle-settings-lang-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  static std::string Script(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
  }
  fs::path dir_;
};

TEST_F(SettingsLanguageDriverTest, MusicOffAndJapaneseStayAfterTheMapAndANewLaunch) {
  const std::vector<std::string> first = {
      "prefs set DB_FirstLogin1 int 1",
      "prefs set DB_language string English",
      "wait 3",                            // the map
      "press Canvas/LevelSceneUI/SetBtn",  // its menu
      "wait 1",
      "press Canvas/LevelSceneUI/ExtendObj/Setting_Btn_04",  // the settings entry
      "wait 1",
      "press Canvas/SettingPanel/Panel_ft/bg_ft/S_Muisc_Button2",  // music off
      "wait 0.5",
      "press Canvas/SettingPanel/Panel_ft/bg_ft/S_LanguageButton",
      "wait 1",
      "press Canvas/SelectLanguagePanel/BgImage/Toggle2",  // Japanese
      "wait 0.5",
      "press Canvas/SelectLanguagePanel/BgImage/S_CloseButton",
      "wait 1",
      "ui-tree Canvas/SettingPanel/Panel_ft/bg_ft/Setting_Set",  // re-texted on close
      "press Canvas/SettingPanel/Panel_ft/bg_ft/S_CloseButton",
      "wait 1",
      "change-scene LevelScene",  // the map again
      "wait 3",
      "press Canvas/LevelSceneUI/SetBtn",
      "wait 1",
      "press Canvas/LevelSceneUI/ExtendObj/Setting_Btn_04",
      "wait 1",
      "ui-tree Canvas/SettingPanel/Panel_ft/bg_ft/Setting_Set",
      "lang Setting_Set",
      "prefs get MusicSwitch",
      "prefs get DB_language",
  };
  const std::vector<Json> a = driver_test::RunDriver(dir_, Script(first), "");
  ASSERT_EQ(a.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_FALSE(a[i].contains("error")) << first[i] << " " << a[i];
  const size_t n = first.size();
  const Json& lang = a[n - 3];
  ASSERT_TRUE(lang.contains("text")) << lang;
  const std::string japanese = lang["text"];
  EXPECT_EQ(lang["language"], "Japanese");
  EXPECT_EQ(a[15]["tree"][0]["text"], japanese) << a[15];
  EXPECT_EQ(a[n - 4]["tree"][0]["text"], japanese) << a[n - 4];
  EXPECT_EQ(a[n - 2]["value"], 1) << a[n - 2];
  EXPECT_EQ(a[n - 1]["value"], "Japanese") << a[n - 1];

  const std::vector<std::string> second = {
      "wait 3",                 // 0 a new launch
      "scene",                  // 1
      "lang Setting_Set",       // 2
      "prefs get MusicSwitch",  // 3
      "audio",                  // 4
  };
  const std::vector<Json> b = driver_test::RunDriver(dir_, Script(second), "");
  ASSERT_EQ(b.size(), second.size());
  EXPECT_EQ(b[1]["kind"], "LevelScene");
  EXPECT_EQ(b[2]["language"], "Japanese");
  EXPECT_EQ(b[2]["text"], japanese);
  EXPECT_EQ(b[3]["value"], 1);
  EXPECT_TRUE(b[4].dump().find("\"musicMuted\":true") != std::string::npos ||
              b[4].dump().find("\"muted\":true") != std::string::npos)
      << b[4];
}

}  // namespace
