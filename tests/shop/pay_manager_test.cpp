// The purchase road: the throttle, the native purchase messages and the purchase gate (a
// store answer grants exactly once, only for a genuine purchase of that product), the re-grant
// at start-up, and what the grants give.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShopPanelTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/services/Ads.h"
#include "engine/services/Clock.h"
#include "engine/services/NativeBridge.h"
#include "engine/services/Purchases.h"
#include "foundation/DataManager.h"
#include "foundation/DeveloperMode.h"
#include "foundation/InitGame.h"
#include "foundation/TableError.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "meta/GameActivity.h"
#include "shop/PayManager.h"
#include "shop/ProductRow.h"

using engine::NativeBridge;
using engine::Purchases;

namespace {

constexpr int64_t kNow = 1710504000;  // 2024-03-15 12:00 UTC

class PayManagerTest : public ShopPanelTest {
 protected:
  void SetUp() override {
    ShopPanelTest::SetUp();
    // Some save keys contain the calendar day, such as the video count for 20240315, so the zone
    // is fixed along with the time.
    engine::Clock::SetTimeZone("UTC");
    engine::Clock::SetVirtual(kNow);
    NativeBridge::Reset();
    Purchases::Reset();
    engine::Ads::Reset();
    // The tables come before NewRun(), because the manager's first frame already restores
    // purchases and needs the product rows for that.
    for (const char* t : {"PayGold", "PayGoldChina", "GameActivity", "AwardCatalogue"})
      LoadTable(t);
    dm().iLoveMaxAll = 5;
    NewRun();
  }
  void TearDown() override {
    // The edition and the developer mode are static and outlive the fixture. Left set, they would
    // change how the next test's purchases behave.
    InitGame::isChina = false;
    DeveloperMode::SetForTests(false);
    if (PayManager::pay) engine::Destroy(PayManager::pay->gameObject());
    // The frame between Destroy and reset lets the object really go before the static reference is
    // cleared.
    Step();
    PayManager::pay.reset();
    NativeBridge::Reset();
    Purchases::Reset();
    engine::Ads::Reset();
    engine::Clock::UseRealTime();
    engine::Clock::SetTimeZone("");
    ShopPanelTest::TearDown();
  }

  static DataManager& dm() { return DataManager::Instance(); }
  static UserManager& um() { return UserManager::Instance(); }
  // The name picks both the file and the DataManager member that receives it. A name not listed
  // here is loaded and then dropped, so a new table needs its own line.
  static void LoadTable(const char* name) {
    ConfigTable t = dm().LoadData("", name, false, "");
    if (std::string(name) == "PayGold") dm().dDataPayGold = std::move(t);
    if (std::string(name) == "PayGoldChina") dm().dDataPayGoldChina = std::move(t);
    if (std::string(name) == "GameActivity") dm().dDataActivity = std::move(t);
    if (std::string(name) == "AwardCatalogue") dm().dDataAwardCatalogue = std::move(t);
  }

  // A fresh purchase manager, as at a start of the game; its first frame restores purchases.
  PayManager* NewRun() {
    // The old manager is removed completely before the new one is made, so two never exist
    // together. The saved data stays, which is what makes this a restart and not a fresh install.
    if (PayManager::pay) {
      engine::Destroy(PayManager::pay->gameObject());
      Step();
      PayManager::pay.reset();
    }
    engine::GameObject::Create("PayManager")->AddComponent<PayManager>();
    Step();
    return PayManager::pay.get();
  }
  PayManager& pay() { return *PayManager::pay; }

  // Counts the purchase requests since the last call. TakeCalls empties the list, so a second
  // count right after the first gives 0.
  int BuyProductCalls() {
    int n = 0;
    for (const auto& c : NativeBridge::TakeCalls())
      if (c.method == "BuyProduct") ++n;
    return n;
  }
  // The clock advances in milliseconds, while the tests speak in seconds.
  void Advance(double seconds) { engine::Clock::AdvanceVirtual(seconds * 1000.0); }

