// The extra-moves offer on its generated binding: opened through the stack it binds its nodes,
// wires its buttons and shows its texts and price; Buy gives five moves for 50 gold and resumes
// play, a short purse spends nothing, and Close declines by opening the lose panel on top.
#include <gtest/gtest.h>

#include <string>

#include "ShopPanelTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/services/Ads.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "hud/GamePanelUI.h"
#include "level/LevelManager.h"
#include "level_panels/LosePanel.h"
#include "shop/LoseBuyStepPanel.h"
#include "shop/PayManager.h"
#include "ui/BtnAnimationBase.h"

namespace {

// The HUD as the offer sees it: the moves counter and the end-of-moves guard, which the HUD
// has set when it opened the offer.
class LoseBuyStepTest : public ShopPanelTest {
 protected:
  // The move counters are static and carry over between tests, so each test starts again from 0
  // moves left in a level of 20. The HUD needs a real text node, since a purchase writes the new
  // count into it.
  void SetUp() override {
    ShopPanelTest::SetUp();
    hud_ = engine::GameObject::Create("GamePanelUI")->AddComponent<GamePanelUI>();
    hud_->imovetext = engine::GameObject::Create("Moves")->AddComponent<engine::Text>();
    hud_->imovetext->SetText("0");
    hud_->isOpenLoseBuyStep = true;
    LevelManager::iNowMove = 0;
    LevelManager::ilevelMove = 20;
  }

  // The log is emptied first, so the checks here and any later Log::Contains in the test see
  // messages from this opening on. On failure it returns null together with the UI's last error,
  // and the caller stops with its own ASSERT.
  LoseBuyStepPanel* OpenOffer() {
    engine::Log::Clear();
    Open(UIPanelType::LoseBuyStep);
    LoseBuyStepPanel* panel = LoseBuyStepPanel::panel.get();
    EXPECT_NE(panel, nullptr) << ui().lastError;
    EXPECT_FALSE(engine::Log::Contains("UI error :"));
    EXPECT_FALSE(engine::Log::Contains("OpenPanel error :"));
    return panel;
  }

  // Reaches the amount through addGold by adding the difference, which may be negative: going from
  // 100 to 10 adds -90.
  static void SetGold(int gold) {
    UserManager& wallet = UserManager::Instance();
    wallet.addGold(gold - wallet.getGold());
  }

  // A plain pointer to the component of the HUD object made in SetUp; the fixture does not delete
  // it.
  GamePanelUI* hud_ = nullptr;
};

// A missing node or label gives a readable marker instead of a null access, so a failed comparison
// names the path that was not found.
std::string TextAt(BasePanel* panel, const char* path) {
  engine::Transform* t = panel->transform()->Find(path);
  if (!t) return "<no node " + std::string(path) + ">";
  engine::Text* label = t->gameObject()->GetComponent<engine::Text>();
  return label ? label->text() : "<no text>";
}

// Looks at the node's own flag, not at its parents'. A missing node also gives false, so the paths
// used with EXPECT_FALSE must match the template.
bool ActiveAt(BasePanel* panel, const char* path) {
  engine::Transform* t = panel->transform()->Find(path);
  return t && t->gameObject()->activeSelf();
}

// ---- opening
// -------------------------------------------------------------------------------------

TEST_F(LoseBuyStepTest, OpensThroughTheStackWithItsTextsPriceAndButtons) {
  // Set to true beforehand to show that opening clears it; a purchase sets it to true again later.
  DataManager::Instance().isBuyStep = true;
  LoseBuyStepPanel* panel = OpenOffer();
  ASSERT_TRUE(panel);
  EXPECT_EQ(ui().GetUICount(), 1);
  EXPECT_EQ(panel->price, 50);
  EXPECT_FALSE(DataManager::Instance().isBuyStep);

  EXPECT_EQ(TextAt(panel, "bg/Buy_Button/tIgold"), "50");
  EXPECT_EQ(TextAt(panel, "bg/BuyTitle2"), "Out of Moves!");
  EXPECT_EQ(TextAt(panel, "bg/BuyTitle3"), "+5 Moves");
  EXPECT_EQ(TextAt(panel, "bg/Guli"), "Get 5 extra moves and keep playing!");
  EXPECT_EQ(TextAt(panel, "bg/Lose2/Lose2Text1"), "You're so close! Don't give up now!");
  EXPECT_TRUE(ActiveAt(panel, "bg/Lose2"));
  EXPECT_FALSE(ActiveAt(panel, "bg/Lose1"));

  struct Wired {
    const char* path;
    BtnType kind;
  };
  for (const Wired& w :
       {Wired{"bg/Buy_Button", BtnType::NONE}, Wired{"bg/S_CloseButton", BtnType::STATIC}}) {
    SCOPED_TRACE(w.path);
    engine::Transform* t = panel->transform()->Find(w.path);
    ASSERT_NE(t, nullptr);
    // The press animation has to be on the button's own node. Buy and Close use different kinds,
    // so both are compared.
    auto* press = t->gameObject()->GetComponent<BtnAnimationBase>();
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->btnType, w.kind);
  }
}

