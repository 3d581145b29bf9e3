// The lose panel as it opens on a lost level: its counters, its title and score, the hearts by
// the lives left, the choice of retry buttons with the first-time hint, and the booster retry.
#include <gtest/gtest.h>

#include <string>

#include "LevelPanelTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/services/Ads.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "level_panels/LosePanel.h"
#include "shop/PayManager.h"

namespace {

// Opens the real lose panel on a prepared level and score, then checks its texts, hearts, buttons,
// stored counters and the scene it asks for. The level and score go into shared managers before
// the panel opens, because the panel takes its texts from them. Stored keys last from one opening
// to the next within a test, so closing and reopening the panel shows how a second loss differs
// from the first. Timed changes are reached by stepping the clock, and most button handlers are
// called directly on the panel.
class LosePanelTest : public LevelPanelTest {
 protected:
  void SetUp() override {
    LevelPanelTest::SetUp();
    DataManager& dm = DataManager::Instance();
    // The table text is a title line, a header naming the columns, then one row per key. The
    // column name must equal DataManager::Language, set below, or the texts are not found. The %s
    // of the level row takes the level number, so level 5 reads "Level 5".
    dm.dDataLanguage = ConfigTable::Parse(
        "texts\nkey,English,\nLevel_Interface_Level,Level %s,\nFail_InterFace_Restart,Retry,\n"
        "FREE_BOOSTER_TEXT,Free Booster,\nLOSE_SHOW_TEXT,So close!,\n",
        "Data/Language");
    DataManager::Language = "English";
    engine::Ads::Reset();
  }
  void TearDown() override {
    // Language is static and outlives the test object, so it is emptied here rather than left set
    // for the next test.
    DataManager::Language.clear();
    engine::Ads::Reset();
    LevelPanelTest::TearDown();
  }
  // The level is written in two places, since both the selected level and the level manager's
  // index are in use. The EXPECT here does not stop the test, so the result can be null and
  // callers assert it before use.
  LosePanel* OpenLose(int level, int score) {
    DataManager::iSelectNowLv = level;
    LevelManager::Instance().iLevelIndex = level;
    LevelManager::LevelScore = score;
    Open(UIPanelType::Lose);
    EXPECT_TRUE(LosePanel::panel) << ui().lastError;
    return LosePanel::panel.get();
  }
  // The panel goes as a scene change takes it.
  void CloseLose() {
    // The UI lets go of its panels first. What is left of the panel is then destroyed at once and
    // the static reference emptied, so the next OpenLose in the same test cannot pick up the old
    // panel.
    ui().ClearUI();
    if (LosePanel::panel) engine::DestroyImmediate(LosePanel::panel->gameObject());
    LosePanel::panel.reset();
    Step();
  }
  // A null component counts as hidden. Only the object's own active flag is read, so a hidden
  // parent does not change the answer.
  static bool Shown(engine::Component* c) { return c && c->gameObject()->activeSelf(); }
  // Heart k lit.
  static std::string Hearts(LosePanel* panel) {
    // Builds one character per heart, heart 0 first: "..ooo" means hearts 0 and 1 are out and 2 to
    // 4 are lit.
    std::string out;
    for (int k = 0; k < 5; ++k) out += Shown(panel->Heart(k)) ? 'o' : '.';
    return out;
  }
};

TEST_F(LosePanelTest, ItShowsItsLevelAndScoreAndCountsTheLoss) {
  LosePanel* panel = OpenLose(5, 1234);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->detail.Level_Interface_LevelS_Text->text(), "Level 5");
  EXPECT_EQ(panel->detail.Score_Text->text(), "1234");
  EXPECT_EQ(panel->detail.WinNexTime_Text->text(), "So close!");
  EXPECT_TRUE(PassLevel::isLoseFlag);
  DataManager& dm = DataManager::Instance();
  EXPECT_EQ(dm.GetDBKey("FB_isreplay", 0), 1);
  EXPECT_EQ(dm.GetDBKey(DBKey::Day("FB_failnum"), 0), 1);
  // The level number is part of the key, so losses are counted apart for each level: level 5
  // writes FB_LevelLose5.
  EXPECT_EQ(dm.GetDBKey("FB_LevelLose5", 0), 1);
}

// The count goes up once for each opening and is stored, so destroying the panel between the two
// losses does not restart it.
TEST_F(LosePanelTest, TwoLossesOfALevelCountTwo) {
  for (int i = 0; i < 2; ++i) {
    OpenLose(40, 0);
    CloseLose();
  }
  EXPECT_EQ(DataManager::Instance().GetDBKey("FB_LevelLose40", 0), 2);
}