  // Buys a product through the stand-in store and returns its "GoogleCallBack" text (the
  // message itself is dropped: the test sends it).
  std::string PaidCallBack(const std::string& id) {
    std::string text;
    // PaidCallBack points the store's answers at a second receiver, which copies the text into the
    // local string. The request goes straight to the bridge, so neither the throttle nor the
    // purchase manager takes part: the purchase is paid but not granted.
    NativeBridge::RegisterReceiver(catcher(), "Catcher", "GoogleCallBack",
                                   [&](const std::string& t) { text = t; });
    Purchases::ConnectNativeBridge("Catcher", PayManager::kPackageName);
    Purchases::SetDelaySeconds(0);
    NativeBridge::Call("BuyProduct", id);
    Step(3);
    // Answers must go to the manager again, or a later Pay() in the same test would never be
    // granted. The delay of 0 set above stays in force.
    Purchases::ConnectNativeBridge("PayManager", PayManager::kPackageName);
    return text;
  }
  engine::Component* catcher() {
    // Created on first use and kept for the rest of the test, so repeated PaidCallBack calls share
    // one receiver object.
    if (!catcher_) catcher_ = engine::GameObject::Create("Catcher")->AddComponent<PayManagerStub>();
    return catcher_.get();
  }
  // Sends a native message as the platform side would, then runs three frames so that its effects
  // are complete before the caller checks them.
  void Deliver(const std::string& method, const std::string& text) {
    NativeBridge::Send("PayManager", method, text);
    Step(3);
  }
  // Splits at each '#' and keeps empty parts: "a##b" gives "a", "" and "b", and an empty text
  // gives one empty field. Join() is its inverse, so an answer can be taken apart, altered in one
  // field and put together again.
  static std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> f;
    size_t start = 0;
    for (size_t at; (at = text.find('#', start)) != std::string::npos; start = at + 1)
      f.push_back(text.substr(start, at - start));
    f.push_back(text.substr(start));
    return f;
  }
  static std::string Join(const std::vector<std::string>& f) {
    std::string t;
    // The separator goes before each field but the first, so there is none at the end.
    for (size_t i = 0; i < f.size(); ++i) t += (i ? "#" : "") + f[i];
    return t;
  }

  // The bridge wants a component as the receiver's owner; this one has a type name and no
  // behaviour.
  struct PayManagerStub : engine::Component {
    const char* typeName() const override { return "PayManagerStub"; }
  };
  engine::Ref<engine::Component> catcher_;
};

// ---- the throttle ---------------------------------------------------------------------------

TEST_F(PayManagerTest, TheThrottleDropsARequestWithinFiveSecondsOfTheLastAccepted) {
  // Each delay counts from the previous request, accepted or not. The third row is therefore 2 + 3
  // = 5 s after the first, and it passes. This shows two things: exactly five seconds is enough,
  // and a dropped request does not renew the stamp, or only 3 s would have gone by.
  struct Case {
    const char* what;
    double after;  // seconds after the previous request
    bool accepted;
  } cases[] = {
      {"first purchase ever: no stamp", 0, true},
      {"2 s later", 2, false},
      {"5 s after the accepted one", 3, true},
      {"4 s later", 4, false},
      {"a clock set back 1 h: the stamp lies in the future", -3600, true},
  };
  // The first row depends on this: with no stamp saved, even a request at second 0 is accepted.
  EXPECT_EQ(dm().GetDBKey("DB_PayLastTime", 0), 0);
  for (const Case& c : cases) {
    if (c.after < 0)
      engine::Clock::SetVirtual(Util::GetNowTime() + int64_t(c.after));
    else
      Advance(c.after);
    pay().Pay("Fruvelle_099_01");
    EXPECT_EQ(BuyProductCalls(), c.accepted ? 1 : 0) << c.what;
  }
}

TEST_F(PayManagerTest, AnUnknownOrShortProductStoresTheStampAndBuysNothing) {
  pay().Pay("NoSuchProduct");
  EXPECT_EQ(BuyProductCalls(), 0);
  // The stamp is written before the product is looked up, so an unknown id also starts the five
  // seconds.
  EXPECT_EQ(dm().GetDBKey("DB_PayLastTime", 0), int(kNow));
  // Past the throttle, so the empty id is refused for being empty and not for coming too soon.
  Advance(10);
  pay().Pay("");
  EXPECT_EQ(BuyProductCalls(), 0);
}

