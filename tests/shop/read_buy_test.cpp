// The gold shop's booster offer tile and its confirmation pop-up: the tile's prices with and
// without today's discount, what a tap hands over, and the pop-up's purchase: too little gold
// spends nothing and keeps it open, enough gold charges once, grants the boosters, takes the
// offer off today's list and closes it; a second press buys nothing more.
#include <gtest/gtest.h>

#include <string>

#include "ShopPanelTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "shop/ByGoogleDaoJu.h"
#include "shop/PayManager.h"
#include "shop/ReadBuy.h"
#include "ui/UIManager.h"

namespace {

// Fills offer tiles from the BuyDaoJuGoogle table, taps them and presses the purchase in the
// pop-up that opens. A tap leaves the offer's price, id and icon in DataManager's BuySkill fields
// and opens the pop-up, which the tests reach through ReadBuy::action. Gold and spoons live in
// UserManager, and today's discounted offers in the DB_BuyInitlist keys. Those are shared
// singletons and static references, so SetUp and TearDown reset several of them around each test.
// A test has to save its list keys and set its gold before it taps.
class ReadBuyTest : public ShopPanelTest {
 protected:
  void SetUp() override {
    ShopPanelTest::SetUp();
    UIManager::ResetInstanceForTests();
    DataManager& dm = DataManager::Instance();
    // The offers have to be loaded before a tile is filled: SetType and Row both depend on this
    // table.
    dm.dDataBuyDaojuGoogle = dm.LoadData("", "BuyDaoJuGoogle", false, "");
    dm.bGameingOpenUI = false;
    engine::GameObject::Create("PayManager")->AddComponent<PayManager>();
    Step();
  }
  void TearDown() override {
    // Both objects are destroyed and a frame is run before the static references are emptied and
    // UIManager is reset, so the next test starts with neither a pop-up nor a PayManager.
    if (ReadBuy* offer = ReadBuy::action.get()) engine::Destroy(offer->gameObject());
    if (PayManager::pay) engine::Destroy(PayManager::pay->gameObject());
    Step();
    PayManager::pay.reset();
    ReadBuy::action.reset();
    UIManager::ResetInstanceForTests();
    ShopPanelTest::TearDown();
  }

