#include "crop/CropFrame.h"

#include <algorithm>

namespace {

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

// The document's orientation switch fills a frame of the cut's sides swapped
// with the cut, centred: what shows is the cut's middle, its longer side
// shortened by the square of the sides' ratio. Fractions of the original,
// whose pixels are width by height.
CropRect shownPart(const CropRect& cut, const CropTurn& turn) {
  const double a = cut.w * turn.width, b = cut.h * turn.height;
  if (a <= 0 || b <= 0)
    return cut;
  if (a > b) {
    const double w = cut.w * (b / a) * (b / a);
    return {cut.x + (cut.w - w) / 2, cut.y, w, cut.h};
  }
  const double h = cut.h * (a / b) * (a / b);
  return {cut.x, cut.y + (cut.h - h) / 2, cut.w, h};
}

// The cut whose middle shownPart gives: the shown part's shorter side
// lengthened by the square of the sides' ratio, about its centre, then shrunk
// about that centre until it lies in the original.
CropRect cutShowing(const CropRect& shown, const CropTurn& turn) {
  const double a = shown.w * turn.width, b = shown.h * turn.height;
  if (a <= 0 || b <= 0)
    return shown;
  CropRect cut = shown;
  if (a < b)
    cut.w = shown.w * (b / a) * (b / a);
  else
    cut.h = shown.h * (a / b) * (a / b);
  const double cx = shown.x + shown.w / 2, cy = shown.y + shown.h / 2;
  double k = 1;
  k = std::min(k, std::min(cx, 1 - cx) / (cut.w / 2));
  k = std::min(k, std::min(cy, 1 - cy) / (cut.h / 2));
  k = std::max(k, 0.0);
  cut.w *= k;
  cut.h *= k;
  cut.x = cx - cut.w / 2;
  cut.y = cy - cut.h / 2;
  return cut;
}

// The original's part that the switch shows of the whole picture.
CropRect shownOfWhole(const CropTurn& turn) {
  return shownPart({0, 0, 1, 1}, turn);
}

} // namespace

namespace CropFrame {

CropRect ToDisplayed(const CropRect& original, const CropTurn& turn) {
  CropRect r = original;
  if (turn.orientationSwitch) {
    const CropRect shown = shownPart(r, turn), whole = shownOfWhole(turn);
    r = {(shown.x - whole.x) / whole.w, (shown.y - whole.y) / whole.h, shown.w / whole.w,
         shown.h / whole.h};
  }
  for (int32_t i = 0; i < quarterTurns(turn.rotation); ++i)
    r = turnClockwise(r);
  return mirror(r, turn.flip);
}

CropRect ToOriginal(const CropRect& displayed, const CropTurn& turn) {
  CropRect r = mirror(displayed, turn.flip);
  for (int32_t i = 0; i < quarterTurns(turn.rotation); ++i)
    r = turnCounterclockwise(r);
  if (turn.orientationSwitch) {
    const CropRect whole = shownOfWhole(turn);
    r = cutShowing({whole.x + r.x * whole.w, whole.y + r.y * whole.h, r.w * whole.w, r.h * whole.h},
                   turn);
  }
  return r;
}

} // namespace CropFrame
