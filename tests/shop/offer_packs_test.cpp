// The offer pop-ups sold through the store: the coin-carnival's tiers by event stars and its
// price held at the pay press, the super-sale's card pick and close button, the lives sale's
// two ways out, and the texts of the booster packs and the sugar gift.
#include <gtest/gtest.h>

#include <string>

#include "ShopPanelTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/services/Clock.h"
#include "engine/services/NativeBridge.h"
#include "engine/services/Purchases.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "shop/BuyCoinCarnalPanel.h"
#include "shop/BuyDaojuLb1Panel.h"
#include "shop/BuyDaojuLb2Panel.h"
#include "shop/FreeDropsPanel.h"
#include "shop/LoveSalePanel.h"
#include "shop/PayManager.h"
#include "shop/SugerGiftPanel.h"
#include "shop/SuperSalePanel.h"
#include "ui/BtnAnimationBase.h"

namespace {

// A missing node or a missing Text comes back as a placeholder string instead of a crash, so a
// failed EXPECT_EQ prints which path was not found.
std::string TextAt(BasePanel* panel, const char* path) {
  engine::Transform* t = panel->transform()->Find(path);
  if (!t) return "<no node " + std::string(path) + ">";
  engine::Text* label = t->gameObject()->GetComponent<engine::Text>();
  return label ? label->text() : "<no text>";
}

// A missing node counts as inactive here. An EXPECT_TRUE therefore proves that the node exists,
// while an EXPECT_FALSE does not.
bool ActiveAt(BasePanel* panel, const char* path) {
  engine::Transform* t = panel->transform()->Find(path);
  return t && t->gameObject()->activeSelf();
}

class OfferPacksTest : public ShopPanelTest {
 protected:
  // Opens a panel and returns it through the class's static reference. The two EXPECTs record a
  // failure without stopping the test, so the result can be null and callers check it with
  // ASSERT_TRUE before they use it.
  template <class P>
  P* OpenPanel(UIPanelType type) {
    // Emptied first, so that the "UI error :" check below judges this opening and not lines left
    // by an earlier one.
    engine::Log::Clear();
    Open(type);
    P* panel = P::panel.get();
    EXPECT_NE(panel, nullptr) << ui().lastError;
    EXPECT_FALSE(engine::Log::Contains("UI error :"));
    return panel;
  }
  // Writes the saved star count directly. Tests also call it while the carnival is open, to make
  // the saved count differ from the one on screen.
  static void SetStars(int stars) { DataManager::Instance().SaveDBKey("DB_huoDongStar_", stars); }
};

// ---- coin carnival -----------------------------------------------------------------------

TEST(CoinCarnalTier, TiersByEventStars) {
  struct Row {
    int stars, tier;
    const char* discount;
    const char* price;
    const char* product;
  };
  // The rows pin the lower bounds 10, 20, 45, 60 and 70, and mostly the last count before the next
  // tier as well (9 and 10, 19 and 20, 44 and 45, 69 and 70). The prices follow from the full
  // $20.00: 30% off leaves $14.00, 75% off leaves $5.00.
  const Row rows[] = {
      {0, 0, "", "$20.00", "FruvelleGoogleCoinsDay00"},
      {9, 0, "", "$20.00", "FruvelleGoogleCoinsDay00"},
      {10, 1, "20%off", "$16.00", "FruvelleGoogleCoinsDay01"},
      {19, 1, "20%off", "$16.00", "FruvelleGoogleCoinsDay01"},
      {20, 2, "30%off", "$14.00", "FruvelleGoogleCoinsDay02"},
      {44, 2, "30%off", "$14.00", "FruvelleGoogleCoinsDay02"},
      {45, 3, "50%off", "$10.00", "FruvelleGoogleCoinsDay03"},
      {60, 4, "60%off", "$8.00", "FruvelleGoogleCoinsDay04"},
      {69, 4, "60%off", "$8.00", "FruvelleGoogleCoinsDay04"},
      {70, 5, "75%off", "$5.00", "FruvelleGoogleCoinsDay05"},
      {500, 5, "75%off", "$5.00", "FruvelleGoogleCoinsDay05"},
  };
  for (const Row& r : rows) {
    // Names the star count in a failure message, since several rows share the same expected
    // values.
    SCOPED_TRACE(r.stars);
    const BuyCoinCarnalPanel::Tier t = BuyCoinCarnalPanel::TierOf(r.stars);
    EXPECT_EQ(t.index, r.tier);
    // STREQ compares the characters. EXPECT_EQ on two const char* would compare addresses.
    EXPECT_STREQ(t.discount, r.discount);
    EXPECT_STREQ(t.price, r.price);
    EXPECT_STREQ(t.productId, r.product);
  }
  // A negative count belongs to no tier. The index is the one field pinned for it; the texts of
  // such a Tier are not promised here.
  EXPECT_EQ(BuyCoinCarnalPanel::TierOf(-1).index, -1);
}

TEST_F(OfferPacksTest, TheCarnivalShowsItsTierAndReopeningShowsANewOne) {
  SetStars(45);
  BuyCoinCarnalPanel* panel = OpenPanel<BuyCoinCarnalPanel>(UIPanelType::BuyCoinCarnal);
  ASSERT_TRUE(panel);
  EXPECT_EQ(TextAt(panel, "bg/Allcount"), "45");
  EXPECT_TRUE(ActiveAt(panel, "bg/RebateImage/zkOBJ"));
  EXPECT_EQ(TextAt(panel, "bg/RebateImage/zkOBJ/ZKText"), "50%off");
  EXPECT_EQ(TextAt(panel, "bg/PayButton/payText"), "$10.00");
  // The close gets half a second of frames to finish before the same panel type is opened again.
  ui().ClosePanel(true, false);
  StepFor(0.5);

  DataManager::Instance().SaveDBKey("DB_huoDongStar_", 9);
  // The pointer is fetched again, because the one from the first opening must not be used after
  // the close.
  panel = OpenPanel<BuyCoinCarnalPanel>(UIPanelType::BuyCoinCarnal);
  ASSERT_TRUE(panel);
  EXPECT_EQ(TextAt(panel, "bg/Allcount"), "9");
  // Nine stars are tier 0, whose discount text is empty, so the whole rebate node is hidden
  // instead of showing a blank label.
  EXPECT_FALSE(ActiveAt(panel, "bg/RebateImage/zkOBJ"));
  EXPECT_EQ(TextAt(panel, "bg/PayButton/payText"), "$20.00");
}

TEST_F(OfferPacksTest, ANegativeStarCountShowsOnlyTheCountAndLeavesPayInert) {
  SetStars(-1);
  BuyCoinCarnalPanel* panel = OpenPanel<BuyCoinCarnalPanel>(UIPanelType::BuyCoinCarnal);
  ASSERT_TRUE(panel);
  EXPECT_EQ(TextAt(panel, "bg/Allcount"), "-1");
  EXPECT_EQ(TextAt(panel, "bg/PayButton/payText"), "$20.00") << "the template's price";
  // The -1 from TierOf is kept as the shown tier, which marks that no tier was filled in.
  EXPECT_EQ(panel->shownTier, -1);
  // With no tier on screen a press must change nothing: neither the shown tier nor the price text
  // moves.
  panel->OnPayButton();
  EXPECT_EQ(panel->shownTier, -1);
  EXPECT_EQ(TextAt(panel, "bg/PayButton/payText"), "$20.00");
}

TEST_F(OfferPacksTest, ATierThatChangedSinceShowingIsShownFirstAndNotCharged) {
  // 44 is the last count of tier 2, so the single star added below is enough to cross into tier 3.
  SetStars(44);
  BuyCoinCarnalPanel* panel = OpenPanel<BuyCoinCarnalPanel>(UIPanelType::BuyCoinCarnal);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->shownTier, 2);
  SetStars(45);  // a level button added a star meanwhile
  // The press works out the tier again from the saved stars and finds 3 where 2 is shown. It then
  // redraws the offer and logs the change. That no store request goes out is checked in
  // PackPurchaseTest, where a purchase manager exists.
  panel->OnPayButton();
  EXPECT_EQ(panel->shownTier, 3);
  EXPECT_EQ(TextAt(panel, "bg/PayButton/payText"), "$10.00");
  EXPECT_TRUE(engine::Log::Contains("the tier changed from 2 to 3"));
}