// ---- the purchase gate -----------------------------------------------------------------------

TEST_F(PayManagerTest, AStorePurchaseGrantsOnceAndIsAcknowledged) {
  // Starting with 10 gold shows that the 330 is added to the balance and does not replace it.
  um().addGold(10);
  Purchases::SetDelaySeconds(0);
  pay().Pay("Fruvelle_199_01");
  Step(4);
  EXPECT_EQ(um().getGold(), 10 + 330);
  EXPECT_EQ(dm().GetDBKey("PayKeyLogFruvelle_199_01", 0), 1);
  // A grant leaves three marks: the log key of the product, the flag of its price step and the
  // count of purchases. The replay below must not raise that count again.
  EXPECT_EQ(dm().GetDBKey("db_BuyGold199", 0), 1);
  EXPECT_EQ(dm().GetDBKey("FB_buynum", 0), 1);
  EXPECT_TRUE(Purchases::Unacknowledged().empty());
  // The store's answer again: nothing more.
  ASSERT_TRUE(Purchases::ReplayLastAnswer());
  Step(4);
  EXPECT_EQ(um().getGold(), 10 + 330);
  EXPECT_EQ(dm().GetDBKey("FB_buynum", 0), 1);
  // No token reaches the log.
  const std::string token = Fields(PaidCallBack("Fruvelle_099_01"))[3];
  for (const std::string& line : engine::Log::TakeLines())
    EXPECT_EQ(line.find(token.substr(0, 20)), std::string::npos) << line;
}

TEST_F(PayManagerTest, ForgedOrMismatchedAnswersGrantNothing) {
  const std::string cheap = PaidCallBack("Fruvelle_099_01");
  const std::vector<std::string> f = Fields(cheap);
  // The answer has four parts: the product id, the package name, the id under which the store sold
  // it, and the signed token. The cases below each spoil the count, one part or the match between
  // them.
  ASSERT_EQ(f.size(), 4u);
  std::string badSignature = f[3];
  // Swaps the last character for one that surely differs: a '0' becomes '1', and anything else
  // becomes '0'.
  badSignature.back() = badSignature.back() == '0' ? '1' : '0';
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"three fields", f[0] + "#" + f[1] + "#" + f[2]},
      {"five fields", cheap + "#x"},
      {"wrong signature", Join({f[0], f[1], f[2], badSignature})},
      {"a cheap receipt for a dear pack", Join({"Fruvelle_9999_01", f[1], f[2], f[3]})},
      {"the receipt claimed for another store product",
       Join({"Fruvelle_9999_01", f[1], "Fruvelle_9999_01", f[3]})},
      {"another package", Join({f[0], "com.other.game", f[2], f[3]})},
      {"a token that is no token", Join({f[0], f[1], f[2], "abc"})},
  };
  // The cases run one after the other on the same save, so gold and count must still be 0 after
  // each.
  for (const Case& c : cases) {
    Deliver("GoogleCallBack", c.text);
    EXPECT_EQ(um().getGold(), 0) << c.what;
    EXPECT_EQ(dm().GetDBKey("FB_buynum", 0), 0) << c.what;
  }
  // The genuine answer still grants, once.
  Deliver("GoogleCallBack", cheap);
  EXPECT_EQ(um().getGold(), 100);
  Deliver("GoogleCallBack", cheap);
  EXPECT_EQ(um().getGold(), 100);
}

