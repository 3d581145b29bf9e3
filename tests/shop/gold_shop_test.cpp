// The gold shop, its gold pack tile and the lives refill on their templates: the day's offers,
// the tile texts and prices, the free-gold countdown, and the refill's cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopPanelTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/services/Ads.h"
#include "engine/services/Clock.h"
#include "engine/services/NativeBridge.h"
#include "engine/services/Purchases.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "shop/BuyGoldPanel.h"
#include "shop/BuyGoldeUI_Lgold.h"
#include "shop/BuyLivesPanel.h"
#include "shop/BuyOneHLibaoPanel.h"
#include "shop/PayManager.h"

namespace {

// Noon leaves room to move the clock within the day: five hours later it is 17:00 and still the
// 5th, and a further 24 hours make it 17:00 on the 6th.
constexpr int64_t kMarch5 = 1709640000;  // 2024-03-05 12:00 UTC

// Prepares the state the shop reads from process-wide places: the DataManager tables, the clock,
// and the bridge, purchase and ad services. The services are reset both before and after each
// test, so neither an earlier suite nor a failed test leaves calls or receipts behind.
class GoldShopTest : public ShopPanelTest {
 protected:
  // The tables are loaded again for each test because DataManager is a singleton and the tile text
  // test replaces dDataBuyGold with its own rows. UTC keeps the day number independent of the
  // machine's time zone. The PayManager object gets one frame before a test uses PayManager::pay.
  void SetUp() override {
    ShopPanelTest::SetUp();
    engine::Clock::SetTimeZone("UTC");
    engine::Clock::SetVirtual(kMarch5);
    engine::NativeBridge::Reset();
    engine::Purchases::Reset();
    engine::Ads::Reset();
    DataManager& d = dm();
    d.dDataBuyGold = d.LoadData("", "BuyGold", false, "");
    d.dDataPayGold = d.LoadData("", "PayGold", false, "");
    d.dDataBuyDaojuGoogle = d.LoadData("", "BuyDaoJuGoogle", false, "");
    d.dDataAwardCatalogue = d.LoadData("", "AwardCatalogue", false, "");
    // This is the number after the slash in the refill tests, as in "3/5", and the count that a
    // refill brings the lives up to.
    d.iLoveMaxAll = 5;
    d.ChangeSceneType = EnumSceneType::LevelScene;
    engine::GameObject::Create("PayManager")->AddComponent<PayManager>();
    Step();
  }
  // The panel and PayManager handles are static and outlive a test, so they are dropped here
  // before the base fixture is torn down. The clock goes back to real time for the suites that
  // follow.
  void TearDown() override {
    BuyGoldPanel::panel.reset();
    BuyLivesPanel::panel.reset();
    PayManager::pay.reset();
    engine::NativeBridge::Reset();
    engine::Purchases::Reset();
    engine::Ads::Reset();
    engine::Clock::UseRealTime();
    engine::Clock::SetTimeZone("");
    ShopPanelTest::TearDown();
  }
  static DataManager& dm() { return DataManager::Instance(); }
  static UserManager& um() { return UserManager::Instance(); }
  // Reads the six stored slots as they are, in order. A slot that is missing or bought reads as 0
  // and stays in the result, whereas TodaysOffers() leaves such slots out.
  std::vector<int> StoredOffers() {
    std::vector<int> ids;
    for (int i = 0; i < 6; ++i)
      ids.push_back(dm().GetDBKey("DB_BuyInitlist" + std::to_string(i), 0));
    return ids;
  }
  // Makes a tile directly on the canvas without opening the shop, so the caller has to run
  // InitGoldUI itself. The template check is an EXPECT because gtest's ASSERT macros need a
  // function that returns void.
  BuyGoldeUI_Lgold* Tile() {
    auto tmpl = engine::Resources::TryLoadTemplate("Prefabs/UI/Shop/Lgold");
    EXPECT_TRUE(tmpl);
    engine::GameObject* go = engine::Instantiate(tmpl, PanelCanvasTransform());
    return go->GetComponent<BuyGoldeUI_Lgold>();
  }
  engine::Transform* PanelCanvasTransform() { return ui().CanvasTransform(); }
  int OpenPanels() { return ui().GetUICount(); }
};

TEST_F(GoldShopTest, TodaysSixOffersAreKeptForTheDayAndDrawnAgainOnAnotherDay) {
  // The first call both draws and stores: six different ids out of 1 to 8, saved slot by slot in
  // the order returned, with the day of the month in DB_BuyInit.
  const std::vector<int> first = BuyGoldPanel::TodaysOffers();
  ASSERT_EQ(first.size(), 6u);
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_GE(first[i], 1);
    EXPECT_LE(first[i], 8);
    for (size_t j = 0; j < i; ++j) EXPECT_NE(first[i], first[j]) << "distinct";
  }
  EXPECT_EQ(StoredOffers(), first);
  EXPECT_EQ(dm().GetDBKey("DB_BuyInit", 0), 5);
  // Later the same day, less one that was bought.
  engine::Clock::AdvanceVirtual(5 * 3600 * 1000.0);
  // Writing 0 to a slot marks its offer as bought. With offers a b c d e f, slot 2 holds c, so the
  // list becomes a b d e f: the others keep their order and nothing is drawn to fill the gap.
  dm().SaveDBKey("DB_BuyInitlist2", 0);
  std::vector<int> expected = first;
  expected.erase(expected.begin() + 2);
  EXPECT_EQ(BuyGoldPanel::TodaysOffers(), expected);
  // The next day draws again.
  engine::Clock::AdvanceVirtual(24 * 3600 * 1000.0);
  // Slot 2 still held 0 from the day before, so six offers here show that the whole list is
  // replaced and not just read back.
  EXPECT_EQ(BuyGoldPanel::TodaysOffers().size(), 6u);
  EXPECT_EQ(dm().GetDBKey("DB_BuyInit", 0), 6);
  // All six bought: only the sold-out label.
  for (int i = 0; i < 6; ++i) dm().SaveDBKey("DB_BuyInitlist" + std::to_string(i), 0);
  // The stored day is still today, so six zeros must read as sold out and not as a list yet to be
  // drawn.
  Open(UIPanelType::BuyGold);
  BuyGoldPanel* shop = BuyGoldPanel::panel.get();
  ASSERT_TRUE(shop);
  EXPECT_TRUE(shop->detail.goldbgText_Text->gameObject()->activeSelf());
}

