// The booster purchase on its generated binding: what each kind costs and shows in both
// editions, three boosters for the price (exactly the price leaves 0 gold), a second Buy
// ignored, the panel leaving 2.5 s after the purchase, a short purse spending nothing, and the
// gold display only inside a level.
#include <gtest/gtest.h>

#include <string>

#include "ShopPanelTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/UserManager.h"
#include "shop/BuySkillPanel.h"
#include "ui/BtnAnimationBase.h"

namespace {

// The number of boosters held of one kind, so tests can compare stock before and after a purchase.
// Kinds without a stock give -1.
int Stock(Put_SkillType kind) {
  UserManager& u = UserManager::Instance();
  switch (kind) {
    case Put_SkillType::skill_spoon:
      return u.getSkill_spoon();
    case Put_SkillType::skill_dropper:
      return u.getSkill_dropper();
    case Put_SkillType::skill_brush:
      return u.getSkill_brush();
    case Put_SkillType::skill_xipai:
      return u.getSkill_xipai();
    case Put_SkillType::skill_cream:
      return u.getSkill_cream();
    case Put_SkillType::play1:
    case Put_SkillType::play2:
    case Put_SkillType::play3:
      // The three pre-level kinds must have consecutive enum values: play1 gives slot 1, play2
      // gives 1 + 1 = 2 and play3 gives slot 3.
      return u.getSkill_play(int(kind) - int(Put_SkillType::play1) + 1);
    default:
      return -1;
  }
}

// A missing node or label comes back as a marker text instead of a null access, so a failed
// comparison prints which path was wrong.
std::string TextAt(BasePanel* panel, const char* path) {
  engine::Transform* t = panel->transform()->Find(path);
  if (!t) return "<no node " + std::string(path) + ">";
  engine::Text* label = t->gameObject()->GetComponent<engine::Text>();
  return label ? label->text() : "<no text>";
}

// A missing node counts as not shown. Only the node's own flag is read, so an inactive parent does
// not change the answer.
bool ActiveAt(BasePanel* panel, const char* path) {
  engine::Transform* t = panel->transform()->Find(path);
  return t && t->gameObject()->activeSelf();
}

// Starts each test inside a level in the global edition. Tests about the map or the China edition
// change those two settings before they open the panel.
class BuySkillTest : public ShopPanelTest {
 protected:
  void SetUp() override {
    ShopPanelTest::SetUp();
    InitGame::isChina = false;
    // Set after the base SetUp, which replaces the DataManager instance; an earlier value would be
    // lost with the old one.
    DataManager::Instance().ChangeSceneType = EnumSceneType::GameScene;
  }
  void TearDown() override {
    InitGame::isChina = false;
    ShopPanelTest::TearDown();
  }

  // The kind reaches the panel through DataManager, so it has to be stored before the panel opens.
  // The log is cleared first to make the error check cover this opening alone. The result may be
  // null because the checks here do not stop the test, so callers assert on it.
  BuySkillPanel* OpenFor(Put_SkillType kind) {
    DataManager::Instance().OpenBuySkillSwitchIconType = kind;
    engine::Log::Clear();
    Open(UIPanelType::BuySkill);
    BuySkillPanel* panel = BuySkillPanel::panel.get();
    EXPECT_NE(panel, nullptr) << ui().lastError;
    EXPECT_FALSE(engine::Log::Contains("UI error :"));
    return panel;
  }

  // The wallet offers only an addition, so the difference is added: going from 0 to 345 adds 345,
  // and going from 150 to 59 adds -91.
  static void SetGold(int gold) {
    UserManager& wallet = UserManager::Instance();
    wallet.addGold(gold - wallet.getGold());
  }
};

// ---- the price table ---------------------------------------------------------------------

TEST(BuySkillOffer, PricesItemIdsAndDescriptionsByKindInBothEditions) {
  // Needs no world or fixture, since the prices and offers come from static functions that take
  // the kind and edition as arguments.
  struct Row {
    Put_SkillType kind;
    int global, china, item, remark;
  };
  // Columns are the kind, the global price, the China price, the item id and the number of the
  // description text. The last two rows, NONE and a value outside the enum, pin the fallback:
  // price 50, item 1 and description 1.
  const Row rows[] = {
      {Put_SkillType::skill_spoon, 60, 30, 1, 1},  {Put_SkillType::skill_dropper, 150, 120, 4, 2},
      {Put_SkillType::skill_brush, 90, 80, 3, 3},  {Put_SkillType::skill_xipai, 30, 20, 2, 4},
      {Put_SkillType::skill_cream, 130, 90, 5, 5}, {Put_SkillType::play1, 50, 50000, 9, 9},
      {Put_SkillType::play2, 50, 50000, 10, 10},   {Put_SkillType::play3, 120, 90000, 11, 11},
      {Put_SkillType::NONE, 50, 50, 1, 1},         {Put_SkillType(42), 50, 50, 1, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.kind));
    EXPECT_EQ(BuySkillPanel::PriceOf(r.kind, false), r.global);
    EXPECT_EQ(BuySkillPanel::PriceOf(r.kind, true), r.china);
    EXPECT_EQ(BuySkillPanel::OfferOf(r.kind).itemId, r.item);
    EXPECT_EQ(BuySkillPanel::OfferOf(r.kind).remarkNumber, r.remark);
    // Item ids 9 to 11 belong to the pre-level boosters, which cost gems in the China edition
    // only. In the global edition no kind does.
    EXPECT_EQ(BuySkillPanel::PaidInGems(r.kind, true), r.item >= 9);
    EXPECT_FALSE(BuySkillPanel::PaidInGems(r.kind, false));
  }
}