TEST_F(PayManagerTest, APurchasePaidButNotGrantedBeforeAKillIsGrantedOnceAtTheNextStart) {
  // The process id in the name keeps test processes running side by side from sharing a ledger;
  // the remove below clears a leftover from an earlier run with the same id.
  const std::filesystem::path ledger =
      std::filesystem::temp_directory_path() / ("fruvelle-ledger-" + std::to_string(getpid()));
  std::filesystem::remove(ledger);
  ASSERT_TRUE(Purchases::OpenLedger(ledger.string()));
  PaidCallBack("Fruvelle_499_01");  // paid; the answer never reached the game
  ASSERT_EQ(Purchases::Unacknowledged().size(), 1u);
  EXPECT_EQ(um().getGold(), 0);

  // The next start: a new store run (with a new signing key) and a new purchase manager.
  Purchases::Reset();
  ASSERT_TRUE(Purchases::OpenLedger(ledger.string()));
  // No message is sent here. The new manager finds the open purchase in its first frame, grants
  // the 660 gold and acknowledges it.
  NewRun();
  EXPECT_EQ(um().getGold(), 660);
  EXPECT_EQ(dm().GetDBKey("db_BuyGold499", 0), 1);
  EXPECT_TRUE(Purchases::Unacknowledged().empty());

  // And the one after: nothing again.
  Purchases::Reset();
  ASSERT_TRUE(Purchases::OpenLedger(ledger.string()));
  // The acknowledgement went into the ledger, so this start finds nothing open and the gold stays
  // at 660.
  NewRun();
  EXPECT_EQ(um().getGold(), 660);
  std::filesystem::remove(ledger);
}

TEST_F(PayManagerTest, AGrantStoredBeforeItsAcknowledgementIsNotGivenTwice) {
  const std::vector<std::string> f = Fields(PaidCallBack("Fruvelle_099_01"));
  // Turns the store id and token into a verified receipt; an empty result would mean that the
  // token does not hold for that id.
  auto receipt = Purchases::FromToken(f[2], f[3]);
  ASSERT_TRUE(receipt);
  ASSERT_TRUE(pay().GrantVerifiedPurchase(f[0], f[1], *receipt));
  EXPECT_EQ(um().getGold(), 100);
  // The store never heard the acknowledgement (a kill right after the grant).
  ASSERT_TRUE(Purchases::Unacknowledged().empty());
  Purchases::Reset();
  NewRun();
  // The store and the manager are both new, so the refusal has to come from what the first grant
  // saved.
  EXPECT_FALSE(pay().GrantVerifiedPurchase(f[0], f[1], *receipt));
  EXPECT_EQ(um().getGold(), 100);
}

TEST_F(PayManagerTest, ARowThatDoesNotParseRefusesTheGrantWholeAndKeepsThePurchase) {
  // Each row is broken in one column: "lots" is no number for Gold, and 2.5 is no whole number for
  // unlimitedlives. The other columns are valid, including one spoon each, which would betray a
  // grant that was given in part.
  dm().dDataPayGold = ConfigTable::Parse(
      "products\nproduct,money,Gold,GooglePay,isActivity,spoon,dropper,brush,cream,xipai,"
      "unlimitedlives,\nFruvelle_099_01,0.99,lots,Fruvelle_099_01,0,1,0,0,0,0,0,\n"
      "Fruvelle_199_01,1.99,330,Fruvelle_199_01,0,1,0,0,0,0,2.5,\n",
      "Data/PayGold");
  const int spoons = um().getSkill_spoon();
  Deliver("GoogleCallBack", PaidCallBack("Fruvelle_099_01"));
  EXPECT_EQ(um().getGold(), 0);
  // The spoon column could be read, yet it is not paid out: the whole row must parse before
  // anything is given.
  EXPECT_EQ(um().getSkill_spoon(), spoons);
  // A purchase that could not be granted is not acknowledged, so a later start with a good table
  // can still pay it.
  EXPECT_EQ(Purchases::Unacknowledged().size(), 1u) << "kept for the next start";
  EXPECT_TRUE(engine::Log::Contains("purchase grant failed: Fruvelle_099_01"));
  EXPECT_FALSE(pay().ResultPay("Fruvelle_199_01")) << "half a life is no life";
  EXPECT_EQ(um().getSkill_spoon(), spoons);
  // The table check rejects the same rows up front, while the loaded global and China tables pass
  // it.
  EXPECT_THROW(CheckProductTable(dm().dDataPayGold), TableError);
  LoadTable("PayGold");
  EXPECT_NO_THROW(CheckProductTable(dm().dDataPayGold));
  EXPECT_NO_THROW(CheckProductTable(dm().dDataPayGoldChina));
}

