// The panel stack on the virtual clock: entry, pause, resume and exit slides with their
// timings, the shared mask, the follow-up list and the stack count.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "panel_fixture.h"

namespace {

using Phase = BasePanel::Phase;
using Strings = std::vector<std::string>;

constexpr float kH = PanelTest::kScreenH;

class PanelStackTest : public PanelTest {
 protected:
  // Steps until `entry` is in the journal and returns the game time then (-1 if it never came
  // within `limit` seconds).
  double TimeOf(const std::string& entry, double limit = 5) {
    const double end = Now() + limit;
    while (Now() < end) {
      if (std::find(ProbePanel::journal.begin(), ProbePanel::journal.end(), entry) !=
          ProbePanel::journal.end())
        return Now();
      Step();
    }
    return -1;
  }
};

TEST_F(PanelStackTest, PopPanelWaitsATenthOfASecondThenDropsInWithOvershoot) {
  EXPECT_EQ(ui().GetUICount(), 0);
  ui().OpenPanel(UIPanelType::Win);
  ProbePanel* a = Probe(UIPanelType::Win);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->transform()->parent(), canvas_->transform());
  EXPECT_EQ(ui().GetUICount(), 1);
  EXPECT_EQ(a->GetUIPanelType(), UIPanelType::Win);
  EXPECT_FLOAT_EQ(Y(a), kH);  // one screen above
  EXPECT_FLOAT_EQ(a->canvasGroup->alpha(), 1);
  EXPECT_TRUE(a->canvasGroup->blocksRaycasts());
  EXPECT_EQ(a->phase(), Phase::Entering);

  Step(5);  // 0.083 s: still waiting
  EXPECT_FLOAT_EQ(Y(a), kH);
  float lowest = kH;
  int lowestFrame = 0;
  for (int frame = 6; frame <= 26; ++frame) {
    Step();
    if (Y(a) < lowest) lowest = Y(a), lowestFrame = frame;
  }
  // Down past 0 to about -30 at 0.1 + 0.23 s, then up to 13 at 0.45 s, then 0 at 0.56 s.
  EXPECT_LT(lowest, -25);
  EXPECT_GE(lowest, -30);
  EXPECT_EQ(lowestFrame, 20);
  Step();  // frame 27: 0.45 s
  EXPECT_NEAR(Y(a), 13, 1e-3);
  Step(6);  // frame 33: 0.55 s
  EXPECT_GT(Y(a), 0);
  EXPECT_EQ(a->phase(), Phase::Entering);
  Step();  // frame 34: the first at or after 0.56 s
  EXPECT_FLOAT_EQ(Y(a), 0);
  EXPECT_EQ(a->phase(), Phase::Shown);
}

