// Timed routines: timing on the 60 fps clock, ownership and stopping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Starts coroutines on a component, steps a headless world frame by frame and checks the frame on
// which they resume, or that they never do. The routines report through local variables: they
// write the current frame number into one that starts at -1, or append to a log. SetUp and
// TearDown both reset the world, because it is global and would carry objects and running routines
// from one test into the next. The routines hold pointers or references to a test's locals, so
// those locals must outlive the steps that may resume them.
class Host : public Component {};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Log::SetEcho(false);
    Log::Clear();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
  void TearDown() override { World::Reset(); }
  // Steps until `flag` is set; returns the frame number on which it was set (or -1).
  int FrameWhen(const int& frameSeen, int maxFrames = 200) {
    // Ends as soon as the routine has written its frame, so the limit matters only for a routine
    // that never resumes. The longest wait used here ends on frame 60, well below 200.
    for (int i = 0; i < maxFrames && frameSeen < 0; ++i) World::StepHeadless();
    return frameSeen;
  }
  Host* host = nullptr;
};

Routine WaitThenMark(double seconds, int* frame) {
  co_await Wait(seconds);
  *frame = Time::frameCount();
}

TEST_F(RoutineTest, WaitsResumeOnTheFirstFrameAtOrAfterTheirTime) {
  struct Case {
    double seconds;
    // First frame n with n/60 s at or past the wait: 0.05 s ends exactly on frame 3, while 0.0167
    // s lies just past 1/60 s and needs frame 2. A wait of 0 still gives up the current frame and
    // resumes on frame 1.
    int frame;
  };
  // Started on frame 0; frame n starts at n/60 s.
  for (Case c : {Case{0.01, 1}, Case{0.05, 3}, Case{0.0, 1}, Case{0.1, 6}, Case{1.0, 60},
                 Case{0.0167, 2}}) {
    // The reset restarts the frame count for this case and takes the previous host with it, so
    // host has to be assigned again before use.
    World::Reset();
    host = GameObject::Create("host")->AddComponent<Host>();
    int frame = -1;
    host->StartRoutine(WaitThenMark(c.seconds, &frame));
    EXPECT_EQ(FrameWhen(frame), c.frame) << "wait " << c.seconds;
  }
}

TEST_F(RoutineTest, FirstStepRunsSynchronously) {
  bool ran = false;
  // A coroutine lambda reaches its captures through the closure object, so the closure is kept in
  // a named variable that outlives the routine's steps.
  auto body = [&]() -> Routine {
    ran = true;
    co_await NextFrame();
  };
  host->StartRoutine(body());
  EXPECT_TRUE(ran);
}

TEST_F(RoutineTest, RoutineOnDestroyedObjectNeverResumes) {
  int frame = -1;
  host->StartRoutine(WaitThenMark(0.05, &frame));
  Destroy(host->gameObject());
  for (int i = 0; i < 10; ++i) World::StepHeadless();
  EXPECT_EQ(frame, -1);
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGood) {
  int frame = -1;
  host->StartRoutine(WaitThenMark(0.05, &frame));
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  for (int i = 0; i < 10; ++i) World::StepHeadless();
  EXPECT_EQ(frame, -1);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
  host->gameObject()->SetActive(false);
  int frame = -1;
  RoutineId id = host->StartRoutine(WaitThenMark(0, &frame));
  EXPECT_FALSE(id);
  EXPECT_TRUE(Log::Contains("inactive"));
}

TEST_F(RoutineTest, StopRoutineAndStopAll) {
  int a = -1, b = -1;
  RoutineId ia = host->StartRoutine(WaitThenMark(0.05, &a));
  host->StartRoutine(WaitThenMark(0.05, &b));
  host->StopRoutine(ia);
  EXPECT_FALSE(RoutineScheduler::IsRunning(ia));
  for (int i = 0; i < 5; ++i) World::StepHeadless();
  EXPECT_EQ(a, -1);
  EXPECT_EQ(b, 3);
  int c = -1;
  // Started on frame 5, this wait would end on frame 8, inside the five steps that follow, so an
  // unchanged c proves the stop.
  host->StartRoutine(WaitThenMark(0.05, &c));
  host->StopAllRoutines();
  for (int i = 0; i < 5; ++i) World::StepHeadless();
  EXPECT_EQ(c, -1);
}

