// The friend and inbox screens over the stand-in social service: select all, the send and
// invite gatherings, a press toggles only the pressed row, and the inbox counts.
#include <string>
#include <vector>

#include "MetaPanelFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "meta/AskLivesUI.h"
#include "meta/FriendsPanel.h"
#include "meta/InvitePanel.h"
#include "meta/LMsg.h"
#include "meta/LivesPanel.h"
#include "meta/LivesUI.h"
#include "meta/MessagePanel.h"
#include "meta/MessageUI.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UIManager.h"

namespace {

// A test fills SocialService's static lists first and opens a screen second, because the rows are
// built from those lists on opening. Handlers on the rows and the screen then change the selection
// or gather ids, and the results are read from SocialService's last-request fields, the labels and
// the log. Gathering and receiving are delayed, so time is stepped before their results are
// checked. The later fixtures repeat this for the pop-ups, which UIManager opens and which are
// reached through a static action handle where the panels use a static panel.
class SocialTest : public MetaPanelTest {
 protected:
  // Releases the static handles of the four panels before the base teardown.
  void TearDown() override {
    LivesPanel::panel.reset();
    InvitePanel::panel.reset();
    FriendsPanel::panel.reset();
    MessagePanel::panel.reset();
    MetaPanelTest::TearDown();
  }
  // Call this before opening a screen. The id "A" yields a friend named "Friend A", so ids and
  // shown names can be told apart.
  static void Friends(std::initializer_list<const char*> ids) {
    for (const char* id : ids) SocialService::friends.push_back({id, std::string("Friend ") + id});
  }
  // Gives a plain pointer into a list that keeps ownership; do not use it after the row has been
  // removed or the screen closed.
  static LLives* Row(const FriendRows& rows, size_t i) { return rows.LiveListObj.at(i).get(); }
  // Reads the tick on the screen, which is separate from the row's SelectNow flag; SetSelect can
  // make the two differ.
  static bool TickShown(const LLives* row) { return row->SelectBtnImg->activeSelf(); }
};

TEST_F(SocialTest, SelectAllClearsEveryRowThenSelectsThemAgain) {
  Friends({"A", "B", "C"});
  LivesPanel* lives = Open<LivesPanel>(UIPanelType::Lives);
  ASSERT_TRUE(lives);
  EXPECT_TRUE(DataManager::Instance().bFacebookSend);
  EXPECT_EQ(Text(lives->detail.LiveBtnText_Text), Lang("LivesSendBtn"));
  ASSERT_EQ(lives->rows.LiveListObj.size(), 3u);
  EXPECT_EQ(Text(Row(lives->rows, 1)->NameText), "Friend B");
  engine::GameObject* tick =
      lives->transform()->Find("bg/SelectAll_Button/SelectImg")->gameObject();
  // Rows start out selected, which is why the first press of select all clears them.
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Row(lives->rows, i)->SelectNow);

  lives->OnSelectAll_Button();
  EXPECT_FALSE(lives->rows.bSelect);
  EXPECT_FALSE(tick->activeSelf());
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(Row(lives->rows, i)->SelectNow);
    // Both the flag and the tick are checked, since a row could change one without the other.
    EXPECT_FALSE(TickShown(Row(lives->rows, i)));
  }
  lives->OnSelectAll_Button();
  EXPECT_TRUE(lives->rows.bSelect);
  EXPECT_TRUE(tick->activeSelf());
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(TickShown(Row(lives->rows, i)));
}

TEST_F(SocialTest, SendGathersTheSelectedFriendsNotSentALifeToday) {
  Friends({"A", "B", "C"});
  // The three friends cover three cases: A was sent a life today and is skipped, B was sent one on
  // an older date and qualifies again, and C is deselected below. Only B is left.
  DataManager::Instance().SaveDBKey("SEND_A", SocialService::Today());
  DataManager::Instance().SaveDBKey("SEND_B", std::string_view("2001-01-01"));
  LivesPanel* lives = Open<LivesPanel>(UIPanelType::Lives);
  ASSERT_TRUE(lives);
  Row(lives->rows, 2)->ClickSelect();  // C not selected
  lives->OnLive_Button();
  EXPECT_TRUE(SocialService::lastSend.empty());  // after the button's 0.2 s
  panel_test::StepFor(0.3);
  EXPECT_EQ(SocialService::lastSend, std::vector<std::string>{"B"});
  EXPECT_EQ(DataManager::Instance().GetDBKey("SEND_B", ""), "2001-01-01");  // nothing written
  EXPECT_TRUE(LivesPanel::panel);                                           // the screen stays
}