TEST_F(LoseBuyStepTest, TheLoseTipShowsTheOpenGoalInPlaceOfTheGeneralReminder) {
  DataManager& dm = DataManager::Instance();
  // The tip request is good for one opening: the panel shows the count from iLoseTipCount1 and
  // clears the flag, so a later offer does not repeat it.
  dm.bLoseTip = true;
  dm.iLoseTipCount1 = 7;
  LoseBuyStepPanel* panel = OpenOffer();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(ActiveAt(panel, "bg/Lose1"));
  EXPECT_FALSE(ActiveAt(panel, "bg/Lose2"));
  EXPECT_EQ(TextAt(panel, "bg/Lose1/Lose1Text1"), "7");
  EXPECT_FALSE(dm.bLoseTip);
}

// ---- buying
// --------------------------------------------------------------------------------------

// Gold before the purchase and gold left after it; exactly the price leaves nothing.
class BuyWithGoldTest : public LoseBuyStepTest, public ::testing::WithParamInterface<int> {};

// With the parameters 50 and 120, the purse ends at 0 and 70. The first value guards the boundary:
// gold equal to the price must be enough.
TEST_P(BuyWithGoldTest, BuyAddsFiveMovesSpendsFiftyGoldClosesAndResumesPlay) {
  const int gold = GetParam();
  SetGold(gold);
  LoseBuyStepPanel* panel = OpenOffer();
  ASSERT_TRUE(panel);
  StepFor(0.6);  // in place

  // The tap goes through the button, so its action waits for the press animation. Tests that call
  // OnBuy_Button() directly need no such wait.
  TapNode(panel, "bg/Buy_Button");
  StepFor(0.25);  // the press animation, then the action
  EXPECT_EQ(LevelManager::iNowMove, 5);
  // The five moves are added to the level's total as well as to the moves left: 20 becomes 25 and
  // 0 becomes 5.
  EXPECT_EQ(LevelManager::ilevelMove, 25);
  EXPECT_EQ(UserManager::Instance().getGold(), gold - 50);
  EXPECT_EQ(LevelManager::Instance().bBuySetupOne, 1);
  EXPECT_EQ(ui().GetUICount(), 0);
  // The panel has left the stack but is still playing its exit, so the pointer can be used here.
  // After the next 0.7 s it is destroyed and must not be touched again.
  EXPECT_EQ(panel->phase(), BasePanel::Phase::Exiting);
  EXPECT_EQ(hud_->imovetext->text(), "0") << "the counter follows after 0.68 s";
  EXPECT_TRUE(hud_->isOpenLoseBuyStep) << "cleared once the panel is gone";

  StepFor(0.7);
  EXPECT_EQ(hud_->imovetext->text(), "5");
  EXPECT_FALSE(LoseBuyStepPanel::panel) << "destroyed after its exit";
  EXPECT_FALSE(hud_->isOpenLoseBuyStep);
  EXPECT_TRUE(DataManager::Instance().isBuyStep);
  EXPECT_FALSE(LosePanel::panel);
  EXPECT_EQ(LevelManager::iNowMove, 5);
}

