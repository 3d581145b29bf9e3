// The shared button animations: the click feedback with its global tap lock, the pop-in with the
// breathing that follows, and the side menu's end step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Transform.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "map/LevelSceneUI.h"
#include "popup_fixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class ButtonAnimationTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    // Maps the key "button" to the clip name "button", which the click test then sees played as
    // "Audio/button".
    DataManager::Instance().dDataAudio =
        ConfigTable::Parse("Sound keys of the test.\nkey,name,\nbutton,button,\n", "Data/Audio");
    GameObject::Create("SoundController")->AddComponent<SoundController>();
    // Throws away plays recorded during set-up, so a test counts its own only.
    engine::Audio::TakePlays();
    button_ = GameObject::Create("Button");
  }
  GameObject* button_ = nullptr;
};

TEST_F(ButtonAnimationTest, AClickLocksEveryTapForHalfASecondAndPlaysTheButtonSound) {
  animation_->ClickButton(button_);
  // False means locked: taps count only while the flag is true.
  EXPECT_FALSE(DataManager::bClick);
  std::vector<engine::PlayRecord> plays = engine::Audio::TakePlays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "Audio/button");
  double unlocked = -1;
  // Gives up after 60 frames, so a lock that never lifts leaves -1 and fails the check instead of
  // hanging. The expected 0.5 s is frame 30.
  for (int i = 0; i < 60 && unlocked < 0; ++i) {
    Step();
    if (DataManager::bClick) unlocked = Now();
  }
  EXPECT_NEAR(unlocked, 0.5, 1e-6);
  // The last of the six scale tweens sets the scale: back at 1 when the bounce ends.
  EXPECT_EQ(button_->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(ButtonAnimationTest, OverlappingClicksLiftTheLockWithTheFirstRoutine) {
  animation_->ClickButton(button_);
  Step(12);  // 0.2 s
  animation_->ClickButton(button_);
  Step(18);  // 0.5 s after the first click
  // The second click came at 0.2 s and would hold the lock until 0.7 s if it extended it, but the
  // first routine lifts it at 0.5 s.
  EXPECT_TRUE(DataManager::bClick);
}

TEST_F(ButtonAnimationTest, APopInGrowsFromNothingOvershootsAndThenBreathes) {
  // A scale other than 1 shows that the pop-in returns to the button's own size.
  button_->transform()->SetLocalScale({2, 2, 1});
  animation_->CreateButton(button_, true);
  EXPECT_EQ(button_->transform()->localScale(), Vector3(0, 0, 1));
  float highest = 0;
  // The small margin keeps rounding from adding a frame past 0.5 s.
  while (Now() < 0.5 - 1e-9) {
    Step();
    highest = std::max(highest, button_->transform()->localScale().x);
  }
  EXPECT_GT(highest, 2.0f);  // OutBack overshoots
  EXPECT_NEAR(button_->transform()->localScale().x, 2, 1e-4);
  // Then the breathing: (1.04, 0.95) one second later, (0.95, 1.04) 1.2 s after that, again.
  while (Now() < 1.5 - 1e-9) Step();
  // The breathing scales are absolute, not factors: a button of scale 2 goes to 1.04, not 2.08.
  EXPECT_NEAR(button_->transform()->localScale().x, 1.04, 1e-3);
  EXPECT_NEAR(button_->transform()->localScale().y, 0.95, 1e-3);
  while (Now() < 2.7 - 1e-9) Step();
  EXPECT_NEAR(button_->transform()->localScale().x, 0.95, 1e-3);
  EXPECT_NEAR(button_->transform()->localScale().y, 1.04, 1e-3);
  while (Now() < 3.7 - 1e-9) Step();
  EXPECT_NEAR(button_->transform()->localScale().x, 1.04, 1e-3);
}

TEST_F(ButtonAnimationTest, APopInWithoutLoopStopsAtItsScaleAndAMissingObjectIsIgnored) {
  animation_->CreateButton(nullptr, true);
  animation_->CreateButton(button_, false);
  // 90 frames are 1.5 s, when a breathing button would stand at (1.04, 0.95).
  Step(90);
  EXPECT_EQ(button_->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(ButtonAnimationTest, TheSideMenuClearsTheMapsOpeningFlag) {
  LevelSceneUI::Opening = true;
  animation_->LevelOpenBtn(button_);
  EXPECT_FALSE(LevelSceneUI::Opening);
  LevelSceneUI::Opening = true;
  // The flag is cleared even when there is no object to animate.
  animation_->LevelHideBtn(nullptr);
  EXPECT_FALSE(LevelSceneUI::Opening);
}

}  // namespace
