// The settings' pages: every settings button opens its page above the settings, the help
// pages count 1/11 to 11/11 and close on the eleventh Next, the notice box explains saving or
// loading and OK closes it, the legal pages close on OK, and the games-service buttons say
// that the service is absent instead of doing nothing.
#include <string>

#include "MetaPanelFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIClip.h"
#include "meta/HelpPanel.h"
#include "meta/LoginPanel.h"
#include "meta/NoticePanel.h"
#include "meta/PrivacyPolicyPanel.h"
#include "meta/ProtocolPanel.h"
#include "meta/SettingPanel.h"
#include "meta/TermsOfServicePanel.h"

namespace {

// The tests open a page through Open or a settings handler, let it settle, act on it by calling
// its handlers, and read the outcome from Top(), the page's static handle and its texts. Texts are
// compared with Lang lookups, so the checks hold for whatever language is active. Closing takes
// time, so Settle comes between a close and the check that the handle is empty. The log, the
// preferences and DataManager are shared state; where a check depends on one action alone, the
// test clears or measures them just before it.
class SettingsPagesTest : public MetaPanelTest {
 protected:
  // Static handles that a failed assertion may leave set are released before the base teardown.
  void TearDown() override {
    SettingPanel::panel.reset();
    HelpPanel::panel.reset();
    NoticePanel::panel.reset();
    LoginPanel::panel.reset();
    ProtocolPanel::panel.reset();
    MetaPanelTest::TearDown();
  }
};

TEST_F(SettingsPagesTest, EverySettingsButtonOpensItsPageAboveTheSettings) {
  // Pairs a handler, held as a member pointer, with the page it must bring to the top, so one loop
  // covers them all.
  struct Case {
    void (SettingPanel::*press)();
    UIPanelType page;
  };
  // Saving and loading share the Notice page; which explanation it shows depends on NoticePattern
  // and is tested on its own below.
  const Case cases[] = {
      {&SettingPanel::OnS_SaveButton, UIPanelType::Notice},
      {&SettingPanel::OnS_LoadButton, UIPanelType::Notice},
      {&SettingPanel::OnS_PlayButton, UIPanelType::Help},
      {&SettingPanel::OnS_PrpButton, UIPanelType::PrivacyPolicy},
      {&SettingPanel::OnS_TosButton, UIPanelType::TermsOfService},
      {&SettingPanel::Onlogin, UIPanelType::Login},
      {&SettingPanel::OnS_LanguageButton, UIPanelType::SelectLanguage},
  };
  SettingPanel* settings = Open<SettingPanel>(UIPanelType::Setting);
  ASSERT_TRUE(settings);
  for (const Case& c : cases) {
    (settings->*c.press)();
    panel_test::Step();
    EXPECT_FALSE(engine::Log::Contains("UI error :")) << Name(c.page);
    ASSERT_EQ(Top(), c.page) << Name(c.page) << " " << UI::Instance().lastError;
    // Two panels mean that the page was stacked on the settings and did not replace them.
    EXPECT_EQ(UI::Instance().Panels().size(), 2u);
    Settle();
    UI::Instance().ClosePanel(true, false);
    Settle();
    // Fatal on purpose: the next handler is called on the same settings pointer, so the settings
    // must be open and on top again.
    ASSERT_EQ(Top(), UIPanelType::Setting) << Name(c.page);
  }
}

TEST_F(SettingsPagesTest, TheSocialButtonsOpenLinksAndConnectSaysTheServiceIsAbsent) {
  SettingPanel* settings = Open<SettingPanel>(UIPanelType::Setting);
  ASSERT_TRUE(settings);
  settings->OnFacebtn();
  settings->OntwitterBtn();
  // The URLs come back in the order of the presses, Facebook first.
  const std::vector<std::string> urls = engine::System::TakeOpenedURLs();
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0], SettingPanel::kFacebookPage);
  EXPECT_EQ(urls[1], SettingPanel::kTwitterPage);
  engine::Log::Clear();
  settings->OnS_Connect_Button();
  // A toast is observed through its log line, which carries the translated text after the prefix.
  EXPECT_TRUE(engine::Log::Contains("toast: " + Lang("Meta_ServiceAbsent")));
  EXPECT_EQ(Top(), UIPanelType::Setting);
  // Every label of the settings is in the language table.
  EXPECT_FALSE(engine::Log::Contains("SettingPanel"));
  EXPECT_EQ(Text(settings->detail.PlayText_Text), Lang("Setting_PlayText"));
  EXPECT_EQ(Text(settings->detail.Setting_Connect_Text), Lang("Setting_Connect"));
}