INSTANTIATE_TEST_SUITE_P(Gold, BuyWithGoldTest, ::testing::Values(50, 120));

TEST_F(LoseBuyStepTest, ShortOfGoldNothingIsSpentAndTheOfferStaysOpen) {
  // One gold less than the price of 50.
  SetGold(49);
  LoseBuyStepPanel* panel = OpenOffer();
  ASSERT_TRUE(panel);
  StepFor(0.6);
  TapNode(panel, "bg/Buy_Button");
  StepFor(0.25);
  EXPECT_EQ(UserManager::Instance().getGold(), 49);
  EXPECT_EQ(LevelManager::iNowMove, 0);
  EXPECT_EQ(LevelManager::ilevelMove, 20);
  EXPECT_EQ(LevelManager::Instance().bBuySetupOne, 0);
  // The gold shop opens on top; the offer waits paused below it.
  ASSERT_EQ(ui().GetUICount(), 2);
  EXPECT_EQ(ui().panelStack.back()->GetUIPanelType(), UIPanelType::BuyGold);
  EXPECT_EQ(panel->phase(), BasePanel::Phase::Paused);
  EXPECT_TRUE(hud_->isOpenLoseBuyStep);
  // The time of the tap is stored even when the gold is short. The debounce tested next relies on
  // this.
  EXPECT_GE(DataManager::Instance().GetDBKey("DB_BuyMoenyLast", 0), 1);
  EXPECT_FALSE(engine::Log::Contains("OpenPanel error :"));
}

TEST_F(LoseBuyStepTest, ASecondBuyWithinOneSecondIsIgnoredEvenWithTheGoldThere) {
  SetGold(10);
  LoseBuyStepPanel* panel = OpenOffer();
  ASSERT_TRUE(panel);
  // This tap buys nothing, yet it starts the one-second lock. The second call follows with no
  // frame between them and is refused although 100 gold would pay for it; the log line shows that
  // it was the lock that refused it.
  panel->OnBuy_Button();  // short
  SetGold(100);
  panel->OnBuy_Button();  // too soon
  EXPECT_EQ(UserManager::Instance().getGold(), 100);
  EXPECT_EQ(LevelManager::iNowMove, 0);
  EXPECT_TRUE(engine::Log::Contains("点击频繁"));
}

// ---- declining
// -----------------------------------------------------------------------------------

TEST_F(LoseBuyStepTest, CloseOpensTheLosePanelOnTopOfThePausedOffer) {
  SetGold(100);
  LoseBuyStepPanel* panel = OpenOffer();
  ASSERT_TRUE(panel);
  StepFor(0.6);
  TapNode(panel, "bg/S_CloseButton");
  StepFor(0.1);
  // The lose panel is already there while the offer is still on its way to Paused, so that phase
  // is checked only after a further half second.
  ASSERT_TRUE(LosePanel::panel) << ui().lastError;
  EXPECT_EQ(ui().GetUICount(), 2);
  EXPECT_EQ(ui().Panels().back(), LosePanel::panel.get());
  StepFor(0.5);
  EXPECT_EQ(panel->phase(), BasePanel::Phase::Paused);
  EXPECT_TRUE(LoseBuyStepPanel::panel) << "the offer waits below the lose panel";
  EXPECT_TRUE(hud_->isOpenLoseBuyStep) << "no second offer for this run-out";
  EXPECT_EQ(LevelManager::iNowMove, 0);
  EXPECT_EQ(UserManager::Instance().getGold(), 100);

  // Taps after the decline are ignored.
  panel->OnBuy_Button();
  panel->OnS_CloseButton();
  EXPECT_EQ(ui().GetUICount(), 2);
  EXPECT_EQ(UserManager::Instance().getGold(), 100);
}

// ---- the countdown
// -------------------------------------------------------------------------------

