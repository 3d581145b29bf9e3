// The gift-code box: with developer mode on its debug commands act as their table says, with
// it off every command only answers that the code is invalid; the confirm button hands a text
// over once; the China box asks the debug switch only over https.
#include <string>

#include "MetaPanelFixture.h"
#include "engine/services/Http.h"
#include "engine/store/Prefs.h"
#include "engine/ui/InputField.h"
#include "foundation/DBKey.h"
#include "meta/CdKey2Panel.h"
#include "meta/CdKeyPanel.h"

namespace {

// Feeds gift-code texts to the two boxes and reads their effect back from the store, the log, the
// scene type and the waiting web requests. Run calls CdKeyPanel::Redeem directly for the command
// rules, while the box tests go through the input field and the confirm button. Developer mode is
// a global switch that decides whether a command acts, so the tests set it before the commands
// that need it, and the base TearDown turns it off. Gold, stars and the passed level are read from
// the store, so the checks see what was saved.
class CdKeyTest : public MetaPanelTest {
 protected:
  void SetUp() override {
    MetaPanelTest::SetUp();
    // The base fixture's Reset does not cover UserManager, so the level that an earlier test's
    // command left in memory is cleared here.
    UserManager::Instance().iNowPassLevelID = 0;
  }
  void TearDown() override {
    CdKeyPanel::panel.reset();
    CdKey2Panel::panel.reset();
    engine::Http::Reset();
    MetaPanelTest::TearDown();
  }
  DataManager& dm() { return DataManager::Instance(); }
  int Gold() { return dm().GetDBKey(DBKey::db_gold, 0); }
  int Stars(int level) { return dm().GetDBKey(DBKey::LevelStar(level), 0); }
  int Passed() { return dm().GetDBKey(DBKey::DB_iNowPassLevelID, 0); }
  // True when the command sent the game to the title scene.
  bool WentToTitle() { return dm().ChangeSceneType == EnumSceneType::MainScene; }
  void Run(const char* text) {
    // Starts from a scene other than the title, so WentToTitle answers for this command alone and
    // not for the one before.
    dm().ChangeSceneType = EnumSceneType::LevelScene;
    CdKeyPanel::Redeem(text);
  }
};

TEST_F(CdKeyTest, TheCommandTableInDeveloperMode) {
  DeveloperMode::SetForTests(true);
  dm().SaveDBKey(DBKey::db_gold, 100);

  Run("qaj 500");
  EXPECT_EQ(Gold(), 600);
  EXPECT_FALSE(WentToTitle());
  Run("qaj -500");
  EXPECT_EQ(Gold(), 100);
  Run("xqajx 5");  // the word may stand anywhere
  EXPECT_EQ(Gold(), 105);
  // In turn: no number, a word, two spaces before the number, the wrong case, and a number too
  // large for a 32-bit int. None may change the gold or leave the scene.
  for (const char* nothing : {"qaj", "qaj five", "qaj  5", "QAJ 5", "qaj 99999999999"}) {
    Run(nothing);
    EXPECT_EQ(Gold(), 105) << nothing;
    EXPECT_FALSE(WentToTitle()) << nothing;
  }

  Run("gwub 99");
  EXPECT_GT(UserManager::Instance().getLoveInfinite(), 7000);
  EXPECT_FALSE(WentToTitle());
  const int lives = UserManager::Instance().getPower();
  // 99 is the special case that gives unlimited lives and stays in the scene; 3 adds no life and
  // goes to the title.
  Run("gwub 3");
  EXPECT_EQ(UserManager::Instance().getPower(), lives);
  EXPECT_TRUE(WentToTitle());

  // Both start values lie above what the command writes, to show two different rules: the score of
  // level 2 is overwritten, 99999 to 88888, while the passed level keeps the higher value, 30 over
  // 12.
  dm().SaveDBKey(DBKey::DB_iNowPassLevelID, 30);
  dm().SaveDBKey(DBKey::LevelScore(2), 99999);
  Run("vukt 12");
  for (int level = 1; level <= 12; ++level) {
    EXPECT_EQ(Stars(level), 3) << level;
    EXPECT_EQ(dm().GetDBKey(DBKey::LevelScore(level), 0), 88888) << level;
  }
  EXPECT_FALSE(engine::Prefs::HasKey(DBKey::LevelStar(13)));
  EXPECT_EQ(Passed(), 30);  // never lowered
  EXPECT_TRUE(WentToTitle());

  // Both commands use the same 5: gold goes from 105 to 110, and level 5 is below the passed level
  // 30, which therefore stays.
  Run("qaj 5 vukt");  // both words, one number
  EXPECT_EQ(Gold(), 110);
  EXPECT_EQ(Passed(), 30);
  EXPECT_TRUE(WentToTitle());

  Run("tromp ");  // only the exact word wipes
  Run("Tromp");
  EXPECT_EQ(Gold(), 110);
  // Kept for the end, because the wipe empties the whole store that the checks above read.
  Run("tromp");
  EXPECT_TRUE(engine::Prefs::Dump().empty());
}

TEST_F(CdKeyTest, TheLevelCommandStopsAtTheLastLevelAndWritesNothingBelowOne) {
  DeveloperMode::SetForTests(true);
  // Comparing the number of keys catches any newly written key without having to name it.
  const size_t keys = engine::Prefs::Dump().size();
  for (const char* none : {"vukt 0", "vukt -4"}) {
    Run(none);
    EXPECT_EQ(engine::Prefs::Dump().size(), keys) << none;
    EXPECT_TRUE(WentToTitle()) << none;
  }
  Run("vukt 2000");
  EXPECT_EQ(Stars(DataManager::iLevelMax), 3);
  EXPECT_FALSE(engine::Prefs::HasKey(DBKey::LevelStar(DataManager::iLevelMax + 1)));
  // 2000 is cut to iLevelMax. The stored level and the copy held by UserManager must agree
  // afterwards.
  EXPECT_EQ(Passed(), DataManager::iLevelMax);
  EXPECT_EQ(UserManager::Instance().iNowPassLevelID, DataManager::iLevelMax);
}

TEST_F(CdKeyTest, OutsideDeveloperModeEveryCommandIsAnInvalidCode) {
  DeveloperMode::SetForTests(false);
  dm().SaveDBKey(DBKey::db_gold, 100);
  const size_t keys = engine::Prefs::Dump().size();
  for (const char* command : {"tromp", "qaj 500", "gwub 99", "gwub 3", "vukt 12", "qaj 5 vukt"}) {
    // Cleared for each command, so a toast left by the previous one cannot satisfy the check.
    engine::Log::Clear();
    Run(command);
    EXPECT_TRUE(engine::Log::Contains("toast: " + Lang("CdKey_Invalid"))) << command;
    EXPECT_FALSE(engine::Log::Contains("code= ")) << command;
    EXPECT_FALSE(WentToTitle()) << command;
    EXPECT_EQ(engine::Prefs::Dump().size(), keys) << command;
  }
  // The key count cannot show a changed value under an existing key, so the gold is compared as
  // well.
  EXPECT_EQ(Gold(), 100);
  EXPECT_EQ(UserManager::Instance().getLoveInfinite(), 0);
}

TEST_F(CdKeyTest, TheConfirmButtonHandsATextOverOnceUntilTheBoxIsOpenedAgain) {
  DeveloperMode::SetForTests(true);
  CdKeyPanel* box = Open<CdKeyPanel>(UIPanelType::CdKey);
  ASSERT_TRUE(box);
  EXPECT_EQ(Text(box->detail.CdKeyTitle_Text), Lang("CdKey_Title"));
  engine::InputField* field = box->detail.InputField_ft_InputField.get();
  ASSERT_TRUE(field);
  box->OnCdKeyButton();  // empty: nothing
  EXPECT_EQ(Gold(), 0);
  field->SetText("qaj 7");
  box->OnCdKeyButton();
  // The second press with the same text is ignored: gold ends at 7, not 14. A different text is
  // accepted at once.
  box->OnCdKeyButton();
  EXPECT_EQ(Gold(), 7);
  field->SetText("qaj 1");
  box->OnCdKeyButton();
  EXPECT_EQ(Gold(), 8);
  Settle();
  UI::Instance().ClosePanel(true, false);
  Settle();
  box = Open<CdKeyPanel>(UIPanelType::CdKey);
  ASSERT_TRUE(box);
  // The same text as the last one accepted before closing. It works again, 8 + 1 = 9, because a
  // newly opened box does not remember it.
  box->detail.InputField_ft_InputField->SetText("qaj 1");
  box->OnCdKeyButton();
  EXPECT_EQ(Gold(), 9);
}

TEST_F(CdKeyTest, TheChinaBoxAsksTheDebugSwitchOnlyOverHttps) {
  EXPECT_EQ(CdKey2Panel::SwitchPageAddress(), "");
  engine::Http::SetAddress(CdKey2Panel::kHostSetting, "http://switch.example");
  EXPECT_EQ(CdKey2Panel::SwitchPageAddress(), "");
  engine::Http::SetAddress(CdKey2Panel::kHostSetting, "https://switch.example");
  EXPECT_EQ(CdKey2Panel::SwitchPageAddress(), "https://switch.example/cdeky.html");

  // Outside developer mode nothing runs and nothing is asked.
  engine::Http::SetAddress(CdKey2Panel::kHostSetting, "");
  CdKey2Panel* box = Open<CdKey2Panel>(UIPanelType::CdKey2);
  ASSERT_TRUE(box);
  EXPECT_EQ(Text(box->detail.CdKeyBtnText_Text), Lang("CdKey_Confirm"));
  box->detail.InputField_InputField->SetText("qaj 3");
  box->OnS_CdKeyButton();
  EXPECT_EQ(Gold(), 0);
  EXPECT_TRUE(engine::Log::Contains("toast: " + Lang("CdKey_Invalid")));
  EXPECT_EQ(engine::Http::Pending(), 0u);
  // In developer mode the text runs at once; the same text again does nothing.
  DeveloperMode::SetForTests(true);
  // Forgets the text of the refused confirm, so that the same command counts as new.
  box->oldstr.clear();
  box->OnS_CdKeyButton();
  box->OnS_CdKeyButton();
  EXPECT_EQ(Gold(), 3);
  // With an https host the page is asked once per accepted confirm.
  engine::Http::SetAddress(CdKey2Panel::kHostSetting, "https://switch.invalid");
  box->detail.InputField_InputField->SetText("qaj 4");
  box->OnS_CdKeyButton();
  // Gold is already 3 + 4 = 7 while the request still waits, so the command does not depend on the
  // page's answer.
  EXPECT_EQ(Gold(), 7);
  EXPECT_EQ(engine::Http::Pending(), 1u);
}

}  // namespace