TEST_F(PayManagerTest, DeveloperModeGrantsOnTheDesktopWithoutAStore) {
  pay().Pay("Fruvelle_099_01");
  EXPECT_EQ(um().getGold(), 0) << "off by default";
  // Reading the count also empties the call list, so the 0 expected further down concerns the
  // second Pay() alone.
  EXPECT_EQ(BuyProductCalls(), 1);
  DeveloperMode::SetForTests(true);
  // Past the throttle, which applies in developer mode too unless the request is spaced out.
  Advance(6);
  // The gold is there as soon as Pay() returns: no frame is run and no store request is recorded.
  pay().Pay("Fruvelle_099_01");
  EXPECT_EQ(um().getGold(), 100);
  EXPECT_EQ(BuyProductCalls(), 0);
}

// ---- the special products -------------------------------------------------------------------

TEST_F(PayManagerTest, TheGrantsOfTheSpecialProducts) {
  // ResultPay applies a product's grant directly, without store or receipt. The steps below share
  // one save, so later expectations build on earlier grants.
  ASSERT_TRUE(pay().ResultPay("FruvelleGoogle_Adsfree"));
  EXPECT_EQ(dm().GetDBKey("db_ADHGFree", 0), 1);
  EXPECT_EQ(dm().GetDBKey("PayKeyLogFruvelleGoogle_Adsfree", 0), 1);
  // The ad-free product has a flag of its own. db_ADFree is a different one, which the gold
  // purchase below sets.
  EXPECT_EQ(dm().GetDBKey("db_ADFree", 0), 0);
  EXPECT_EQ(um().getGold(), 0);

  ASSERT_TRUE(pay().ResultPay("Fruvelle_099_01"));
  EXPECT_EQ(dm().GetDBKey("db_ADFree", 0), 1);
  EXPECT_EQ(dm().GetDBKey("db_BuyOneUp", 0), 1);
  // The 099 pack marks db_BuyOneUp and leaves db_BuyGold099 alone, unlike the 499 pack, which sets
  // the flag of its own price.
  EXPECT_EQ(dm().GetDBKey("db_BuyGold099", 0), 0);
  ASSERT_TRUE(pay().ResultPay("Fruvelle_499_01"));
  EXPECT_EQ(dm().GetDBKey("db_BuyGold499", 0), 1);

  ASSERT_TRUE(pay().ResultPay("FruvelleGoogle_BravoGift"));  // unlimitedlives -2
  // A value of -2 in the table stands for two whole hours: 7200 s, plus 1800 s from the pack
  // bought before, makes 9000 s.
  EXPECT_EQ(um().getLoveInfinite(), 2 * 3600 + 1800) << "with the half hour of the 499 pack";
  ASSERT_TRUE(pay().ResultPay("FruvelleGoogle_SugarGift"));
  EXPECT_EQ(dm().GetDBKey("DB_FruvelleGoogle_SugarGift", 0), 1);
  ASSERT_TRUE(pay().ResultPay("FruvelleGoogleCoinsDay03"));
  EXPECT_EQ(dm().GetDBKey("DB_huoDongCount", 0), 1);

  // A timed-event pack ends its event and starts its cool-down.
  ASSERT_TRUE(pay().ResultPay("FruvelleGoogleLB1"));
  // The end is stored as the number the timed-event manager keeps there.
  EXPECT_EQ(dm().GetDBKey("db_Activate_Now", 0), int(kNow));
  // Read back through the activity class too, so that the writer and the reader of this key agree
  // on its format.
  EXPECT_EQ(GameActivity::ReadActivateNow(), int(kNow));
  // The cool-down is stored as its end time: 72 * 3600 = 259200 s after the purchase.
  EXPECT_EQ(dm().GetDBKey("db_Activate_cd_1", 0), int(kNow) + 72 * 3600);
}

