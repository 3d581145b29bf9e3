// The settings panel and the language choice on their generated bindings: the switches store
// and show the music and sound choice, the notification toggle stores its preference, the
// language button opens the choice, whose toggles map to their languages and store
// "DB_language", and closing the choice sets the settings' texts again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "MetaPanelFixture.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/System.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/MusicController.h"
#include "foundation/SoundController.h"
#include "meta/SelectLanguagePanel.h"
#include "meta/SettingPanel.h"
#include "tests/common/PanelFrames.h"
#include "ui/PanelCanvas.h"
#include "ui/UI.h"

namespace {

// Each test calls the panels' own handlers, or SetIsOn on a toggle, and then compares what is live
// with what is stored: the DataManager fields, the key read back by GetDBKey and the state of the
// widget. Persistence is proved by CloseTop followed by a second OpenSettings, whose new panel has
// to take its display from the store. The panel handles and DataManager::Language are static and
// so are shared by the tests; TearDown drops the handles. The sound checks depend on draining the
// play record before the action that is counted.
class SettingPanelTest : public MetaPanelTest {
 protected:
  // The handles are static and would outlive the test, so both are released before the base
  // teardown runs.
  void TearDown() override {
    SettingPanel::panel.reset();
    SelectLanguagePanel::panel.reset();
    MetaPanelTest::TearDown();
  }
  SettingPanel* OpenSettings() { return Open<SettingPanel>(UIPanelType::Setting); }
  // Time is stepped before and after the close, because callers check right afterwards that the
  // static handle is empty or open the same panel again.
  void CloseTop() {
    panel_test::StepFor(0.6);
    UI::Instance().ClosePanel(true, false);
    panel_test::StepFor(1.0);
  }
  // Taking the plays also empties the record, so each result covers the time since the previous
  // call, and a call whose result is dropped works as a reset.
  static std::vector<std::string> ButtonPlays() {
    std::vector<std::string> clips;
    for (const engine::PlayRecord& p : engine::Audio::TakePlays())
      if (p.clip.find("button") != std::string::npos) clips.push_back(p.clip);
    return clips;
  }
};

TEST_F(SettingPanelTest, SwitchesStoreTheirStateAndOnlySwitchingOnPlaysTheButton) {
  DataManager& dm = DataManager::Instance();
  SettingPanel* settings = OpenSettings();
  ASSERT_TRUE(settings);
  engine::Scrollbar* music = settings->detail.Scrollbar_Music_ft_Scrollbar.get();
  engine::Scrollbar* sound = settings->detail.Scrollbar_Sound_ft_Scrollbar.get();
  ASSERT_TRUE(music && sound);
  // The scrollbar and the stored int both run opposite to the bool: 0 stands for switched on and 1
  // for switched off.
  EXPECT_FLOAT_EQ(music->value(), 0);
  // Drops whatever opening the panel played, so that the next count starts from nothing.
  ButtonPlays();

  settings->OnS_Muisc_Button2();
  EXPECT_FALSE(dm.MusicSwitch);
  // The default handed to GetDBKey is the opposite of the expected value, here 0 against 1 and
  // below 1 against 0, so a key that was never written fails the check.
  EXPECT_EQ(dm.GetDBKey("MusicSwitch", 0), 1);
  EXPECT_FLOAT_EQ(music->value(), 1);
  EXPECT_TRUE(ButtonPlays().empty());
  settings->OnS_Muisc_Button2();
  EXPECT_TRUE(dm.MusicSwitch);
  EXPECT_EQ(dm.GetDBKey("MusicSwitch", 1), 0);
  EXPECT_FLOAT_EQ(music->value(), 0);
  EXPECT_EQ(ButtonPlays().size(), 1u);

  settings->OnS_Sound_Button2();
  EXPECT_FALSE(dm.SoundSwitch);
  EXPECT_EQ(dm.GetDBKey("SoundSwitch", 0), 1);
  EXPECT_FLOAT_EQ(sound->value(), 1);
  EXPECT_TRUE(ButtonPlays().empty());
  settings->OnS_Sound_Button2();
  EXPECT_TRUE(dm.SoundSwitch);
  EXPECT_EQ(dm.GetDBKey("SoundSwitch", 1), 0);
  EXPECT_EQ(ButtonPlays().size(), 1u);

  // Reopening shows the stored state: music off, sound on.
  settings->OnS_Muisc_Button2();
  // The panel has to be gone, not just hidden, before it is opened again; otherwise the old
  // scrollbar value would pass for a restored one.
  CloseTop();
  EXPECT_FALSE(SettingPanel::panel);
  settings = OpenSettings();
  ASSERT_TRUE(settings);
  EXPECT_FLOAT_EQ(settings->detail.Scrollbar_Music_ft_Scrollbar->value(), 1);
  EXPECT_FLOAT_EQ(settings->detail.Scrollbar_Sound_ft_Scrollbar->value(), 0);
}

TEST_F(SettingPanelTest, TheNotificationToggleStoresItsPreferenceAndIsReadOnOpening) {
  DataManager& dm = DataManager::Instance();
  SettingPanel* settings = OpenSettings();
  ASSERT_TRUE(settings);
  engine::Toggle* push = settings->detail.PushToggle_Toggle.get();
  ASSERT_TRUE(push);
  EXPECT_TRUE(push->isOn());  // a fresh store keeps the template's state
  // Reading back the default 0 shows that opening alone writes no preference. The toggle stores 2
  // for off and 3 for on, so neither choice looks like a missing key.
  EXPECT_EQ(dm.GetDBKey("DB_PushSetting", 0), 0);
  push->SetIsOn(false);
  EXPECT_EQ(dm.GetDBKey("DB_PushSetting", 0), 2);
  CloseTop();
  settings = OpenSettings();
  ASSERT_TRUE(settings);
  // The template starts switched on, so an off toggle here can only come from the stored 2.
  EXPECT_FALSE(settings->detail.PushToggle_Toggle->isOn());
  settings->detail.PushToggle_Toggle->SetIsOn(true);
  EXPECT_EQ(dm.GetDBKey("DB_PushSetting", 0), 3);
}

TEST_F(SettingPanelTest, TheUserIdFollowsItsPrefixOrStaysEmpty) {
  SettingPanel* settings = OpenSettings();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->detail.UserIdText_Text->text(), "");
  CloseTop();
  // The id is saved while the settings are closed, since the label is filled on opening.
  DataManager::Instance().SaveDBKey("DB_GoogleID", std::string_view("g-42"));
  settings = OpenSettings();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->detail.UserIdText_Text->text(), "USER ID:g-42");
}

