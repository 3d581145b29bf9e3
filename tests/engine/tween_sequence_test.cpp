// Sequences: timeline layout (append, join, insert, intervals, prepend), exact end frames,
// callbacks on the timeline, loops, nesting, easing of the timeline, jumps and kills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using namespace engine::tween;

namespace {

class TweenSequence : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    TweenManager::Reset();
    Log::SetEcho(false);
    Log::Clear();
    go = GameObject::Create("obj");
    tr = go->transform();
  }
  void TearDown() override {
    TweenManager::Reset();
    World::Reset();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::StepHeadless();
  }
  static int RunUntil(const int& frame, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && frame < 0; ++i) World::StepHeadless();
    return frame;
  }
  static TweenCallback MarkFrame(int* frame) {
    return [frame] { *frame = Time::frameCount(); };
  }
  static TweenCallback Count(int* n) {
    return [n] { ++*n; };
  }
  // Linear local x move, for timelines whose values are easy to predict.
  TweenPtr X(float end, float seconds) {
    return DoLocalMoveX(tr, end, seconds)->SetEase(Ease::Linear);
  }
  GameObject* go = nullptr;
  Transform* tr = nullptr;
};

TEST_F(TweenSequence, ThreeStepsOf023012And011EndOnFrame28) {
  // The pop-in of a panel: y to -30, 13 and 0, each OutQuad.
  int first = -1, second = -1, done = -1;
  auto seq = Sequence::Create();
  seq->Append(DoLocalMoveY(tr, -30, 0.23f)->SetEase(Ease::OutQuad)->OnComplete(MarkFrame(&first)))
      ->Append(DoLocalMoveY(tr, 13, 0.12f)->SetEase(Ease::OutQuad)->OnComplete(MarkFrame(&second)))
      ->Append(DoLocalMoveY(tr, 0, 0.11f)->SetEase(Ease::OutQuad));
  seq->OnComplete(MarkFrame(&done));
  EXPECT_FLOAT_EQ(seq->Duration(), 0.46f);
  EXPECT_EQ(RunUntil(done), 28);
  EXPECT_EQ(first, 14);   // 0.2333 s
  EXPECT_EQ(second, 21);  // 0.35 s
  EXPECT_EQ(tr->localPosition().y, 0.0f);
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenSequence, StepsHandOverExactValuesEvenWhenAFrameSpansTheBoundary) {
  auto seq = Sequence::Create();
  seq->Append(X(-30, 0.23f))->Append(X(13, 0.12f));
  Frames(14);  // 0.2333 s: the first step ended at 0.23 s, the second runs 3 333 us in
  EXPECT_NEAR(tr->localPosition().x, -30 + 43 * (3333.0f / 120000.0f), 1e-3f);
}

TEST_F(TweenSequence, JoinRunsAlongsideTheLastAddedTween) {
  int xDone = -1, sDone = -1;
  auto seq = Sequence::Create();
  seq->Append(X(6, 0.3f)->OnComplete(MarkFrame(&xDone)))
      ->Join(DoScale(tr, 3.0f, 0.3f)->SetEase(Ease::Linear)->OnComplete(MarkFrame(&sDone)))
      ->Append(DoLocalMoveY(tr, 1, 0.2f))
      ->Join(DoLocalMoveZ(tr, 1, 0.1f)->SetDelay(0.05f));
  EXPECT_FLOAT_EQ(seq->Duration(), 0.5f);
  Frames(9);  // 0.15 s: both half way
  EXPECT_NEAR(tr->localPosition().x, 3, 1e-4f);
  EXPECT_NEAR(tr->localScale().x, 2, 1e-4f);
  Frames(9);
  EXPECT_EQ(xDone, 18);
  EXPECT_EQ(sDone, 18);
  Frames(3);  // 0.35 s: the joined z move waits for its own 0.05 s delay
  EXPECT_EQ(tr->localPosition().z, 0.0f);
  Frames(12);
  EXPECT_EQ(tr->localPosition(), (Vector3{6, 1, 1}));
}