TEST_F(PayManagerTest, VipStartsOnlyWithItsVerifiedPurchase) {
  // The native VIP message alone, even with a date in it, must not switch VIP on.
  Deliver("ResultVIP", "2024-03-15");
  EXPECT_FALSE(dm().bvip);
  EXPECT_EQ(dm().GetDBKey("dbVipCloseTime", 0), 0);
  Deliver("GoogleCallBack", PaidCallBack("VIP"));
  EXPECT_TRUE(dm().bvip);
  // 2678400 s are 31 days of 86400 s, counted from the moment of the purchase.
  EXPECT_EQ(dm().GetDBKey("dbVipCloseTime", 0), int(kNow) + 2678400);
}

TEST_F(PayManagerTest, TheUnlimitedLivesEventIsUsedUpByAGoldPurchaseOf26OrMore) {
  auto* activity = engine::GameObject::Create("GameActivity")->AddComponent<GameActivity>();
  // The id becomes part of the save key, so the used-up event is found under "GameActivity7" at
  // the end.
  activity->infinite_power_id = 7;
  // Two rows that differ in their gold by one, 25 and 26, sit on either side of the limit. The
  // other grant columns are 0, so nothing else plays a part.
  dm().dDataPayGold = ConfigTable::Parse(
      "products\nproduct,money,Gold,GooglePay,isActivity,spoon,dropper,brush,cream,xipai,"
      "unlimitedlives,\nsmall,0.5,25,small,0,0,0,0,0,0,0,\nbig,0.6,26,big,0,0,0,0,0,0,0,\n",
      "Data/PayGold");
  ASSERT_TRUE(pay().AddGold("small"));
  EXPECT_TRUE(activity->isopeninfinite_power);
  ASSERT_TRUE(pay().AddGold("big"));
  EXPECT_FALSE(activity->isopeninfinite_power);
  EXPECT_EQ(dm().GetDBKey("GameActivity7", 0), 1);
}

TEST_F(PayManagerTest, TheItemDecoder) {
  pay().buyForID(6, 500);  // gems: nothing in this edition
  pay().buyForID(14, 1);
  pay().buyForID(0, 1);
  EXPECT_EQ(um().getGold(), 0);
  // The amount for id 8 counts half hours, and the division drops the rest: 3 / 2 = 1 hour, or
  // 3600 s.
  pay().buyForID(8, 3);  // 1.5 hours asked: whole hours give 1 hour
  EXPECT_EQ(um().getLoveInfinite(), 3600);
  const int brushes = um().getSkill_brush();
  // Id 3 is the brush here, the same id that the super-sale's brush card carries.
  pay().buyForIDSendRewardNoShow(3, 2);
  EXPECT_EQ(um().getSkill_brush(), brushes + 2);
}

// ---- other native messages ------------------------------------------------------------------

TEST_F(PayManagerTest, ChinaMessagesGrantOnlyInTheirEditionForAPendingOrderOnce) {
  dm().SaveDBKey("BUFAPay", 5);
  Deliver("onPaySuccessChinaRewardID", "fruvelle_cn_sale_1");
  // The default of -1 tells a stored 0 from a missing key: the message did clear the pending
  // order, though it granted nothing.
  EXPECT_EQ(dm().GetDBKey("BUFAPay", -1), 0);
  EXPECT_EQ(dm().GetDBKey("FB_buynum", 0), 0) << "global edition";
  Deliver("onPaySuccessChina", "Fruvelle_BUYLB1");
  EXPECT_EQ(dm().GetDBKey("FB_buynum", 0), 0);

  InitGame::isChina = true;
  Deliver("onPaySuccessChinaRewardID", "fruvelle_cn_sale_1");
  EXPECT_EQ(dm().GetDBKey("FB_buynum", 0), 0) << "no pending order";
  // PayChina remembers which product is being bought, and the next message brings the order
  // number. Both must be there before the reward message can grant.
  pay().PayChina("Fruvelle_BUYLB1");
  Deliver("onPaySuccessChinaID", "12345");
  EXPECT_EQ(dm().GetDBKey("BUFAPay", 0), 12345);
  // A text that is not a number throughout is refused whole and leaves the earlier order in place,
  // instead of storing the leading 12.
  Deliver("onPaySuccessChinaID", "12x45");
  EXPECT_EQ(dm().GetDBKey("BUFAPay", 0), 12345);
  Deliver("onPaySuccessChinaRewardID", "fruvelle_cn_sale_1");
  EXPECT_EQ(dm().GetDBKey("FB_buynum", 0), 1);
  // The grant is logged for the product named to PayChina, not for the id in the reward message.
  EXPECT_EQ(dm().GetDBKey("PayKeyLogFruvelle_BUYLB1", 0), 1);
  Deliver("onPaySuccessChinaRewardID", "fruvelle_cn_sale_1");
  // Both kinds of success message are tried again: the order was used up by the first grant, so
  // neither pays a second time.
  Deliver("onPaySuccessChina", "Fruvelle_BUYLB1");
  EXPECT_EQ(dm().GetDBKey("FB_buynum", 0), 1) << "once";
}