TEST_F(PanelStackTest, StaticPanelSitsInPlaceAfterATenthAndLeavesWithoutASlide) {
  ui().OpenPanel(UIPanelType::TipWin);
  ProbePanel* s = Probe(UIPanelType::TipWin);
  ASSERT_NE(s, nullptr);
  Step(5);
  EXPECT_FLOAT_EQ(Y(s), kH);
  Step();  // 0.1 s
  EXPECT_EQ(s->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(s->phase(), Phase::Shown);

  ui().ClosePanel(true, false);  // the slide is asked for, but a STATIC panel has none
  const double closed = Now();
  Step(3);
  EXPECT_FLOAT_EQ(Y(s), 0);
  StepUntil(closed + 0.15);  // only the mask fade
  Step();
  EXPECT_EQ(Probe(UIPanelType::TipWin), nullptr);
  EXPECT_FALSE(mask()->activeSelf());
  EXPECT_EQ(ProbePanel::journal, (Strings{"S:exit"}));
}

TEST_F(PanelStackTest, OpeningOnTopPausesTheOneBelowAndClosingResumesIt) {
  ui().OpenPanel(UIPanelType::Win);
  ProbePanel* a = Probe(UIPanelType::Win);
  StepUntil(1.0);
  ui().OpenPanel(UIPanelType::Lose);
  ProbePanel* b = Probe(UIPanelType::Lose);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(StackLabels(), (Strings{"A", "B"}));
  EXPECT_EQ(ProbePanel::journal, (Strings{"A:pause"}));
  // Paused: input off at once; up to 30 in 0.12 s, down to -H by 0.37 s, then transparent.
  EXPECT_FALSE(a->canvasGroup->blocksRaycasts());
  EXPECT_EQ(a->phase(), Phase::Paused);
  float highest = Y(a);
  while (Now() < 1.2) {
    Step();
    highest = std::max(highest, Y(a));
  }
  EXPECT_GT(highest, 25);
  EXPECT_LE(highest, 30);
  StepUntil(1.36);
  EXPECT_FLOAT_EQ(a->canvasGroup->alpha(), 1);
  StepUntil(1.37);
  EXPECT_FLOAT_EQ(Y(a), -kH);
  EXPECT_FLOAT_EQ(a->canvasGroup->alpha(), 0);

  StepUntil(2.0);
  EXPECT_EQ(b->phase(), Phase::Shown);
  ui().ClosePanel(true, false);
  EXPECT_EQ(ui().GetUICount(), 1);
  EXPECT_EQ(b->phase(), Phase::Exiting);
  // The one below comes back at once above the screen, visible and taking input again...
  EXPECT_EQ(a->phase(), Phase::Resuming);
  EXPECT_TRUE(a->canvasGroup->blocksRaycasts());
  EXPECT_FLOAT_EQ(a->canvasGroup->alpha(), 1);
  EXPECT_FLOAT_EQ(Y(a), kH);
  // ...while the closed one rises to 30 and falls to -2H in 0.35 s, and goes.
  StepUntil(2.1);
  EXPECT_NEAR(Y(b), 30, 1e-3);
  const double exited = TimeOf("B:exit");
  EXPECT_NEAR(exited, 2.35, 1.0 / 60);
  Step();
  EXPECT_EQ(Probe(UIPanelType::Lose), nullptr);
  // ...and drops in only after 0.46 s; OnResume runs when the drop ends (0.46 + 0.46 s).
  StepUntil(2.45);
  EXPECT_FLOAT_EQ(Y(a), kH);
  const double resumed = TimeOf("A:resume");
  EXPECT_GE(resumed, 2.92 - 1e-6);
  EXPECT_LE(resumed, 2.92 + 2.0 / 60);
  EXPECT_FLOAT_EQ(Y(a), 0);
  EXPECT_EQ(a->phase(), Phase::Shown);
  EXPECT_EQ(ProbePanel::journal, (Strings{"A:pause", "B:exit", "A:resume"}));
  EXPECT_TRUE(mask()->activeSelf());
  EXPECT_FLOAT_EQ(maskAlpha(), 1);
}

TEST_F(PanelStackTest, MaskFadesInWithTheFirstPanelAndOutAfterTheLastOnesExit) {
  EXPECT_FALSE(mask()->activeSelf());
  ui().OpenPanel(UIPanelType::Win);
  EXPECT_TRUE(mask()->activeSelf());
  EXPECT_FLOAT_EQ(maskAlpha(), 0);
  Step(6);
  EXPECT_GT(maskAlpha(), 0);
  EXPECT_LT(maskAlpha(), 1);
  Step(6);  // 0.2 s
  EXPECT_FLOAT_EQ(maskAlpha(), 1);
  ui().OpenPanel(UIPanelType::Lose);  // a second panel leaves the mask alone
  EXPECT_FLOAT_EQ(maskAlpha(), 1);
  StepUntil(1.0);

  ui().ClosePanel(true, false);  // Lose: the one below resumes, the mask stays
  StepUntil(2.0);
  EXPECT_TRUE(mask()->activeSelf());
  EXPECT_FLOAT_EQ(maskAlpha(), 1);

  ui().ClosePanel(true, false);  // the last one: exit slide 0.35 s, then the fade 0.15 s
  EXPECT_EQ(ui().GetUICount(), 0);
  StepUntil(2.34);
  EXPECT_FLOAT_EQ(maskAlpha(), 1);
  StepUntil(2.45);
  EXPECT_TRUE(mask()->activeSelf());
  EXPECT_GT(maskAlpha(), 0);
  EXPECT_LT(maskAlpha(), 1);
  EXPECT_NE(Probe(UIPanelType::Win), nullptr);  // the panel goes when the fade ends
  StepUntil(2.5 + 1.0 / 60);
  EXPECT_FALSE(mask()->activeSelf());
  EXPECT_EQ(Probe(UIPanelType::Win), nullptr);
}

TEST_F(PanelStackTest, ClosingTheLastPanelWithoutTheSlideStillFadesTheMask) {
  ui().OpenPanel(UIPanelType::Win);
  StepUntil(1.0);
  ProbePanel* a = Probe(UIPanelType::Win);
  ui().ClosePanel(false, false);
  EXPECT_FLOAT_EQ(Y(a), 0);  // no slide
  Step(4);
  EXPECT_TRUE(mask()->activeSelf());
  EXPECT_LT(maskAlpha(), 1);
  StepUntil(1.15 + 1.0 / 60);
  EXPECT_FALSE(mask()->activeSelf());
  EXPECT_EQ(Probe(UIPanelType::Win), nullptr);
  EXPECT_EQ(ProbePanel::journal, (Strings{"A:exit"}));
}

TEST_F(PanelStackTest, OpeningTheTypeOnTopOnlyBringsBackAHiddenMask) {
  ui().OpenPanel(UIPanelType::Win);
  StepUntil(1.0);
  ProbePanel* a = Probe(UIPanelType::Win);
  ui().HideMaskNow();
  ui().OpenPanel(UIPanelType::Win);
  EXPECT_EQ(ui().GetUICount(), 1);
  EXPECT_EQ(Probe(UIPanelType::Win), a);
  EXPECT_EQ(a->phase(), Phase::Shown);
  EXPECT_FLOAT_EQ(Y(a), 0);
  EXPECT_TRUE(mask()->activeSelf());
  EXPECT_FLOAT_EQ(maskAlpha(), 0);
  StepUntil(1.2);
  EXPECT_FLOAT_EQ(maskAlpha(), 1);
  EXPECT_TRUE(ProbePanel::journal.empty());
}

TEST_F(PanelStackTest, ClosingAnEmptyStackDoesNothing) {
  ui().ClosePanel(true, false);
  ui().ClosePanel(false, true);
  EXPECT_EQ(ui().GetUICount(), 0);
  EXPECT_FALSE(mask()->activeSelf());
  EXPECT_TRUE(engine::Log::TakeLines().empty());
}

TEST_F(PanelStackTest, FollowUpsOpenOneByOneWhenTheStackRunsEmpty) {
  ui().OpenPanel(UIPanelType::Win, {UIPanelType::Lose, UIPanelType::Pause});
  EXPECT_EQ(ui().listType, (std::vector<UIPanelType>{UIPanelType::Lose, UIPanelType::Pause}));
  StepUntil(1.0);
  ProbePanel* a = Probe(UIPanelType::Win);

  ui().ClosePanel(true, false);
  EXPECT_EQ(StackLabels(), (Strings{"B"}));  // at once, while A slides out
  EXPECT_EQ(ui().listType, (std::vector<UIPanelType>{UIPanelType::Pause}));
  EXPECT_EQ(a->phase(), Phase::Exiting);
  for (int i = 0; i < 40; ++i) {  // the mask never dips for the chain
    Step();
    ASSERT_TRUE(mask()->activeSelf());
    ASSERT_FLOAT_EQ(maskAlpha(), 1);
  }
  EXPECT_EQ(Probe(UIPanelType::Win), nullptr);
  EXPECT_EQ(Probe(UIPanelType::Lose)->phase(), Phase::Shown);

  ui().ClosePanel(true, false);
  EXPECT_EQ(StackLabels(), (Strings{"C"}));
  EXPECT_TRUE(ui().listType.empty());
  StepUntil(3.0);
  ui().ClosePanel(true, false);
  StepUntil(3.6);
  EXPECT_EQ(ui().GetUICount(), 0);
  EXPECT_FALSE(mask()->activeSelf());
  EXPECT_EQ(ProbePanel::journal, (Strings{"A:exit", "B:exit", "C:exit"}));
}

TEST_F(PanelStackTest, FollowUpsWaitWhileAPanelBelowCanBeResumed) {
  ui().OpenPanel(UIPanelType::Win);
  ui().OpenPanel(UIPanelType::Lose, {UIPanelType::Pause});
  StepUntil(1.0);
  ui().ClosePanel(true, false);
  EXPECT_EQ(StackLabels(), (Strings{"A"}));  // resumed, not the follow-up
  EXPECT_EQ(ui().listType, (std::vector<UIPanelType>{UIPanelType::Pause}));
  StepUntil(2.0);
  ui().ClosePanel(true, false);  // A closes with a follow-up pending: no mask fade
  EXPECT_EQ(StackLabels(), (Strings{"C"}));
  StepUntil(2.6);
  EXPECT_TRUE(mask()->activeSelf());
  EXPECT_FLOAT_EQ(maskAlpha(), 1);
}

TEST_F(PanelStackTest, ClearAllUIClosesTheTopWithoutResumingOrFollowingUp) {
  ui().OpenPanel(UIPanelType::Win);
  ui().OpenPanel(UIPanelType::Lose, {UIPanelType::Pause});
  StepUntil(1.0);
  ProbePanel* a = Probe(UIPanelType::Win);
  ui().ClosePanel(true, true);
  EXPECT_EQ(StackLabels(), (Strings{"A"}));
  StepUntil(2.5);
  EXPECT_EQ(a->phase(), Phase::Paused);
  EXPECT_FALSE(a->canvasGroup->blocksRaycasts());
  EXPECT_FLOAT_EQ(a->canvasGroup->alpha(), 0);
  EXPECT_EQ(ProbePanel::journal, (Strings{"A:pause", "B:exit"}));
  EXPECT_EQ(Probe(UIPanelType::Pause), nullptr);
  EXPECT_TRUE(mask()->activeSelf());  // A is still open
}

TEST_F(PanelStackTest, ClearUIForgetsTheStackAndTheFollowUps) {
  ui().OpenPanel(UIPanelType::Win, {UIPanelType::Pause});
  ui().OpenPanel(UIPanelType::Lose);
  EXPECT_EQ(ui().GetUICount(), 2);
  ui().ClearUI();
  EXPECT_EQ(ui().GetUICount(), 0);
  EXPECT_TRUE(ui().listType.empty());
  ui().ClosePanel(true, false);  // nothing to close any more
  EXPECT_NE(Probe(UIPanelType::Lose), nullptr);
}

TEST_F(PanelStackTest, StackCountFollowsOpensAndClosesAndDestroyedPanels) {
  EXPECT_EQ(ui().GetUICount(), 0);
  ui().OpenPanel(UIPanelType::Win);
  ui().OpenPanel(UIPanelType::Lose);
  ui().OpenPanel(UIPanelType::Pause);
  EXPECT_EQ(ui().GetUICount(), 3);
  ui().ClosePanel(false, false);
  EXPECT_EQ(ui().GetUICount(), 2);  // at once, before the exit ends
  // A panel destroyed behind the stack's back (a scene change) no longer counts.
  engine::DestroyImmediate(Probe(UIPanelType::Lose)->gameObject());
  EXPECT_EQ(ui().GetUICount(), 1);
  EXPECT_EQ(StackLabels(), (Strings{"A"}));
}

// Open points of the stack, decided: a type already lower on the stack moves to the top
// instead of standing twice; a panel opened while the mask fades out keeps the mask.
TEST_F(PanelStackTest, ATypeLowerOnTheStackMovesToTheTop) {
  ui().OpenPanel(UIPanelType::Win);
  ui().OpenPanel(UIPanelType::Lose);
  StepUntil(1.0);
  ui().OpenPanel(UIPanelType::Win);
  EXPECT_EQ(StackLabels(), (Strings{"B", "A"}));
  StepUntil(2.0);
  EXPECT_EQ(Probe(UIPanelType::Win)->phase(), Phase::Shown);
  EXPECT_EQ(Probe(UIPanelType::Lose)->phase(), Phase::Paused);
  ui().ClosePanel(true, false);
  ui().ClosePanel(true, false);
  StepUntil(3.0);
  EXPECT_EQ(ui().GetUICount(), 0);
  EXPECT_EQ(Probe(UIPanelType::Win), nullptr);
  EXPECT_EQ(Probe(UIPanelType::Lose), nullptr);
}

TEST_F(PanelStackTest, APanelOpenedWhileTheMaskFadesOutKeepsIt) {
  ui().OpenPanel(UIPanelType::Win);
  StepUntil(1.0);
  ui().ClosePanel(false, false);
  StepUntil(1.05);
  const float fading = maskAlpha();
  EXPECT_LT(fading, 1);
  ui().OpenPanel(UIPanelType::Lose);
  StepUntil(1.3);
  EXPECT_EQ(Probe(UIPanelType::Win), nullptr);  // the closed one still went
  EXPECT_TRUE(mask()->activeSelf());
  EXPECT_FLOAT_EQ(maskAlpha(), 1);
  EXPECT_EQ(StackLabels(), (Strings{"B"}));
}

TEST_F(PanelStackTest, ReopeningAPanelWhileItSlidesOutCancelsItsExit) {
  ui().OpenPanel(UIPanelType::Win);
  StepUntil(1.0);
  ProbePanel* a = Probe(UIPanelType::Win);
  ui().ClosePanel(true, false);
  StepUntil(1.2);
  ui().OpenPanel(UIPanelType::Win);
  EXPECT_EQ(Probe(UIPanelType::Win), a);  // the same live object enters again
  StepUntil(2.5);
  ASSERT_EQ(Probe(UIPanelType::Win), a);
  EXPECT_EQ(a->phase(), Phase::Shown);
  EXPECT_FLOAT_EQ(Y(a), 0);
  EXPECT_TRUE(mask()->activeSelf());
  EXPECT_FLOAT_EQ(maskAlpha(), 1);
  EXPECT_TRUE(ProbePanel::journal.empty());
}

}  // namespace
