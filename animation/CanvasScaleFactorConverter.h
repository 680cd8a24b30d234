#pragma once

// Converts between layout units and screen pixels by the scale factor of the game's canvas, the
// canvas of the node tagged "GameCanvas". Without one it logs "Empty canvas!" and yields 0.
class CanvasScaleFactorConverter {
 public:
  CanvasScaleFactorConverter() = delete;

  static float MultiplyByScaleFactor(float value);
  static float DivideByScaleFactor(float value);
};