// ---- super sale --------------------------------------------------------------------------

TEST_F(OfferPacksTest, TheSuperSaleCloseButtonClosesItLikeTheOtherOffers) {
  SuperSalePanel* panel = OpenPanel<SuperSalePanel>(UIPanelType::SuperSale);
  ASSERT_TRUE(panel);
  // The opening gets 0.6 s of frames before the tap.
  StepFor(0.6);
  TapNode(panel, "bg/S_CloseButton_ft");
  StepFor(0.1);
  EXPECT_EQ(ui().GetUICount(), 0);
}

TEST_F(OfferPacksTest, ADrawOfTwoGrantsTwoDroppersAndShowsTheFreeGift) {
  SuperSalePanel* panel = OpenPanel<SuperSalePanel>(UIPanelType::SuperSale);
  ASSERT_TRUE(panel);
  // The stock is read before the draw, so the check is on what the draw adds, whatever the save
  // starts with.
  const int droppers = UserManager::Instance().getSkill_dropper();
  const int gold = UserManager::Instance().getGold();
  // Both waits below are measured from this moment. Each subtracts the time already spent, so a
  // frame's overshoot in the first wait does not shift the second.
  const double started = Now();
  // The drawn card is passed in, which makes the outcome fixed: card 2, the dropper.
  panel->StartCardPick(2);
  EXPECT_TRUE(ActiveAt(panel, "bg/mask/Img1"));
  EXPECT_FALSE(ActiveAt(panel, "bg/Image1"));

  // The frame runs over the cards for 3 s after they settled (3.6 s) without stopping.
  StepFor(3.6 + 2.9 - (Now() - started));
  // This is 6.5 s after the start, 0.1 s before the run may stop, so a grant here would come too
  // early.
  EXPECT_FALSE(panel->granted);
  EXPECT_GT(panel->passes, 20);
  // It stops on card 2 within 0.3 s of bStop and grants 0.5 s later.
  StepFor(3.6 + 3.0 + 0.3 + 0.5 + 0.1 - (Now() - started));
  // This is 7.5 s after the start: 3.6 to settle, 3.0 of running, at most 0.3 to reach the card,
  // 0.5 until the grant and 0.1 to spare.
  EXPECT_TRUE(panel->granted);
  EXPECT_EQ(panel->current, 2);
  EXPECT_EQ(UserManager::Instance().getSkill_dropper(), droppers + 2);
  EXPECT_EQ(UserManager::Instance().getGold(), gold) << "given for nothing";
  // 4 is the itemId that CardOf(2) carries, so the gift pop-up is told to show the card that was
  // drawn.
  EXPECT_EQ(DataManager::Instance().FreeDropsID, 4);
  EXPECT_EQ(DataManager::Instance().FreeDropsCount, 1);
  ASSERT_TRUE(FreeDropsPanel::panel);
  EXPECT_EQ(TextAt(FreeDropsPanel::panel.get(), "bg/TextCount"), "X1");
}