TEST_F(LoseBuyStepTest, TheCountdownShowsFifteenTwiceThenZeroAndOpensTheLosePanelAt16_1s) {
  // Taken before the offer opens, so all times below count from the opening call. Each StepFor of
  // the form target - (Now() - opened) steps to an absolute time, which keeps frame rounding from
  // adding up.
  const double opened = Now();
  LoseBuyStepPanel* panel = OpenOffer();
  ASSERT_TRUE(panel);
  EXPECT_EQ(TextAt(panel, "bg/CloseTimeBg/CloseTime"), "15");
  StepFor(1.15 - (Now() - opened));
  // The first tick comes at about 1.1 s and writes 15 once more, and each later tick is one second
  // on. The label therefore shows n from 1.1 + (15 - n) seconds: 14 from 2.1, 1 from 15.1 and 0
  // from 16.1.
  EXPECT_EQ(TextAt(panel, "bg/CloseTimeBg/CloseTime"), "15");
  StepFor(1.0);
  EXPECT_EQ(TextAt(panel, "bg/CloseTimeBg/CloseTime"), "14");
  StepFor(16.0 - (Now() - opened));
  EXPECT_EQ(TextAt(panel, "bg/CloseTimeBg/CloseTime"), "1");
  EXPECT_FALSE(LosePanel::panel);
  StepFor(16.15 - (Now() - opened));
  EXPECT_EQ(TextAt(panel, "bg/CloseTimeBg/CloseTime"), "0");
  ASSERT_TRUE(LosePanel::panel) << ui().lastError;
  EXPECT_EQ(ui().Panels().back(), LosePanel::panel.get());
}

TEST_F(LoseBuyStepTest, TheCountdownEndingWithMovesLeftOpensNoLosePanel) {
  LoseBuyStepPanel* panel = OpenOffer();
  ASSERT_TRUE(panel);
  // Moves may arrive while the offer is open. The countdown runs past its end at 16.1 s, and the
  // moves left must keep the lose panel shut.
  LevelManager::iNowMove = 3;
  StepFor(17.0);
  EXPECT_FALSE(LosePanel::panel);
}

TEST_F(LoseBuyStepTest, ThePausedCountdownKeepsItsValueAndGoesOnAfterTheResume) {
  const double opened = Now();
  LoseBuyStepPanel* panel = OpenOffer();
  ASSERT_TRUE(panel);
  StepFor(9.15 - (Now() - opened));
  // By the timing above, 7 appears at 1.1 + 8 = 9.1 s.
  ASSERT_EQ(TextAt(panel, "bg/CloseTimeBg/CloseTime"), "7");
  Open(UIPanelType::FreeDrops);  // a panel on top pauses the offer
  // Twelve seconds are more than the seven that were left, so a countdown that kept running would
  // have opened the lose panel here.
  StepFor(12.0);
  EXPECT_EQ(TextAt(panel, "bg/CloseTimeBg/CloseTime"), "7");
  EXPECT_FALSE(LosePanel::panel);
  // The field is one ahead of the label: it holds the value that the next tick will show.
  EXPECT_EQ(panel->iTimeCount, 6);

  ui().ClosePanel(false, false);
  StepFor(1.0);  // the offer drops back in; OnResume at the end of its drop
  EXPECT_EQ(panel->phase(), BasePanel::Phase::Shown);
  StepFor(1.2);
  EXPECT_EQ(TextAt(panel, "bg/CloseTimeBg/CloseTime"), "6");
  // The label goes from 6 to 1 in these five seconds, and the tick after that shows 0 and opens
  // the lose panel.
  StepFor(5.0);
  EXPECT_FALSE(LosePanel::panel) << "seven more seconds of countdown after the resume";
  StepFor(1.2);
  EXPECT_TRUE(LosePanel::panel);
}

// ---- the tap debounce and the clock
// ----------------------------------------------------------------

