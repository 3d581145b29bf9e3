// Rate-us and consent: the map's arrival queues rate-us at the first pass of 20 and of every
// multiple of 40; its rate button opens the store page once per opening and closes it; a
// panel closed above it takes it away; consent needs both ticks.
#include <algorithm>
#include <string>
#include <vector>

#include "MetaPanelFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "map/MapController.h"
#include "meta/GoodRepuationUI.h"
#include "meta/NoticePanel.h"
#include "meta/ProtocolPanel.h"
#include "meta/RateUsPanel.h"
#include "ui/UIManager.h"

namespace {

// The panels' static pointers and the passed level number outlive a test, so teardown puts them
// back before the base fixture's own teardown runs. The tests read those pointers as "is the panel
// open", and one left set would make a later test see a panel it never opened.
class RateConsentTest : public MetaPanelTest {
 protected:
  void TearDown() override {
    RateUsPanel::panel.reset();
    ProtocolPanel::panel.reset();
    NoticePanel::panel.reset();
    UserManager::Instance().iNowPassLevelID = 0;
    MetaPanelTest::TearDown();
  }
};

TEST_F(RateConsentTest, RateUsIsQueuedAtTwentyAndEveryMultipleOfForty) {
  // ArrivalQueue takes no level: it reads iNowPassLevelID from the UserManager, so the number has
  // to be stored before each call.
  auto queued = [](int passed) {
    UserManager::Instance().iNowPassLevelID = passed;
    const std::vector<UIPanelType> q = MapController::ArrivalQueue(true);
    return std::find(q.begin(), q.end(), UIPanelType::RateUs) != q.end();
  };
  for (int passed : {20, 40, 80, 120, 160}) EXPECT_TRUE(queued(passed)) << passed;
  // 60 and 100 are multiples of 20 but leave 20 when divided by 40, so they show that 20 is a
  // single exception and not the step.
  for (int passed : {19, 21, 30, 60, 100}) EXPECT_FALSE(queued(passed)) << passed;
  // A player who has rated still sees it at the next multiple of 40.
  DataManager::Instance().SaveDBKey("DB_Google_Score", 1);
  EXPECT_TRUE(queued(80));
  // Coming back to the map without a newly passed level queues nothing.
  UserManager::Instance().iNowPassLevelID = 40;
  // Level 40 is queued in the loop above when the argument is true, so here the false argument
  // alone keeps rate-us out.
  const std::vector<UIPanelType> q = MapController::ArrivalQueue(false);
  EXPECT_EQ(std::count(q.begin(), q.end(), UIPanelType::RateUs), 0);
}

TEST_F(RateConsentTest, TheRateButtonOpensTheStorePageOncePerOpeningAndCloses) {
  DataManager& dm = DataManager::Instance();
  // Set to true first, so that the false read after opening can only come from the opening itself.
  dm.bHaoPin = true;
  RateUsPanel* rate = Open<RateUsPanel>(UIPanelType::RateUs);
  ASSERT_TRUE(rate);
  EXPECT_FALSE(dm.bHaoPin);
  EXPECT_EQ(Text(rate->detail.Level_Interface_Level_S_ft_Text), Lang("RateUs_Title"));
  EXPECT_EQ(Text(rate->detail.Fail_InterFace_Restart_ft_Text), Lang("RateUs_RATEtext"));
  Settle();
  rate->OnRetrytButton();
  rate->OnRetrytButton();  // a second press in the same opening: no second page
  // Taking the list also empties it: the size of 1 at the end of this test counts the second
  // opening's page alone.
  EXPECT_EQ(engine::System::TakeOpenedURLs(), std::vector<std::string>{RateUsPanel::kStorePage});
  EXPECT_EQ(dm.GetDBKey("DB_Google_Score", 0), 1);
  Settle();
  EXPECT_FALSE(RateUsPanel::panel);

  // DB_Google_Score is already 1 here, yet the press opens the page again, so the limit belongs to
  // the opening and not to the stored score.
  rate = Open<RateUsPanel>(UIPanelType::RateUs);
  ASSERT_TRUE(rate);
  Settle();
  rate->OnRetrytButton();
  EXPECT_EQ(engine::System::TakeOpenedURLs().size(), 1u);
}

TEST_F(RateConsentTest, APanelClosedAboveRateUsTakesItAwayAndTheQueueGoesOn) {
  // Help is handed over as the panel to follow rate-us. It can reach the top at the end only if
  // rate-us has gone and the queue has moved on.
  UI::Instance().OpenPanel(UIPanelType::RateUs, {UIPanelType::Help});
  panel_test::Step();
  ASSERT_TRUE(RateUsPanel::panel);
  Settle();
  UI::Instance().OpenPanel(UIPanelType::Notice);
  panel_test::Step();
  Settle();
  ASSERT_EQ(Top(), UIPanelType::Notice);
  UI::Instance().ClosePanel(true, false);
  Settle();
  EXPECT_FALSE(RateUsPanel::panel);
  EXPECT_EQ(Top(), UIPanelType::Help);
}

TEST_F(RateConsentTest, ConsentNeedsBothTicks) {
  ProtocolPanel* consent = Open<ProtocolPanel>(UIPanelType::Protocol);
  ASSERT_TRUE(consent);
  engine::Toggle* a = consent->detail.select1Toggle_Toggle.get();
  engine::Toggle* b = consent->detail.select2Toggle_Toggle.get();
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(consent->isClick);
  // Sprite 1 is the button's look while consent is incomplete, sprite 0 once both boxes are
  // ticked.
  EXPECT_EQ(consent->detail.OKButton_Image->sprite(), consent->BtnSprite[1]);
  Settle();
  consent->OnOKButton();
  a->SetIsOn(true);
  consent->OnOKButton();
  // Gives a wrongly started close the time to finish. Without it the panel could still look open
  // after the presses with no tick and with one tick.
  Settle();
  EXPECT_TRUE(ProtocolPanel::panel);
  EXPECT_EQ(DataManager::Instance().GetDBKey("DB_Anewuser", 0), 0);
  b->SetIsOn(true);
  // Checked with no step in between: the tick itself must update the flag and the sprite.
  EXPECT_TRUE(consent->isClick);
  EXPECT_EQ(consent->detail.OKButton_Image->sprite(), consent->BtnSprite[0]);
  consent->OnOKButton();
  Settle();
  // Asks the static pointer and not the local one, as the panel has closed by now.
  EXPECT_FALSE(ProtocolPanel::panel);
  EXPECT_EQ(DataManager::Instance().GetDBKey("DB_Anewuser", 0), 1);
}

}  // namespace

