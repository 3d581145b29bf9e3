// The three-star bar: the fill of each band, the thresholds reached only when exceeded, and
// the stars lit once per level, each by its own flying star, burst and sound, with the mark
// turning on when its star has arrived. Run on the display made from its real template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudTest.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "hud/GamePanelUI.h"
#include "level/LevelManager.h"

namespace {

// Checks the star bar in two ways: the fill formula alone, as a table of star count and progress p
// within the band, and the whole display, driven mostly by adding score to LevelManager. SetUp
// puts the thresholds at 1000, 2000 and 3000, so a score converts easily to a band and a p. The
// timed tests step the clock to just before and just after an event and count flying stars, bursts
// and sounds. The last test calls the display directly to go down a band, which added score cannot
// do.
struct FillCase {
  int stars;
  float p;
  float fill;
};

TEST(ScoreBar, EachBandFillsFromItsStartInProportion) {
  // The bands start at 0, 0.2, 0.65 and 0.9, and p covers the distance to the next start: one star
  // at p 0.5 gives 0.2 + 0.45 * 0.5 = 0.425. In the last band p is capped, so 4 fills the bar to
  // 1. Star counts outside 0 to 3 are treated as 0, so 7 and -1 at p 0.5 both give 0.1.
  for (const FillCase c : {FillCase{0, 0, 0}, FillCase{0, 0.5f, 0.1f}, FillCase{0, 1, 0.2f},
                           FillCase{1, 0, 0.2f}, FillCase{1, 0.5f, 0.425f}, FillCase{1, 1, 0.65f},
                           FillCase{2, 0, 0.65f}, FillCase{2, 0.5f, 0.775f}, FillCase{2, 1, 0.9f},
                           FillCase{3, 0, 0.9f}, FillCase{3, 0.5f, 0.95f}, FillCase{3, 1, 1},
                           FillCase{3, 4, 1}, FillCase{7, 0.5f, 0.1f}, FillCase{-1, 0.5f, 0.1f}}) {
    EXPECT_NEAR(GamePanelUI::ScoreBarFill(c.stars, c.p), c.fill, 1e-6)
        << c.stars << " stars, p " << c.p;
  }
}

class StarBarTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    DataManager::Instance().dDataAudio =
        ConfigTable::Parse("sounds\nkey,name,\nui_star,ui_star,\n", "Data/Audio");
    engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
    LevelManager& lm = LevelManager::Instance();
    lm.levelMasteryScore1 = 1000;
    lm.levelMasteryScore2 = 2000;
    lm.levelMasteryScore3 = 3000;
    hud_ = OpenHud();
    ASSERT_TRUE(hud_);
    Step();
    // Drops the sounds recorded during set-up, so StarSounds() counts only what the test itself
    // causes.
    engine::Audio::TakePlays();
  }
  engine::Image* Mark(int k) const {
    return k == 1 ? hud_->star1.get() : k == 2 ? hud_->star2.get() : hud_->star3.get();
  }
  // Flying stars (and bursts) standing next to or on the marks.
  int Copies(const char* name) const {
    // Both the mark's parent and the mark are searched, since copies may hang under either. The
    // sum is right only while each mark has a parent of its own; a shared one would be counted
    // once per mark.
    int count = 0;
    for (int k = 1; k <= 3; ++k) {
      engine::Transform* slot = Mark(k)->transform()->parent();
      for (engine::Transform* t : {slot, Mark(k)->transform()})
        for (int i = 0; i < t->childCount(); ++i)
          count += t->GetChild(i)->gameObject()->name().starts_with(name);
    }
    return count;
  }
  // Taking the records also clears them, so each call counts only the sounds since the one before.
  static int StarSounds() {
    int count = 0;
    for (const engine::PlayRecord& r : engine::Audio::TakePlays())
      count += r.clip == "Audio/ui_star";
    return count;
  }
  float Fill() const { return hud_->Scoreprogress->fillAmount(); }

  GamePanelUI* hud_ = nullptr;
};

TEST_F(StarBarTest, AScoreEqualToAThresholdDoesNotReachItsStar) {
  LevelManager& lm = LevelManager::Instance();
  lm.AddScore(1000);
  EXPECT_EQ(lm.iStarResult, 0);
  EXPECT_FALSE(hud_->StarLit(1));
  EXPECT_NEAR(Fill(), 0.2f, 1e-6);
  lm.AddScore(1);
  EXPECT_TRUE(hud_->StarLit(1));
  // 1001 is 1 point into a band of 1000, so p is 0.001.
  EXPECT_NEAR(Fill(), 0.2f + 0.45f * 0.001f, 1e-5);
  lm.AddScore(999);  // 2000: still one star, the top of its band
  EXPECT_FALSE(hud_->StarLit(2));
  EXPECT_NEAR(Fill(), 0.65f, 1e-5);
}