TEST_F(TweenSequence, InsertPlacesATweenAtItsTimeAndStretchesTheSequence) {
  int started = -1, done = -1, seqDone = -1;
  auto seq = Sequence::Create();
  seq->Append(X(1, 0.1f))
      ->Insert(
          0.3f,
          DoLocalMoveY(tr, 2, 0.2f)->OnStart(MarkFrame(&started))->OnComplete(MarkFrame(&done)));
  seq->OnComplete(MarkFrame(&seqDone));
  EXPECT_FLOAT_EQ(seq->Duration(), 0.5f);
  EXPECT_EQ(RunUntil(seqDone), 30);
  EXPECT_EQ(started, 18);
  EXPECT_EQ(done, 30);
  EXPECT_EQ(tr->localPosition(), (Vector3{1, 2, 0}));
}

TEST_F(TweenSequence, IntervalsAndCallbacksOnTheTimeline) {
  std::vector<std::string> log;
  auto note = [&](const char* what) {
    return [&log, what] {
      log.push_back(std::string(what) + "@" + std::to_string(Time::frameCount()));
    };
  };
  auto seq = Sequence::Create();
  seq->AppendInterval(0.1f)                        // 0 .. 0.1
      ->AppendCallback(note("a"))                  // 0.1 -> frame 6
      ->Append(X(1, 0.2f)->OnComplete(note("x")))  // 0.1 .. 0.3 -> frame 18
      ->AppendCallback(note("b"))                  // 0.3, after the x tween's end in the same frame
      ->InsertCallback(0.25f, note("c"))           // frame 15
      ->InsertCallback(0, note("zero"))            // the sequence's first step
      ->PrependInterval(0.05f);                    // everything 3 frames later
  seq->OnComplete(note("done"));
  Frames(40);
  const std::vector<std::string> want = {"zero@3", "a@9", "c@18", "x@21", "b@21", "done@21"};
  EXPECT_EQ(log, want);
}

TEST_F(TweenSequence, PrependPutsATweenFirstAndJoinAfterAnIntervalStartsWithIt) {
  auto seq = Sequence::Create();
  seq->Append(DoLocalMoveY(tr, 1, 0.1f)->SetEase(Ease::Linear))
      ->Prepend(X(2, 0.2f))   // x first (0 .. 0.2), y after (0.2 .. 0.3)
      ->AppendInterval(0.1f)  // 0.3 .. 0.4
      ->Join(DoLocalMoveZ(tr, 3, 0.1f)->SetEase(Ease::Linear));  // 0.3 .. 0.4
  EXPECT_FLOAT_EQ(seq->Duration(), 0.4f);
  Frames(6);
  EXPECT_NEAR(tr->localPosition().x, 1, 1e-4f);
  EXPECT_EQ(tr->localPosition().y, 0.0f);
  Frames(15);  // 0.35 s
  EXPECT_EQ(tr->localPosition().y, 1.0f);
  EXPECT_NEAR(tr->localPosition().z, 1.5f, 1e-3f);
}

TEST_F(TweenSequence, AStepStartsFromWhereThePreviousStepEnded) {
  // Each step reads its start when it starts, so a relative step builds on the one before.
  auto seq = Sequence::Create();
  seq->Append(X(5, 0.1f))->Append(X(2, 0.1f)->SetRelative())->Append(X(-1, 0.1f)->SetRelative());
  Frames(18);
  EXPECT_EQ(tr->localPosition().x, 6.0f);
}

TEST_F(TweenSequence, AFinishedStepNoLongerWritesItsValue) {
  // A short move inserted over a long one wins while it runs; once it has ended the long one
  // shows again (a finished step is not written again every frame).
  auto seq = Sequence::Create();
  seq->Insert(0, X(10, 1.0f))->Insert(0.2f, X(-10, 0.2f));
  Frames(18);  // 0.3 s
  EXPECT_LT(tr->localPosition().x, 0.0f);
  Frames(27);  // 0.75 s
  EXPECT_NEAR(tr->localPosition().x, 7.5f, 1e-3f);
}