TEST_F(SettingsPagesTest, HelpCountsElevenPagesAndTheEleventhNextCloses) {
  HelpPanel* help = Open<HelpPanel>(UIPanelType::Help);
  ASSERT_TRUE(help);
  EXPECT_EQ(Text(help->detail.RateText_Text), "1/11");
  EXPECT_EQ(Text(help->detail.ExplainText_Text), Lang("Help_ExplainText1"));
  ASSERT_EQ(help->Helpsprite.size(), 11u);
  for (const auto& picture : help->Helpsprite) EXPECT_TRUE(picture);
  // Pages are numbered from 1 but pictures from 0, so page 1 shows Helpsprite[0] and page 11 shows
  // Helpsprite[10].
  EXPECT_EQ(help->detail.ExplainImage_Image->sprite(), help->Helpsprite[0]);
  // Starting from page 1, ten presses lead to 11/11. The first pass, with page = 2, expects
  // "2/11", Help_ExplainText2 and Helpsprite[1].
  for (int page = 2; page <= 11; ++page) {
    help->OnNextButton();
    // Half a second lets the slide end, so each press here meets a resting page; pressing during a
    // slide is tested separately.
    panel_test::StepFor(0.5);
    EXPECT_EQ(Text(help->detail.RateText_Text), std::to_string(page) + "/11");
    EXPECT_EQ(Text(help->detail.ExplainText_Text),
              Lang(("Help_ExplainText" + std::to_string(page)).c_str()));
    EXPECT_EQ(help->detail.ExplainImage_Image->sprite(), help->Helpsprite[size_t(page - 1)]);
  }
  // The last page stays open until one more press, so reaching 11/11 must not close it.
  EXPECT_EQ(Top(), UIPanelType::Help);
  help->OnNextButton();
  Settle();
  EXPECT_FALSE(HelpPanel::panel);
  // Help was opened without the settings below it, so nothing is left on top.
  EXPECT_FALSE(Top());

  // A new opening starts at page 1 again.
  help = Open<HelpPanel>(UIPanelType::Help);
  ASSERT_TRUE(help);
  EXPECT_EQ(Text(help->detail.RateText_Text), "1/11");
}

TEST_F(SettingsPagesTest, TwoQuickNextsEndTheFirstSlideBeforeTheSecondStartsFromTheRight) {
  HelpPanel* help = Open<HelpPanel>(UIPanelType::Help);
  ASSERT_TRUE(help);
  Settle();
  engine::Transform* pos = help->transform()->Find("BgImage/Pos");
  ASSERT_TRUE(pos);
  help->OnNextButton();
  // The press moves Pos to the slide's start at once; the tween then brings it to 0.
  EXPECT_FLOAT_EQ(pos->localPosition().x, HelpPanel::kSlideFrom);
  // Three frames leave the slide under way, with x still above 0, which is the state the second
  // press has to interrupt.
  panel_test::Step(3);
  EXPECT_GT(pos->localPosition().x, 0);
  // Held in its own pointer so that the first tween can still be asked about after the second
  // press starts another.
  engine::TweenPtr first = help->tweener;
  help->OnNextButton();
  // Were the first tween still running, two tweens would move the same Pos. It is therefore
  // completed before the position is set back to the start.
  EXPECT_TRUE(first->IsComplete());
  EXPECT_FLOAT_EQ(pos->localPosition().x, HelpPanel::kSlideFrom);
  panel_test::StepFor(0.5);
  EXPECT_FLOAT_EQ(pos->localPosition().x, 0);
  // Both presses count even though the first slide was cut short: 1 + 2 = 3.
  EXPECT_EQ(Text(help->detail.RateText_Text), "3/11");
}

TEST_F(SettingsPagesTest, TheNoticeExplainsSavingOrLoadingAndOkOnlyCloses) {
  DataManager& dm = DataManager::Instance();
  EXPECT_EQ(dm.NoticePattern, 1);
  struct Case {
    int pattern;
    const char* key;
  };
  for (const Case& c :
       {Case{1, "Notice_Explain1"}, Case{2, "Notice_Explain2"}, Case{3, "ADS_LODING"}}) {
    // Set before opening, because the explanation is chosen when the notice opens.
    dm.NoticePattern = c.pattern;
    NoticePanel* notice = Open<NoticePanel>(UIPanelType::Notice);
    ASSERT_TRUE(notice);
    EXPECT_EQ(Text(notice->detail.Explain_Text), Lang(c.key)) << c.pattern;
    EXPECT_EQ(Text(notice->detail.Title_Text), Lang("Notice_Title"));
    Settle();
    // Measured once the notice has opened and settled, so anything written by the opening is not
    // blamed on the OK button.
    const size_t before = engine::Prefs::Dump().size();
    notice->OnOKButton();
    Settle();
    EXPECT_FALSE(NoticePanel::panel) << c.pattern;
    EXPECT_EQ(engine::Prefs::Dump().size(), before) << "nothing is saved or loaded";
  }
  // If the two texts were equal, the loop could not tell pattern 1 from pattern 2.
  EXPECT_NE(Lang("Notice_Explain1"), Lang("Notice_Explain2"));

  // Any other pattern: OK does nothing, the close button still closes.
  dm.NoticePattern = 7;
  NoticePanel* notice = Open<NoticePanel>(UIPanelType::Notice);
  ASSERT_TRUE(notice);
  Settle();
  notice->OnOKButton();
  Settle();
  // The handle must still be set after the wait, which also rules out a delayed close.
  EXPECT_TRUE(NoticePanel::panel);
  notice->OnS_CloseButton();
  Settle();
  EXPECT_FALSE(NoticePanel::panel);
}

