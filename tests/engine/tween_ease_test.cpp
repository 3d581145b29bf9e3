// Easing curves: end points, continuity at the ends, symmetry of the in/out pairs, known values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::Easing;

namespace {

float E(Ease e, float t) {
  return Easing::Evaluate(e, t);
}

TEST(TweenEase, EveryCurveStartsAtZeroEndsAtOneAndIsContinuousThere) {
  for (int i = 0; i < int(Ease::Count); ++i) {
    Ease e = Ease(i);
    SCOPED_TRACE(Easing::Name(e));
    EXPECT_EQ(E(e, 0), 0.0f);
    EXPECT_EQ(E(e, 1), 1.0f);
    // Out of range clamps.
    EXPECT_EQ(E(e, -0.5f), 0.0f);
    EXPECT_EQ(E(e, 1.5f), 1.0f);
    // No jump next to the ends (a wrong constant in a formula shows here).
    EXPECT_NEAR(E(e, 1e-5f), 0.0f, 0.01f);
    EXPECT_NEAR(E(e, 1 - 1e-5f), 1.0f, 0.01f);
  }
}

TEST(TweenEase, OutCurvesMirrorInCurvesAndInOutIsPointSymmetric) {
  struct Family {
    Ease in, out, inOut;
  };
  const Family families[] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine},
      {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
      {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
      {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
      {Ease::InBack, Ease::OutBack, Ease::InOutBack},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
      {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(Easing::Name(f.in));
    for (float t = 0.05f; t < 1; t += 0.05f) {
      EXPECT_NEAR(E(f.out, t), 1 - E(f.in, 1 - t), 1e-5f) << "t=" << t;
      EXPECT_NEAR(E(f.inOut, 1 - t), 1 - E(f.inOut, t), 1e-5f) << "t=" << t;
    }
  }
}

TEST(TweenEase, InOutIsTheInCurveCompressedIntoTheFirstHalf) {
  // Families whose InOut is built from the plain In curve (Back uses a larger overshoot, Elastic
  // a longer period, so they are not in this list).
  const std::pair<Ease, Ease> pairs[] = {
      {Ease::InSine, Ease::InOutSine},   {Ease::InQuad, Ease::InOutQuad},
      {Ease::InCubic, Ease::InOutCubic}, {Ease::InQuart, Ease::InOutQuart},
      {Ease::InQuint, Ease::InOutQuint}, {Ease::InExpo, Ease::InOutExpo},
      {Ease::InCirc, Ease::InOutCirc},   {Ease::InBounce, Ease::InOutBounce},
  };
  for (auto [in, inOut] : pairs) {
    SCOPED_TRACE(Easing::Name(inOut));
    for (float t = 0.05f; t < 0.5f; t += 0.05f)
      EXPECT_NEAR(E(inOut, t), 0.5f * E(in, 2 * t), 1e-5f) << "t=" << t;
  }
}

TEST(TweenEase, KnownValues) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InOutSine, 0.25f, 0.5f * (1 - std::sqrt(0.5f))},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InBack, 0.5f, -0.0876975f},  // 0.25 * (2.70158 * 0.5 - 1.70158)
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 1 / 2.75f, 1.0f},  // the first touch of the floor
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutElastic, 0.5f, 1.015625f},  // 1 + 2^-5 * sin(0.425 * 2 pi / 0.3)
  };
  for (const Case& c : cases)
    EXPECT_NEAR(E(c.ease, c.t), c.expected, 1e-5f) << Easing::Name(c.ease) << " t=" << c.t;
}

TEST(TweenEase, BackOvershootAndElasticShapeFollowTheirParameters) {
  // InBack dips below 0 by an amount that grows with the overshoot; 0 means the default.
  EXPECT_EQ(Easing::Evaluate(Ease::InBack, 0.3f, 0), E(Ease::InBack, 0.3f));
  EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.5f, 1.70158f), -0.0876975f, 1e-5f);
  EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f, 3.0f), Easing::Evaluate(Ease::InBack, 0.3f, 1.0f));
  // A bigger elastic amplitude overshoots further.
  float small = 0, big = 0;
  for (float t = 0.01f; t < 1; t += 0.01f) {
    small = std::max(small, Easing::Evaluate(Ease::OutElastic, t, 1.0f));
    big = std::max(big, Easing::Evaluate(Ease::OutElastic, t, 2.0f));
  }
  EXPECT_GT(small, 1.0f);
  EXPECT_GT(big, small);
  // The period sets how often it swings: with 0.3 the first overshoot peaks at t = 0.15.
  EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.15f, 1, 0.3f), 1 + std::pow(2.0f, -1.5f), 1e-5f);
}

TEST(TweenEase, NamesAreDistinct) {
  for (int i = 0; i < int(Ease::Count); ++i)
    for (int j = i + 1; j < int(Ease::Count); ++j)
      EXPECT_NE(std::string(Easing::Name(Ease(i))), Easing::Name(Ease(j)));
  EXPECT_STREQ(Easing::Name(Ease::OutQuad), "OutQuad");
}

}  // namespace