TEST_F(TweenSequence, RestartLoopsRewindEverythingAndRunCallbacksEachLoop) {
  int calls = 0, steps = 0, childCompletes = 0;
  auto seq = Sequence::Create();
  seq->InsertCallback(0, Count(&calls))
      ->Append(X(10, 0.2f)->OnComplete(Count(&childCompletes)))
      ->Append(DoLocalMoveY(tr, 5, 0.1f)->SetEase(Ease::Linear));
  seq->SetLoops(3, LoopType::Restart)->OnStepComplete(Count(&steps));
  Frames(18 + 3);  // second loop, 0.05 s in: back at the start values, x moving again
  EXPECT_NEAR(tr->localPosition().x, 2.5f, 1e-3f);
  EXPECT_EQ(tr->localPosition().y, 0.0f);
  Frames(36);
  EXPECT_EQ(tr->localPosition(), (Vector3{10, 5, 0}));
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(childCompletes, 3);
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenSequence, YoyoPlaysTheTimelineBackwards) {
  auto seq = Sequence::Create();
  seq->Append(X(10, 0.2f))->Append(DoLocalMoveY(tr, 5, 0.2f)->SetEase(Ease::Linear));
  seq->SetLoops(2, LoopType::Yoyo);
  Frames(24 + 6);  // 0.1 s into the way back: y half way down, x still at 10
  EXPECT_NEAR(tr->localPosition().y, 2.5f, 1e-3f);
  EXPECT_EQ(tr->localPosition().x, 10.0f);
  Frames(18);
  EXPECT_EQ(tr->localPosition(), (Vector3{0, 0, 0}));
}

TEST_F(TweenSequence, NestedSequencesAndDelaysAddUp) {
  int done = -1;
  auto inner = Sequence::Create();
  inner->Append(X(1, 0.1f))->Append(X(2, 0.1f));
  auto outer = Sequence::Create();
  outer->AppendInterval(0.1f)->Append(inner)->Append(DoLocalMoveY(tr, 1, 0.1f));
  outer->SetDelay(0.1f)->OnComplete(MarkFrame(&done));
  EXPECT_FLOAT_EQ(outer->Duration(), 0.4f);
  EXPECT_TRUE(inner->IsNested());
  EXPECT_EQ(TweenManager::ActiveCount(), 1u);
  EXPECT_EQ(RunUntil(done), 30);
  EXPECT_EQ(tr->localPosition(), (Vector3{2, 1, 0}));
}

TEST_F(TweenSequence, TheSequenceEaseWarpsItsWholeTimeline) {
  auto seq = Sequence::Create();
  seq->Append(X(10, 1.0f));
  EXPECT_EQ(seq->ease(), Ease::Linear);
  seq->SetEase(Ease::InQuad);
  Frames(30);
  EXPECT_NEAR(tr->localPosition().x, 2.5f, 1e-3f);
  Frames(30);
  EXPECT_EQ(tr->localPosition().x, 10.0f);
}