TEST(SuperSaleCard, CardsGrantBrushDropperCreamAndNothingElse) {
  EXPECT_EQ(SuperSalePanel::CardOf(1).booster, Put_SkillType::skill_brush);
  EXPECT_EQ(SuperSalePanel::CardOf(1).itemId, 3);
  EXPECT_EQ(SuperSalePanel::CardOf(2).booster, Put_SkillType::skill_dropper);
  EXPECT_EQ(SuperSalePanel::CardOf(2).itemId, 4);
  EXPECT_EQ(SuperSalePanel::CardOf(3).booster, Put_SkillType::skill_cream);
  EXPECT_EQ(SuperSalePanel::CardOf(3).itemId, 5);
  // Numbers just outside 1 to 3 give itemId 0, meaning no card, instead of reading past the known
  // ones.
  EXPECT_EQ(SuperSalePanel::CardOf(0).itemId, 0);
  EXPECT_EQ(SuperSalePanel::CardOf(4).itemId, 0);
}

// ---- lives sale --------------------------------------------------------------------------

TEST_F(OfferPacksTest, TheLivesSaleLeavesWithoutASlideWhenBackOnTopAndStartsNoLevel) {
  LoveSalePanel* panel = OpenPanel<LoveSalePanel>(UIPanelType::LoveSale);
  ASSERT_TRUE(panel);
  EXPECT_EQ(TextAt(panel, "bg/Titlebg/SKILLBUYTITLE_ft"),
            DataManager::Instance().LanguageText("LoveSale_Title"));
  // Set to a known value, so that a level start would show up as a change at the end of the test.
  DataManager::Instance().ChangeSceneType = EnumSceneType::None;
  StepFor(0.6);
  Open(UIPanelType::FreeDrops);  // the shop's place on top
  StepFor(0.6);
  // This closes the panel on top, FreeDrops. The lives sale then comes back to the top and leaves
  // by itself, which is why the count drops to 0 and not to 1.
  ui().ClosePanel(true, false);
  StepFor(0.1);
  EXPECT_EQ(ui().GetUICount(), 0);
  StepFor(0.1);
  EXPECT_FALSE(LoveSalePanel::panel) << "gone at once, without its slide";
  EXPECT_EQ(DataManager::Instance().ChangeSceneType, EnumSceneType::None);
}