TEST_F(SocialTest, WithNoFriendsNothingIsGatheredAndSelectAllOnlyFlipsItsTick) {
  LivesPanel* lives = Open<LivesPanel>(UIPanelType::Lives);
  ASSERT_TRUE(lives);
  EXPECT_TRUE(lives->rows.LiveListObj.empty());
  // Without rows the button still flips bSelect, so the select-all state does not depend on the
  // list.
  lives->OnSelectAll_Button();
  EXPECT_FALSE(lives->rows.bSelect);
  lives->OnLive_Button();
  // Well past the button's 0.2 s delay, so a missing log line means that nothing was gathered, not
  // that it is too early.
  panel_test::StepFor(0.6);
  EXPECT_FALSE(engine::Log::Contains("social: send lives"));
}

TEST_F(SocialTest, InviteGathersTheSelectedFriendsJoinedByCommasAndLeavesTheLayoutRowOut) {
  Friends({"A", "B", "C"});
  InvitePanel* invite = Open<InvitePanel>(UIPanelType::Invite);
  ASSERT_TRUE(invite);
  EXPECT_TRUE(engine::Log::Contains("InviteUI  Start  "));
  ASSERT_EQ(invite->rows.LiveListObj.size(), 3u);
  // Rows begin selected, so one click takes B out and leaves A and C.
  Row(invite->rows, 1)->ClickSelect();
  invite->OnContinue_Button();
  invite->OnContinue_Button();  // every press gathers on its own
  panel_test::StepFor(0.3);
  // Two presses still give two ids, not four: a later gathering replaces the earlier result and
  // does not add to it.
  EXPECT_EQ(SocialService::lastInvite, (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(SocialService::lastInviteText, "A,C");
  EXPECT_TRUE(engine::Log::Contains("social: invite for 2 friends"));
  // The row the layout holds is not a friend of the list.
  LLives* layoutRow = invite->detail.LLives_LLives.get();
  ASSERT_TRUE(layoutRow);
  for (const auto& row : invite->rows.LiveListObj) EXPECT_NE(row.get(), layoutRow);
}

TEST_F(SocialTest, APressTogglesOnlyThePressedRow) {
  Friends({"A", "B"});
  LivesPanel* lives = Open<LivesPanel>(UIPanelType::Lives);
  ASSERT_TRUE(lives);
  LLives* a = Row(lives->rows, 0);
  LLives* b = Row(lives->rows, 1);
  // The press check compares the object's name, so the rest of this test depends on rows being
  // called exactly "LLives".
  ASSERT_EQ(a->gameObject()->name(), "LLives");
  // Both rows are told about the same pressed object, and each decides for itself whether it was
  // the one. The shared name alone is not enough, as row b must stay selected.
  for (LLives* row : {a, b}) row->OnPressed(a->gameObject());
  EXPECT_FALSE(a->SelectNow);
  EXPECT_FALSE(TickShown(a));
  EXPECT_TRUE(b->SelectNow);
  // A row whose name only contains "LLives" is not a row press.
  b->gameObject()->SetName("LLives (1)");
  b->OnPressed(b->gameObject());
  EXPECT_TRUE(b->SelectNow);
  // SetSelect changes the selection alone.
  a->SetSelect(true);
  // The flag is now true while the tick stays hidden, as the press above left it.
  EXPECT_TRUE(a->getSelect());
  EXPECT_FALSE(TickShown(a));
}

TEST_F(SocialTest, TheFriendsConnectButtonSaysTheNetworkIsAbsent) {
  FriendsPanel* friends = Open<FriendsPanel>(UIPanelType::Friends);
  ASSERT_TRUE(friends);
  friends->OnConnect_Button();
  EXPECT_TRUE(engine::Log::Contains("toast: " + Lang("Meta_ServiceAbsent")));
}

TEST_F(SocialTest, AFreshInboxShowsThePlainTextAndCountsStayWithinZeroTo999) {
  MessagePanel* inbox = Open<MessagePanel>(UIPanelType::Message);
  ASSERT_TRUE(inbox);
  // A fresh inbox shows the text without a number, whereas an explicit update to zero shows "0 / "
  // before it.
  EXPECT_EQ(Text(inbox->detail.MessageText_Text), Lang("MessageText"));
  EXPECT_EQ(Text(inbox->detail.ConnectRemark_Text), Lang("ConnectRemark"));
  const std::string tail = " / " + Lang("MessageText");
  inbox->UpdateMesCount(12);
  EXPECT_EQ(Text(inbox->detail.MessageText_Text), "12" + tail);
  inbox->UpdateMesCount(999);
  EXPECT_EQ(Text(inbox->detail.MessageText_Text), "999" + tail);
  // The shown count is limited at both ends: 1000 becomes 999 and -1 becomes 0.
  inbox->UpdateMesCount(1000);
  EXPECT_EQ(Text(inbox->detail.MessageText_Text), "999" + tail);
  inbox->UpdateMesCount(-1);
  EXPECT_EQ(Text(inbox->detail.MessageText_Text), "0" + tail);
  inbox->UpdatePosition();  // nothing to take: the count stays at 0
  EXPECT_EQ(inbox->iNowCount, 0);
  inbox->OnFacebookLogin_Button();
  EXPECT_TRUE(engine::Log::Contains("toast: " + Lang("Meta_ServiceAbsent")));
}

TEST_F(SocialTest, ReceivingAMessageRemovesItsRowAndShrinksTheListAboveSix) {
  // Seven is one more than the six rows that need no extra height, so a single removal crosses the
  // limit.
  for (int i = 1; i <= 7; ++i) SocialService::messages.push_back("message " + std::to_string(i));
  MessagePanel* inbox = Open<MessagePanel>(UIPanelType::Message);
  ASSERT_TRUE(inbox);
  EXPECT_EQ(inbox->iNowCount, 7);
  EXPECT_EQ(Text(inbox->detail.MessageText_Text), "7 / " + Lang("MessageText"));
  auto* grid = static_cast<engine::RectTransform*>(
      inbox->transform()->Find("bg/messages_img_1/Messagegrid"));
  const float tall = grid->sizeDelta().y;
  // The grid's height counts only the rows beyond six: 7 - 6 = 1 row height.
  EXPECT_FLOAT_EQ(tall, MessagePanel::kRowHeight);
  std::vector<LMsg*> rows;
  // The rows are collected before any is received, because removals change the child indexes.
  // Children without an LMsg are passed over.
  for (int i = 0; i < grid->childCount(); ++i)
    if (auto* m = grid->GetChild(i)->gameObject()->GetComponent<LMsg>()) rows.push_back(m);
  ASSERT_EQ(rows.size(), 7u);

  engine::GameObject::Create("BaseUIAnimation")->AddComponent<BaseUIAnimation>();
  panel_test::Step();
  rows[0]->ReceiveBtn();
  rows[1]->ReceiveBtn();  // within the click lock's 0.5 s: ignored
  panel_test::StepFor(0.3);
  // Two presses but one message gone: 7 - 1 = 6.
  EXPECT_EQ(inbox->iNowCount, 6);
  // Going from seven rows to six takes off the one extra row height, leaving 0.
  EXPECT_FLOAT_EQ(grid->sizeDelta().y, tall - MessagePanel::kRowHeight);
  // Together with the 0.3 s above this outlasts the 0.5 s lock, so the same row now responds.
  panel_test::StepFor(0.6);
  rows[1]->ReceiveBtn();
  panel_test::StepFor(0.3);
  EXPECT_EQ(inbox->iNowCount, 5);
  // From six rows to five the height stays as it was; shrinking further would make it negative.
  EXPECT_FLOAT_EQ(grid->sizeDelta().y, tall - MessagePanel::kRowHeight);
  EXPECT_EQ(Text(inbox->detail.MessageText_Text), "5 / " + Lang("MessageText"));
}

}  // namespace

namespace {

// Runs the inbox as a UIManager pop-up. The manager is reset on both sides of a test, so no pop-up
// stays registered as open from one test to the next.
class MessagePopupTest : public SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    UIManager::ResetInstanceForTests();
  }
  // The manager is reset first, then the static handle, and only then the base fixture.
  void TearDown() override {
    UIManager::ResetInstanceForTests();
    MessageUI::action.reset();
    SocialTest::TearDown();
  }
  // Opens the pop-up and steps two frames before reading the handle. The result is null if it did
  // not open, so callers assert it.
  static MessageUI* OpenPopup() {
    UIManager::Instance().OpenUI(EnumUIType::MessageUI);
    panel_test::Step(2);
    EXPECT_FALSE(engine::Log::Contains("UI error"));
    return MessageUI::action.get();
  }
  // Needs an open pop-up, as the label is found by its path below the pop-up's own transform.
  static engine::Text* CountLabel(MessageUI* ui) {
    return ui->transform()
        ->Find("Panel/MessageUIWindow/MessageText")
        ->gameObject()
        ->GetComponent<engine::Text>();
  }
};