TEST_F(GoldShopTest, TheTileTextsByTheRowsGoldTotal) {
  // Row 1 has tip 2, row 2 has tip 1 and row 3 has tip 0, and the sale badge is expected for tip 1
  // alone. Row 4 differs from row 3 in its icon type 9, which is used at the end for the failing
  // case.
  dm().dDataBuyGold = ConfigTable::Parse(
      "tiles\nrow,remark,remarkcn,iconType,PayKey,tip,EnglishiMoney,iNum,unlimitedlives,\n"
      "1,330,330,1,Fruvelle_199_01,2,$1.99,330,0,\n2,8800,8800,5,Fruvelle_4999_01,1,$49.99,1,0,\n"
      "3,500,500,0,Fruvelle_099_01,0,$0.99,1,0,\n4,100,100,9,Fruvelle_099_01,0,$0.99,1,0,\n",
      "Data/BuyGold");
  struct Case {
    int row;
    const char* gold;
    const char* bonus;
    const char* hours;
    // The total is split into base and bonus: 330 gives 300 + 30 and 8800 gives 8000 + 800. The
    // hours follow the total too, since row 2 shows 5H although its unlimitedlives column is 0. A
    // total of 500 has no split, so both numbers are 0.
    bool sale;
  } cases[] = {{1, "300", "30", "0H", false},
               {2, "8000", "800", "5H", true},
               {3, "0", "0", "template", false}};
  for (const Case& c : cases) {
    BuyGoldeUI_Lgold* tile = Tile();
    ASSERT_TRUE(tile);
    // A marker text shows whether InitGoldUI writes the hours label at all; for row 3 it must
    // still be there afterwards.
    tile->LivenumberText->SetText("template");
    tile->InitGoldUI(c.row);
    EXPECT_EQ(tile->Sremark->text(), c.gold) << c.row;
    EXPECT_EQ(tile->GBnumberText->text(), c.bonus) << c.row;
    EXPECT_EQ(tile->LivenumberText->text(), c.hours) << c.row;
    EXPECT_EQ(tile->SaleObj->activeSelf(), c.sale) << c.row;
  }
  // No store prices yet: the row's text; then the store's price of the row's SKU.
  dm().CommodityPricesKnown = false;
  dm().CommodityPricesDic.clear();
  BuyGoldeUI_Lgold* tile = Tile();
  tile->InitGoldUI(1);
  EXPECT_EQ(tile->MMoney->text(), "$1.99");
  // The store's answer has the SKU before the # and the price after it. The comma belongs to the
  // price and must survive. Running InitGoldUI again on the same tile is enough to replace the
  // row's text.
  ASSERT_TRUE(PayManager::pay->CommodityPricesSave("Fruvelle_199_01#2,29 EUR"));
  tile->InitGoldUI(1);
  EXPECT_EQ(tile->MMoney->text(), "2,29 EUR");
  EXPECT_THROW(Tile()->InitGoldUI(4), std::exception) << "icon index outside the icons";
}

