// The title scene: its start straight on to the map, the start that waits for the tap lock, the
// back key, the native messages (strictly parsed, a freeze that lifts) and the developer test
// buttons with the store wipe behind a confirmation.
#include <gtest/gtest.h>

#include <string>

#include "FoundationTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "foundation/DataManager.h"
#include "foundation/DeveloperMode.h"
#include "foundation/MainScene.h"

namespace {

class MainSceneTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    engine::TweenManager::Reset();
    DataManager::bClick = true;
    DeveloperMode::SetForTests(false);
    engine::Scenes::Register("LevelScene", [] { engine::GameObject::Create("MapRoot"); });
    engine::Scenes::Register("GameScene", [] { engine::GameObject::Create("LevelRoot"); });
    MainScene::Register();
  }
  void TearDown() override {
    DeveloperMode::SetForTests(false);
    engine::Time::SetTimeScale(1);
    DataManager::bClick = true;
    MainScene::action.reset();
    engine::TweenManager::Reset();
    FoundationTest::TearDown();
  }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::StepHeadless();
  }
  static std::string Active() { return engine::Scenes::activeSceneName(); }
};

TEST_F(MainSceneTest, TheTitleMovesOnToTheMapAfterTheButtonDelay) {
  ASSERT_TRUE(engine::Scenes::LoadImmediately("MainScene"));
  Step(2);
  ASSERT_TRUE(MainScene::action);
  EXPECT_FALSE(MainScene::action->StartBtn->activeSelf());  // hidden: the start runs by itself
  EXPECT_FALSE(MainScene::action->DevButtons);              // no test buttons in normal play
  Step(14);
  EXPECT_EQ(Active(), "LevelScene");
  EXPECT_EQ(DataManager::Instance().ChangeSceneType, EnumSceneType::LevelScene);
}

TEST_F(MainSceneTest, ArrivingWhileTapsAreLockedStartsOnceTheLockLifts) {
  DataManager::bClick = false;
  ASSERT_TRUE(engine::Scenes::LoadImmediately("MainScene"));
  Step(30);
  EXPECT_EQ(Active(), "MainScene");
  EXPECT_TRUE(MainScene::action->pendingPlay);
  DataManager::bClick = true;
  Step(20);
  EXPECT_EQ(Active(), "LevelScene");
}

TEST_F(MainSceneTest, NativeMessagesAreParsedStrictly) {
  for (auto [text, want] : {std::pair{"true", 1},
                            {"false", 0},
                            {" TRUE\n", 1},
                            {"False", 0},
                            {"", -1},
                            {"yes", -1},
                            {"tr ue", -1},
                            {"truex", -1},
                            {"0", -1}})
    EXPECT_EQ(MainScene::ParseShown(text), want) << '"' << text << '"';
  ASSERT_TRUE(engine::Scenes::LoadImmediately("MainScene"));
  MainScene* title = MainScene::action;
  title->OnHideVessa("false");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  title->OnHideVessa("garbage");  // ignored: still frozen
  EXPECT_EQ(engine::Time::timeScale(), 0);
  title->OnHideVessa("true");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // A lost "true" does not freeze the game for good: coming back from the background resumes.
  title->OnHideVessa("false");
  title->OnApplicationPause(true);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  title->OnApplicationPause(false);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(MainSceneTest, TheStoreWipeIsADeveloperButtonBehindAConfirmation) {
  engine::Prefs::SetInt("DB_gold_test", 5);
  // Outside developer mode nothing wipes.
  ASSERT_TRUE(engine::Scenes::LoadImmediately("MainScene"));
  MainScene::action->ClearPush();
  MainScene::action->ClearPushConfirmed();
  EXPECT_EQ(engine::Prefs::GetInt("DB_gold_test"), 5);

  DeveloperMode::SetForTests(true);
  ASSERT_TRUE(engine::Scenes::LoadImmediately("MainScene"));
  Step(30);
  EXPECT_EQ(Active(), "MainScene");  // the title waits for its button in developer mode
  MainScene* title = MainScene::action;
  ASSERT_TRUE(title->DevButtons);
  ASSERT_TRUE(title->ConfirmClear);
  title->ClearPush();
  EXPECT_TRUE(title->ConfirmClear->activeSelf());
  EXPECT_EQ(engine::Prefs::GetInt("DB_gold_test"), 5);  // asked, not yet wiped
  title->ClearPushConfirmed();
  EXPECT_FALSE(title->ConfirmClear->activeSelf());
  EXPECT_FALSE(engine::Prefs::HasKey("DB_gold_test"));
}

}  // namespace
