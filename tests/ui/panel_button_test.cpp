// The press animation of stack-panel buttons: the action runs when the release scaling ends
// (0.2 s after the click for NONE, 0.01 s for STATIC), the squash and the breathing, a press
// dragged off the button, and buttons that are not interactable.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "panel_fixture.h"
#include "ui/BtnAnimationBase.h"

namespace {

using engine::Vector3;

class PanelButtonTest : public PanelTest {
 protected:
  // A 200 x 80 button at the canvas centre with a press animation of `kind`.
  BtnAnimationBase* MakeButton(BtnType kind) {
    engine::GameObject* go =
        engine::GameObject::CreateWith<engine::RectTransform>("OkButton", canvas_->transform());
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({200, 80});
    go->AddComponent<engine::Image>();
    button_ = go->AddComponent<engine::Button>();
    BtnAnimationBase* anim = go->AddComponent<BtnAnimationBase>();
    anim->SetType(kind);
    anim->action = [this] { actedAt_.push_back(engine::Time::time()); };
    return anim;
  }
  static Vector3 Scale(BtnAnimationBase* b) { return b->transform()->localScale(); }

  engine::Button* button_ = nullptr;
  std::vector<float> actedAt_;
};

struct ActTiming {
  BtnType kind;
  float delay;
};

TEST_F(PanelButtonTest, ActsWhenTheReleaseScalingEnds) {
  for (ActTiming t : {ActTiming{BtnType::NONE, 0.2f}, ActTiming{BtnType::STATIC, 0.01f}}) {
    SCOPED_TRACE(Name(t.kind));
    actedAt_.clear();
    BtnAnimationBase* b = MakeButton(t.kind);
    EXPECT_FLOAT_EQ(b->UpBtnTime, t.delay);
    Step(10);
    Down(At(0, 0));
    EXPECT_TRUE(b->isPointDown);
    Up(At(0, 0));  // the click lands in this frame
    const float clickedAt = engine::Time::time();
    EXPECT_FALSE(b->isPointDown);
    // The first frame at or after the release time: 12 frames for 0.2 s, the next for 0.01 s.
    const int frames = int(std::ceil(t.delay * 60 - 1e-6));
    Step(frames - 1);
    EXPECT_TRUE(actedAt_.empty()) << "acted early";
    Step();
    ASSERT_EQ(actedAt_.size(), 1u);
    EXPECT_NEAR(actedAt_[0], clickedAt + frames / 60.0f, 1e-4);
    EXPECT_NEAR(Scale(b).x, 1, 1e-3);
    StepUntil(Now() + 1);
    EXPECT_EQ(actedAt_.size(), 1u);  // once per click
    engine::DestroyImmediate(b->gameObject());
  }
}

TEST_F(PanelButtonTest, APressWhileTheActionWaitsDoesNotLoseTheClick) {
  MakeButton(BtnType::NONE);
  Step(10);
  Down(At(0, 0));
  Up(At(0, 0));
  Step(3);
  // A finger comes down on the button again and drags away before the 0.2 s are over.
  Down(At(0, 0));
  Move(At(0, 300));
  Up(At(0, 300));
  StepUntil(Now() + 1);
  EXPECT_EQ(actedAt_.size(), 1u) << "the first click acts once";
  // Once it has acted the button takes presses again.
  Down(At(0, 0));
  Up(At(0, 0));
  StepUntil(Now() + 1);
  EXPECT_EQ(actedAt_.size(), 2u);
}

TEST_F(PanelButtonTest, AnOrdinaryButtonSquashesWhilePressedAndAQuietOneDoesNot) {
  BtnAnimationBase* none = MakeButton(BtnType::NONE);
  Step(30);
  Down(At(0, 0));
  StepUntil(Now() + 0.3);  // held: the two longest squashes end together at (0.8, 0.7)
  EXPECT_NEAR(Scale(none).x, 0.8f, 1e-4);
  EXPECT_NEAR(Scale(none).y, 0.7f, 1e-4);
  Up(At(0, 0));
  StepUntil(Now() + 0.2);
  EXPECT_NEAR(Scale(none).x, 1, 0.01f);
  EXPECT_NEAR(Scale(none).y, 1, 0.01f);
  EXPECT_EQ(actedAt_.size(), 1u);
  engine::DestroyImmediate(none->gameObject());

  actedAt_.clear();
  BtnAnimationBase* quiet = MakeButton(BtnType::STATIC);
  Step(30);
  EXPECT_EQ(Scale(quiet), (Vector3{1, 1, 1}));  // no breathing either
  Down(At(0, 0));
  for (int i = 0; i < 20; ++i) {
    Step();
    ASSERT_EQ(Scale(quiet), (Vector3{1, 1, 1}));
  }
  Up(At(0, 0));
  StepUntil(Now() + 0.1);
  EXPECT_EQ(actedAt_.size(), 1u);
}

TEST_F(PanelButtonTest, AnOrdinaryButtonBreathesAfterItsKindIsSet) {
  BtnAnimationBase* b = MakeButton(BtnType::NONE);
  // 0.05 s to settle at 1, then 1 s to (1.04, 0.95), then 1.2 s to (0.95, 1.04), again.
  StepUntil(0.05 + 1.0 + 1.0 / 60);
  EXPECT_NEAR(Scale(b).x, 1.04f, 0.002f);
  EXPECT_NEAR(Scale(b).y, 0.95f, 0.002f);
  StepUntil(0.05 + 2.2 + 1.0 / 60);
  EXPECT_NEAR(Scale(b).x, 0.95f, 0.002f);
  EXPECT_NEAR(Scale(b).y, 1.04f, 0.002f);
  StepUntil(0.05 + 3.2 + 2.0 / 60);
  EXPECT_NEAR(Scale(b).x, 1.04f, 0.002f);
}

TEST_F(PanelButtonTest, APressDraggedOffTheButtonDoesNothing) {
  for (BtnType kind : {BtnType::NONE, BtnType::STATIC}) {
    SCOPED_TRACE(Name(kind));
    actedAt_.clear();
    BtnAnimationBase* b = MakeButton(kind);
    Step(10);
    Down(At(0, 0));
    Move(At(60, 0));
    Move(At(0, 300));  // off the button
    EXPECT_TRUE(b->isPointExit);
    EXPECT_FALSE(b->isPointDown);
    Up(At(0, 300));
    StepUntil(Now() + 1.0);
    EXPECT_TRUE(actedAt_.empty());
    // The release still scales the button back; an ordinary one breathes again.
    if (kind == BtnType::NONE) {
      EXPECT_TRUE(engine::TweenManager::IsTweening(b->transform()));
      EXPECT_NE(Scale(b), (Vector3{0.8f, 0.7f, 1}));
    } else {
      EXPECT_EQ(Scale(b), (Vector3{1, 1, 1}));
    }
    engine::DestroyImmediate(b->gameObject());
  }
}

TEST_F(PanelButtonTest, AButtonThatIsNotInteractableIgnoresThePointerAndStopsBreathing) {
  BtnAnimationBase* b = MakeButton(BtnType::NONE);
  Step(10);
  button_->SetInteractable(false);
  Tap(At(0, 0));
  StepUntil(Now() + 0.5);
  EXPECT_TRUE(actedAt_.empty());
  EXPECT_FALSE(b->isPointDown);
  // The breath under way ends; no new one starts.
  StepUntil(Now() + 2.5);
  EXPECT_FALSE(engine::TweenManager::IsTweening(b->transform()));
  const Vector3 rest = Scale(b);
  StepUntil(Now() + 1.0);
  EXPECT_EQ(Scale(b), rest);

  // Interactable from the start: breathing starts with SetType; not interactable: it does not.
  engine::DestroyImmediate(b->gameObject());
  BtnAnimationBase* off = MakeButton(BtnType::STATIC);
  button_->SetInteractable(false);
  off->SetType(BtnType::NONE);
  Step(5);
  EXPECT_FALSE(engine::TweenManager::IsTweening(off->transform()));
}

TEST_F(PanelButtonTest, AnEmptyActionOrAFailingOneLeavesTheButtonWorking) {
  BtnAnimationBase* b = MakeButton(BtnType::STATIC);
  b->action = nullptr;
  Step(5);
  Tap(At(0, 0));
  Step(3);
  int runs = 0;
  b->action = [&runs] {
    ++runs;
    throw std::runtime_error("handler failed");
  };
  engine::Log::Clear();
  Tap(At(0, 0));
  Step(3);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(engine::Log::Contains("UI error :handler failed"));
  Tap(At(0, 0));
  Step(3);
  EXPECT_EQ(runs, 2);
}

TEST_F(PanelButtonTest, EveryClickOfAnInteractableButtonPlaysTheClickSound) {
  engine::Prefs::OpenInMemory();
  DataManager::Instance().dDataAudio =
      ConfigTable::Parse("Sound keys of the test.\nkey,name,\nbutton,button,", "Data/Audio");
  engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
  ASSERT_TRUE(SoundController::Sound);
  engine::Audio::TakePlays();
  auto clicks = [] {
    int n = 0;
    for (const engine::PlayRecord& r : engine::Audio::TakePlays()) n += r.clip == "Audio/button";
    return n;
  };

  for (BtnType kind : {BtnType::NONE, BtnType::STATIC}) {
    SCOPED_TRACE(Name(kind));
    BtnAnimationBase* b = MakeButton(kind);
    Step(5);
    Down(At(0, 0));
    EXPECT_EQ(clicks(), 0);  // the press is silent; the sound belongs to the click
    Up(At(0, 0));
    EXPECT_EQ(clicks(), 1);
    StepUntil(Now() + 0.1);
    Tap(At(0, 0));
    EXPECT_EQ(clicks(), 1);
    Down(At(0, 0));  // dragged off: no click, no sound
    Move(At(0, 400));
    Up(At(0, 400));
    EXPECT_EQ(clicks(), 0);
    button_->SetInteractable(false);
    Tap(At(0, 0));
    EXPECT_EQ(clicks(), 0);
    engine::DestroyImmediate(b->gameObject());
  }
  DataManager::ResetInstanceForTests();
  engine::Prefs::Close();
}

}  // namespace