TEST_F(GoldShopTest, ATapOnATileRequestsItsPurchaseAFifthOfASecondLater) {
  // Row 2 comes from the loaded BuyGold table here, not from the small table of the previous test,
  // which is why its SKU is Fruvelle_199_01.
  BuyGoldeUI_Lgold* tile = Tile();
  tile->InitGoldUI(2);
  // Empties the list of recorded calls, so that what is counted below comes from the tap alone.
  engine::NativeBridge::TakeCalls();
  tile->Pay();
  Step();
  EXPECT_TRUE(engine::NativeBridge::TakeCalls().empty());
  StepFor(0.25);
  const auto calls = engine::NativeBridge::TakeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "BuyProduct");
  EXPECT_EQ(calls[0].args[0], "Fruvelle_199_01");
}

TEST_F(GoldShopTest, TheFreeGoldVideoGrantsAndStartsTheCountdown) {
  Open(UIPanelType::BuyGold);
  BuyGoldPanel* shop = BuyGoldPanel::panel.get();
  ASSERT_TRUE(shop);
  EXPECT_TRUE(shop->detail.N_FreeiMoneyBtn_Button->gameObject()->activeSelf());
  EXPECT_FALSE(shop->detail.N_FreeiMoneyBtn1_Button->gameObject()->activeSelf());
  // The video is cut to 0.1 s, so the 0.3 s below cover both its end and the grant. In between,
  // indexads is 1 to mark the video as started by this panel.
  engine::Ads::SetRewardedVideoSeconds(0.1);
  shop->ONN_FreeiMoneyBtn();
  EXPECT_EQ(shop->indexads, 1);
  StepFor(0.3);
  EXPECT_EQ(shop->indexads, 0);
  EXPECT_EQ(um().getGold(), 20) << "award catalogue row 1";
  EXPECT_TRUE(shop->detail.N_FreeiMoneyBtn1_Button->gameObject()->activeSelf());
  EXPECT_EQ(shop->detail.timetext_Text->text(), "05:00");
  // The countdown follows the wall clock, while the label is refreshed as frames run, so both are
  // moved: 300 s less 1 s is 299 s, shown as 04:59.
  engine::Clock::AdvanceVirtual(1000);
  StepFor(1.1);
  EXPECT_EQ(shop->detail.timetext_Text->text(), "04:59");
  // 2.5 s after the grant the shop closes.
  StepFor(2.5);
  EXPECT_FALSE(BuyGoldPanel::panel);
}

TEST_F(GoldShopTest, ACountdownShowsMinutesAndSeconds) {
  // 3725 s is 1 h 2 min 5 s. The label has no hours part, so the full hour is dropped and 02:05
  // remains.
  dm().SaveDBKey("db_AdPointTime", Util::GetNowTime() + 3725);
  Open(UIPanelType::BuyGold);
  BuyGoldPanel* shop = BuyGoldPanel::panel.get();
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->detail.timetext_Text->text(), "02:05");
  EXPECT_TRUE(shop->detail.N_FreeiMoneyBtn1_Button->gameObject()->activeSelf());
}

