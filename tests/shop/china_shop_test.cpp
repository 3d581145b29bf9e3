// The China shop's tabs and tiles, and the China sale pop-ups by key.
#include <gtest/gtest.h>

#include <string>

#include "ShopPanelTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/SceneManager.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "level/LevelManager.h"
#include "shop/BuyChinaDaoju.h"
#include "shop/BuyChinaPanel.h"
#include "shop/ChinaRules.h"
#include "shop/PayManager.h"
#include "shop/SaleChinaPanel.h"

namespace {

// The first-login time stored in SetUp, in Unix seconds. The day gift counts its 24 hours from
// here, so tests place the clock relative to this value.
constexpr int kFirst = 1710504000;

// Opens the China shop and its sale offers with the China tables loaded and a PayManager in the
// world to carry out the grants.
class ChinaShopTest : public ShopPanelTest {
 protected:
  void SetUp() override {
    ShopPanelTest::SetUp();
    InitGame::isChina = true;
    engine::GameObject::Create("PayManager")->AddComponent<PayManager>();  // the grants
    DataManager& dm = DataManager::Instance();
    dm.b_isGoolge = false;
    // Tables belong to the DataManager instance, so they are loaded after the base SetUp has
    // replaced it and before a panel reads them.
    dm.dDataBuyDaojuChina = dm.LoadData("", "BuyDaojuChina", false, "");
    dm.dDataPayGoldChina = dm.LoadData("", "PayGoldChina", false, "");
    dm.SaveDBKey("DB_FirstLoginGetNowTime", kFirst);
  }
  void TearDown() override {
    InitGame::isChina = false;
    engine::Clock::UseRealTime();
    // These pointers are not part of the shared reset, so they are cleared before the base
    // TearDown ends the world.
    BuyChinaPanel::panel.reset();
    SaleChinaPanel::panel.reset();
    ShopPanelTest::TearDown();
  }
  static DataManager& dm() { return DataManager::Instance(); }
  // Reads the node's own flag; a path that does not exist counts as hidden.
  static bool Shown(BasePanel* p, const char* path) {
    engine::Transform* t = p->transform()->Find(path);
    return t && t->gameObject()->activeSelf();
  }
  BuyChinaPanel* OpenShop() {
    Open(UIPanelType::BuyChina);
    EXPECT_TRUE(BuyChinaPanel::panel) << ui().lastError;
    return BuyChinaPanel::panel.get();
  }
  // One panel serves all the sale offers and picks its content by the key, so the key must be
  // stored before the panel opens.
  SaleChinaPanel* OpenSale(int key) {
    dm().iSaleKey = key;
    Open(UIPanelType::SaleChina);
    EXPECT_TRUE(SaleChinaPanel::panel) << ui().lastError;
    return SaleChinaPanel::panel.get();
  }
  void CloseAll() {
    while (ui().GetUICount() > 0) ui().ClosePanel(false, false);
    // Gives the closed panels time to disappear, so that the next opening in the same test does
    // not meet the old one.
    StepFor(0.5);
  }
};

TEST_F(ChinaShopTest, TheChosenTabOpensOnceAndTheGemTabAfterwards) {
  // Tab 0 is daoju, 1 is libao and 2 is the gem tab. The choice is used up by one opening and
  // falls back to 2, which is why the second opening below shows the gem page without being told
  // to.
  dm().iSelectBuyChinaType = 0;
  BuyChinaPanel* shop = OpenShop();
  ASSERT_TRUE(shop);
  EXPECT_TRUE(Shown(shop, "Panel/bg/daoju"));
  EXPECT_FALSE(Shown(shop, "Panel/bg/zuanshi"));
  EXPECT_FALSE(Shown(shop, "Panel/bg/zuanshi2"));
  EXPECT_EQ(dm().iSelectBuyChinaType, 2) << "reset after the opening";
  CloseAll();

  shop = OpenShop();
  ASSERT_TRUE(shop);
  EXPECT_FALSE(Shown(shop, "Panel/bg/daoju"));
  EXPECT_TRUE(Shown(shop, "Panel/bg/zuanshi")) << "the first-purchase page";
  EXPECT_FALSE(Shown(shop, "Panel/bg/zuanshi2"));
  shop->ClickBtnSelect(1);
  EXPECT_TRUE(Shown(shop, "Panel/bg/libao"));
  EXPECT_FALSE(Shown(shop, "Panel/bg/zuanshi"));
  EXPECT_FALSE(Shown(shop, "Panel/bg/zuanshi2"));
  // The gem tab has two pages, and this saved flag decides between them. The tab is selected again
  // afterwards to make the shop choose anew.
  dm().SaveDBKey("DBbFirstBuy", 1);
  shop->ClickBtnSelect(2);
  EXPECT_FALSE(Shown(shop, "Panel/bg/zuanshi"));
  EXPECT_TRUE(Shown(shop, "Panel/bg/zuanshi2")) << "the regular page once a gem pack was bought";
}

TEST_F(ChinaShopTest, TilesShowGemsOrOneOrTwoGoldPricesAndHandTheOfferOn) {
  dm().iSelectBuyChinaType = 0;
  BuyChinaPanel* shop = OpenShop();
  ASSERT_TRUE(shop);
  engine::Transform* grid = shop->transform()->Find("Panel/bg/daoju/DaojuSonF");
  ASSERT_TRUE(grid);
  ASSERT_EQ(grid->childCount(), 9);
  // Looks a tile up by its place in the grid, so the numbers used below depend on the row order of
  // the loaded table.
  auto tile = [&](int i) { return grid->GetChild(i)->gameObject()->GetComponent<BuyChinaDaoju>(); };
  // A true btype means the tile is priced in gold. Tprice1 holds the former price and is shown
  // only where there is one, as here with 190 beside 150.
  BuyChinaDaoju* gold = tile(0);  // 150 gold, formerly 190
  EXPECT_TRUE(gold->btype);
  EXPECT_TRUE(gold->Tprice1->gameObject()->activeSelf());
  EXPECT_EQ(gold->Tprice1->text(), "190");
  EXPECT_EQ(gold->Tprice->text(), "150");
  EXPECT_FALSE(gold->GbText->gameObject()->activeSelf());
  BuyChinaDaoju* gems = tile(5);  // 6000 gems
  EXPECT_FALSE(gems->btype);
  EXPECT_EQ(gems->GbText->text(), "6000");
  EXPECT_FALSE(gems->Tprice1->gameObject()->activeSelf());
  EXPECT_EQ(gems->TCount->text(), "x2");
  // A click buys nothing yet. It leaves the item id, count, price and currency in DataManager for
  // the next step. Mind that the currency flags run opposite ways: btype is false for gems, while
  // bBuySkillType is true.
  gems->ClickBuyDaoju();
  EXPECT_EQ(dm().BuySkillIndex, 9);
  EXPECT_EQ(dm().BuySkillCount, 2);
  EXPECT_EQ(dm().BuySkillMoney, 6000);
  EXPECT_TRUE(dm().bBuySkillType) << "paid in gems";
}

TEST_F(ChinaShopTest, AGiftPackCostingMoreGoldThanHeldChangesNothing) {
  // One gold less than the pack costs. The booster count is checked as well, so a grant without
  // payment would not go unnoticed.
  UserManager::Instance().addGold(299);
  BuyChinaPanel* shop = OpenShop();
  ASSERT_TRUE(shop);
  shop->Buy("Fruvelle_LB1");  // 300 gold
  EXPECT_EQ(UserManager::Instance().getGold(), 299);
  EXPECT_EQ(UserManager::Instance().getSkill_play(1), 0);
}

TEST_F(ChinaShopTest, SaleKeysGiveTheirTextsAndLayout) {
  struct Case {
    int key;
    const char* text;
    bool lower;
  } cases[] = {{1, "立即购买", false}, {2, "立即充值", false}, {5, "免费领取", false},
               {6, "立即购买", true},  {7, "立即购买", false}, {9, "立即购买", true},
               {10, "30元购买", true}, {11, "免费领取", false}};
  // The normal height of the pay button, taken from key 1. That case has to stay first in the
  // table, since the others are compared with it: a lower layout sits at base - 15.
  float base = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    SaleChinaPanel* sale = OpenSale(c.key);
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->detail.ExitUIConBtn_Text->text(), c.text);
    const float y = sale->detail.pay_Button->transform()->localPosition().y;
    if (c.key == 1) base = y;
    EXPECT_FLOAT_EQ(y, c.lower ? base - 15 : base);
    // Key 5 is the one offer in this table without a close button.
    EXPECT_EQ(sale->detail.S_CloseButton_Button->gameObject()->activeSelf(), c.key != 5);
    CloseAll();
  }
}