TEST_F(OfferPacksTest, TheLivesSaleCloseStartsTheLevelOnlyAfterItsSlide) {
  LoveSalePanel* panel = OpenPanel<LoveSalePanel>(UIPanelType::LoveSale);
  ASSERT_TRUE(panel);
  DataManager::Instance().ChangeSceneType = EnumSceneType::None;
  StepFor(0.6);
  TapNode(panel, "bg/S_CloseButton");
  // Checked straight after the tap with no frame wait between: the scene change must not happen
  // before the panel has slid out.
  EXPECT_EQ(DataManager::Instance().ChangeSceneType, EnumSceneType::None);
  StepFor(0.6);
  EXPECT_EQ(DataManager::Instance().ChangeSceneType, EnumSceneType::GameScene);
}

// ---- texts and buttons of the other packs -----------------------------------------------

TEST_F(OfferPacksTest, ThePacksOpenWithTheirTextsAndWiredButtons) {
  struct Case {
    UIPanelType type;
    const char* title;
    const char* key;
    const char* pay;
  };
  for (const Case& c :
       {Case{UIPanelType::BuyDaojuLb1, "bg/Titlebg/SaleTitle", "BoosterPack_Title", "bg/PayButton"},
        Case{UIPanelType::BuyDaojuLb2, "bg/Titlebg/SaleTitle", "BoosterPack_Title", "bg/PayButton"},
        Case{UIPanelType::SugerGift, "bg/Titlebg/Title", "SugerGift_Title", "bg/BuyButton"},
        Case{UIPanelType::SuperSale, "bg/Titlebg/Title", "SuperSale_Title", "bg/PayButton"}}) {
    SCOPED_TRACE(Name(c.type));
    engine::Log::Clear();
    Open(c.type);
    // Exactly one open panel guarantees that back() below is the one just opened.
    ASSERT_EQ(ui().GetUICount(), 1) << ui().lastError;
    BasePanel* panel = ui().Panels().back();
    EXPECT_FALSE(engine::Log::Contains("UI error :"));
    // Compared with the language table and not with a literal, so the test holds when a
    // translation changes.
    EXPECT_EQ(TextAt(panel, c.title), DataManager::Instance().LanguageText(c.key));
    engine::Transform* pay = panel->transform()->Find(c.pay);
    ASSERT_NE(pay, nullptr);
    auto* press = pay->gameObject()->GetComponent<BtnAnimationBase>();
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->btnType, BtnType::NONE);
    // The panel must be gone before the next round, since each round asserts a count of exactly 1.
    ui().ClosePanel(false, false);
    StepFor(0.5);
  }
}

// ---- the store requests -------------------------------------------------------------------

// With the purchase manager and its product table there: each pack asks the store for its own
// product, the carnival for the product of the tier on screen.
class PackPurchaseTest : public OfferPacksTest {
 protected:
  void SetUp() override {
    OfferPacksTest::SetUp();
    // A fixed virtual time lets the tests step past the purchase throttle without waiting.
    engine::Clock::SetVirtual(1710504000);
    engine::NativeBridge::Reset();
    // The store never answers here: the offer stays open and what it asked for is all we see.
    engine::Purchases::Reset();
    engine::Purchases::SetDelaySeconds(1e6);
    DataManager& dm = DataManager::Instance();
    // The product table is loaded before the manager is created, so it is there from the manager's
    // first frame on.
    dm.dDataPayGold = dm.LoadData("", "PayGold", false, "");
    engine::GameObject::Create("PayManager")->AddComponent<PayManager>();
    Step();
    // Throws away the calls recorded during start-up, so Bought() begins with an empty list.
    engine::NativeBridge::TakeCalls();
  }
  void TearDown() override {
    // The object is destroyed first, a frame lets that happen, and only then is the static
    // reference dropped. The clock goes back to real time because it is shared with later tests.
    if (PayManager::pay) engine::Destroy(PayManager::pay->gameObject());
    Step();
    PayManager::pay.reset();
    engine::NativeBridge::Reset();
    engine::Purchases::Reset();
    engine::Clock::UseRealTime();
    OfferPacksTest::TearDown();
  }
  // Taking the calls also empties the list, so each use reports the requests made since the
  // previous one. Calls other than BuyProduct are dropped on the way.
  static std::vector<std::string> Bought() {
    std::vector<std::string> ids;
    for (const auto& c : engine::NativeBridge::TakeCalls())
      if (c.method == "BuyProduct" && !c.args.empty()) ids.push_back(c.args[0]);
    return ids;
  }
};