TEST_F(TweenSequence, KillWithCompleteSetsEveryEndValueAndSkipsInnerCallbacks) {
  int inner = 0, completes = 0;
  auto seq = Sequence::Create();
  seq->Append(X(3, 0.5f))
      ->AppendCallback(Count(&inner))
      ->Append(DoLocalMoveY(tr, 4, 0.5f)->OnComplete(Count(&inner)))
      ->Join(DoScale(tr, 2.0f, 0.2f)->SetDelay(0.1f));
  seq->OnComplete(Count(&completes));
  Frames(5);
  seq->Kill(true);
  EXPECT_EQ(tr->localPosition(), (Vector3{3, 4, 0}));
  EXPECT_EQ(tr->localScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(inner, 0);
  Frames(60);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(inner, 0);
}

TEST_F(TweenSequence, GotoJumpsBothWaysAndRestartRewinds) {
  auto seq = Sequence::Create();
  seq->Append(X(10, 0.2f))->Append(DoLocalMoveY(tr, 10, 0.2f)->SetEase(Ease::Linear));
  seq->SetAutoKill(false);
  seq->Goto(0.3f);
  EXPECT_EQ(tr->localPosition(), (Vector3{10, 5, 0}));
  seq->Goto(0.1f);
  EXPECT_EQ(tr->localPosition(), (Vector3{5, 0, 0}));
  seq->Goto(0.4f);
  EXPECT_TRUE(seq->IsComplete());
  EXPECT_EQ(tr->localPosition(), (Vector3{10, 10, 0}));
  seq->Restart();
  EXPECT_EQ(tr->localPosition(), (Vector3{0, 0, 0}));
  Frames(12);
  EXPECT_EQ(tr->localPosition(), (Vector3{10, 0, 0}));
}

TEST_F(TweenSequence, ASequenceDiesWithAnyObjectItAnimates) {
  GameObject* doomed = GameObject::Create("doomed");
  int callbacks = 0;
  auto seq = Sequence::Create();
  seq->Append(X(1, 0.5f))->Append(DoLocalMoveX(doomed->transform(), 1, 0.5f));
  seq->AppendCallback(Count(&callbacks))->OnComplete(Count(&callbacks))->OnKill(Count(&callbacks));
  Frames(3);
  Destroy(doomed);
  Frames(2);
  EXPECT_FALSE(seq->IsActive());
  Frames(60);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(TweenManager::IsTweening(tr));
}

TEST_F(TweenSequence, PausingByTargetFreezesASequenceThatMovesIt) {
  // The landing bounce: a sequence on one transform, paused by target and never resumed.
  auto seq = Sequence::Create();
  seq->Append(DoLocalMoveY(tr, 0.06f, 0.08f)->SetEase(Ease::OutSine))
      ->Append(DoLocalMoveY(tr, 0, 0.07f)->SetEase(Ease::InSine))
      ->Append(DoLocalMoveY(tr, 0.01f, 0.06f)->SetEase(Ease::OutSine))
      ->Append(DoLocalMoveY(tr, 0, 0.05f)->SetEase(Ease::InSine));
  Frames(4);
  EXPECT_EQ(TweenManager::PauseAll(go), 1);
  float y = tr->localPosition().y;
  EXPECT_GT(y, 0.0f);
  Frames(30);
  EXPECT_EQ(tr->localPosition().y, y);
  EXPECT_TRUE(TweenManager::IsTweening(tr));
}

TEST_F(TweenSequence, MisuseIsReportedAndIgnored) {
  auto running = X(1, 1.0f);
  Frames(1);
  auto seq = Sequence::Create();
  seq->Append(running);  // already started
  seq->Append(nullptr);
  EXPECT_EQ(seq->size(), 0u);
  EXPECT_TRUE(Log::Contains("Sequence"));
  auto child = DoLocalMoveY(tr, 1, 0.1f);
  seq->Append(child);
  auto other = Sequence::Create();
  other->Append(child);  // already in a sequence
  EXPECT_EQ(other->size(), 0u);
  child->Kill();  // controlled by its sequence
  EXPECT_TRUE(child->IsActive());
  auto forever = DoLocalMoveZ(tr, 1, 0.1f)->SetLoops(-1);
  seq->Append(forever);  // plays once inside
  EXPECT_FLOAT_EQ(seq->Duration(), 0.2f);
  Frames(1);
  seq->Append(X(2, 0.1f));  // the sequence has started
  EXPECT_EQ(seq->size(), 2u);
  Frames(20);
  EXPECT_FALSE(seq->IsActive());
  EXPECT_FALSE(child->IsActive());  // died with its sequence
}

}  // namespace