// Two presses must give 10 gold, not 20. The panel then closes by itself between 2.9 s and 3.9 s
// after the claim.
TEST_F(ChinaShopTest, TheStarterGiftIsGrantedOnceAndClosesOnce) {
  SaleChinaPanel* sale = OpenSale(5);
  ASSERT_TRUE(sale);
  sale->Onpay();
  sale->Onpay();
  UserManager& um = UserManager::Instance();
  EXPECT_EQ(um.getGold(), 10);
  EXPECT_EQ(um.getSkill_spoon(), 2);
  EXPECT_GT(um.getLoveInfinite(), 3500);
  EXPECT_EQ(dm().GetDBKey("PayKeyLogFruvelle_BUYLB5", 0), 1);
  StepFor(2.9);
  EXPECT_TRUE(SaleChinaPanel::panel);
  StepFor(1.0);
  EXPECT_FALSE(SaleChinaPanel::panel);
  // A new opening has no memory of the earlier press, so the refusal here must come from the saved
  // purchase record.
  sale = OpenSale(5);
  ASSERT_TRUE(sale);
  sale->Onpay();
  EXPECT_EQ(um.getGold(), 10) << "a one-time offer already claimed";
}

TEST_F(ChinaShopTest, TheDayGiftWaitsTwentyFourHoursAndGrantsOnce) {
  // One second short of 24 hours after the first login.
  engine::Clock::SetVirtual(kFirst + 86399);
  SaleChinaPanel* sale = OpenSale(11);
  ASSERT_TRUE(sale);
  EXPECT_FALSE(sale->detail.pay_Button->enabled()) << "disabled before its time";
  // Calling the handler goes around the disabled button, so this checks that the handler tests the
  // time itself.
  sale->Onpay();
  EXPECT_EQ(UserManager::Instance().getGold(), 0);
  CloseAll();

  // Now one second past the 24 hours. The offer is opened afresh to see the button enabled.
  engine::Clock::SetVirtual(kFirst + 86401);
  sale = OpenSale(11);
  ASSERT_TRUE(sale);
  EXPECT_TRUE(sale->detail.pay_Button->enabled());
  sale->Onpay();
  sale->Onpay();
  UserManager& um = UserManager::Instance();
  EXPECT_EQ(um.getGold(), 20);
  EXPECT_EQ(um.getSkill_spoon(), 2);
  EXPECT_EQ(um.getLove5(), 2);
  // This offer is recorded under the plain product id, without the PayKeyLog prefix that the
  // starter gift's key carries.
  EXPECT_EQ(dm().GetDBKey("Fruvelle_BUYLB11", 0), 1);
}