TEST_F(MessagePopupTest, APressOnItsWindowKeepsThePopupAndAnyOtherPressClosesIt) {
  MessageUI* ui = OpenPopup();
  ASSERT_TRUE(ui);
  EXPECT_EQ(CountLabel(ui)->text(), Lang("MessageText"));
  engine::GameObject* window = ui->transform()->Find("Panel/MessageUIWindow")->gameObject();
  // The pop-up is told which object was pressed and decides from that whether to stay.
  ui->OnPressed(window);
  panel_test::StepFor(1.0);
  EXPECT_TRUE(MessageUI::action);
  ui->OnPressed(engine::GameObject::Create("Elsewhere"));
  // Waits longer than after the press on the window, so that the closing can finish before the
  // handle is checked.
  panel_test::StepFor(1.5);
  EXPECT_FALSE(MessageUI::action);

  ui = OpenPopup();
  ASSERT_TRUE(ui);
  ui->OnPressed(nullptr);  // empty space
  panel_test::StepFor(1.5);
  EXPECT_FALSE(MessageUI::action);
}

TEST_F(MessagePopupTest, ATakenRowLowersThePopupsCount) {
  for (int i = 1; i <= 3; ++i) SocialService::messages.push_back("m" + std::to_string(i));
  MessageUI* ui = OpenPopup();
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->iNowCount, 3);
  EXPECT_EQ(CountLabel(ui)->text(), "3 / " + Lang("MessageText"));
  engine::Transform* grid =
      ui->transform()->Find("Panel/MessageUIWindow/messages_img_1/Messagegrid");
  ASSERT_EQ(grid->childCount(), 3);
  // The row is the same LMsg component the panel uses, so this shows that a received message also
  // reaches the pop-up's own counter.
  grid->GetChild(0)->gameObject()->GetComponent<LMsg>()->ReceiveBtn();
  panel_test::StepFor(0.3);
  EXPECT_EQ(ui->iNowCount, 2);
  EXPECT_EQ(CountLabel(ui)->text(), "2 / " + Lang("MessageText"));
}

}  // namespace