TEST_F(SettingsPagesTest, TheLegalPagesShowTheirTextsAndOkCloses) {
  PrivacyPolicyPanel* privacy = Open<PrivacyPolicyPanel>(UIPanelType::PrivacyPolicy);
  ASSERT_TRUE(privacy);
  EXPECT_EQ(Text(privacy->detail.title_Text), Lang("PrivacyPolicy_title"));
  EXPECT_EQ(Text(privacy->detail.Content_Text), Lang("PrivacyPolicy_Text"));
  Settle();
  // The static handle empties only after the close has run its course, hence the wait before the
  // check.
  privacy->OnOKButton();
  Settle();
  EXPECT_FALSE(PrivacyPolicyPanel::panel);

  TermsOfServicePanel* terms = Open<TermsOfServicePanel>(UIPanelType::TermsOfService);
  ASSERT_TRUE(terms);
  EXPECT_EQ(Text(terms->detail.Content_Text), Lang("TermsOfService_Text"));
  Settle();
  terms->OnOKButton();
  Settle();
  EXPECT_FALSE(TermsOfServicePanel::panel);
}

// A long text in a scroll view wraps across the view's width and starts at its top; a text
// laid out zero wide showed one letter a line, and half of it above the view.
TEST_F(SettingsPagesTest, TheLegalTextsWrapAcrossTheirViewsAndStartAtTheTop) {
  // The number of scroll views each page must hold; the Protocol page has two, and the
  // measurements below apply to both.
  const struct {
    UIPanelType type;
    size_t views;
  } pages[] = {{UIPanelType::PrivacyPolicy, 1},
               {UIPanelType::TermsOfService, 1},
               {UIPanelType::Protocol, 2}};
  for (const auto& page : pages) {
    SCOPED_TRACE(Name(page.type));
    UI::Instance().OpenPanel(page.type);
    Settle();
    // The page is opened by its enum value, so no typed pointer is at hand; it is taken from the
    // back of the open list and its type is confirmed.
    std::vector<BasePanel*> open = UI::Instance().Panels();
    ASSERT_FALSE(open.empty());
    BasePanel* panel = open.back();
    ASSERT_EQ(panel->GetUIPanelType(), page.type);
    // The rectangles are read right away, so pending layout has to be applied first or they could
    // be out of date.
    engine::Canvas::UpdateAllLayouts();
    const auto views = panel->gameObject()->GetComponentsInChildren<engine::ScrollRect>();
    ASSERT_EQ(views.size(), page.views);
    for (engine::ScrollRect* view : views) {
      ASSERT_TRUE(view->content() && view->viewRect());
      // Both rectangles are taken in screen space, which makes the view and its content comparable
      // whatever their parents and anchors.
      const engine::Rect port = engine::UIClip::ScreenRect(view->viewRect());
      const engine::Rect text = engine::UIClip::ScreenRect(view->content());
      // The width must lie above 80 and up to 100 percent of the view: for a view 500 wide, more
      // than 400 and at most 500.
      EXPECT_GT(text.width, port.width * 0.8f);
      EXPECT_LE(text.width, port.width);
      // The upper edges must meet within one unit, so the first line is visible without scrolling.
      EXPECT_NEAR(text.yMax(), port.yMax(), 1.0f);
      // A paragraph of a few lines, not a column of letters.
      EXPECT_LT(text.height, port.height * 2);
    }
    // Removed before the next round, which expects its own page at the back of the list.
    UI::Instance().ClosePanel(false, false);
    Settle();
  }
}

TEST_F(SettingsPagesTest, TheGamesServiceButtonsSayTheServiceIsAbsent) {
  LoginPanel* login = Open<LoginPanel>(UIPanelType::Login);
  ASSERT_TRUE(login);
  EXPECT_EQ(Text(login->detail.SignText_Text), Lang("Login_GooglePlay"));
  for (void (LoginPanel::*press)() :
       {&LoginPanel::OnSignButton, &LoginPanel::OnchengjiuBtn, &LoginPanel::OnpaihangBtn,
        &LoginPanel::OnchengjiuBtn1, &LoginPanel::OnpaihangBtn1}) {
    // Cleared for each button, or the toast of the previous one would satisfy the check.
    engine::Log::Clear();
    (login->*press)();
    EXPECT_TRUE(engine::Log::Contains("toast: " + Lang("Meta_ServiceAbsent")));
    EXPECT_EQ(Top(), UIPanelType::Login);
  }
  // The two states exclude each other: "signIn" shows SignInPanel and hides SignOutPanel, and
  // "out" does the reverse.
  login->ChangePosBtn("signIn");
  EXPECT_TRUE(login->transform()->Find("bg/SignInPanel")->gameObject()->activeSelf());
  EXPECT_FALSE(login->transform()->Find("bg/SignOutPanel")->gameObject()->activeSelf());
  login->ChangePosBtn("out");
  EXPECT_FALSE(login->transform()->Find("bg/SignInPanel")->gameObject()->activeSelf());
  EXPECT_TRUE(login->transform()->Find("bg/SignOutPanel")->gameObject()->activeSelf());
}

}  // namespace