TEST_F(RoutineTest, NestedRoutineRunsAndParentResumesAfterIt) {
  std::vector<std::string> log;
  auto child = [&]() -> Routine {
    log.push_back("child start " + std::to_string(Time::frameCount()));
    co_await Wait(0.05);
    log.push_back("child end " + std::to_string(Time::frameCount()));
  };
  auto parent = [&]() -> Routine {
    log.push_back("parent start");
    co_await child();
    log.push_back("parent after " + std::to_string(Time::frameCount()));
  };
  host->StartRoutine(parent());
  for (int i = 0; i < 5; ++i) World::StepHeadless();
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start 0", "child end 3",
                                           "parent after 3"}));
}

TEST_F(RoutineTest, UntilAndEndOfFrame) {
  bool gate = false;
  int resumed = -1;
  auto body = [&]() -> Routine {
    co_await Until([&] { return gate; });
    resumed = Time::frameCount();
  };
  host->StartRoutine(body());
  for (int i = 0; i < 3; ++i) World::StepHeadless();
  EXPECT_EQ(resumed, -1);
  gate = true;
  World::StepHeadless();
  EXPECT_EQ(resumed, 4);

  int eof = -1;
  auto atEnd = [&]() -> Routine {
    co_await EndOfFrame();
    eof = Time::frameCount();
  };
  World::SetPhaseHook(FramePhase::Draw, [&] {
    static bool once = false;
    if (!once) {
      once = true;
      host->StartRoutine(atEnd());
    }
  });
  World::StepHeadless();
  // The hook captures locals by reference and is removed before they go out of scope.
  World::SetPhaseHook(FramePhase::Draw, nullptr);
  EXPECT_EQ(eof, 5);  // same frame: end-of-frame comes after drawing
}

TEST_F(RoutineTest, RoutineMayStopItself) {
  int after = 0;
  auto body = [&]() -> Routine {
    co_await NextFrame();
    host->StopAllRoutines();
    ++after;  // runs to the next suspension, then never again
    co_await NextFrame();
    ++after;
  };
  host->StartRoutine(body());
  for (int i = 0; i < 4; ++i) World::StepHeadless();
  EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, ExceptionInRoutineIsLoggedAndStops) {
  auto body = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  host->StartRoutine(body());
  World::StepHeadless();
  EXPECT_TRUE(Log::Contains("boom"));
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, RoutineHandedToAnotherStarter) {
  int frame = -1;
  Routine r = WaitThenMark(0.01, &frame);  // built here, started elsewhere
  EXPECT_EQ(frame, -1);
  host->StartRoutine(std::move(r));
  World::StepHeadless();
  EXPECT_EQ(frame, 1);
}

TEST_F(RoutineTest, WaitFollowsTheTimeScaleAndRealtimeDoesNot) {
  Time::SetTimeScale(0.5f);
  int scaled = -1, real = -1;
  auto a = [&]() -> Routine {
    co_await Wait(0.1);
    scaled = Time::frameCount();
  };
  auto b = [&]() -> Routine {
    co_await WaitRealtime(0.1);
    real = Time::frameCount();
  };
  host->StartRoutine(a());
  host->StartRoutine(b());
  // At half speed a frame adds 1/120 s of scaled time, so 0.1 s takes 12 frames. The realtime wait
  // ignores the scale and takes 6.
  for (int i = 0; i < 20; ++i) World::StepHeadless();
  EXPECT_EQ(real, 6);
  EXPECT_EQ(scaled, 12);
}

}  // namespace
