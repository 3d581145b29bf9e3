// The driver's wallet command on a headless boot.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FoundationTest.h"
#include "app/Driver.h"
#include "app/DriverWalletCommands.h"
#include "engine/store/Prefs.h"
#include "foundation/UserManager.h"
#include "level/LevelManager.h"

namespace {

constexpr int kNow = 1710504000;

// Boots a driver on a store and table files under the test's temp directory, with the time given
// in the options. The wallet and level singletons outlive a driver, so they are reset before the
// boot and again once the driver is gone; otherwise one test's values would reach the next.
class WalletDriverTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    UserManager::ResetInstanceForTests();
    LevelManager::ResetInstanceForTests();
    WriteTableSet(temp() / "assets");
    DriverOptions options;
    options.dataDir = (temp() / "store").string();
    options.assetRoots = {(temp() / "assets").string()};
    options.hasNow = true;
    options.now = kNow;
    options.timeZone = "UTC";
    driver_ = std::make_unique<Driver>(options);
    driver_->Boot();
    RegisterWalletDriverCommands();
  }
  void TearDown() override {
    driver_.reset();
    UserManager::ResetInstanceForTests();
    LevelManager::ResetInstanceForTests();
    FoundationTest::TearDown();
  }
  Driver::Json Run(const std::string& line) { return driver_->Execute(line); }

  std::unique_ptr<Driver> driver_;
};

TEST_F(WalletDriverTest, ShowsTheFirstLaunchGiftsAndLaterChanges) {
  Driver::Json first = Run("wallet");
  ASSERT_FALSE(first.contains("error")) << first.dump();
  first.erase("ok");  // the driver's mark of a good answer
  // Comparing the text pins the member names and their order as well as the values. The store was
  // new, so the single piece of each booster comes from the first launch.
  EXPECT_EQ(first.dump(),
            R"({"gold":0,"lives":0,"unlimitedLivesSeconds":0,"boosters":{"skill_spoon":1,)"
            R"("skill_dropper":1,"skill_brush":1,"skill_xipai":1,"skill_cream":1,)"
            R"("skill_play1":1,"skill_play2":1,"skill_play3":1},"gems":0,)"
            R"("lifePacks":{"Love1":0,"Love5":0},"timedBoosters":[]})");

  Run("prefs set db_gold int 250");
  Run("prefs set DB_LoveCount int 3");
  Run("prefs set skill_brush int 7");
  Run("prefs set DB_LoveInfinite int " + std::to_string(kNow + 3600));
  Driver::Json later = Run("wallet");
  EXPECT_EQ(later["gold"], 250);
  EXPECT_EQ(later["lives"], 3);
  EXPECT_EQ(later["boosters"]["skill_brush"], 7);
  Run("prefs set DB_Skill_Count_Time_3 string " + std::to_string(kNow + 7200));
  const Driver::Json timed = Run("wallet")["timedBoosters"];
  ASSERT_EQ(timed.size(), 1u) << timed.dump();
  EXPECT_EQ(timed[0]["item"], 3);
  // The ranges leave room for time that passes between the commands. The answer in later is a
  // snapshot from before the timed list was written.
  EXPECT_NEAR(timed[0]["secondsLeft"].get<double>(), 7200, 10);
  EXPECT_GT(later["unlimitedLivesSeconds"].get<int>(), 3500);
  EXPECT_LE(later["unlimitedLivesSeconds"].get<int>(), 3600);

  // A period that has run out reads 0 and is left in the store as it was.
  Run("prefs set DB_LoveInfinite int " + std::to_string(kNow - 10));
  // Only the answer is limited: an end 10 seconds ago gives 0 rather than -10.
  // UserManager::getLoveInfinite would store 0 at this point, so the command must not read the
  // time through it.
  EXPECT_EQ(Run("wallet")["unlimitedLivesSeconds"], 0);
  EXPECT_EQ(engine::Prefs::GetInt("DB_LoveInfinite"), kNow - 10);
}

}  // namespace