// The panel opens with one heart more than the lives left, up to five, lit from the high end. With
// 3 lives it shows ".oooo", then heart 1 goes out and leaves "..ooo". With 5 lives no sixth heart
// exists, so nothing breaks.
TEST_F(LosePanelTest, TheHeartsShowTheLivesAndTheLostOneBreaksAfterASecond) {
  struct Case {
    int lives;
    const char* atOpen;
    const char* afterBreak;
  };
  for (const Case& c :
       {Case{5, "ooooo", "ooooo"}, Case{3, ".oooo", "..ooo"}, Case{0, "....o", "....."}}) {
    SCOPED_TRACE(c.lives);
    DataManager::Instance().SaveDBKey("DB_LoveCount", c.lives);
    LosePanel* panel = OpenLose(7, 0);
    ASSERT_TRUE(panel);
    EXPECT_EQ(Hearts(panel), c.atOpen);
    // The checks at 0.9 and 1.1 seconds stand on both sides of the one-second break, so a heart
    // that goes out too early or too late fails.
    StepFor(0.9);
    EXPECT_EQ(Hearts(panel), c.atOpen);
    StepFor(0.2);
    EXPECT_EQ(Hearts(panel), c.afterBreak);
    EXPECT_FALSE(Shown(panel->detail.loveicon_Image.get()));
    CloseLose();
  }
}

TEST_F(LosePanelTest, UnlimitedLivesShowTheSignAndLeaveTheHearts) {
  UserManager::Instance().AddLoveInfinite(1);
  LosePanel* panel = OpenLose(7, 0);
  ASSERT_TRUE(panel);
  EXPECT_TRUE(Shown(panel->detail.loveicon_Image.get()));
  // This runs past the moment when a heart breaks with counted lives, to show that none does here.
  StepFor(1.2);
  EXPECT_EQ(Hearts(panel), "ooooo");
}

TEST_F(LosePanelTest, TheFirstBoosterRetryIsFreeAndLaterOnesAskForAVideo) {
  LosePanel* panel = OpenLose(6, 0);
  ASSERT_TRUE(panel);
  // With no earlier booster retry stored, the booster retry stands beside Retryt_Button2, and
  // Retryt_Button stays hidden.
  EXPECT_TRUE(Shown(panel->detail.RestreBtn_Button.get()));
  EXPECT_TRUE(Shown(panel->detail.Retryt_Button2_Button.get()));
  EXPECT_FALSE(Shown(panel->detail.Retryt_Button_Button.get()));
  EXPECT_TRUE(Shown(panel->detail.MskBG_Image.get()));
  EXPECT_TRUE(Shown(panel->detail.finger_Skeleton.get()));
  // A tap anywhere on the mask hides the hint.
  engine::Input::FeedPointerDown(100, 100);
  // A step between press and release gives each its own frame.
  Step();
  engine::Input::FeedPointerUp(100, 100);
  Step();
  EXPECT_FALSE(Shown(panel->detail.MskBG_Image.get()));
  EXPECT_FALSE(Shown(panel->detail.finger_Skeleton.get()));

  panel->OnRestreBtn();
  DataManager& dm = DataManager::Instance();
  // The stored count is what makes the next opening differ: once it is 1, the hint is gone and the
  // booster retry needs a video.
  EXPECT_EQ(dm.GetDBKey("DB_ReteryTime", 0), 1);
  EXPECT_TRUE(DataManager::isreplay);
  EXPECT_EQ(dm.ChangeSceneType, EnumSceneType::GameScene);
  EXPECT_EQ(LevelManager::Instance().iLevelIndex, 6);
  CloseLose();

  // The second loss: no hint, and no video ready means the booster retry does nothing.
  dm.ChangeSceneType = EnumSceneType::None;
  panel = OpenLose(6, 0);
  ASSERT_TRUE(panel);
  EXPECT_FALSE(Shown(panel->detail.MskBG_Image.get()));
  engine::Ads::SetRewardedVideoReady(false);
  panel->OnRestreBtn();
  Step();
  EXPECT_EQ(dm.ChangeSceneType, EnumSceneType::None);
  // indexads is 1 while a video is awaited and 0 otherwise, so 0 here shows that the refused press
  // left no request behind.
  EXPECT_EQ(panel->indexads, 0);
  // With a video: the grant, through the purchase manager, when it completes.
  engine::GameObject::Create("PayManager")->AddComponent<PayManager>();
  engine::Ads::SetRewardedVideoReady(true);
  engine::Ads::SetRewardedVideoSeconds(0.1);
  panel->OnRestreBtn();
  EXPECT_EQ(panel->indexads, 1);
  // The video ends only as the ads are pumped, so pumping and stepping alternate until its 0.1
  // seconds are over and the grant has been carried through.
  for (int i = 0; i < 30; ++i) {
    engine::Ads::Pump();
    Step();
  }
  EXPECT_EQ(panel->indexads, 0);
  EXPECT_EQ(dm.ChangeSceneType, EnumSceneType::GameScene);
}

