// The five in-level boosters through the driver on level 20 with every slot open: each is
// armed by its button, aimed and used on a cell through the touch input, spending one; a tap on
// the armed button cancels; a release the booster may not take (a dropper or cream on a colour
// bomb) spends nothing and keeps it armed; a count of 0 asks the purchase panel; locked buttons
// refuse.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/common/DriverRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class BoosterDriverTest : public driver_test::StoreDirTest {
 protected:
  // Level 20 with every booster slot open (level 19 passed).
  std::vector<Json> Run(const std::string& script, bool open = true) {
    const std::string head =
        std::string(open ? "prefs set DB_iNowPassLevelID int 19\n" : "") + "level 20\nwait 4\n";
    return driver_test::RunDriver(dir_, head + script, "--seed 3 --lang English");
  }
};

TEST_F(BoosterDriverTest, EachBoosterIsArmedAimedAndSpentOnce) {
  for (const char* kind : {"spoon", "dropper", "brush", "shuffle", "cream"}) {
    SCOPED_TRACE(kind);
    std::vector<Json> a = Run(std::string("booster ") + kind + " 4 4\nwallet\n");
    ASSERT_EQ(a.size(), 5u);
    const Json& b = a[3];
    ASSERT_FALSE(b.contains("error")) << b.dump();
    EXPECT_TRUE(b["armed"].get<bool>()) << b.dump();
    EXPECT_TRUE(b["used"].get<bool>()) << b.dump();
    EXPECT_EQ(b["spent"], 1) << b.dump();
    EXPECT_FALSE(b["armedAfter"].get<bool>());
    EXPECT_FALSE(b.contains("running")) << "the effect ends and frees the board: " << b.dump();
    EXPECT_EQ(
        a[4]["boosters"]["skill_" + std::string(kind == std::string("shuffle") ? "xipai" : kind)],
        0);
  }
}

TEST_F(BoosterDriverTest, TappingTheArmedButtonAgainCancelsWithoutSpending) {
  std::vector<Json> a = Run("booster brush\nbooster brush\nwallet\n");
  ASSERT_EQ(a.size(), 6u);
  EXPECT_TRUE(a[3]["armed"].get<bool>()) << a[3].dump();
  EXPECT_FALSE(a[4]["armed"].get<bool>()) << a[4].dump();
  EXPECT_EQ(a[5]["boosters"]["skill_brush"], 1);
}

TEST_F(BoosterDriverTest, ADropperOrCreamReleasedOnAColourBombSpendsNothingAndStaysArmed) {
  for (const char* kind : {"dropper", "cream"}) {
    SCOPED_TRACE(kind);
    std::vector<Json> a =
        Run(std::string("put 4 4 A C_SKILL\nbooster ") + kind + " 4 4\nwallet\nswaps\n");
    ASSERT_EQ(a.size(), 7u);
    const Json& b = a[4];
    EXPECT_TRUE(b["armed"].get<bool>()) << b.dump();
    EXPECT_FALSE(b["used"].get<bool>()) << b.dump();
    EXPECT_EQ(b["spent"], 0) << b.dump();
    EXPECT_TRUE(b["armedAfter"].get<bool>()) << "still armed: " << b.dump();
    EXPECT_EQ(a[5]["boosters"]["skill_" + std::string(kind)], 1);
    EXPECT_FALSE(a[6]["swaps"].empty()) << "the board takes swaps again: " << a[6].dump();
  }
}

TEST_F(BoosterDriverTest, AnEmptyBoosterAsksThePurchasePanel) {
  std::vector<Json> a = Run("prefs set skill_cream int 0\nbooster cream\n");
  ASSERT_EQ(a.size(), 5u);
  EXPECT_FALSE(a[4]["armed"].get<bool>()) << a[4].dump();
  EXPECT_TRUE(a[4]["purchase"].get<bool>()) << a[4].dump();
}

TEST_F(BoosterDriverTest, LockedButtonsRefuseOnAFreshStore) {
  std::vector<Json> a = Run("booster spoon 4 4\nwallet\n", false);
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[2]["gate"], "locked") << a[2].dump();
  EXPECT_FALSE(a[2]["armed"].get<bool>());
  EXPECT_EQ(a[2]["spent"], 0);
  EXPECT_EQ(a[3]["boosters"]["skill_spoon"], 1);
}

TEST_F(BoosterDriverTest, BadArgumentsGetOneClearError) {
  std::vector<Json> a =
      Run("booster hammer\nbooster spoon 3\nbooster spoon 40 40\nbooster panda 1 1\n");
  ASSERT_EQ(a.size(), 7u);
  EXPECT_NE(a[6]["error"].get<std::string>().find("panda"), std::string::npos) << a[6].dump();
  EXPECT_NE(a[3]["error"].get<std::string>().find("unknown booster"), std::string::npos);
  EXPECT_NE(a[4]["error"].get<std::string>().find("row and a column"), std::string::npos);
  EXPECT_NE(a[5]["error"].get<std::string>().find("off the board"), std::string::npos);
}

}  // namespace
