// The map HUD's gift-pack timer and its taps on the map's named 2D colliders.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/services/Clock.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "map/LevelSceneUI.h"

namespace fs = std::filesystem;

namespace {

// Builds a HUD by hand and calls its gift-pack check and its collider taps directly, without
// loading the map scene. The fixture gives a test an empty store in a temporary folder, fresh
// singletons and a virtual clock set to this value, so the countdown depends on the passed level,
// the saved start time and the frames stepped. The start time travels through the store, which is
// how a second HUD can continue or end a countdown the first one began.
constexpr int kNow = 1710504000;

class MapGiftPackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::TweenManager::Reset();
    engine::Log::SetEcho(false);
    std::string tmpl = (fs::temp_directory_path() / "fruvelle-gift-pack-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer; the path is copied to temp_ afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    temp_ = tmpl;
    ASSERT_TRUE(engine::Prefs::Open(temp_.string()));
    engine::Clock::SetVirtual(kNow);
    DataManager::ResetInstanceForTests();
    UserManager::ResetInstanceForTests();
    LevelSceneUI::action.reset();
    DataManager::Instance().ChangeSceneType = EnumSceneType::LevelScene;
  }
  void TearDown() override {
    LevelSceneUI::action.reset();
    DataManager::ResetInstanceForTests();
    UserManager::ResetInstanceForTests();
    engine::World::Reset();
    engine::TweenManager::Reset();
    engine::Clock::UseRealTime();
    engine::Prefs::Close();
    std::error_code ec;
    fs::remove_all(temp_, ec);
  }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::StepHeadless();
  }
  // A HUD (not started) with the gift-pack button and its countdown text.
  static LevelSceneUI* MakeHud() {
    auto* hud = engine::GameObject::Create("LevelSceneUI")->AddComponent<LevelSceneUI>();
    hud->GoogleLibaoBtn = engine::GameObject::Create("GoogleLibaoBtn");
    hud->GoogleLibaoTime =
        engine::GameObject::Create("GoogleLibaoTime")->AddComponent<engine::Text>();
    // Both objects start hidden, so a later true from Shown proves that CheckLBTime switched them
    // on.
    hud->GoogleLibaoBtn->SetActive(false);
    hud->GoogleLibaoTime->gameObject()->SetActive(false);
    return hud;
  }
  static bool Shown(const LevelSceneUI* hud) {
    return hud->GoogleLibaoBtn->activeSelf() && hud->GoogleLibaoTime->gameObject()->activeSelf();
  }
  fs::path temp_;
};

TEST_F(MapGiftPackTest, TheGiftPackShowsForFourDaysFromFiftyLevelsPassed) {
  DataManager& dm = DataManager::Instance();
  LevelSceneUI* hud = MakeHud();
  UserManager::Instance().iNowPassLevelID = 49;
  hud->CheckLBTime();
  // At 49 levels the check must not store a start time either, or the four days would already be
  // running when level 50 is passed.
  EXPECT_FALSE(engine::Prefs::HasKey("DB_sGoogleLibaoTime"));
  EXPECT_FALSE(Shown(hud));

  UserManager::Instance().iNowPassLevelID = 50;
  hud->CheckLBTime();
  EXPECT_EQ(dm.GetDBKey("DB_sGoogleLibaoTime", 0), kNow);
  EXPECT_TRUE(Shown(hud));
  EXPECT_EQ(hud->GoogleLibaoTime->text(), "04:00:00:00");
  // 62 frames at 60 a second are just over one second, so 345600 seconds become 345599, which is 3
  // days 23:59:59.
  Step(62);
  EXPECT_EQ(hud->GoogleLibaoTime->text(), "03:23:59:59");

  // Four days after the first check it stays hidden.
  dm.SaveDBKey("DB_sGoogleLibaoTime", kNow - 345600);
  // The saved start is exactly 345600 seconds old, so nothing is left and zero counts as over. A
  // new HUD is used because the first one is already showing its button.
  LevelSceneUI* later = MakeHud();
  later->CheckLBTime();
  EXPECT_FALSE(Shown(later));
}

TEST_F(MapGiftPackTest, ARunningEventCountHidesTheGiftPack) {
  // 80 passed levels would be enough for the gift pack, so the count of 1 is what keeps it hidden.
  DataManager::Instance().SaveDBKey("DB_huoDongCount", 1);
  UserManager::Instance().iNowPassLevelID = 80;
  LevelSceneUI* hud = MakeHud();
  hud->CheckLBTime();
  EXPECT_FALSE(Shown(hud));
}

TEST_F(MapGiftPackTest, ANamedColliderUnderThePointerIsFoundAndActsByItsName) {
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetLocalPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>()->SetOrthographicSize(6.4f);
  engine::GameObject* right = engine::GameObject::Create("Right");
  right->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
  Step();
  // The camera and the collider both sit at x 0, y 0, so the middle of the screen falls on the
  // one-unit box.
  const engine::Vector3 centre{engine::Camera::screenWidth() / 2.0f,
                               engine::Camera::screenHeight() / 2.0f, 0};
  EXPECT_EQ(LevelSceneUI::HitObjectAt(centre), right);
  // The far corner is off the collider in every conversion.
  EXPECT_EQ(LevelSceneUI::HitObjectAt({centre.x * 2 - 1, centre.y * 2 - 1, 0}), nullptr);

  LevelSceneUI* hud = MakeHud();
  DataManager& dm = DataManager::Instance();
  hud->OnHitObject("Left");
  hud->OnHitObject("Elsewhere");
  EXPECT_FALSE(dm.OpenUILive_Money);
  hud->OnHitObject("Right");  // the gold shop's road
  EXPECT_TRUE(dm.OpenUILive_Money);
}

}  // namespace
