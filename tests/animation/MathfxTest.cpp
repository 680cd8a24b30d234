/*
 * Holds the Mathfx curves, comparisons and nearest-point functions to hand-worked values. Curves
 * that share a signature run from one table through a function pointer, and the others are called
 * directly. Exact comparisons are used where a result must land on an end or a guard value, and
 * tolerances where rounding comes in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "animation/Mathfx.h"

using platform::Vec3;

namespace {

TEST(MathfxTest, ClerpTakesTheShortWayAcrossZero) {
  // The short way from 350 to 10 is up by 20, so half of it gives 360; the result is not wrapped
  // back to 0.
  EXPECT_FLOAT_EQ(Mathfx::Clerp(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(Mathfx::Clerp(10, 350, 0.5f), 0);
  EXPECT_FLOAT_EQ(Mathfx::Clerp(10, 350, 1), -10);  // the same angle as 350, reached going down
  EXPECT_FLOAT_EQ(Mathfx::Clerp(0, 90, 0.5f), 45);
  EXPECT_FLOAT_EQ(Mathfx::Clerp(90, 270, 0.25f), 135);  // exactly half way round: no shortcut
}

TEST(MathfxTest, BerpOvershootsAndSettlesExactlyOnTheEnd) {
  EXPECT_GT(Mathfx::Berp(0, 1, 0.5f), 0.5f);
  EXPECT_GT(Mathfx::Berp(0, 1, 0.7f), 1.0f);  // past the end before it settles
  EXPECT_EQ(Mathfx::Berp(0, 1, 1), 1.0f);
  EXPECT_EQ(Mathfx::Berp(0, 1, 7), 1.0f);  // the value is clamped, the result is not
  EXPECT_EQ(Mathfx::Berp(0, 1, 0), 0.0f);
}

TEST(MathfxTest, InterpolationsAtTheirCharacteristicPoints) {
  using Curve = float (*)(float, float, float);
  struct Case {
    std::string what;
    Curve curve;
    float start, end, value, expected;
  };
  // Hermite weighs the range by v * v * (3 - 2v). At 0.25 that is 0.0625 * 2.5 = 0.15625, so
  // 1.5625 of 10. At 1.5 the bracket is 0, which drops the result back to the start. At -0.1 it is
  // 0.01 * 3.2 = 0.032, so 2 + 8 * 0.032 = 2.256. The value is therefore not clamped, unlike
  // Sinerp's.
  const Case cases[] = {
      {"hermite eases in and out", &Mathfx::Hermite, 0, 10, 0.25f, 1.5625f},
      {"hermite midpoint", &Mathfx::Hermite, 0, 10, 0.5f, 5},
      {"hermite past the end falls back", &Mathfx::Hermite, 0, 10, 1.5f, 0},
      {"hermite rises again before the start", &Mathfx::Hermite, 2, 10, -0.1f, 2.256f},
      {"sinerp eases out", &Mathfx::Sinerp, 0, 10, 0.5f, 7.0710678f},
      {"sinerp clamps", &Mathfx::Sinerp, 0, 10, -0.5f, 0},
      {"coserp eases in", &Mathfx::Coserp, 0, 10, 0.5f, 2.9289322f},
      {"coserp reaches the end", &Mathfx::Coserp, 4, 10, 1, 10},
      {"lerp midpoint", &Mathfx::Lerp, 4, 10, 0.5f, 7},
      {"lerp extrapolates", &Mathfx::Lerp, 0, 10, -0.1f, -1},
      {"lerp with the target first", &Mathfx::Lerp, 0, 1, 0.9f, 0.9f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.curve(c.start, c.end, c.value), c.expected, 1e-4f) << c.what;
  }
}

TEST(MathfxTest, SmoothStepBounceAndApprox) {
  EXPECT_FLOAT_EQ(Mathfx::SmoothStep(5, 0, 10), 0.5f);
  // 2.5 is a quarter of the way from 0 to 10, and the eased weight of 0.25 is 0.15625.
  EXPECT_FLOAT_EQ(Mathfx::SmoothStep(2.5f, 0, 10), 0.15625f);
  EXPECT_FLOAT_EQ(Mathfx::SmoothStep(-3, 0, 10), 0);
  EXPECT_FLOAT_EQ(Mathfx::SmoothStep(30, 0, 10), 1);
  // An empty range is a step, not a division by zero.
  EXPECT_EQ(Mathfx::SmoothStep(4, 5, 5), 0.0f);
  // The edge itself counts as past the step: 4 gives 0, and 5 already gives 1.
  EXPECT_EQ(Mathfx::SmoothStep(5, 5, 5), 1.0f);

  EXPECT_NEAR(Mathfx::Bounce(0.5f), std::abs(std::sin(6.28f * 2.25f)) * 0.5f, 1e-6f);
  EXPECT_EQ(Mathfx::Bounce(1), 0.0f);
  EXPECT_GE(Mathfx::Bounce(-0.3f), 0.0f);

  EXPECT_TRUE(Mathfx::Approx(1.0f, 1.05f, 0.1f));
  EXPECT_FALSE(Mathfx::Approx(1.0f, 1.1f, 0.1f));
  // The points are exactly 5 apart (a 3-4-5 triangle), so 5.01 accepts them and 5 does not: the
  // range is exclusive.
  EXPECT_TRUE(Mathfx::Approx(Vec3(0, 0, 0), Vec3(3, 4, 0), 5.01f));
  EXPECT_FALSE(Mathfx::Approx(Vec3(0, 0, 0), Vec3(3, 4, 0), 5));
}

TEST(MathfxTest, NearestPointOnALineAndOnItsSegment) {
  const Vec3 start(0, 0, 0), end(10, 0, 0);
  struct Case {
    Vec3 point, onLine, onSegment;
  };
  // The last two points project beyond the ends, at x = -5 and x = 25. The line keeps those, while
  // the segment clamps them to 0 and 10.
  const Case cases[] = {
      {{4, 3, 0}, {4, 0, 0}, {4, 0, 0}},
      {{-5, 2, 0}, {-5, 0, 0}, {0, 0, 0}},
      {{25, -1, 7}, {25, 0, 0}, {10, 0, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 line = Mathfx::NearestPoint(start, end, c.point);
    const Vec3 segment = Mathfx::NearestPointStrict(start, end, c.point);
    EXPECT_NEAR(line.x, c.onLine.x, 1e-5f);
    EXPECT_NEAR(line.y, c.onLine.y, 1e-5f);
    EXPECT_NEAR(line.z, c.onLine.z, 1e-5f);
    EXPECT_NEAR(segment.x, c.onSegment.x, 1e-5f);
    EXPECT_NEAR(segment.y, c.onSegment.y, 1e-5f);
    EXPECT_NEAR(segment.z, c.onSegment.z, 1e-5f);
  }
  // A line whose ends coincide has no direction: its start, not a point made of NaN.
  const Vec3 degenerate(2, 3, 4);
  EXPECT_EQ(Mathfx::NearestPoint(degenerate, degenerate, Vec3(9, 9, 9)), degenerate);
  EXPECT_EQ(Mathfx::NearestPointStrict(degenerate, degenerate, Vec3(9, 9, 9)), degenerate);
}

}  // namespace
