// The map's small scripts: the older level button's digits and stars, the booster-gift icon of
// early levels and the visit counter.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/Clock.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "map/MapController.h"
#include "map/MapScripts.h"

namespace fs = std::filesystem;

namespace {

// Tests three small map scripts without the map scene: the older level button, the gift icon and
// the visit counter. The scripts are placed on bare objects and called directly, and they read
// progress and gift flags from a fresh store and fresh singletons. A frame is stepped where a
// result shows only after removed objects are gone.
class MapScriptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::Log::SetEcho(false);
    std::string tmpl = (fs::temp_directory_path() / "fruvelle-map-scripts-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    temp_ = tmpl;
    ASSERT_TRUE(engine::Prefs::Open(temp_.string()));
    engine::Clock::SetVirtual(1710504000);
    DataManager::ResetInstanceForTests();
    UserManager::ResetInstanceForTests();
  }
  void TearDown() override {
    engine::World::Reset();
    DataManager::ResetInstanceForTests();
    UserManager::ResetInstanceForTests();
    engine::Clock::UseRealTime();
    engine::Prefs::Close();
    std::error_code ec;
    fs::remove_all(temp_, ec);
  }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::StepHeadless();
  }
  static SelcetLevel* MakeButton() {
    auto* b = engine::GameObject::Create("12")->AddComponent<SelcetLevel>();
    for (auto& s : b->starLv) s = engine::GameObject::Create("star", b->transform());
    // The three image fields are filled through their addresses, so the button starts with all its
    // digits and SetiNoImage has something to remove.
    for (auto* d : {&b->iNo1, &b->iNo2, &b->iNo3})
      *d = engine::GameObject::Create("digit", b->transform())->AddComponent<engine::Image>();
    return b;
  }

 private:
  fs::path temp_;
};

TEST_F(MapScriptsTest, DigitsKeepOneTwoOrThreeImages) {
  for (auto [level, kept] : {std::pair{7, 1}, {42, 2}, {637, 3}}) {
    SelcetLevel* b = MakeButton();
    b->SetiNoImage(level);
    // Surplus digits are removed, not hidden; after this frame their handles read as empty. For 42
    // the first two images remain and the third is gone.
    Step();
    EXPECT_EQ(bool(b->iNo1), true) << level;
    EXPECT_EQ(bool(b->iNo2), kept >= 2) << level;
    EXPECT_EQ(bool(b->iNo3), kept >= 3) << level;
  }
}

TEST_F(MapScriptsTest, StarsWithTheFlagAndTheirDrop) {
  // Fewer stars switch objects off from the front: two stars hide index 0, one star hides 0 and 1,
  // and zero hides all six. The drop is how far the button moves down: 5 for two stars, 30 for
  // zero and for -1, which leaves every object shown.
  struct Case {
    int stars;
    bool shown[6];
    float drop;
  };
  for (const Case& c : {Case{1, {false, false, true, true, true, true}, 0},
                        Case{2, {false, true, true, true, true, true}, 5},
                        Case{3, {true, true, true, true, true, true}, 0},
                        Case{0, {false, false, false, false, false, false}, 30},
                        Case{-1, {true, true, true, true, true, true}, 30}}) {
    SelcetLevel* b = MakeButton();
    b->SetStarLv(c.stars, true);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(b->starLv[size_t(i)]->activeSelf(), c.shown[i]) << c.stars << i;
    EXPECT_FLOAT_EQ(b->transform()->localPosition().y, -c.drop) << c.stars;
  }
}

TEST_F(MapScriptsTest, TheGiftIconOfEarlyLevels) {
  DataManager& dm = DataManager::Instance();
  dm.SaveDBKey("DB_SkillOpen_4", 1);
  auto* icon = engine::GameObject::Create("gift")->AddComponent<MapRewardBtnScript>();
  icon->gameObject()->SetActive(false);
  // The flag saved under number 4 belongs to level 5, and its gift id is 2, which the icon keeps
  // in iLv.
  icon->LoadRewardIcon(5);
  EXPECT_TRUE(icon->gameObject()->activeSelf());
  EXPECT_EQ(icon->iLv, 2);
  auto* other = engine::GameObject::Create("gift")->AddComponent<MapRewardBtnScript>();
  other->gameObject()->SetActive(false);
  // Level 4 has no gift, so the icon stays hidden although a gift flag is set.
  other->LoadRewardIcon(4);
  EXPECT_FALSE(other->gameObject()->activeSelf());
  UserManager::Instance().iNowPassLevelID = 5;
  // The same level 5 that showed the first icon shows nothing here, because level 5 now counts as
  // passed.
  other->LoadRewardIcon(5);
  EXPECT_FALSE(other->gameObject()->activeSelf());
  // The click hands on the gift id kept in iLv, not the level number 5.
  icon->ClickReward();
  EXPECT_EQ(dm.iClickRewardBtnLVID, 2);
}

TEST_F(MapScriptsTest, TheVisitCounterIsTrueEveryFourthCall) {
  std::vector<bool> got;
  // Five calls cover one whole cycle of four and the start of the next, so the second true proves
  // that the count wraps round.
  for (int i = 0; i < 5; ++i) got.push_back(MapController::GetOpenCount(2));
  EXPECT_EQ(got, (std::vector<bool>{true, false, false, false, true}));
}

}  // namespace