TEST_F(GoldShopTest, TheAdFreeTileIsLastAndGoneOnceBought) {
  Open(UIPanelType::BuyGold);
  BuyGoldPanel* shop = BuyGoldPanel::panel.get();
  ASSERT_TRUE(shop);
  engine::Transform* grid = shop->transform()->Find("bg/goldbg11/goldbg12/Buygrld");
  ASSERT_TRUE(grid);
  engine::Transform* last = grid->GetChild(grid->childCount() - 1);
  EXPECT_EQ(last->gameObject()->name(), "LgoldADFree");
  EXPECT_TRUE(last->gameObject()->activeSelf());
  ui().ClosePanel(false, false);
  // Lets the closed shop leave before the next one opens, so that BuyGoldPanel::panel refers to
  // the new panel.
  Step(30);
  dm().SaveDBKey("db_ADHGFree", 1);
  Open(UIPanelType::BuyGold);
  grid = BuyGoldPanel::panel->transform()->Find("bg/goldbg11/goldbg12/Buygrld");
  // The tile stays in the grid and is merely switched off, so Find must still return it.
  EXPECT_FALSE(grid->Find("LgoldADFree")->gameObject()->activeSelf());
}

TEST_F(GoldShopTest, AGiftPackReceiptGrantsThroughTheGate) {
  // With no delay the receipt arrives within the three frames below. The empty Unacknowledged()
  // list shows that the purchase was also confirmed to the store after its grant of 200 gold and
  // the bought flag.
  engine::Purchases::SetDelaySeconds(0);
  Open(UIPanelType::BuyGold);
  BuyGoldPanel* shop = BuyGoldPanel::panel.get();
  ASSERT_TRUE(shop);
  shop->OnS_lbButton();
  Step(3);
  EXPECT_EQ(um().getGold(), 200);
  EXPECT_EQ(dm().GetDBKey("DB_FruvelleGoogle_SugarGift", 0), 1);
  EXPECT_TRUE(engine::Purchases::Unacknowledged().empty());
}

// ---- lives refill ---------------------------------------------------------------------------

class LivesRefillTest : public GoldShopTest {
 protected:
  // Lives and gold are stored before the panel opens, because it fills its texts on opening.
  BuyLivesPanel* OpenRefill(int lives, int gold) {
    dm().SaveDBKey("DB_LoveCount", lives);
    dm().SaveDBKey("db_gold", gold);
    Open(UIPanelType::BuyLives);
    return BuyLivesPanel::panel.get();
  }
};

// The price is flat: 200 - 60 leaves 140 whether two lives are missing or all five. The
// first-purchase flag is kept under a key with the day in it, so the second pass finds it already
// set and it stays 1.
TEST_F(LivesRefillTest, RefillsTheMissingLivesFor60Gold) {
  struct Case {
    int lives;
  } cases[] = {{3}, {0}};
  for (const Case& c : cases) {
    BuyLivesPanel* p = OpenRefill(c.lives, 200);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->detail.TimeFull_Text->text(), std::to_string(c.lives) + "/5");
    p->OnRetryt_BUtton();
    EXPECT_EQ(um().getGold(), 140);
    EXPECT_EQ(um().getPower(), 5);
    EXPECT_EQ(dm().GetDBKey("DB_FirstBuyPower" + Util::GetNowTime_Day(), 0), 1);
    EXPECT_EQ(OpenPanels(), 1) << "closes 0.2 s later";
    StepFor(0.25);
    // The exit takes further frames after the close; the next pass must start with an empty stack.
    Step(40);
    EXPECT_EQ(OpenPanels(), 0);
  }
}

TEST_F(LivesRefillTest, ShortOfGoldTheShopOpensAndClosingItClosesTheRefill) {
  // One gold less than the price of 60. Nothing may be taken and no life given.
  BuyLivesPanel* p = OpenRefill(3, 59);
  ASSERT_TRUE(p);
  p->OnRetryt_BUtton();
  Step(40);
  EXPECT_EQ(um().getGold(), 59);
  EXPECT_EQ(um().getPower(), 3);
  ASSERT_TRUE(BuyGoldPanel::panel);
  EXPECT_EQ(OpenPanels(), 2);
  // The test closes the gold shop and nothing else; the refill below must then leave by itself for
  // the count to reach 0.
  ui().ClosePanel(true, false);
  Step(90);
  EXPECT_EQ(OpenPanels(), 0);
}