namespace {

// Covers the two friend pop-ups. They share the FriendPopup base and the row list, but each has
// its own static handle.
class FriendPopupTest : public SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    UIManager::ResetInstanceForTests();
  }
  void TearDown() override {
    UIManager::ResetInstanceForTests();
    LivesUI::action.reset();
    AskLivesUI::action.reset();
    SocialTest::TearDown();
  }
  // P must have a static action handle and match the given kind; a mismatch would return the
  // handle of a pop-up that was not opened.
  template <class P>
  static P* OpenPopup(EnumUIType kind) {
    UIManager::Instance().OpenUI(kind);
    panel_test::Step(2);
    EXPECT_FALSE(engine::Log::Contains("UI error"));
    return P::action.get();
  }
  static void Close() {
    panel_test::StepFor(1.5);
    UIManager::ResetInstanceForTests();
  }
  static engine::GameObject* Named(const char* name) { return engine::GameObject::Create(name); }
};

// The names are not interchangeable: a press on "LLives" closes LivesUI, while "LLives (1)" keeps
// AskLivesUI open.
TEST_F(FriendPopupTest, EachPopupKeepsOpenOnlyForItsOwnNames) {
  struct Case {
    EnumUIType kind;
    const char* name;
    bool keeps;
  };
  const Case cases[] = {
      {EnumUIType::LivesUI, "LivesUIWindow", true},
      {EnumUIType::LivesUI, "AskLivesUI", true},
      {EnumUIType::LivesUI, "LLives", false},
      {EnumUIType::AskLivesUI, "LLives (1)", true},
      {EnumUIType::AskLivesUI, "AskLivesUIWindow", true},
      {EnumUIType::AskLivesUI, "Elsewhere", false},
  };
  for (const Case& c : cases) {
    // The base pointer lets one loop press either pop-up, while opening still needs the concrete
    // type for its handle.
    FriendPopup* popup = nullptr;
    if (c.kind == EnumUIType::LivesUI)
      popup = OpenPopup<LivesUI>(c.kind);
    else
      popup = OpenPopup<AskLivesUI>(c.kind);
    ASSERT_TRUE(popup) << c.name;
    popup->OnPressed(Named(c.name));
    panel_test::StepFor(1.5);
    // The manager is asked and not the handle, since IsOpen takes the kind and so works for both
    // pop-ups.
    EXPECT_EQ(UIManager::Instance().IsOpen(c.kind), c.keeps) << c.name;
    // A pop-up that stayed open is closed here, which also leaves none open for the next case.
    if (c.keeps) {
      popup->OnPressed(nullptr);  // empty space closes either
      panel_test::StepFor(1.5);
      EXPECT_FALSE(UIManager::Instance().IsOpen(c.kind)) << c.name;
    }
  }
}

