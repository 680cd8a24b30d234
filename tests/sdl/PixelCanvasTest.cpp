/*
 * Checks the software canvas by area arithmetic: a shape is filled in white, and a pixel's alpha,
 * or the sum over the canvas, is compared with the area the shape should cover. White at full
 * opacity makes alpha equal to coverage, so the expected numbers follow from the geometry alone.
 * Colour at soft edges and the resampling of alpha masks are checked separately.
 */
#include "platform/sdl/PixelCanvas.h"

#include <gtest/gtest.h>

#include <numbers>

namespace platform {
namespace {

float AlphaAt(const PixelCanvas& c, int x, int y) {
  // Pixels are stored row by row with alpha in the top byte, so the shift leaves 0 to 255.
  return static_cast<float>(c.ToArgb()[static_cast<size_t>(y) * c.Width() + x] >> 24) / 255;
}

float TotalAlpha(const PixelCanvas& c) {
  float sum = 0;
  for (std::uint32_t p : c.ToArgb()) {
    sum += static_cast<float>(p >> 24) / 255;
  }
  return sum;
}

const Rgba kWhite{1, 1, 1, 1};

TEST(PixelCanvasTest, EdgePixelsGetTheirExactCoveredFraction) {
  PixelCanvas canvas(8, 8);
  VectorPath rect;
  rect.AddPolygon({{1.25f, 1.5f}, {5.75f, 1.5f}, {5.75f, 4}, {1.25f, 4}});
  canvas.Fill(rect, kWhite);
  // Pixel (1,1) is covered from 1.25 to 2 across and from 1.5 to 2 down: 0.75 * 0.5 = 0.375.
  EXPECT_NEAR(AlphaAt(canvas, 1, 1), 0.75f * 0.5f, 0.01f);
  EXPECT_NEAR(AlphaAt(canvas, 3, 1), 0.5f, 0.01f);
  EXPECT_NEAR(AlphaAt(canvas, 3, 2), 1, 0.01f);
  EXPECT_NEAR(AlphaAt(canvas, 5, 3), 0.75f, 0.01f);
  EXPECT_EQ(AlphaAt(canvas, 6, 3), 0);
  EXPECT_EQ(AlphaAt(canvas, 3, 4), 0);

  PixelCanvas slanted(8, 8);
  VectorPath triangle;
  triangle.AddPolygon({{0, 0}, {8, 0}, {0, 8}});
  slanted.Fill(triangle, kWhite);
  EXPECT_NEAR(TotalAlpha(slanted), 32, 0.05f);
  // Pixel (3,4) has corners where x + y is 7 and 9, and the slanted edge runs along x + y = 8.
  EXPECT_NEAR(AlphaAt(slanted, 3, 4), 0.5f, 0.01f);  // the diagonal halves it
}

TEST(PixelCanvasTest, OverlapsMergeHolesCutAndShapesMayHangOffTheCanvas) {
  PixelCanvas merged(20, 20);
  VectorPath two;
  two.AddRoundedRect(2, 2, 12, 12, 0);
  two.AddRoundedRect(6, 6, 16, 16, 0);
  merged.Fill(two, kWhite);
  // The 10 x 10 squares share the 6 x 6 block from 6 to 12, which must count once: 164, not 200.
  EXPECT_NEAR(TotalAlpha(merged), 100 + 100 - 36, 0.05f);

  PixelCanvas ring(40, 40);
  VectorPath path;
  path.AddCircle(20, 20, 15);
  // The last argument turns the inner circle into a hole, leaving an area of pi * 125, about 393.
  path.AddCircle(20, 20, 10, true);
  ring.Fill(path, kWhite);
  EXPECT_EQ(AlphaAt(ring, 20, 20), 0);
  EXPECT_NEAR(TotalAlpha(ring), std::numbers::pi_v<float> * (225 - 100), 0.5f);

  // Half of a square lies left of and above the canvas; the part inside must still be full.
  PixelCanvas clipped(10, 10);
  VectorPath off;
  off.AddRoundedRect(-5, -5, 5, 5, 0);
  clipped.Fill(off, kWhite);
  EXPECT_NEAR(TotalAlpha(clipped), 25, 0.05f);
  EXPECT_EQ(AlphaAt(clipped, 4, 4), 1);
}

TEST(PixelCanvasTest, SoftEdgesOnTransparencyKeepTheirColour) {
  PixelCanvas canvas(4, 4);
  VectorPath half;
  half.AddPolygon({{0, 0}, {1.5f, 0}, {1.5f, 4}, {0, 4}});
  canvas.Fill(half, Rgba{1, 0, 0, 1});
  const std::uint32_t edge = canvas.ToArgb()[1];
  // The edge at 1.5 covers half of pixel 1, and 0.5 * 255 = 127.5 rounds up to 128.
  EXPECT_EQ(edge >> 24, 128u);
  EXPECT_EQ(edge & 0xFFFFFF, 0xFF0000u);  // not darkened towards the transparent black beneath
}

TEST(PixelCanvasTest, ResampleKeepsTheAverageCoverage) {
  AlphaMask source{4, 2, {1, 1, 0, 0, 1, 1, 0, 0}};
  const AlphaMask out = Resample(source, 2, 1);
  ASSERT_EQ(out.alpha.size(), 2u);
  EXPECT_NEAR(out.alpha[0], 1, 1e-5f);
  EXPECT_NEAR(out.alpha[1], 0, 1e-5f);
  const AlphaMask squeezed = Resample(source, 3, 2);
  // Each of the three columns spans 4/3 source columns; the middle one runs from 1.33 to 2.67,
  // evenly about the step at 2.
  EXPECT_NEAR(squeezed.alpha[1], 0.5f, 1e-5f);  // straddles the edge
}

}  // namespace
}  // namespace platform