// Closing the offer does not remove it at first: the lives panel goes on top, giving a stack of 2.
// A single close of that panel must then empty the stack.
TEST_F(ChinaShopTest, KeyFoursCloseButtonHandsOverToTheLivesPanelAndBothCloseTogether) {
  SaleChinaPanel* sale = OpenSale(4);
  ASSERT_TRUE(sale);
  StepFor(0.6);
  sale->OnS_CloseButton();
  StepFor(0.6);
  EXPECT_EQ(ui().GetUICount(), 2) << "the lives panel over the offer";
  ui().ClosePanel(true, false);
  StepFor(1.0);
  EXPECT_EQ(ui().GetUICount(), 0);
  EXPECT_FALSE(SaleChinaPanel::panel);
}

// For this key the pay button grants nothing and opens the shop instead. No gem pack has been
// bought, so the first-purchase page shows, and closing the shop takes the offer below with it.
TEST_F(ChinaShopTest, KeyTwoOpensTheGemShopOverTheOffer) {
  SaleChinaPanel* sale = OpenSale(2);
  ASSERT_TRUE(sale);
  StepFor(0.6);
  sale->Onpay();
  StepFor(0.6);
  ASSERT_TRUE(BuyChinaPanel::panel);
  EXPECT_TRUE(Shown(BuyChinaPanel::panel.get(), "Panel/bg/zuanshi"));
  ui().ClosePanel(true, false);
  StepFor(1.0);
  EXPECT_EQ(ui().GetUICount(), 0);
}

TEST_F(ChinaShopTest, ASaleThatThePreLevelPanelRaisedLeadsIntoTheLevel) {
  // Marks the sale as raised on the way into a level. Closing it then has to continue to the level
  // and clear the mark, or a later sale would start a level as well.
  dm().OpenSaleChina = true;
  SaleChinaPanel* sale = OpenSale(6);
  ASSERT_TRUE(sale);
  StepFor(0.6);
  sale->OnS_CloseButton();
  StepFor(1.0);
  EXPECT_EQ(dm().ChangeSceneType, EnumSceneType::GameScene);
  EXPECT_FALSE(dm().OpenSaleChina);
}

