// The China edition's map pieces: the gem counter, the offer buttons by what was bought and by
// the timed-gift windows, the arrival's gift-pack rotation and the pack after the VIP reward.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Clock.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/UserManager.h"
#include "level/LevelManager.h"
#include "map/LevelSceneUI.h"
#include "map/MapController.h"

namespace fs = std::filesystem;

namespace {

// The day is fixed and matches the day suffix of the keys the tests write; changing one means
// changing the other. The result depends on the time zone set in SetUp.
int64_t At(int h, int m) {
  return engine::Clock::LocalToUnix(2024, 3, 15, h, m, 0);
}

// Gives each test an empty store in its own temporary folder, a virtual clock at 09:00 UTC and new
// singletons. The tests build only the map objects they need and call the map's methods directly,
// without loading the scene.
class MapChinaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::TweenManager::Reset();
    engine::Log::SetEcho(false);
    std::string tmpl = (fs::temp_directory_path() / "fruvelle-map-china-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the folder's real name is known only after
    // this call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    temp_ = tmpl;
    ASSERT_TRUE(engine::Prefs::Open(temp_.string()));
    // The zone comes before the clock, because At converts from local time.
    ASSERT_TRUE(engine::Clock::SetTimeZone("UTC"));
    engine::Clock::SetVirtual(double(At(9, 0)));
    Reset();
    InitGame::isChina = true;
    dm().b_isGoolge = false;
    dm().ChangeSceneType = EnumSceneType::LevelScene;
  }
  void TearDown() override {
    InitGame::isChina = false;
    Reset();
    engine::World::Reset();
    engine::TweenManager::Reset();
    engine::Clock::UseRealTime();
    engine::Clock::SetTimeZone("");
    // The store is closed before its folder is deleted; the error code keeps a failed deletion
    // from throwing.
    engine::Prefs::Close();
    std::error_code ec;
    fs::remove_all(temp_, ec);
  }
  static void Reset() {
    DataManager::ResetInstanceForTests();
    UserManager::ResetInstanceForTests();
    LevelManager::ResetInstanceForTests();
    LevelSceneUI::action.reset();
  }
  static DataManager& dm() { return DataManager::Instance(); }
  LevelSceneUI* MakeHud() {
    LevelSceneUI* hud = engine::GameObject::Create("LevelSceneUI")->AddComponent<LevelSceneUI>();
    hud->GoldChinaGBText = engine::GameObject::Create("Gems")->AddComponent<engine::Text>();
    for (auto* field : {&hud->ChinaLB1Btn, &hud->H24Btn, &hud->dingshijiangliBtn})
      *field = engine::GameObject::Create("button");
    return hud;
  }
  // A missing button counts as not shown.
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

 private:
  fs::path temp_;
};

TEST_F(MapChinaTest, TheGemCounterShowsTenThousandsFromTenThousandOn) {
  LevelSceneUI* hud = MakeHud();
  UserManager::Instance().AddcnGb(12345);
  hud->LoadCnGb();
  // 12345 / 10000 is 1.2345, shown with one decimal; "万" means ten thousand.
  EXPECT_EQ(hud->GoldChinaGBText->text(), "1.2万");
  dm().ChangeSceneType = EnumSceneType::GameScene;
  // The balance is now 0, so an update during the level would change the text.
  UserManager::Instance().UsecnGb(12345);
  hud->LoadCnGb();
  EXPECT_EQ(hud->GoldChinaGBText->text(), "1.2万") << "left alone while a level runs";
}

TEST_F(MapChinaTest, OfferButtonsFollowWhatWasBoughtAndTheGiftWindows) {
  LevelSceneUI* hud = MakeHud();
  hud->ResBtnChina();
  EXPECT_TRUE(Shown(hud->ChinaLB1Btn));
  EXPECT_TRUE(Shown(hud->H24Btn));
  EXPECT_FALSE(Shown(hud->dingshijiangliBtn)) << "09:00 lies in no window";

  engine::Clock::SetVirtual(double(At(12, 10)));
  hud->ResBtnChina();
  EXPECT_TRUE(Shown(hud->dingshijiangliBtn));
  // The noon gift's claim is stored per day and per half of the day. That is why the evening check
  // at 20:10 finds a gift still open.
  dm().SaveDBKey("FreeDropsChinaUIAM20240315", 1);
  dm().SaveDBKey("PayKeyLogFruvelle_BUYLB1", 1);
  dm().SaveDBKey("Fruvelle_BUYLB11", 1);
  hud->ResBtnChina();
  EXPECT_FALSE(Shown(hud->dingshijiangliBtn)) << "claimed today";
  EXPECT_FALSE(Shown(hud->ChinaLB1Btn));
  EXPECT_FALSE(Shown(hud->H24Btn));
  engine::Clock::SetVirtual(double(At(20, 10)));
  EXPECT_TRUE(LevelSceneUI::bCheckTime()) << "the evening gift is its own";
}