TEST_F(PackPurchaseTest, EachPackAsksTheStoreForItsProduct) {
  struct Case {
    UIPanelType type;
    const char* product;
  };
  // 60 stars are tier 4, which is why the carnival row below expects FruvelleGoogleCoinsDay04.
  SetStars(60);
  for (const Case& c : {Case{UIPanelType::SuperSale, "Fruvelle_499_022"},
                        Case{UIPanelType::SugerGift, "FruvelleGoogle_SugarGift"},
                        Case{UIPanelType::BuyDaojuLb1, "FruvelleGoogleLB1"},
                        Case{UIPanelType::BuyDaojuLb2, "FruvelleGoogleLB2"},
                        Case{UIPanelType::BuyCoinCarnal, "FruvelleGoogleCoinsDay04"}}) {
    SCOPED_TRACE(c.product);
    Open(c.type);
    ASSERT_EQ(ui().GetUICount(), 1) << ui().lastError;
    BasePanel* panel = ui().Panels().back();
    // The pay methods belong to the concrete panels, so the open panel is matched by its real
    // type.
    if (auto* p = dynamic_cast<SuperSalePanel*>(panel)) {
      p->OnPayButton();
      EXPECT_TRUE(Bought().empty()) << "0.2 s after the press";
      // This pack sends its request 0.2 s after the press; 0.25 s steps just past that.
      StepFor(0.25);
    } else if (auto* g = dynamic_cast<SugerGiftPanel*>(panel)) {
      g->OnBuyButton();
    } else if (auto* l1 = dynamic_cast<BuyDaojuLb1Panel*>(panel)) {
      l1->OnPayButton();
    } else if (auto* l2 = dynamic_cast<BuyDaojuLb2Panel*>(panel)) {
      l2->OnPayButton();
    } else if (auto* k = dynamic_cast<BuyCoinCarnalPanel*>(panel)) {
      k->OnPayButton();
    }
    EXPECT_EQ(Bought(), std::vector<std::string>{c.product});
    EXPECT_EQ(ui().GetUICount(), 1) << "the offer waits for the store";
    ui().ClosePanel(false, false);
    StepFor(0.5);
    // 6000 ms is 6 s, beyond the five seconds in which a repeated request is dropped. Without it
    // the next pack's request would never reach the store.
    engine::Clock::AdvanceVirtual(6000.0);  // past the purchase throttle
  }
}

TEST_F(PackPurchaseTest, TheCarnivalBuysTheShownTierOnlyAfterAChangedTierWasShown) {
  // 19 is the top of tier 1 and 20 the start of tier 2, so one star changes the price from $16.00
  // to $14.00.
  SetStars(19);
  Open(UIPanelType::BuyCoinCarnal);
  BuyCoinCarnalPanel* panel = BuyCoinCarnalPanel::panel.get();
  ASSERT_TRUE(panel);
  SetStars(20);
  panel->OnPayButton();
  EXPECT_TRUE(Bought().empty()) << "never another price than the one on screen";
  EXPECT_EQ(TextAt(panel, "bg/PayButton/payText"), "$14.00");
  // The shown and the current tier now agree, so this press buys. No clock advance is needed in
  // between: the first press never reached the purchase manager and left no throttle stamp.
  panel->OnPayButton();
  EXPECT_EQ(Bought(), std::vector<std::string>{"FruvelleGoogleCoinsDay02"});
}

}  // namespace