TEST_F(LoseBuyStepTest, AStoredTapTimeInTheFutureDoesNotBlockBuying) {
  SetGold(100);
  // A stored time can lie ahead of the clock if the clock was set back. The elapsed time is then
  // negative, about -3600 s, and must not count as being less than a second since the last tap.
  DataManager::Instance().SaveDBKey("DB_BuyMoenyLast", Util::GetNowTime() + 3600);
  LoseBuyStepPanel* panel = OpenOffer();
  ASSERT_TRUE(panel);
  panel->OnBuy_Button();
  EXPECT_EQ(LevelManager::iNowMove, 5);
  EXPECT_EQ(UserManager::Instance().getGold(), 50);
  EXPECT_FALSE(engine::Log::Contains("点击频繁"));
}

// ---- free moves by video
// ---------------------------------------------------------------------------

TEST_F(LoseBuyStepTest, TheVideoButtonShowsOnlyAtTheFirstOpeningInALevel) {
  LevelManager::Instance().bLose = true;
  LoseBuyStepPanel* panel = OpenOffer();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(ActiveAt(panel, "bg/FreeBtn"));
  EXPECT_FALSE(LevelManager::Instance().bLose);
  // Copied before the panel is closed and destroyed. With the video button showing, Buy stands 200
  // units further left than it does alone.
  const float shifted = panel->detail.Buy_Button_Button->transform()->localPosition().x;
  ui().ClosePanel(false, false);
  StepFor(0.5);

  panel = OpenOffer();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(ActiveAt(panel, "bg/FreeBtn"));
  EXPECT_FLOAT_EQ(panel->detail.Buy_Button_Button->transform()->localPosition().x, shifted + 200.f);
  EXPECT_EQ(panel->price, 50);
}

TEST_F(LoseBuyStepTest, NoVideoButtonOnIosOrInTheChinaEditionWhichAsksTwelve) {
  DataManager::Instance().b_isIOS = true;
  LoseBuyStepPanel* panel = OpenOffer();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(ActiveAt(panel, "bg/FreeBtn"));
  // On iOS the button is hidden, but the level's first opening is used up. In the China edition
  // below, bLose stays true, so that opening does not use it up.
  EXPECT_FALSE(LevelManager::Instance().bLose) << "the first opening took it all the same";
  ui().ClosePanel(false, false);
  StepFor(0.5);

  LevelManager::Instance().bLose = true;
  DataManager::Instance().b_isIOS = false;
  InitGame::isChina = true;
  panel = OpenOffer();
  // Set back before the ASSERT, which would leave the test and keep the static switch on for later
  // ones. The price and texts were settled while the panel opened, so they still show the
  // edition's values.
  InitGame::isChina = false;
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->price, 12);
  EXPECT_EQ(TextAt(panel, "bg/Buy_Button/tIgold"), "12");
  EXPECT_FALSE(ActiveAt(panel, "bg/FreeBtn"));
  EXPECT_TRUE(LevelManager::Instance().bLose);
}

TEST_F(LoseBuyStepTest, TheVideoGrantGivesFiveMovesForNothingOnceAndResumesPlay) {
  SetGold(80);
  LoseBuyStepPanel* panel = OpenOffer();
  ASSERT_TRUE(panel);
  panel->VideoBuyFree();
  // The second grant must change nothing: 5 moves and not 10, a total of 25 and not 30.
  panel->VideoBuyFree();
  EXPECT_EQ(LevelManager::iNowMove, 5);
  EXPECT_EQ(LevelManager::ilevelMove, 25);
  EXPECT_EQ(UserManager::Instance().getGold(), 80);
  EXPECT_EQ(LevelManager::Instance().bBuySetupOne, 1);
  EXPECT_EQ(panel->price, 0);
  // The guard is cleared at once here, with no frame run, while a purchase with gold keeps it
  // until the panel has gone.
  EXPECT_FALSE(hud_->isOpenLoseBuyStep);
  EXPECT_EQ(ui().GetUICount(), 0);
  StepFor(1.0);
  EXPECT_FALSE(LoseBuyStepPanel::panel);
  EXPECT_TRUE(DataManager::Instance().isBuyStep);
  EXPECT_FALSE(LosePanel::panel);
}

