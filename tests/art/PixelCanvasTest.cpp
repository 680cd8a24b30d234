#include "art/PixelCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

namespace art {
namespace {

float AlphaAt(const PixelCanvas& c, int x, int y) {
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
  EXPECT_NEAR(AlphaAt(slanted, 3, 4), 0.5f, 0.01f);  // the diagonal halves it
}

TEST(PixelCanvasTest, OverlapsMergeHolesCutAndShapesMayHangOffTheCanvas) {
  PixelCanvas merged(20, 20);
  VectorPath two;
  two.AddRoundedRect(2, 2, 12, 12, 0);
  two.AddRoundedRect(6, 6, 16, 16, 0);
  merged.Fill(two, kWhite);
  EXPECT_NEAR(TotalAlpha(merged), 100 + 100 - 36, 0.05f);

  PixelCanvas ring(40, 40);
  VectorPath path;
  path.AddCircle(20, 20, 15);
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
  EXPECT_EQ(edge >> 24, 128u);
  EXPECT_EQ(edge & 0xFFFFFF, 0xFF0000u);  // not darkened towards the transparent black beneath
}

TEST(PixelCanvasTest, StampAveragesTheMaskOverEachPixelWhereverTheBoxFalls) {
  // Left half inked: brought down to one pixel it is half covered.
  const AlphaMask half{4, 2, {1, 1, 0, 0, 1, 1, 0, 0}};
  PixelCanvas one(3, 3);
  one.Stamp(half, 1, 1, 1, 1, kWhite);
  EXPECT_NEAR(AlphaAt(one, 1, 1), 0.5f, 0.01f);
  EXPECT_EQ(AlphaAt(one, 0, 1), 0);

  // A full box half a pixel off the grid splits its coverage between the pixels it straddles,
  // and turned half a turn the inked half lands on the other side.
  const AlphaMask full{2, 2, {1, 1, 1, 1}};
  PixelCanvas shifted(4, 4);
  shifted.Stamp(full, 0.5f, 1, 2, 2, kWhite);
  EXPECT_NEAR(AlphaAt(shifted, 0, 1), 0.5f, 0.01f);
  EXPECT_NEAR(AlphaAt(shifted, 1, 1), 1, 0.01f);
  EXPECT_NEAR(AlphaAt(shifted, 2, 2), 0.5f, 0.01f);
  EXPECT_NEAR(TotalAlpha(shifted), 4, 0.05f);
  PixelCanvas turned(2, 1);
  turned.Stamp(half, 0, 0, 2, 1, kWhite, true);
  EXPECT_EQ(AlphaAt(turned, 0, 0), 0);
  EXPECT_NEAR(AlphaAt(turned, 1, 0), 1, 0.01f);
}

TEST(PixelCanvasTest, AScaledCanvasTakesDesignUnits) {
  // Design units a quarter of a pixel: a 16 x 16 unit square fills 4 x 4 pixels.
  PixelCanvas canvas(8, 8, 0.25f, 0.25f);
  VectorPath square;
  square.AddPolygon({{8, 8}, {24, 8}, {24, 24}, {8, 24}});
  float seenX = -1;
  canvas.Fill(square, [&seenX](float x, float) {
    seenX = std::max(seenX, x);
    return kWhite;
  });
  EXPECT_NEAR(TotalAlpha(canvas), 16, 0.05f);
  EXPECT_EQ(AlphaAt(canvas, 2, 2), 1);
  EXPECT_EQ(AlphaAt(canvas, 1, 2), 0);
  EXPECT_FLOAT_EQ(seenX, 22);  // the centre of pixel 5, in design units
}

}  // namespace
}  // namespace art