TEST_F(FriendPopupTest, ThePopupsGatherLikeThePanels) {
  Friends({"A", "B"});
  DataManager::Instance().SaveDBKey("SEND_A", SocialService::Today());
  LivesUI* lives = OpenPopup<LivesUI>(EnumUIType::LivesUI);
  ASSERT_TRUE(lives);
  EXPECT_TRUE(engine::Log::Contains(" OnStart InitFaceBookSent>1"));
  ASSERT_EQ(lives->rows.LiveListObj.size(), 2u);
  // Of the two friends A already has today's date under SEND_A, so only B is gathered, by the same
  // rule as in the panel.
  lives->SentLife();
  panel_test::StepFor(0.3);
  EXPECT_EQ(SocialService::lastSend, std::vector<std::string>{"B"});

  // Asking one friend already sent a life today takes that row out of the pop-up's list.
  LLives* a = lives->rows.LiveListObj[0].get();
  a->AskByOne();
  panel_test::StepFor(0.3);
  EXPECT_EQ(lives->rows.LiveListObj.size(), 1u);
  EXPECT_EQ(lives->iNowCount, 0);  // never below 0
  // The first pop-up is closed and given time to finish before the other one opens.
  lives->CloseUI(false);
  panel_test::StepFor(1.5);

  AskLivesUI* ask = OpenPopup<AskLivesUI>(EnumUIType::AskLivesUI);
  ASSERT_TRUE(ask);
  // Two rows again: the removal above touched only the other pop-up's list and left
  // SocialService's friends alone.
  ASSERT_EQ(ask->rows.LiveListObj.size(), 2u);
  ask->rows.LiveListObj[1]->ClickSelect();  // selected or not, every friend is asked
  ask->ClickAskSend();
  panel_test::StepFor(0.3);
  EXPECT_EQ(SocialService::lastAsk, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(SocialService::lastAskText, "A,B");
}

}  // namespace