TEST_F(StarBarTest, AJumpFromNoStarToThreeLightsAllThreeEachWithItsOwnFlight) {
  LevelManager::Instance().AddScore(3500);  // three stars, p = 0.1
  EXPECT_TRUE(hud_->StarLit(1) && hud_->StarLit(2) && hud_->StarLit(3));
  EXPECT_NEAR(Fill(), 0.91f, 1e-5) << "the three-star fill is set last";
  EXPECT_EQ(Copies("par_Goal_star"), 3);
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(Mark(k)->enabled()) << "not arrived yet: " << k;

  // Stops just short of the 1.4 s at which the sounds and bursts are due; the next 0.05 s crosses
  // it. The marks come on later still, within the following 0.2 s.
  StepFor(1.38);
  EXPECT_EQ(StarSounds(), 0);
  StepFor(0.05);
  EXPECT_EQ(StarSounds(), 3) << "one sound per star, 1.4 s after it lit";
  EXPECT_EQ(Copies("parUI_star"), 3) << "a burst on each mark once its star arrived";
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(Mark(k)->enabled()) << k;
  StepFor(0.2);
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(Mark(k)->enabled()) << k;
  EXPECT_EQ(Copies("par_Goal_star"), 0) << "each flying star goes 0.1 s after it arrived";
  StepFor(1.0);
  EXPECT_EQ(Copies("parUI_star"), 0) << "the bursts last one second";

  // Higher scores light nothing again.
  LevelManager::Instance().AddScore(2000);
  // The score is now 5500 with all three stars already lit, so only the fill may change.
  EXPECT_EQ(Copies("par_Goal_star"), 0);
  StepFor(1.5);
  EXPECT_EQ(StarSounds(), 0);
  EXPECT_NEAR(Fill(), 0.95f, 1e-5) << "5500: p = 2500 / 5000";
}

TEST_F(StarBarTest, TheFlyingStarStartsLowerRightAndLandsOnItsMarkAtHalfSize) {
  // 1500 passes only the first threshold, so a single star flies and the search below has one
  // match.
  LevelManager::Instance().AddScore(1500);
  engine::Transform* slot = Mark(1)->transform()->parent();
  engine::Transform* star = nullptr;
  for (int i = 0; i < slot->childCount(); ++i)
    if (slot->GetChild(i)->gameObject()->name().starts_with("par_Goal_star"))
      star = slot->GetChild(i);
  ASSERT_TRUE(star);
  EXPECT_FLOAT_EQ(star->localPosition().x, 300);
  EXPECT_FLOAT_EQ(star->localPosition().y, -640) << "half the screen's 1280 pixels";
  StepFor(0.5);
  EXPECT_LT(star->localPosition().x, 300);
  // 1.02 s in all: the flight is over, but the star is still there to be measured, as it is
  // removed only after its burst at 1.4 s.
  StepFor(0.52);
  const engine::Vector3 mark = Mark(1)->transform()->localPosition();
  EXPECT_NEAR(star->localPosition().x, mark.x, 0.5f);
  EXPECT_NEAR(star->localPosition().y, mark.y, 0.5f);
  EXPECT_NEAR(star->localScale().x, 0.5f, 0.02f);
}

TEST_F(StarBarTest, ALowerBandTurnsTheMarksAboveItOff) {
  // The marks are switched on by hand, so that finding them off proves the update did it.
  Mark(2)->SetEnabled(true);
  Mark(3)->SetEnabled(true);
  hud_->UpdateScoreprogressUI(1, 0.5f);
  EXPECT_FALSE(Mark(2)->enabled());
  EXPECT_FALSE(Mark(3)->enabled());
  EXPECT_NEAR(Fill(), 0.425f, 1e-6);

  Mark(3)->SetEnabled(true);
  hud_->UpdateScoreprogressUI(2, 0.2f);
  EXPECT_FALSE(Mark(3)->enabled());
  EXPECT_TRUE(hud_->StarLit(2));
  EXPECT_NEAR(Fill(), 0.7f, 1e-6);

  // Lets the stars lit by the two updates above arrive and turn their marks on, so band 0 has
  // something to turn off.
  StepFor(1.7);
  hud_->UpdateScoreprogressUI(0, 0.5f);  // band 0 turns every mark off
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(Mark(k)->enabled()) << k;
}

}  // namespace