// ---- opening -----------------------------------------------------------------------------

TEST_F(BuySkillTest, OpensWithTheKindsIconTextAndPriceAndItsButtonsWired) {
  // This kind has different numbers for its icon and its text, so a mix-up would show: item id 2
  // selects boosters_icon_2, while description number 4 selects SKILLBUYREMARK4.
  BuySkillPanel* panel = OpenFor(Put_SkillType::skill_xipai);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->iGold, 30);
  EXPECT_EQ(TextAt(panel, "bg/BuyButton/GoldText"), "30");
  EXPECT_EQ(TextAt(panel, "bg/SKILLBUYTITLE"),
            DataManager::Instance().LanguageText("SKILLBUYTITLE"));
  EXPECT_EQ(TextAt(panel, "bg/SKILLBUYREMARK"),
            DataManager::Instance().LanguageText("SKILLBUYREMARK4"));
  engine::Image* icon = panel->detail.Skillicon_Image.get();
  ASSERT_TRUE(icon && icon->sprite());
  EXPECT_EQ(icon->sprite()->resourcePath(), "Img/ShowIcon/boosters_icon_2");

  struct Wired {
    const char* path;
    BtnType kind;
  };
  for (const Wired& w :
       {Wired{"bg/BuyButton", BtnType::NONE}, Wired{"bg/S_Close", BtnType::STATIC}}) {
    SCOPED_TRACE(w.path);
    engine::Transform* t = panel->transform()->Find(w.path);
    ASSERT_NE(t, nullptr);
    auto* press = t->gameObject()->GetComponent<BtnAnimationBase>();
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->btnType, w.kind);
  }
}

TEST_F(BuySkillTest, TheGoldDisplayShowsAfterHalfASecondInALevelAndNeverOnTheMap) {
  SetGold(345);
  BuySkillPanel* panel = OpenFor(Put_SkillType::skill_dropper);
  ASSERT_TRUE(panel);
  EXPECT_FALSE(ActiveAt(panel, "GoldObj"));
  // Slightly more than the half second, so that frame rounding cannot leave the display one frame
  // short.
  StepFor(0.55);
  EXPECT_TRUE(ActiveAt(panel, "GoldObj"));
  EXPECT_EQ(TextAt(panel, "GoldObj/GoldText1"), "345");
  // The first panel has to be gone before the second opens, otherwise the static pointer could
  // still name the old one and the map check would look at the wrong panel.
  ui().ClosePanel(false, false);
  StepFor(0.5);
  ASSERT_FALSE(BuySkillPanel::panel);

  DataManager::Instance().ChangeSceneType = EnumSceneType::LevelScene;
  panel = OpenFor(Put_SkillType::play1);
  ASSERT_TRUE(panel);
  StepFor(0.6);
  EXPECT_FALSE(ActiveAt(panel, "GoldObj"));
}

// ---- buying ------------------------------------------------------------------------------