TEST_F(PayManagerTest, ThePriceListIsReplacedAndStopsAtABrokenPair) {
  // Pairs are separated by '|', name and price by '#'. The result is true when the whole list
  // could be read.
  EXPECT_TRUE(pay().CommodityPricesSave("a#$1|b#$2"));
  EXPECT_EQ(dm().CommodityPricesDic.size(), 2u);
  EXPECT_FALSE(pay().CommodityPricesSave("a#$1|b"));
  // "b" has no price, so reading stops there. "a" stays, and the "b" of the previous list is gone,
  // because each call starts from an empty table.
  ASSERT_EQ(dm().CommodityPricesDic.size(), 1u);
  EXPECT_EQ(dm().CommodityPricesDic["a"], "$1");
  // A repeated name counts as a broken pair as well, so the list is refused from that point on.
  EXPECT_FALSE(pay().CommodityPricesSave("a#$1|a#$2"));
  EXPECT_EQ(dm().CommodityPricesDic.size(), 1u);
  EXPECT_TRUE(dm().CommodityPricesKnown);
}

TEST_F(PayManagerTest, TheStoreSendsItsPricesAtTheStart) {
  // The first frame of the manager told the store the SKUs and prices; they arrive now.
  Step(2);
  ASSERT_TRUE(dm().CommodityPricesKnown);
  EXPECT_EQ(dm().CommodityPricesDic["Fruvelle_099_01"], "US$0.99");
  EXPECT_EQ(dm().CommodityPricesDic["sugargift"], "US$1.99");
}

TEST_F(PayManagerTest, OpenQuitOpensTheExitConfirmation) {
  Deliver("OpenQuit", "");
  ASSERT_FALSE(ui().panelStack.empty());
  EXPECT_EQ(ui().panelStack.back()->GetUIPanelType(), UIPanelType::Exit);
  Deliver("OpenQuit", "");
  // With the confirmation already open, a second message does not stack another one on it.
  EXPECT_EQ(ui().GetUICount(), 1);
}

// ---- rewarded-video grants -----------------------------------------------------------------

class VideoGrantTest : public PayManagerTest {
 protected:
  // Shows a video for a placement and lets the ads service report it completed.
  void Watch(const char* placement) {
    // A length of 0 seconds lets the Pump() below complete the video at once.
    engine::Ads::SetRewardedVideoSeconds(0);
    // ASSERT needs a void function and leaves only this helper when it fails; the calling test
    // goes on.
    ASSERT_TRUE(PayManager::StartVideo(placement));
    engine::Ads::Pump();
  }
  // The counter is kept per day, and the date in the key matches the fixture's virtual time in
  // UTC.
  int Videos() { return dm().GetDBKey("FB_adsnum20240315", 0); }
};

