/*
 * Builds outlines as closed polygons, flattening curves into short straight segments as they are
 * added. The pen calls gather points in `open_`, while the shape helpers hand a full list to
 * AddPolygon; both routes end in Finish, which moves the points to `contours_`. Finish also sets
 * the winding, positive for solids and negative for holes, so callers may list points in either
 * direction.
 */
#include "art/VectorPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {
namespace {

// Enough for the largest curve on a card (a court panel corner, a big Ace pip) to stay within a
// tenth of a pixel of the true outline; the rasteriser cost of extra points is negligible.
constexpr int kCurveSteps = 24;
constexpr int kCircleSteps = 96;

// The shoelace sum, with `j` trailing `i` and starting at the last point to include the closing
// edge. The square (0,0), (1,0), (1,1), (0,1) gives +1, and the reverse order -1.
float SignedArea(const std::vector<PathPoint>& pts) {
  float area = 0;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    area += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
  }
  return area * 0.5f;
}

}  // namespace

void VectorPath::MoveTo(float x, float y) {
  if (!open_.empty()) {
    Close();
  }
  open_.push_back({x, y});
}

void VectorPath::LineTo(float x, float y) {
  open_.push_back({x, y});
}

void VectorPath::QuadTo(float cx, float cy, float x, float y) {
  // The start is copied because push_back may reallocate `open_`. It is already in the list, so
  // the steps begin at 1; with no start, the curve's own end point stands in.
  const PathPoint p0 = open_.empty() ? PathPoint{x, y} : open_.back();
  for (int i = 1; i <= kCurveSteps; ++i) {
    const float t = static_cast<float>(i) / kCurveSteps;
    const float u = 1 - t;
    open_.push_back(
        {u * u * p0.x + 2 * u * t * cx + t * t * x, u * u * p0.y + 2 * u * t * cy + t * t * y});
  }
}

void VectorPath::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
  const PathPoint p0 = open_.empty() ? PathPoint{x, y} : open_.back();
  for (int i = 1; i <= kCurveSteps; ++i) {
    const float t = static_cast<float>(i) / kCurveSteps;
    const float u = 1 - t;
    const float a = u * u * u;
    const float b = 3 * u * u * t;
    const float c = 3 * u * t * t;
    const float d = t * t * t;
    open_.push_back({a * p0.x + b * c1x + c * c2x + d * x, a * p0.y + b * c1y + c * c2y + d * y});
  }
}

void VectorPath::Close() {
  Finish(false);
}

void VectorPath::Finish(bool hole) {
  // Fewer than three points enclose no area and are dropped.
  if (open_.size() >= 3) {
    const bool positive = SignedArea(open_) > 0;
    // Reverses a solid that is wound negatively or a hole that is wound positively.
    if (positive == hole) {
      std::reverse(open_.begin(), open_.end());
    }
    contours_.push_back(std::move(open_));
  }
  // A moved-from vector has unspecified contents, and MoveTo and AddPolygon rely on `open_` being
  // empty after this.
  open_.clear();
}

void VectorPath::AddCircle(float cx, float cy, float radius, bool hole) {
  AddEllipse(cx, cy, radius, radius, hole);
}

void VectorPath::AddEllipse(float cx, float cy, float rx, float ry, bool hole) {
  std::vector<PathPoint> pts;
  pts.reserve(kCircleSteps);
  for (int i = 0; i < kCircleSteps; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSteps;
    pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  AddPolygon(pts, hole);
}

void VectorPath::AddRoundedRect(float x0, float y0, float x1, float y1, float radius, bool hole) {
  // Limits the radius to half the shorter side: a 100 x 20 box asked for 30 gets 10, and its ends
  // become half circles.
  const float r = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
  std::vector<PathPoint> pts;
  constexpr int kQuarter = kCircleSteps / 4;
  const PathPoint centres[4] = {
      {x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= kQuarter; ++i) {
      // Corner 0 sweeps from -90 to 0 degrees around the top-right centre, and each later corner
      // takes the next quarter turn. Both ends of a sweep are included, so the straight sides run
      // exactly between corners.
      const float a = std::numbers::pi_v<float> / 2 *
                      (static_cast<float>(corner) - 1 + static_cast<float>(i) / kQuarter);
      pts.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
    }
  }
  AddPolygon(pts, hole);
}

void VectorPath::AddPolygon(const std::vector<PathPoint>& points, bool hole) {
  // Finishes a pending pen outline first, since the assignment below would overwrite it.
  if (!open_.empty()) {
    Close();
  }
  open_ = points;
  Finish(hole);
}

VectorPath VectorPath::Transformed(float scale, float dx, float dy, bool halfTurn) const {
  // A half turn negates both axes, which keeps every contour's winding.
  const float s = halfTurn ? -scale : scale;
  VectorPath out;
  // Only finished contours are carried over; points still in `open_` are left behind.
  out.contours_ = contours_;
  for (auto& contour : out.contours_) {
    for (auto& p : contour) {
      // Scaling comes before the shift: x = 3 with scale 2 and dx 10 gives 16, or 4 with a half
      // turn.
      p = {dx + s * p.x, dy + s * p.y};
    }
  }
  return out;
}

}  // namespace art