TEST_F(LosePanelTest, TheInterstitialSlotStoresItsTimeEvery120SecondsAfterLevelTen) {
  LosePanel* panel = OpenLose(12, 0);
  ASSERT_TRUE(panel);
  DataManager& dm = DataManager::Instance();
  // The limit looks at the passed level, not the opened one: level 12 is open, yet with 10 passed
  // no time is stored.
  UserManager::Instance().iNowPassLevelID = 10;
  panel->PlayWinInterstitial();
  EXPECT_EQ(dm.GetDBKey("DB_PayWinInterstitialLastTime", 0), 0);
  UserManager::Instance().iNowPassLevelID = 11;
  const int now = Util::GetNowTime();
  // At 119 seconds the old time must stay as it was. At 120 it is replaced, so the interval
  // includes its lower bound.
  dm.SaveDBKey("DB_PayWinInterstitialLastTime", now - 119);
  panel->PlayWinInterstitial();
  EXPECT_EQ(dm.GetDBKey("DB_PayWinInterstitialLastTime", 0), now - 119);
  dm.SaveDBKey("DB_PayWinInterstitialLastTime", now - 120);
  panel->PlayWinInterstitial();
  // The clock may tick after now was read, so a later time is accepted too.
  EXPECT_GE(dm.GetDBKey("DB_PayWinInterstitialLastTime", 0), now);
}

// China edition: while the lose sale is due (twice a day), Retry closes the panel and goes to the
// map, where the sale opens before the level is played again; Close passes it by. The global
// edition never waits on it.
TEST_F(LosePanelTest, ChinaRetryGoesByTheMapsLoseSaleTwiceADay) {
  DataManager& dm = DataManager::Instance();
  dm.SaveDBKey("DB_ReteryTime", 1);
  // The date is part of the key, which makes the limit of two a daily one.
  const std::string today = "DB_OPenSaleKey7" + Util::GetNowTime_Day();
  struct Case {
    bool china;
    int shownToday;
    bool close;
    bool bySale;
  };
  for (const Case c :
       {Case{true, 0, false, true}, Case{true, 1, false, true}, Case{true, 2, false, false},
        Case{true, 0, true, false}, Case{false, 0, false, false}}) {
    SCOPED_TRACE(std::string(c.china ? "china" : "global") + ", shown " +
                 std::to_string(c.shownToday) + (c.close ? ", close" : ", retry"));
    InitGame::isChina = c.china;
    dm.SaveDBKey(today, c.shownToday);
    dm.ChangeSceneType = EnumSceneType::None;
    dm.bReplay = false;
    LosePanel* panel = OpenLose(5, 0);
    ASSERT_TRUE(panel);
    // The sale is decided as the panel opens. bLoseOpenSaleReplay stays false until Retry is
    // chosen, since only then must a replay follow the sale.
    EXPECT_EQ(dm.bLoseOpenSale, c.china && c.shownToday < 2);
    EXPECT_FALSE(dm.bLoseOpenSaleReplay);
    StepFor(0.8);
    if (c.close) {
      panel->OnS_CloseButton();
    } else {
      panel->OnRetryt_Button();
      StepFor(0.25);
    }
    EXPECT_EQ(dm.ChangeSceneType, EnumSceneType::LevelScene);
    // Close drops the sale that was due: in the fourth case the flag is true at opening and false
    // here, and the replay is requested directly.
    EXPECT_EQ(dm.bLoseOpenSale, c.bySale);
    EXPECT_EQ(dm.bLoseOpenSaleReplay, c.bySale);
    // By the sale, the map's arrival opens it and the replay request waits for its close.
    EXPECT_EQ(dm.bReplay, !c.bySale);
    EXPECT_EQ(dm.GetDBKey(today, 0), c.shownToday) << "counted when it opens, on the map";
    // These flags live in DataManager and would otherwise carry over into the next case.
    dm.bLoseOpenSale = dm.bLoseOpenSaleReplay = false;
    CloseLose();
  }
  InitGame::isChina = false;
}

}  // namespace
