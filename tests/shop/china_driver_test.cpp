// The China edition played through the driver. The lose sale: Retry on a lost level goes to the
// map, where the lives special (key 7) opens; closing it, or buying it, plays the level again,
// and past the day's two openings Retry takes the ordinary road. The China shop: a gem pack
// bought with the stand-in payment bridge answering the order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/DriverRun.h"

namespace {

using Json = nlohmann::ordered_json;
// 2026-03-10 12:00:00 UTC.
constexpr const char* kOptions = "--seed 11 --now 1773144000 --tz UTC --edition china";
constexpr const char* kCount = "DB_OPenSaleKey720260310";

class ChinaDriverTest : public driver_test::StoreDirTest {
 protected:
  // Loses `level` (the lose panel opened as the level rules open it) and presses Retry; then
  // `after` runs on the map. The level's first-time hint, if any, is closed first.
  std::vector<Json> LoseAndRetry(int level, int shownToday, const std::string& after) {
    const std::string script =
        "prefs set DB_iNowPassLevelID int 25\nprefs set DB_ReteryTime int 1\n"
        "prefs set " +
        std::string(kCount) + " int " + std::to_string(shownToday) + "\nlevel " +
        std::to_string(level) +
        "\nwait 4\nclose-panel\nwait 1\nopen-panel Lose\nwait 1.5\n"
        "press Canvas/LosePanel/bg_ft/Retryt_Button2\nwait 5\nscene\npanels\n" +
        after;
    return driver_test::RunDriver(dir_, script, kOptions);
  }
  // The panel types of a "panels" answer, bottom first.
  static std::vector<std::string> Types(const Json& a) {
    std::vector<std::string> out;
    if (a.is_object() && a.contains("panels"))
      for (const Json& p : a["panels"]) out.push_back(p.value("type", ""));
    return out;
  }
  static const Json& Last(const std::vector<Json>& a, const char* field) {
    static const Json none;
    for (auto it = a.rbegin(); it != a.rend(); ++it)
      if (it->is_object() && it->contains(field)) return *it;
    return none;
  }
  static const Json& Nth(const std::vector<Json>& a, const char* field, int n) {
    static const Json none;
    for (const Json& j : a)
      if (j.is_object() && j.contains(field) && n-- == 0) return j;
    return none;
  }
  // The panels on the map just after the Retry: the "panels" answer after the first "scene".
  static const Json& MapPanels(const std::vector<Json>& a) {
    static const Json none;
    bool seen = false;
    for (const Json& j : a) {
      if (j.is_object() && j.contains("scene")) seen = true;
      if (seen && j.is_object() && j.contains("panels")) return j;
    }
    return none;
  }
};

TEST_F(ChinaDriverTest, ClosingTheSaleOpensTheLevelsPreLevelPanelOrRestartsLevelTwo) {
  const std::string close =
      "prefs get " + std::string(kCount) +
      "\npress Canvas/SaleChinaPanel/Panel/S_CloseButton\nwait 5\nscene\nresult\npanels\n";
  {
    SCOPED_TRACE("level 7");
    const std::vector<Json> a = LoseAndRetry(7, 0, close);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(Nth(a, "scene", 0)["scene"], "LevelScene");
    EXPECT_EQ(Types(MapPanels(a)), std::vector<std::string>{"SaleChina"});
    EXPECT_EQ(Last(a, "value")["value"], 1) << "counted as it opened";
    EXPECT_EQ(Types(Last(a, "panels")), std::vector<std::string>{"Play"});
  }
  {
    SCOPED_TRACE("level 2");
    const std::vector<Json> a = LoseAndRetry(2, 1, close);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(Types(MapPanels(a)), std::vector<std::string>{"SaleChina"});
    EXPECT_EQ(Last(a, "value")["value"], 2);
    EXPECT_EQ(Nth(a, "scene", 1)["scene"], "GameScene") << "levels 1 and 2 restart at once";
    EXPECT_EQ(Last(a, "won")["level"], 2);
  }
}

TEST_F(ChinaDriverTest, BuyingTheSaleGrantsItAndPlaysTheLevelAgain) {
  const std::vector<Json> a = LoseAndRetry(
      7, 0,
      "press Canvas/SaleChinaPanel/Panel/pay\nwait 1\n"
      "native PayManager onPaySuccessChinaRewardID fruvelle_cn_sale_7\nwait 2\nwallet\npanels\n");
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(Types(MapPanels(a)), std::vector<std::string>{"SaleChina"});
  const Json& wallet = Last(a, "lifePacks");
  EXPECT_EQ(wallet["lifePacks"]["Love1"], 3);
  EXPECT_EQ(wallet["gold"], 200);
  EXPECT_EQ(Types(Last(a, "panels")), std::vector<std::string>{"Play"});
}

TEST_F(ChinaDriverTest, AfterTwoSalesADayRetryGoesStraightToThePreLevelPanel) {
  const std::vector<Json> a = LoseAndRetry(7, 2, "prefs get " + std::string(kCount) + "\n");
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(Nth(a, "scene", 0)["scene"], "LevelScene");
  EXPECT_EQ(Types(MapPanels(a)), std::vector<std::string>{"Play"});
  EXPECT_EQ(Last(a, "value")["value"], 2);
}

// The China shop's gem pack bought with the stand-in payment bridge answering the order.
TEST_F(ChinaDriverTest, AGemPackIsBoughtThroughTheStandInBridge) {
  const std::vector<Json> a = driver_test::RunDriver(
      dir_,
      "prefs set DB_iNowPassLevelID int 25\nchange-scene LevelScene\nwait 5\n"
      "open-panel BuyChina\nwait 2\npurchases complete\n"
      "press Canvas/BuyChinaPanel/Panel/bg/zuanshi/goldbg/Buygrld/btnbg/S_btnButton\nwait 1\n"
      "purchases complete\npurchases complete\nwallet\n",
      kOptions);
  ASSERT_FALSE(a.empty());
  const Json& none = Nth(a, "completed", 0);
  EXPECT_EQ(none["completed"], 0) << "no order yet";
  EXPECT_TRUE(none["chinaOrder"].is_null());
  const Json& bought = Nth(a, "completed", 1);
  EXPECT_EQ(bought["completed"], 1);
  EXPECT_EQ(bought["chinaOrder"], "Fruvelle_1");
  EXPECT_EQ(Nth(a, "completed", 2)["completed"], 0) << "answered once";
  const Json& wallet = Last(a, "gems");
  EXPECT_EQ(wallet["gems"], 6000);
  EXPECT_EQ(wallet["gold"], 120) << "the first purchase doubles its gold";
}

}  // namespace