TEST_F(LoseBuyStepTest, AVideoThisPanelDidNotStartIsIgnored) {
  LoseBuyStepPanel* panel = OpenOffer();
  ASSERT_TRUE(panel);
  // The panel did not start this video, so its indexads is 0 and the completion must not give
  // moves.
  engine::Ads::ShowRewardedVideo("somewhere");
  StepFor(1.5);
  EXPECT_EQ(panel->indexads, 0);
  EXPECT_EQ(LevelManager::iNowMove, 0);
  EXPECT_EQ(ui().GetUICount(), 1);
}

TEST_F(LoseBuyStepTest, TheFreeTapStartsTheVideoOnceAndIsIgnoredAfterADecline) {
  LoseBuyStepPanel* panel = OpenOffer();
  ASSERT_TRUE(panel);
  panel->OnFreeBtn();
  EXPECT_EQ(panel->indexads, 1);
  EXPECT_TRUE(engine::Ads::IsShowingRewardedVideo());
  panel->OnFreeBtn();  // while it plays: nothing more
  StepFor(1.5);
  // Back to 0 once the video has completed, and the button stays off so that it cannot start
  // another.
  EXPECT_EQ(panel->indexads, 0) << "the completed video was this panel's";
  EXPECT_FALSE(panel->detail.FreeBtn_Button->interactable());
}

TEST_F(LoseBuyStepTest, AWatchedVideoGivesTheFiveMovesThroughThePurchaseManager) {
  // This fixture makes no PayManager, and this test needs one to carry the completed video to the
  // panel's grant. It is therefore created before the offer opens.
  engine::GameObject::Create("PayManager")->AddComponent<PayManager>();
  Step();
  // With an empty purse, the five moves cannot have been paid for with gold.
  SetGold(0);
  LoseBuyStepPanel* panel = OpenOffer();
  ASSERT_TRUE(panel);
  StepFor(0.6);
  TapNode(panel, "bg/FreeBtn");
  StepFor(0.25);
  EXPECT_EQ(panel->indexads, 1);
  StepFor(1.5);  // the video plays, then its grant
  EXPECT_EQ(LevelManager::iNowMove, 5);
  EXPECT_EQ(UserManager::Instance().getGold(), 0);
  EXPECT_EQ(ui().GetUICount(), 0);
  StepFor(1.0);
  EXPECT_FALSE(LoseBuyStepPanel::panel);
  EXPECT_FALSE(hud_->isOpenLoseBuyStep);
  // Taken down by hand, as the fixture does not do it: the object is destroyed, a frame runs, and
  // the static handle is dropped last because it is needed to reach the object.
  engine::Destroy(PayManager::pay->gameObject());
  Step();
  PayManager::pay.reset();
}

TEST_F(LoseBuyStepTest, TheCountdownWaitsWhileTheVideoPlaysAndGoesOnWhenItFails) {
  LoseBuyStepPanel* panel = OpenOffer();
  ASSERT_TRUE(panel);
  // At 14 s the label shows 3, and the end would come at 16.1 s. The 4 s waited below would pass
  // it if the countdown did not stop for the video.
  StepFor(14.0);
  engine::Ads::SetRewardedVideoSeconds(5.0);
  engine::Ads::SetNextRewardedVideoFails(true);
  panel->OnFreeBtn();
  ASSERT_EQ(panel->indexads, 1);
  // Read after the tap, so the comparison holds whatever tick the countdown had reached.
  const int shown = panel->iTimeCount;
  StepFor(4.0);
  EXPECT_EQ(panel->iTimeCount, shown) << "no count while the video plays";
  EXPECT_FALSE(LosePanel::panel);
  StepFor(1.5);  // the video fails: the countdown goes on
  EXPECT_EQ(panel->indexads, 0);
  // The failure comes about 5 s after the start, so some 4 s have passed since by the end of this
  // step. That covers the three ticks left, 2, 1 and 0, the last of which opens the lose panel.
  StepFor(3.5);
  EXPECT_TRUE(LosePanel::panel);
}

}  // namespace