namespace {

// The rating popup is opened through UIManager and not through the panel stack, so that singleton
// is reset on both sides of a test, in teardown ahead of the base fixture.
class RatingPopupTest : public RateConsentTest {
 protected:
  void SetUp() override {
    RateConsentTest::SetUp();
    UIManager::ResetInstanceForTests();
  }
  void TearDown() override {
    UIManager::ResetInstanceForTests();
    RateConsentTest::TearDown();
  }
  // Gives null when the popup did not open. The EXPECT in here does not end the test, so callers
  // must assert the result before using it.
  static GoodRepuationUI* OpenPopup() {
    UIManager::Instance().OpenUI(EnumUIType::GoodRepuationUI);
    panel_test::Step(2);
    EXPECT_FALSE(engine::Log::Contains("UI error"));
    engine::GameObject* go = UIManager::Instance().GetOpenUI(EnumUIType::GoodRepuationUI);
    return go ? go->GetComponent<GoodRepuationUI>() : nullptr;
  }
  static bool IsOpen() { return UIManager::Instance().IsOpen(EnumUIType::GoodRepuationUI); }
};

TEST_F(RatingPopupTest, ATapOutsideItsWindowClosesItExceptInTheGameScene) {
  DataManager& dm = DataManager::Instance();
  dm.ChangeSceneType = EnumSceneType::LevelScene;
  GoodRepuationUI* rating = OpenPopup();
  ASSERT_TRUE(rating);
  rating->OnPressed(rating->transform()->Find("Panel/GoodRepuationUIWindow")->gameObject());
  // Long enough for a close to show, so "still open" does not just mean "not closed yet".
  panel_test::StepFor(1.5);
  EXPECT_TRUE(IsOpen());
  dm.ChangeSceneType = EnumSceneType::GameScene;
  // No object lies under this press, so the window cannot be what holds the popup open. It was
  // opened in LevelScene, which shows that the scene is read at the press and not at the opening.
  rating->OnPressed(nullptr);
  panel_test::StepFor(1.5);
  EXPECT_TRUE(IsOpen());
  dm.ChangeSceneType = EnumSceneType::LevelScene;
  rating->OnPressed(engine::GameObject::Create("Elsewhere"));
  panel_test::StepFor(1.5);
  EXPECT_FALSE(IsOpen());
}

// The consent shows the privacy and terms pages' texts in the player's language, not the
// template's English.
TEST_F(RateConsentTest, ConsentShowsTheLegalTextsInThePlayersLanguage) {
  DataManager::Language = "German";
  ProtocolPanel* consent = Open<ProtocolPanel>(UIPanelType::Protocol);
  ASSERT_TRUE(consent);
  const struct {
    const char* view;
    const char* key;
  } texts[] = {{"bgImage/Select1ScrollView/Viewport/Content", "PrivacyPolicy_Text"},
               {"bgImage/Select2ScrollView/Viewport/Content", "TermsOfService_Text"}};
  for (const auto& t : texts) {
    engine::Transform* content = consent->transform()->Find(t.view);
    ASSERT_TRUE(content) << t.view;
    const std::string shown = content->gameObject()->GetComponent<engine::Text>()->text();
    EXPECT_EQ(shown, Lang(t.key));
    // The comparison with Lang would also pass if Lang itself returned the English text. Looking
    // for phrases of that English rules this out, and both are tried on each view.
    EXPECT_EQ(shown.find("Fruvelle keeps"), std::string::npos);
    EXPECT_EQ(shown.find("Fruvelle is a puzzle"), std::string::npos);
  }
}

}  // namespace