TEST_F(SettingPanelTest, TheSupportLinkEscapesBlanksAsPercent20AndStarsAsUtf8) {
  // A blank becomes %20 and not the form style plus, while a real plus becomes %2B. That is why
  // the finished link can be checked for holding neither a blank nor a plus.
  EXPECT_EQ(SettingPanel::MyEscapeURL("a b+c"), "a%20b%2Bc");
  // The star is U+2605, three bytes in UTF-8, and each byte is escaped on its own.
  EXPECT_EQ(SettingPanel::MyEscapeURL("★"), "%E2%98%85");
  EXPECT_EQ(SettingPanel::MyEscapeURL("\r\n"), "%0D%0A");
  const std::string link = SettingPanel::SupportMailLink();
  // A reverse search limited to position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(link.rfind(std::string("mailto:") + SettingPanel::kSupportMail + "?subject=", 0), 0u);
  EXPECT_NE(link.find("%E2%98%85Berrilune%E2%98%85%20Support%20Mail&body="), std::string::npos);
  EXPECT_EQ(link.find('+'), std::string::npos);
  EXPECT_EQ(link.find(' '), std::string::npos);
  EXPECT_TRUE(engine::System::IsOpenableURL(link));
}

TEST_F(SettingPanelTest, TogglesMapToTheirLanguagesInIndexOrder) {
  const char* const names[] = {"Korean", "Japanese", "Simplified_Chinese",
                               "French", "English",  "Traditional_Chinese",
                               "German"};
  // The order is a contract between the table and the layout's toggles: the language test below
  // relies on index 3 being French and index 6 being German.
  for (int i = 0; i < kLanguageCount; ++i) {
    EXPECT_STREQ(Name(SelectLanguagePanel::kToggleLanguages[size_t(i)]), names[i]);
    EXPECT_EQ(SelectLanguagePanel::ToggleIndex(names[i]), i);
  }
  EXPECT_FALSE(SelectLanguagePanel::ToggleIndex("Klingon"));
}

TEST_F(SettingPanelTest, TheLanguageChoiceShowsTheCurrentOneStoresTheChosenAndRetextsOnClose) {
  DataManager& dm = DataManager::Instance();
  // Set before the settings open, so that the label captured below is the French one.
  DataManager::Language = "French";
  SettingPanel* settings = OpenSettings();
  ASSERT_TRUE(settings);
  const std::string frenchLabel = settings->detail.LanguageText_Text->text();
  settings->OnS_LanguageButton();
  panel_test::Step();
  SelectLanguagePanel* choice = SelectLanguagePanel::panel.get();
  ASSERT_TRUE(choice) << UI::Instance().lastError;
  EXPECT_FALSE(engine::Log::Contains("UI error :"));
  for (int i = 0; i < kLanguageCount; ++i) {
    ASSERT_TRUE(choice->toggles[size_t(i)]);
    // Exactly one toggle may be on; i == 3 is true for French alone.
    EXPECT_EQ(choice->toggles[size_t(i)]->isOn(), i == 3) << i;
  }
  // The test set only the static field, so the panels' own code wrote this key.
  EXPECT_EQ(dm.GetDBKey("DB_language", ""), "French");

  choice->toggles[6]->SetIsOn(true);  // German
  EXPECT_EQ(DataManager::Language, "German");
  EXPECT_EQ(dm.GetDBKey("DB_language", ""), "German");
  // Choosing German must also release French, although the test never touches toggle 3.
  EXPECT_FALSE(choice->toggles[3]->isOn());
  EXPECT_EQ(choice->detail.Language_Title_Text->text(), dm.LanguageText("Language_Title"));

  CloseTop();
  EXPECT_FALSE(SelectLanguagePanel::panel);
  ASSERT_TRUE(SettingPanel::panel);
  // The settings stayed open beneath the choice, so the old pointer still serves. The comparison
  // with frenchLabel shows that the text really changed and did not merely match the table.
  EXPECT_EQ(settings->detail.LanguageText_Text->text(), dm.LanguageText("Setting_LanguageText"));
  EXPECT_NE(settings->detail.LanguageText_Text->text(), frenchLabel);
}

}  // namespace
