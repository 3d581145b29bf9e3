// The developers' frame-rate counters on the headless 60 fps clock.
#include "foundation/FPS.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "foundation/FPSMeter.h"
#include "tests/common/PanelFrames.h"

namespace {

// Adds the two frame-rate counters to text labels and steps the headless clock of 60 frames a
// second, then compares the shown texts.
class FpsTest : public ::testing::Test {
 protected:
  void SetUp() override { panel_test::StartPanelWorld(); }
  void TearDown() override {
    // The time scale is global; a leftover 0.5 would slow the tests that follow.
    engine::Time::SetTimeScale(1);
    panel_test::EndPanelWorld();
  }
  static engine::Text* Label() {
    return engine::GameObject::Create("counter")->AddComponent<engine::Text>();
  }
};

TEST_F(FpsTest, BothCountersShowTheFrameRateEveryHalfSecond) {
  engine::Text* fps = Label();
  fps->gameObject()->AddComponent<FPS>();
  engine::Text* meter = Label();
  meter->gameObject()->AddComponent<FPSMeter>();
  // Ten frames are about 0.17 seconds, short of the first half second, so both labels are still
  // empty.
  panel_test::Step(10);
  EXPECT_EQ(fps->text(), "");
  EXPECT_EQ(meter->text(), "");
  panel_test::StepFor(0.6);
  EXPECT_EQ(fps->text(), "FPS - 60.00");
  EXPECT_EQ(meter->text(), "60 fps");
}

TEST_F(FpsTest, TheGameCounterFollowsTheTimeScaleAndTheMeterDoesNot) {
  engine::Text* fps = Label();
  fps->gameObject()->AddComponent<FPS>();
  engine::Text* meter = Label();
  meter->gameObject()->AddComponent<FPSMeter>();
  panel_test::Step();
  engine::Time::SetTimeScale(0.5f);
  // 130 frames are about 2.17 seconds of real time and 1.08 of scaled time, so a half second
  // passes on either clock after the change.
  panel_test::Step(130);
  EXPECT_EQ(meter->text(), "60 fps");
  EXPECT_EQ(fps->text(), "FPS - 60.00");  // half the frame time at half the scale
}

TEST_F(FpsTest, WithoutATextTheGameCounterSwitchesItselfOff) {
  // The object has no Text, so the counter has nowhere to write; it logs the reason and disables
  // itself.
  auto* fps = engine::GameObject::Create("bare")->AddComponent<FPS>();
  panel_test::Step();
  EXPECT_FALSE(fps->enabled());
  EXPECT_TRUE(engine::Log::Contains("FPS needs a text"));
}

}  // namespace