TEST_F(BuySkillTest, GoldEqualToThePriceBuysThreeLeavesZeroIgnoresASecondBuyAndCloses) {
  // Exactly the global dropper price, the smallest purse that can still buy.
  SetGold(150);
  const int before = Stock(Put_SkillType::skill_dropper);
  BuySkillPanel* panel = OpenFor(Put_SkillType::skill_dropper);
  ASSERT_TRUE(panel);
  StepFor(0.6);
  TapNode(panel, "bg/BuyButton");
  StepFor(0.25);
  EXPECT_TRUE(panel->isBuySkill);
  EXPECT_EQ(UserManager::Instance().getGold(), 0);
  EXPECT_EQ(Stock(Put_SkillType::skill_dropper), before + 3);
  EXPECT_EQ(TextAt(panel, "GoldObj/GoldText1"), "0");

  // The purse is filled again so that a second purchase would be affordable. If gold stays at 500,
  // the refusal comes from the purchase already made and not from a lack of gold.
  SetGold(500);
  panel->OnBuyButton();
  EXPECT_EQ(UserManager::Instance().getGold(), 500) << "one purchase per opening";
  EXPECT_EQ(Stock(Put_SkillType::skill_dropper), before + 3);

  // About 2.25 s have passed since the tap at the end of this wait, so the panel is still up. The
  // next 0.6 s bring it to about 2.85 s, past the 2.5 s limit.
  StepFor(2.0);
  EXPECT_EQ(ui().GetUICount(), 1) << "still shown before 2.5 s";
  StepFor(0.6);
  EXPECT_EQ(ui().GetUICount(), 0);
  // Leaving the stack and clearing the static pointer are separate steps, so the pointer gets
  // another half second.
  StepFor(0.5);
  EXPECT_FALSE(BuySkillPanel::panel);
}

// The handler is called directly, without a tap or a wait. With 200 gold and a price of 120, 80
// must remain.
TEST_F(BuySkillTest, PreLevelKindsBuyOnTheMapToo) {
  DataManager::Instance().ChangeSceneType = EnumSceneType::LevelScene;
  SetGold(200);
  const int before = Stock(Put_SkillType::play3);
  BuySkillPanel* panel = OpenFor(Put_SkillType::play3);
  ASSERT_TRUE(panel);
  panel->OnBuyButton();
  EXPECT_EQ(UserManager::Instance().getGold(), 80);
  EXPECT_EQ(Stock(Put_SkillType::play3), before + 3);
}

TEST_F(BuySkillTest, ShortOfGoldNothingIsSpentAndThePanelStays) {
  // One gold below the spoon's price of 60, the largest purse that still fails.
  SetGold(59);
  const int before = Stock(Put_SkillType::skill_spoon);
  BuySkillPanel* panel = OpenFor(Put_SkillType::skill_spoon);
  ASSERT_TRUE(panel);
  panel->OnBuyButton();
  EXPECT_FALSE(panel->isBuySkill);
  EXPECT_EQ(UserManager::Instance().getGold(), 59);
  EXPECT_EQ(Stock(Put_SkillType::skill_spoon), before);
  // Longer than the 2.5 s after which a completed purchase closes the panel, so a close timer
  // started by mistake would show up in the panel count.
  StepFor(3.0);
  // The gold shop opens on top of the purchase, which stays below it.
  ASSERT_EQ(ui().GetUICount(), 2);
  EXPECT_EQ(ui().panelStack.back()->GetUIPanelType(), UIPanelType::BuyGold);
  EXPECT_FALSE(engine::Log::Contains("OpenPanel error :"));
}

// With another panel underneath, the count must go from 2 to 1. If the second close also took
// effect, it would remove the panel below and leave 0.
TEST_F(BuySkillTest, CloseLeavesAtOnceAndASecondCloseTakesNothingBelow) {
  DataManager::Instance().OpenBuySkillSwitchIconType = Put_SkillType::skill_cream;
  Open(UIPanelType::FreeDrops);  // any panel below
  BuySkillPanel* panel = OpenFor(Put_SkillType::skill_cream);
  ASSERT_TRUE(panel);
  EXPECT_EQ(ui().GetUICount(), 2);
  panel->OnS_Close();
  panel->OnS_Close();
  EXPECT_EQ(ui().GetUICount(), 1);
}

TEST_F(BuySkillTest, ChinaPreLevelBoostersArePaidInGems) {
  InitGame::isChina = true;
  UserManager& wallet = UserManager::Instance();
  // Brings the gem balance to exactly the China price of play3, again by adding the difference.
  wallet.AddcnGb(90000 - wallet.GetcnGb());
  // Enough gold for the global price of 120, so a purchase charged to the wrong currency would
  // change this balance.
  SetGold(500);
  const int before = Stock(Put_SkillType::play3);
  BuySkillPanel* panel = OpenFor(Put_SkillType::play3);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->iGold, 90000);
  panel->OnBuyButton();
  EXPECT_EQ(wallet.GetcnGb(), 0);
  EXPECT_EQ(wallet.getGold(), 500);
  EXPECT_EQ(Stock(Put_SkillType::play3), before + 3);
}

}  // namespace
