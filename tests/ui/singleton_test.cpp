// Single-instance bases and the persistent routine host.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "ui/CoroutineController.h"
#include "ui/DDOLSingleton.h"
#include "ui/Singleton.h"
#include "ui/UIManager.h"

// Global-scope classes, as the game's own singletons are.
class SingletonProbe : public Singleton<SingletonProbe> {
 public:
  // Public, since the tests construct a second probe directly to see the base class refuse it.
  SingletonProbe() = default;
  void Init() override {
    initCalls++;
    sawInstanceDuringInit = Singleton<SingletonProbe>::HasInstance();
    table.assign(3, 7);
  }
  int initCalls = 0;
  // Starts true, so the false the test expects can only come from Init having run and found no
  // stored instance.
  bool sawInstanceDuringInit = true;
  std::vector<int> table;
};

class PlainSingleton : public Singleton<PlainSingleton> {
 public:
  PlainSingleton() = default;
};

class PersistentProbe : public DDOLSingleton<PersistentProbe> {};

namespace {

using namespace engine;

TEST(SingletonTest, InitRunsBeforeTheInstanceIsStoredAndReturned) {
  // Earlier tests in the same process may already have made the probe. Dropping it makes Init run
  // inside this test, where its effects are checked.
  SingletonProbe::ResetInstanceForTests();
  SingletonProbe& a = SingletonProbe::Instance();
  EXPECT_EQ(a.initCalls, 1);
  EXPECT_FALSE(a.sawInstanceDuringInit);
  EXPECT_EQ(a.table.size(), 3u);  // containers ready on the first call
  EXPECT_EQ(&SingletonProbe::Instance(), &a);
  EXPECT_EQ(a.initCalls, 1);
}

TEST(SingletonTest, SecondConstructionThrowsWithTheClassName) {
  // Ensures an instance exists, whatever order the tests run in. The construction below must then
  // throw, and FAIL is reached only if it does not.
  SingletonProbe::Instance();
  try {
    SingletonProbe second;
    FAIL() << "a second instance was constructed";
  } catch (const SingletonException& e) {
    EXPECT_STREQ(e.what(), "This SingletonProbe Singleton Instance is not null !!!");
  }
  PlainSingleton::Instance();
  EXPECT_THROW({ PlainSingleton another; }, SingletonException);
}

TEST(SingletonTest, TheGamesOwnSingletonsNameThemselves) {
  UIManager::Instance();
  try {
    UIManager second;
    FAIL() << "a second UIManager was constructed";
  } catch (const SingletonException& e) {
    EXPECT_STREQ(e.what(), "This UIManager Singleton Instance is not null !!!");
  }
}

class DDOLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Log::SetEcho(false);
    Scenes::Register("A", [] { GameObject::Create("sceneA"); });
    Scenes::Register("B", [] { GameObject::Create("sceneB"); });
    Scenes::LoadImmediately("A");
  }
  void TearDown() override { World::Reset(); }
};

TEST_F(DDOLTest, HostIsCreatedOnceAndSurvivesSceneLoads) {
  // Two unrelated singleton classes are asked for, and both must end up as components of one
  // shared host object.
  PersistentProbe* p = PersistentProbe::Instance();
  CoroutineController* c = CoroutineController::Instance();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->gameObject(), c->gameObject());
  EXPECT_EQ(p->gameObject()->name(), "DDOLGameObject");
  // The load is followed by a frame before anything is checked. The same pointer must come back
  // and one host must remain, so the scene change neither destroyed nor doubled it.
  Scenes::Load("B");
  World::StepHeadless();
  EXPECT_EQ(PersistentProbe::Instance(), p);
  int hosts = 0;
  for (GameObject* g : GameObject::All())
    if (g->name() == "DDOLGameObject") ++hosts;
  EXPECT_EQ(hosts, 1);
}

TEST_F(DDOLTest, ExistingHostObjectIsReused) {
  GameObject* pre = GameObject::Create("DDOLGameObject");
  EXPECT_EQ(CoroutineController::Instance()->gameObject(), pre);
}

TEST_F(DDOLTest, RoutineOnTheHostSurvivesASceneChangeAndASceneRoutineDoesNot) {
  struct Local : Component {};
  Local* local = GameObject::Find("sceneA")->AddComponent<Local>();
  int hostTicks = 0, localTicks = 0;
  // The counter is a parameter because a coroutine copies its parameters into its own frame, while
  // captures would be read through the lambda object.
  auto ticker = [](int* counter) -> Routine {
    for (;;) {
      co_await Wait(0.1);
      ++*counter;
    }
  };
  CoroutineController::Instance()->StartRoutine(ticker(&hostTicks));
  local->StartRoutine(ticker(&localTicks));
  Scenes::Load("B");
  // At 60 frames a second, 13 frames are about 0.217 s: enough for two waits of 0.1 s but not a
  // third. The scene routine goes with sceneA before its first wait ends, so it counts 0.
  for (int i = 0; i < 13; ++i) World::StepHeadless();
  EXPECT_EQ(localTicks, 0);
  EXPECT_EQ(hostTicks, 2);
}

TEST_F(DDOLTest, QuitForgetsTheInstance) {
  PersistentProbe* p = PersistentProbe::Instance();
  EXPECT_TRUE(PersistentProbe::HasInstance());
  World::BroadcastApplicationQuit();
  // Asks HasInstance, because Instance() would create a new one and hide the effect of the quit.
  EXPECT_FALSE(PersistentProbe::HasInstance());
  (void)p;
}

}  // namespace
