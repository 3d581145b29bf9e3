// Paths: the geometry (through every point, at an even speed) and path tweens on transforms.
#include <gtest/gtest.h>

#include <algorithm>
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

// Compares each component on its own, so a result may be off by up to `tol` on all three axes at
// once.
void ExpectVec(Vector3 got, Vector3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

TEST(TweenPathGeometry, BothKindsPassThroughEveryPoint) {
  const std::vector<Vector3> pts = {{0, 0, 0}, {1, 2, 0}, {4, 2, -2}, {5, -1, 0}, {5, -3, 1}};
  for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
    SCOPED_TRACE(type == PathType::Linear ? "linear" : "catmull-rom");
    TweenPath path(type, pts, 10);
    for (size_t i = 0; i < pts.size(); ++i) {
      ExpectVec(path.PointAt(path.FractionAtPoint(i)), pts[i]);
      // Five points make four segments, so the last index has no segment of its own and is left
      // out here.
      if (i + 1 < pts.size()) ExpectVec(path.SegmentPoint(i, 0), pts[i]);
    }
    EXPECT_EQ(path.PointAt(0), pts.front());
    EXPECT_EQ(path.PointAt(1), pts.back());
    // Fractions outside 0..1 clamp to the ends instead of extrapolating.
    EXPECT_EQ(path.PointAt(-1), pts.front());
    EXPECT_EQ(path.PointAt(2), pts.back());
  }
}

TEST(TweenPathGeometry, LinearPathsAreMeasuredExactly) {
  // The legs are 3 and 1 units long, so the corner lies at 3/4 of the length. Fraction 0.5 is 2
  // units along the first leg; 0.875 is 3.5 units, half way up the second.
  TweenPath path(PathType::Linear, {{0, 0, 0}, {3, 0, 0}, {3, 1, 0}}, 10);
  EXPECT_FLOAT_EQ(path.length(), 4);
  EXPECT_FLOAT_EQ(path.FractionAtPoint(1), 0.75f);
  ExpectVec(path.PointAt(0.5f), {2, 0, 0});
  ExpectVec(path.PointAt(0.875f), {3, 0.5f, 0});
}

TEST(TweenPathGeometry, CurvesAreTravelledAtAnEvenSpeed) {
  // Unevenly spaced points: equal fractions still give (nearly) equal steps.
  TweenPath path(PathType::CatmullRom, {{0, 0, 0}, {0.5f, 1, 0}, {1, 0, 0}, {4, 2, 0}}, 10);
  std::vector<float> steps;
  Vector3 prev = path.PointAt(0);
  for (int i = 1; i <= 50; ++i) {
    Vector3 p = path.PointAt(i / 50.0f);
    // This is the straight distance between two samples, which cuts across bends and so comes out
    // shorter than the stretch of curve between them. The lower bound below therefore leaves more
    // room than the upper one.
    steps.push_back(Vector3::Distance(prev, p));
    prev = p;
  }
  auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
  EXPECT_GT(*lo, 0.75f * path.length() / 50);
  EXPECT_LT(*hi, 1.1f * path.length() / 50);
  // The curve, not the chord: the middle of the second segment by the Catmull-Rom formula
  // (the chord's middle would be (0.75, 0.5)).
  ExpectVec(path.SegmentPoint(1, 0.5f), {0.59375f, 0.4375f, 0});
}

TEST(TweenPathGeometry, DegeneratePathsStayPut) {
  TweenPath one(PathType::CatmullRom, {{1, 2, 3}}, 10);
  EXPECT_EQ(one.PointAt(0.5f), (Vector3{1, 2, 3}));
  // Two equal points give a length of zero; a division by it would yield NaN, which fails the
  // equality check below.
  TweenPath same(PathType::Linear, {{1, 1, 0}, {1, 1, 0}}, 10);
  EXPECT_EQ(same.length(), 0.0f);
  EXPECT_EQ(same.PointAt(0.3f), (Vector3{1, 1, 0}));
  // With no points at all, and a resolution of 0, the result is the origin.
  TweenPath none(PathType::Linear, {}, 0);
  EXPECT_EQ(none.PointAt(0.3f), (Vector3{0, 0, 0}));
}

class TweenPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    TweenManager::Reset();
    Log::SetEcho(false);
    tr = GameObject::Create("icon")->transform();
  }
  void TearDown() override {
    // Tweens go first, while the transforms they write to still exist.
    TweenManager::Reset();
    World::Reset();
  }
  Transform* tr = nullptr;
};

