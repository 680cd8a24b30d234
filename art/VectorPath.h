#pragma once

#include <vector>

namespace art {

struct PathPoint {
  float x = 0;
  float y = 0;
};

// Closed outlines for the card art's own rasteriser. Curves are flattened as they are added, and
// each contour is stored wound one way for areas and the other for holes, so overlapping areas
// merge and holes cut through whatever surrounds them.
class VectorPath {
 public:
  void MoveTo(float x, float y);
  void LineTo(float x, float y);
  void QuadTo(float cx, float cy, float x, float y);
  void CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
  void Close();

  void AddCircle(float cx, float cy, float radius, bool hole = false);
  void AddEllipse(float cx, float cy, float rx, float ry, bool hole = false);
  void AddRoundedRect(float x0, float y0, float x1, float y1, float radius, bool hole = false);
  void AddPolygon(const std::vector<PathPoint>& points, bool hole = false);

  // Each point p becomes offset + scale * p, turned half a turn about the origin first when
  // `halfTurn` is set (the bottom half of a double-ended card).
  VectorPath Transformed(float scale, float dx, float dy, bool halfTurn = false) const;

  const std::vector<std::vector<PathPoint>>& Contours() const { return contours_; }

 private:
  void Finish(bool hole);

  std::vector<std::vector<PathPoint>> contours_;
  std::vector<PathPoint> open_;
};

}  // namespace art