TEST_F(LivesRefillTest, FullOrUnlimitedLivesCloseWithTheirToast) {
  BuyLivesPanel* p = OpenRefill(5, 200);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->detail.TimeFull_Text->text(), "5/5");
  p->OnRetryt_BUtton();
  Step(40);
  EXPECT_EQ(um().getGold(), 200);
  EXPECT_EQ(OpenPanels(), 0);

  UserManager::Instance().AddLoveInfinite(1);
  // Three lives are below the maximum, so the panel's closing can be due to the unlimited lives
  // alone.
  dm().SaveDBKey("DB_LoveCount", 3);
  Open(UIPanelType::BuyLives);
  Step(40);
  EXPECT_EQ(OpenPanels(), 0) << "unlimited lives: the panel closes at once";
  EXPECT_EQ(um().getGold(), 200);

  // Ends the unlimited time first, as the panel would otherwise close at once again. Lives above
  // the maximum are shown as they are, not cut to 5.
  dm().SaveDBKey("DB_LoveInfinite", 0);
  p = OpenRefill(7, 200);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->detail.TimeFull_Text->text(), "7/5");
}

TEST_F(LivesRefillTest, TheOneHourPackBuysItsProductAndLeavesWithTheRefillItOpened) {
  Open(UIPanelType::BuyOneHLibao);
  ASSERT_EQ(OpenPanels(), 1);
  engine::NativeBridge::TakeCalls();
  engine::Purchases::SetDelaySeconds(100);  // the store's answer comes after this test
  // Unlike the gold tile, this button sends its request at once, so the calls are read without a
  // frame in between.
  ui().panelStack.back()->GetComponent<BuyOneHLibaoPanel>()->OnPayButton();
  const auto calls = engine::NativeBridge::TakeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[0], "FruvelleGoogleHour");
  dm().SaveDBKey("DB_LoveCount", 3);
  ui().panelStack.back()->GetComponent<BuyOneHLibaoPanel>()->OnS_CloseButton();
  Step(40);
  // The pack stays on the stack below the refill that its close button opened. Closing the refill
  // must then take both away.
  ASSERT_EQ(OpenPanels(), 2);
  ASSERT_TRUE(BuyLivesPanel::panel);
  BuyLivesPanel::panel->OnS_CloseButton();
  Step(90);
  EXPECT_EQ(OpenPanels(), 0);
}

// The line under the picture tells what the pack is, in the player's language; the price
// badge, whose text node has the same name, keeps only its picture.
TEST_F(LivesRefillTest, TheOneHourPackSaysWhatItSellsUnderItsPicture) {
  for (const char* language : {"English", "German"}) {
    SCOPED_TRACE(language);
    // The language is set before opening because the panel fills its texts then, and LanguageText
    // below looks up the same language for the expected value.
    DataManager::Language = language;
    Open(UIPanelType::BuyOneHLibao);
    ASSERT_EQ(OpenPanels(), 1);
    BuyOneHLibaoPanel* pack = ui().panelStack.back()->GetComponent<BuyOneHLibaoPanel>();
    // Find takes a path from the panel's root, so the bare name reaches the direct child and not
    // the node of the same name inside the button.
    engine::Transform* line = pack->transform()->Find("SaleText");
    engine::Transform* badge = pack->transform()->Find("PayButton/Image (2)/SaleText");
    ASSERT_TRUE(line && badge);
    EXPECT_EQ(line->gameObject()->GetComponent<engine::Text>()->text(),
              dm().LanguageText("BuyOneH_Text"));
    EXPECT_EQ(badge->gameObject()->GetComponent<engine::Text>()->text(), "");
    ui().ClosePanel(false, false);
    Step(40);
  }
  // Language is static, so it is set back for the tests that run after this one.
  DataManager::Language = "English";
}

}  // namespace