TEST_F(VideoGrantTest, EachPlacementGrantsInItsSceneAndOnlyForAStartedVideo) {
  struct Case {
    const char* placement;
    EnumSceneType scene;
    int gold, lives;  // what the grant adds
    bool replay;
  } cases[] = {
      {"google", EnumSceneType::LevelScene, 0, 1, false},
      {"google", EnumSceneType::GameScene, 0, 0, false},
      {"AdFree", EnumSceneType::LevelScene, 20, 0, false},
      {"AdFree", EnumSceneType::GameScene, 0, 0, false},
      {"buyGold", EnumSceneType::GameScene, 20, 0, false},
      {"buyGold", EnumSceneType::LevelScene, 20, 0, false},
      {"BuyLives", EnumSceneType::LevelScene, 0, 0, false},
      {"lottery", EnumSceneType::GameScene, 0, 0, false},
      {"loseBuyStep", EnumSceneType::LevelScene, 0, 0, false},
      {"LosePanel", EnumSceneType::LevelScene, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.placement) +
                 (c.scene == EnumSceneType::GameScene ? " in a level" : " on the map"));
    dm().ChangeSceneType = c.scene;
    // The cool-down and the catalogue position are cleared each round. Otherwise the AdFree grant
    // of one row would block the next, or move it on to another reward.
    dm().SaveDBKey("db_AdPointTime", 0);
    dm().SaveDBKey("db_AwardCatalogueNumber", 0);
    DataManager::isreplay = false;
    const int gold = um().getGold(), lives = um().getPower(), videos = Videos();
    // No video of the game's own: nothing at all, not even the count.
    pay().VideoCallBack(c.placement);
    EXPECT_EQ(Videos(), videos);
    EXPECT_EQ(um().getGold(), gold);
    // A video for another placement pays nothing here either.
    Watch(c.placement == std::string("google") ? "AdFree" : "google");
    pay().VideoCallBack(c.placement);
    EXPECT_EQ(um().getGold(), gold);
    EXPECT_EQ(Videos(), videos);

    Watch(c.placement);
    pay().VideoCallBack(c.placement);
    // The count rises by one even where the scene makes the grant worth nothing, as with "google"
    // in a level.
    EXPECT_EQ(Videos(), videos + 1);
    EXPECT_EQ(um().getGold(), gold + c.gold);
    EXPECT_EQ(um().getPower(), lives + c.lives);
    EXPECT_EQ(DataManager::isreplay, c.replay);
    // One grant per video.
    pay().VideoCallBack(c.placement);
    EXPECT_EQ(Videos(), videos + 1);
    EXPECT_EQ(um().getGold(), gold + c.gold);
    EXPECT_EQ(um().getPower(), lives + c.lives);
  }
}

TEST_F(VideoGrantTest, TheCatalogueCyclesAndItsCoolDownMustHavePassed) {
  dm().ChangeSceneType = EnumSceneType::LevelScene;
  Watch("AdFree");
  pay().VideoCallBack("AdFree");
  EXPECT_EQ(dm().GetDBKey("db_AwardCatalogueNumber", 0), 1);
  // The cool-down is saved as its end time, 300 s after the grant.
  EXPECT_EQ(dm().GetDBKey("db_AdPointTime", 0), int(kNow) + 300);
  EXPECT_EQ(um().getGold(), 20);
  // Within the cool-down a finished video pays nothing.
  Watch("AdFree");
  pay().VideoCallBack("AdFree");
  // The refused video does not move the catalogue on, so the player misses no step of it.
  EXPECT_EQ(dm().GetDBKey("db_AwardCatalogueNumber", 0), 1);
  EXPECT_EQ(um().getGold(), 20);
  // After it: the next step. A stored 9 wraps to row 1.
  Advance(301);
  dm().SaveDBKey("db_AwardCatalogueNumber", 9);
  Watch("AdFree");
  pay().VideoCallBack("AdFree");
  // From the stored 9 the position went to 1, not 10, and that row paid its 20 gold again: 20 + 20
  // = 40.
  EXPECT_EQ(dm().GetDBKey("db_AwardCatalogueNumber", 0), 1);
  EXPECT_EQ(um().getGold(), 40);
}

TEST_F(VideoGrantTest, ANativeVideoMessageIsPaidOnlyForTheGamesOwnVideo) {
  dm().ChangeSceneType = EnumSceneType::LevelScene;
  const int lives = um().getPower();
  // No video was started, so these messages pay nothing, with or without a placement in the text.
  Deliver("ResultVideo", "google");
  Deliver("VideoCallBack2", "");
  EXPECT_EQ(um().getPower(), lives);
  Watch("google");
  // The same kind of message pays once a video for that placement has been watched to its end.
  Deliver("ResultVideo1", "google");
  EXPECT_EQ(um().getPower(), lives + 1);
}

}  // namespace
