/*
 * Fits the reference canvas to a screen and converts points between the two, flipping y both ways,
 * so each conversion undoes the other.
 */
#include "engine/ui/canvas.h"

namespace Engine::UI {

// The negated comparisons also catch NaN. A 1080 by 2400 screen gives ratios 1.5 and 1.875, so
// scale is 1.5, width stays 720 and height becomes 1600.
CanvasScale ScaleFor(float screenWidth, float screenHeight) {
  if (!(screenWidth >= 1.0f) || !(screenHeight >= 1.0f)) {
    screenWidth = kReferenceWidth;
    screenHeight = kReferenceHeight;
  }
  CanvasScale canvas;
  const float byWidth = screenWidth / kReferenceWidth;
  const float byHeight = screenHeight / kReferenceHeight;
  // The side that limits keeps its reference length exactly; the other has room to spare.
  if (byWidth <= byHeight) {
    canvas.scale = byWidth;
    canvas.height = screenHeight / byWidth;
  } else {
    canvas.scale = byHeight;
    canvas.width = screenWidth / byHeight;
  }
  canvas.screenHeight = screenHeight;
  return canvas;
}

Vector2 CanvasScale::ScreenToCanvas(float screenX, float screenY) const {
  return {screenX / scale, (screenHeight - screenY) / scale};
}

Vector2 CanvasScale::CanvasToScreen(Vector2 canvasPoint) const {
  return {canvasPoint.x * scale, screenHeight - canvasPoint.y * scale};
}

}  // namespace Engine::UI
