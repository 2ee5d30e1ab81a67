#include "crop/CropFrame.h"

namespace {

CropRect swapAxes(const CropRect& r) {
  return {r.y, r.x, r.h, r.w};
}

// One quarter turn clockwise: the point (u, v) lands at (1 - v, u).
CropRect turnClockwise(const CropRect& r) {
  return {1 - (r.y + r.h), r.x, r.h, r.w};
}

CropRect turnCounterclockwise(const CropRect& r) {
  return {r.y, 1 - (r.x + r.w), r.h, r.w};
}

CropRect mirror(const CropRect& r, int32_t flip) {
  if (flip == 1)
    return {1 - (r.x + r.w), r.y, r.w, r.h};
  if (flip == 2)
    return {r.x, 1 - (r.y + r.h), r.w, r.h};
  return r;
}

int32_t quarterTurns(int32_t rotation) {
  return rotation >= 1 && rotation <= 3 ? rotation : 0;
}

} // namespace

namespace CropFrame {

CropRect ToDisplayed(const CropRect& original, const CropTurn& turn) {
  CropRect r = original;
  if (turn.orientationSwitch)
    r = swapAxes(r);
  for (int32_t i = 0; i < quarterTurns(turn.rotation); ++i)
    r = turnClockwise(r);
  return mirror(r, turn.flip);
}

CropRect ToOriginal(const CropRect& displayed, const CropTurn& turn) {
  CropRect r = mirror(displayed, turn.flip);
  for (int32_t i = 0; i < quarterTurns(turn.rotation); ++i)
    r = turnCounterclockwise(r);
  if (turn.orientationSwitch)
    r = swapAxes(r);
  return r;
}

} // namespace CropFrame