TEST_F(TweenPathTest, AFlightFollowsItsCurveThroughTheBendToTheEnd) {
  // A goal icon's flight: from P over a bend point to the counter.
  const Vector3 p{-1, -2, 0}, bend{0, 0.75f, -2}, end{2, 4, 0};
  tr->SetLocalPosition(p);
  int done = -1;
  std::vector<Vector3> seen;
  DoLocalPath(tr, {p, bend, end}, 1.0f, PathType::CatmullRom, 10)
      ->SetEase(Ease::Linear)
      ->OnUpdate([&] { seen.push_back(tr->localPosition()); })
      ->OnComplete([&] { done = Time::frameCount(); });
  // The cap of 100 frames ends the loop even if the tween never completes; `done` then stays -1
  // and the next check fails.
  for (int i = 0; i < 100 && done < 0; ++i) World::StepHeadless();
  EXPECT_EQ(done, 60);
  EXPECT_EQ(tr->localPosition(), end);
  // It passes close to the bend (the frames sample the curve every 1/60 of its length).
  float nearest = 1e9f;
  for (Vector3 v : seen) nearest = std::min(nearest, Vector3::Distance(v, bend));
  TweenPath path(PathType::CatmullRom, {p, bend, end}, 10);
  // Samples lie about 1/60 of the length apart, so the closest one should be within half of that;
  // the bound leaves a factor of two.
  EXPECT_LT(nearest, path.length() / 60);
  // Each frame is where the path says.
  ExpectVec(seen[29], path.PointAt(0.5f));
}

TEST_F(TweenPathTest, WorldPathsUseWorldPositionsAndRelativePathsOffsetsFromTheStart) {
  GameObject* board = GameObject::Create("board");
  board->transform()->SetLocalPosition({10, 0, 0});
  tr->SetParent(board->transform(), false);
  tr->SetLocalPosition({0, 0, 0});
  // World (10, 0) up to (10, 5), then right to (15, 5): ten units in 0.4 s.
  DoPath(tr, {{10, 5, 0}, {15, 5, 0}}, 0.4f, PathType::Linear)->SetEase(Ease::Linear);
  // 18 frames are 0.3 s, three quarters of the way: 7.5 of the 10 units, which is 5 up and 2.5 to
  // the right.
  for (int i = 0; i < 18; ++i) World::StepHeadless();
  ExpectVec(tr->position(), {12.5f, 5, 0});
  for (int i = 0; i < 6; ++i) World::StepHeadless();
  ExpectVec(tr->position(), {15, 5, 0});
  ExpectVec(tr->localPosition(), {5, 5, 0});

  // Both offsets count from the start (5, 5, 0), not from each other: the end is (6, 4, 0), where
  // adding them up would give (6, 3, 0).
  DoLocalPath(tr, {{0, -1, 0}, {1, -1, 0}}, 0.5f, PathType::Linear)->SetRelative();
  for (int i = 0; i < 30; ++i) World::StepHeadless();
  ExpectVec(tr->localPosition(), {6, 4, 0});
}

TEST_F(TweenPathTest, IncrementalPathLoopsContinueFromTheLastEnd) {
  DoLocalPath(tr, {{1, 1, 0}, {2, 0, 0}}, 0.2f, PathType::CatmullRom)
      ->SetLoops(3, LoopType::Incremental);
  // Three loops of 0.2 s take 36 frames. Each moves the start by the path's own displacement of
  // (2, 0, 0), so x ends at 2, 4 and then 6.
  for (int i = 0; i < 36; ++i) World::StepHeadless();
  ExpectVec(tr->localPosition(), {6, 0, 0});
}

TEST_F(TweenPathTest, AStraightPathDiesWithItsObject) {
  int completes = 0;
  auto t = DoLocalPath(tr, {{1, 0, 0}, {1, 1, 0}}, 0.5f, PathType::Linear)->OnComplete([&] {
    ++completes;
  });
  World::StepHeadless();
  Destroy(tr->gameObject());
  // The tween would have needed 30 frames in total, so 40 more are enough for a wrongly surviving
  // one to complete and be counted.
  for (int i = 0; i < 40; ++i) World::StepHeadless();
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(completes, 0);
}

}  // namespace