TEST_F(MapChinaTest, TheArrivalRotatesTheGiftPacksByWhatWasBought) {
  UserManager::Instance().iNowPassLevelID = 21;
  // `a` and `b` say whether packs 3 and 9 were bought, `x` is the stored index, `pack` the offer
  // expected (0 for none) and `next` the index afterwards. With nothing bought the offers run 3,
  // 10, 9 and the index wraps to 0. A bought pack drops out: with 9 bought only 10 and 3
  // alternate. With both bought, index 1 offers nothing but still moves on.
  struct Case {
    int a, b, x, pack, next;
  } cases[] = {{0, 0, 0, 3, 1},  {0, 0, 1, 10, 2}, {0, 0, 2, 9, 0},
               {0, 1, 0, 10, 1}, {0, 1, 1, 3, 0},  {1, 0, 0, 10, 1},
               {1, 0, 1, 9, 0},  {1, 1, 0, 10, 0}, {1, 1, 1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + std::to_string(c.b) + std::to_string(c.x));
    // The call uses this flag up, so each case has to raise it again.
    dm().bFirstLoginMap = true;
    dm().iSaleKey = 0;
    // Nine cases share one day, so the daily count is zeroed to keep its limit out of the results.
    dm().SaveDBKey("OpenChinaLogic120240315", 0);
    dm().SaveDBKey("PayKeyLogFruvelle_BUYLB3", c.a);
    dm().SaveDBKey("PayKeyLogFruvelle_BUYLB9", c.b);
    dm().SaveDBKey("DB_LIBAO_INDEX", c.x);
    std::vector<UIPanelType> list;
    EXPECT_EQ(MapController::ChinaGiftRotation(list), c.pack != 0);
    EXPECT_EQ(dm().iSaleKey, c.pack);
    EXPECT_EQ(dm().GetDBKey("DB_LIBAO_INDEX", 0), c.next);
    EXPECT_FALSE(dm().bFirstLoginMap) << "once a run";
  }
}

TEST_F(MapChinaTest, TheRotationSkipsTheVipPackForVipsAndStopsAfterFiveADay) {
  UserManager::Instance().iNowPassLevelID = 30;
  dm().bvipcn = true;
  // Index 1 with nothing bought is the slot that offers pack 10 in the table above; for a VIP it
  // yields no offer.
  dm().SaveDBKey("DB_LIBAO_INDEX", 1);
  std::vector<UIPanelType> list;
  EXPECT_FALSE(MapController::ChinaGiftRotation(list));
  EXPECT_EQ(dm().GetDBKey("DB_LIBAO_INDEX", 0), 2) << "the index still moves on";
  EXPECT_TRUE(list.empty());

  dm().bFirstLoginMap = true;
  dm().SaveDBKey("OpenChinaLogic120240315", 5);
  EXPECT_FALSE(MapController::ChinaGiftRotation(list));
  EXPECT_TRUE(dm().bFirstLoginMap) << "not used up by a day already full";
}

TEST_F(MapChinaTest, TheRotationRemembersTheLastTwoSlots) {
  MapController::SetLogiclast(1);
  MapController::SetLogiclast(3);
  // The newest slot goes into the first key and pushes the former one, 1, into the second.
  EXPECT_EQ(dm().GetDBKey("OpenChinaLogiclast1", 0), 3);
  EXPECT_EQ(dm().GetDBKey("OpenChinaLogiclast2", 0), 1);
  MapController::AddOpen();
  MapController::AddOpen();
  // This is the day's count that stops the rotation at five.
  EXPECT_EQ(dm().GetDBKey("OpenChinaLogic120240315", 0), 2);
}

}  // namespace