  // A failed fill is recorded but the tile is still returned, because a fatal gtest assertion
  // can't be used in a function that returns a value. Callers therefore assert the pointer
  // themselves.
  static ByGoogleDaoJu* Tile(const std::string& offer) {
    auto tpl = engine::Resources::LoadTemplate("Prefabs/UI/Shop2/ByGoogleDaoJu");
    engine::GameObject* go = engine::Instantiate(tpl);
    ByGoogleDaoJu* tile = go->GetComponent<ByGoogleDaoJu>();
    EXPECT_TRUE(tile && tile->SetType(offer));
    return tile;
  }
  static std::string Text(engine::Text* t) { return t ? t->text() : "<none>"; }
  // Looks at the node's own active flag and not at its parents; a missing component counts as
  // hidden.
  static bool Shown(engine::Component* c) { return c && c->gameObject()->activeSelf(); }
  // Gold is changed by the difference, which may be negative: from 500, SetGold(99) adds -401.
  static void SetGold(int gold) {
    UserManager& wallet = UserManager::Instance();
    wallet.addGold(gold - wallet.getGold());
  }
  static std::string Row(const std::string& offer, const char* column) {
    return DataManager::Instance().dDataBuyDaojuGoogle[offer][column];
  }
};

TEST_F(ReadBuyTest, TodaysDiscountedOfferShowsBothPricesAndChargesTheLowerOne) {
  DataManager& dm = DataManager::Instance();
  // Offer 3 in slot 0 makes it one of today's discounted offers. Offer 2 is put in no slot, so its
  // tile shows the single regular price.
  dm.SaveDBKey("DB_BuyInitlist0", 3);
  ByGoogleDaoJu* discounted = Tile("3");
  ASSERT_TRUE(discounted);
  EXPECT_TRUE(Shown(discounted->Tprice1.get()));
  EXPECT_TRUE(Shown(discounted->Tprice.get()));
  EXPECT_FALSE(Shown(discounted->GbText.get()));
  EXPECT_EQ(Text(discounted->Tprice1.get()), Row("3", "price"));
  EXPECT_EQ(Text(discounted->Tprice.get()), Row("3", "gold"));
  EXPECT_EQ(Text(discounted->TCount.get()), "x" + Row("3", "iCount"));

  ByGoogleDaoJu* regular = Tile("2");
  ASSERT_TRUE(regular);
  EXPECT_TRUE(Shown(regular->GbText.get()));
  EXPECT_FALSE(Shown(regular->Tprice.get()));
  EXPECT_EQ(Text(regular->GbText.get()), Row("2", "price"));

  discounted->ClickBuyDaoju();
  // The discounted tile must hand over the gold column, although it shows the price column as
  // well.
  EXPECT_EQ(dm.BuySkillMoney, std::stoi(Row("3", "gold")));
  EXPECT_EQ(dm.BuySkillId, 3);
  EXPECT_EQ(dm.BuySkillIndex, std::stoi(Row("3", "iconid")));
  EXPECT_FALSE(dm.bBuySkillType);
  ASSERT_TRUE(ReadBuy::action) << "the tap opens the confirmation";
  EXPECT_EQ(ReadBuy::action->iSkillId, 3);
  // The first pop-up is closed and given 30 frames before the other tile is tapped.
  ReadBuy::action->CloseUI(false);
  Step(30);

  regular->ClickBuyDaoju();
  EXPECT_EQ(dm.BuySkillMoney, std::stoi(Row("2", "price")));
}

TEST_F(ReadBuyTest, TooLittleGoldSpendsNothingAndKeepsThePopUp) {
  DataManager& dm = DataManager::Instance();
  ByGoogleDaoJu* tile = Tile("1");
  ASSERT_TRUE(tile);
  // One below the regular price is the largest amount that must still be refused. This test saves
  // no discount, so price and not gold is what the tile charges.
  SetGold(tile->price - 1);
  const int spoons = UserManager::Instance().getSkill_spoon();
  tile->ClickBuyDaoju();
  ReadBuy* offer = ReadBuy::action.get();
  ASSERT_TRUE(offer);
  offer->Buy();
  EXPECT_EQ(UserManager::Instance().getGold(), tile->price - 1);
  EXPECT_EQ(UserManager::Instance().getSkill_spoon(), spoons);
  EXPECT_FALSE(offer->bought);
  // Thirty frames would let a wrongly started closing show before the pop-up is checked.
  Step(30);
  EXPECT_TRUE(ReadBuy::action) << "still open";
  EXPECT_TRUE(UIManager::Instance().IsOpen(EnumUIType::ReadBuy));
  EXPECT_FALSE(dm.bBuySkillType);
}

TEST_F(ReadBuyTest, EnoughGoldChargesOnceGrantsClearsTheOfferAndCloses) {
  DataManager& dm = DataManager::Instance();
  // Offer 1 stands in two slots and offer 2 in a third, which shows that a purchase clears each
  // slot holding the bought offer and leaves the other alone.
  dm.SaveDBKey("DB_BuyInitlist0", 1);
  dm.SaveDBKey("DB_BuyInitlist3", 1);
  dm.SaveDBKey("DB_BuyInitlist4", 2);
  ByGoogleDaoJu* tile = Tile("1");
  ASSERT_TRUE(tile);
  ASSERT_EQ(tile->IconID, 1) << "offer 1 is spoons";
  SetGold(tile->gold);  // exactly the discounted price
  const int spoons = UserManager::Instance().getSkill_spoon();
  tile->ClickBuyDaoju();
  ReadBuy* offer = ReadBuy::action.get();
  ASSERT_TRUE(offer);
  offer->Buy();
  offer->Buy();  // a second press while it slides out
  EXPECT_EQ(UserManager::Instance().getGold(), 0);
  EXPECT_EQ(UserManager::Instance().getSkill_spoon(), spoons + tile->iCount);
  // The default of -1 tells a slot that was set to 0 from a key that is missing.
  EXPECT_EQ(dm.GetDBKey("DB_BuyInitlist0", -1), 0);
  EXPECT_EQ(dm.GetDBKey("DB_BuyInitlist3", -1), 0);
  EXPECT_EQ(dm.GetDBKey("DB_BuyInitlist4", -1), 2) << "other offers stay";
  // After the first purchase the wallet is empty, so a repeat could fail for lack of gold alone.
  // With 1000 in hand, an unchanged balance shows that the finished purchase itself blocks the
  // press.
  SetGold(1000);
  offer->Buy();
  EXPECT_EQ(UserManager::Instance().getGold(), 1000);
  Step(60);
  EXPECT_FALSE(UIManager::Instance().IsOpen(EnumUIType::ReadBuy));
}

TEST_F(ReadBuyTest, APriceAboveNineThousandNineHundredNinetyNineSitsFurtherLeft) {
  DataManager& dm = DataManager::Instance();
  // The fields a tap would fill are written directly, so the price can be chosen freely without a
  // matching row in the table.
  dm.BuySkillIndex = 1;
  dm.BuySkillCount = 3;
  dm.BuySkillName = "SKILLBUYTITLE";
  dm.BuySkillIntro = "SKILLBUYTITLE";
  dm.bBuySkillType = false;
  // 9999 is the highest price that keeps the label in its normal place, which makes it the
  // reference for the shift of 30 units at 12000.
  dm.BuySkillMoney = 9999;
  UIManager::Instance().OpenUI(EnumUIType::ReadBuy);
  ASSERT_TRUE(ReadBuy::action);
  engine::Transform* money = ReadBuy::action->transform()->Find("Panel/bg/BuyBtn/SkillMoney");
  ASSERT_TRUE(money);
  const float base = money->localPosition().x;
  ReadBuy::action->CloseUI(false);
  Step(60);

  dm.BuySkillMoney = 12000;
  UIManager::Instance().OpenUI(EnumUIType::ReadBuy);
  ASSERT_TRUE(ReadBuy::action);
  // The label is looked up again because the pop-up has been closed and reopened since.
  money = ReadBuy::action->transform()->Find("Panel/bg/BuyBtn/SkillMoney");
  EXPECT_FLOAT_EQ(money->localPosition().x, base - 30.f);
  EXPECT_EQ(money->gameObject()->GetComponent<engine::Text>()->text(), "12000");
}

TEST_F(ReadBuyTest, AnOfferWithoutARowLeavesTheTileUnfilled) {
  // Built by hand because Tile expects SetType to succeed.
  auto tpl = engine::Resources::LoadTemplate("Prefabs/UI/Shop2/ByGoogleDaoJu");
  ByGoogleDaoJu* tile = engine::Instantiate(tpl)->GetComponent<ByGoogleDaoJu>();
  ASSERT_TRUE(tile);
  engine::Log::Clear();
  EXPECT_FALSE(tile->SetType("999"));
  EXPECT_EQ(tile->Id, 0);
  EXPECT_TRUE(engine::Log::Contains("no offer 999"));
}

}  // namespace