// The lose sale: after a Retry that was asked while it was due, the map's arrival opens key 7;
// closing it plays the level again (levels 1 and 2 at once, later ones by their pre-level
// panel on the map).
TEST_F(ChinaShopTest, TheLoseSaleOpensAfterARetryAndClosingItPlaysTheLevelAgain) {
  struct Case {
    int level;
    bool bought;  // left by a completed purchase, which closes the offer
    EnumSceneType scene;
    bool replayRequest;
  };
  // Level 2 goes straight into the level. Level 5 goes by the map with a replay request, once
  // after closing the offer and once after buying it.
  for (const Case c : {Case{2, false, EnumSceneType::GameScene, false},
                       Case{5, false, EnumSceneType::LevelScene, true},
                       Case{5, true, EnumSceneType::LevelScene, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.bought ? " bought" : ""));
    // This table is loaded only for the round that ends through a completed payment.
    if (c.bought) dm().dDataPayGold = dm().LoadData("", "PayGold", false, "");
    // All rounds share one fixture, so the results of the previous one are wiped. None serves as a
    // marker: any other scene afterwards was requested by the sale.
    dm().ChangeSceneType = EnumSceneType::None;
    dm().bReplay = false;
    DataManager::iSelectNowLv = c.level;
    LevelManager::Instance().iLevelIndex = c.level;
    dm().bLoseOpenSale = true;
    dm().bLoseOpenSaleReplay = true;
    ASSERT_TRUE(SaleChinaPanel::OpenLoseSale());
    Step();
    ASSERT_TRUE(SaleChinaPanel::panel) << ui().lastError;
    EXPECT_EQ(dm().iSaleKey, 7);
    StepFor(0.6);
    EXPECT_EQ(dm().ChangeSceneType, EnumSceneType::None) << "the offer waits for the player";
    // The two ways out of the offer, a payment result or the close button, must lead to the same
    // follow-up for the same level.
    if (c.bought)
      ASSERT_TRUE(PayManager::pay->ResultPay("Fruvelle_BUYLB7"));
    else
      SaleChinaPanel::panel->OnS_CloseButton();
    StepFor(1.0);
    EXPECT_EQ(ui().GetUICount(), 0);
    // For level 5 the scene is the map, bReplay is set and iReplay is 5. For level 2 the scene is
    // the level itself and bReplay stays false.
    EXPECT_EQ(dm().ChangeSceneType, c.scene);
    EXPECT_EQ(dm().bReplay, c.replayRequest);
    if (c.replayRequest) {
      EXPECT_EQ(dm().iReplay, c.level);
    }
    EXPECT_EQ(LevelManager::Instance().iLevelIndex, c.level);
    EXPECT_FALSE(dm().bLoseOpenSale);
    EXPECT_FALSE(dm().bLoseOpenSaleReplay);
  }
}

// Opening needs both flags, the sale being due and a Retry having been asked; either one alone is
// refused and does not add to the day's count.
TEST_F(ChinaShopTest, TheLoseSaleIsDueTwiceADayInTheChinaEditionOnly) {
  const std::string today = china_rules::LoseSaleDayKey(Util::GetNowTime_Day());
  EXPECT_EQ(today, "DB_OPenSaleKey7" + Util::GetNowTime_Day());
  // Nothing waits without a Retry asked while the sale was due.
  dm().bLoseOpenSale = true;
  EXPECT_FALSE(SaleChinaPanel::OpenLoseSale());
  dm().bLoseOpenSale = false;
  dm().bLoseOpenSaleReplay = true;
  EXPECT_FALSE(SaleChinaPanel::OpenLoseSale());
  EXPECT_EQ(dm().GetDBKey(today, 0), 0);
  // Two openings use up the day: the count goes from 0 to 2, and the sale is no longer due.
  for (int shown = 0; shown < 2; ++shown) {
    SCOPED_TRACE("shown " + std::to_string(shown));
    EXPECT_TRUE(china_rules::LoseSaleDue());
    // Set again in each round, because a finished sale clears both flags.
    dm().bLoseOpenSale = dm().bLoseOpenSaleReplay = true;
    DataManager::iSelectNowLv = 2;
    ASSERT_TRUE(SaleChinaPanel::OpenLoseSale());
    CloseAll();
  }
  EXPECT_EQ(dm().GetDBKey(today, 0), 2);
  EXPECT_FALSE(china_rules::LoseSaleDue());
  // With the count back at 0 the sale would be due again, so the last check depends on the edition
  // alone.
  dm().SaveDBKey(today, 0);
  InitGame::isChina = false;
  EXPECT_FALSE(china_rules::LoseSaleDue());
}

}  // namespace
