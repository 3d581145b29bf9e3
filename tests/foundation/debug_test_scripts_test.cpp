// The developers' test scripts act only in developer mode.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "foundation/DebugTestScripts.h"
#include "foundation/DeveloperMode.h"
#include "tests/common/PanelFrames.h"

namespace {

// Runs the developers' scripts TestCase and testANI in a headless panel world and checks that they
// act only while developer mode is on. A test sets the mode first, then adds the component and
// steps frames, so the script sees the right mode from its first call on.
class DebugTestScriptsTest : public ::testing::Test {
 protected:
  void SetUp() override { panel_test::StartPanelWorld(); }
  void TearDown() override {
    // The mode is static and would carry over into the next test.
    DeveloperMode::SetForTests(false);
    panel_test::EndPanelWorld();
  }
};

TEST_F(DebugTestScriptsTest, OutsideDeveloperModeTheyDoNothing) {
  DeveloperMode::SetForTests(false);
  auto* test = engine::GameObject::Create("test")->AddComponent<TestCase>();
  auto* ani = engine::GameObject::Create("ani")->AddComponent<testANI>();
  panel_test::StepFor(1);
  EXPECT_EQ(test->transform()->childCount(), 0);
  EXPECT_EQ(ani->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_FALSE(engine::Log::Contains("TestCase: started"));
}

TEST_F(DebugTestScriptsTest, TheTestCaseLogsAndItsButtonOnlyCounts) {
  DeveloperMode::SetForTests(true);
  auto* test = engine::GameObject::Create("test")->AddComponent<TestCase>();
  panel_test::Step();
  EXPECT_TRUE(engine::Log::Contains("TestCase: started"));
  // The script builds the child "Event" itself; outside developer mode the object has no children.
  auto* button = test->transform()->Find("Event")->gameObject()->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  button->onClick.Invoke();
  EXPECT_EQ(test->presses, 1);
}

TEST_F(DebugTestScriptsTest, TheRectangleEndsOnTheLastOfItsFourPointsAfterTenSeconds) {
  DeveloperMode::SetForTests(true);
  auto* ani = engine::GameObject::Create("ani")->AddComponent<testANI>();
  // The two steps add up to 10.2 seconds, a little past the ten the path takes. The check at 5
  // seconds shows that the object does not jump to the last point early.
  panel_test::StepFor(5);
  EXPECT_NE(ani->transform()->localPosition(), testANI::kPoints[3]);
  panel_test::StepFor(5.2);
  const engine::Vector3 end = ani->transform()->localPosition();
  EXPECT_NEAR(end.x, testANI::kPoints[3].x, 0.01);
  EXPECT_NEAR(end.y, testANI::kPoints[3].y, 0.01);
}

TEST(GameRootTest, TheSceneKindStartsAtTheMap) {
  EXPECT_EQ(GameRoot::Instance().sceneType, SceneType::Map);
  // Pins the number behind Game, so that inserting or reordering scene kinds is noticed.
  EXPECT_EQ(int(SceneType::Game), 2);
}

}  // namespace
