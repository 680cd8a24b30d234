/*
 * Compares the easing function with a table of curve, input and expected output, in one loop over
 * all rows. A new curve needs rows in the table and no new test code.
 */
#include <gtest/gtest.h>

#include "platform/Ease.h"

namespace {

using platform::Ease;

struct Case {
  Ease ease;
  float t;
  float expected;
};

// Values worked out by hand from each curve, at both ends, the midpoint and inside every branch
// of the piecewise curves.
constexpr Case kCases[] = {
    {Ease::Linear, 0, 0},
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::Linear, 1, 1},
    {Ease::InQuad, 0, 0},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::InQuad, 1, 1},
    {Ease::OutQuad, 0, 0},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 1, 1},
    {Ease::InOutQuad, 0, 0},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.5f, 0.5f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InOutQuad, 1, 1},
    {Ease::InCubic, 0, 0},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::InCubic, 1, 1},
    {Ease::OutCubic, 0, 0},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::OutCubic, 1, 1},
    {Ease::OutExpo, 0, 0},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::OutExpo, 1, 1},
    {Ease::InOutExpo, 0, 0},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InOutExpo, 0.5f, 0.5f},
    {Ease::InOutExpo, 0.75f, 0.984375f},
    {Ease::InOutExpo, 1, 1},
    {Ease::OutBack, 0, 0},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::OutBack, 1, 1},
    {Ease::OutBounce, 0, 0},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.8f, 0.94f},
    {Ease::OutBounce, 0.95f, 0.98453125f},
    {Ease::OutBounce, 1, 1},
    {Ease::InBounce, 0, 0},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InBounce, 1, 1},
};

TEST(Ease, EachCurveMatchesItsFormula) {
  for (const Case& c : kCases) {
    // Rows share one assertion, so the trace names the failing one; the curve appears as its enum
    // number.
    SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at t = " << c.t);
    // Inputs such as 0.2f have no exact binary form, hence a tolerance and not equality.
    EXPECT_NEAR(platform::Evaluate(c.ease, c.t), c.expected, 1e-6);
  }
}

}  // namespace
