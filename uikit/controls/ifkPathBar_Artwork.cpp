// The nine pieces of the path bar's buttons, painted pixel by pixel once per run.
#include "uikit/controls/ifkPathBar.h"

#include <algorithm>
#include <cmath>

#include "platform/framework/RGBSurface.h"

// Starts empty, which createbGaphics reads as "not built yet". The vector is static, so the pieces
// outlive the bar that built them and later bars reuse them.
std::vector<PictureRef> ifkPathBar::bGraphics;

namespace {

// One colour for each of a piece's 19 rows, top to bottom: a dark edge in rows 0 and 17, the body
// fading between them, a light line in row 18. Tables here are indexed by y, so their row count
// has to match the height used in piece().
constexpr uint32_t kFill[19] = {0x404040, 0xFFFFFE, 0xFCFCFB, 0xF8F8F7, 0xF3F3F2,
                                0xEDEDEC, 0xE8E8E6, 0xE1E2E0, 0xDBDBDA, 0xD5D4D3,
                                0xCECECC, 0xC7C6C6, 0xC1C1BF, 0xBBBABA, 0xB6B5B4,
                                0xB1B0AF, 0xADACAB, 0x303030, 0xC6C5C5};

// The same 19 rows for a pressed body. pressedArrow also reads it, so a change here shows both in
// the plain pressed piece and on the pressed side of the arrows.
constexpr uint32_t kPressedFill[19] = {0x3F403F, 0x4C4C4C, 0x7F7F7E, 0xA5A5A5, 0xB7B7B7,
                                       0xBCBCBC, 0xBABAB8, 0xB3B3B1, 0xADADAC, 0xA8A8A7,
                                       0xA3A3A2, 0x9F9F9E, 0x9A9A99, 0x969694, 0x908F8E,
                                       0x868684, 0x737372, 0x2F2F2F, 0xC5C4C4};

// Row first, then column, with the outer edge in column 0. The right end has no table of its own:
// it is this one read backwards, so both ends change together.
constexpr uint32_t kLeftEnd[19][3] = {
    {0xA3A4A4, 0x656565, 0x404040}, {0x656665, 0xAAAAA9, 0xF3F3F2}, {0x3E3E3F, 0xF0EFEF, 0xFCFCFB},
    {0x3E3D3D, 0xF8F8F7, 0xF8F7F7}, {0x3D3D3D, 0xF4F3F2, 0xF3F2F2}, {0x3C3C3C, 0xEEEDEC, 0xEEEDED},
    {0x3B3B3B, 0xE8E7E7, 0xE8E8E7}, {0x3A3A3A, 0xE1E1E0, 0xE2E1E1}, {0x393939, 0xDBDAD9, 0xDCDADA},
    {0x383838, 0xD5D4D3, 0xD4D4D3}, {0x373737, 0xCECDCD, 0xCECECC}, {0x363636, 0xC7C7C6, 0xC7C6C6},
    {0x353434, 0xC2C1C0, 0xC1C0C0}, {0x343434, 0xBBBABA, 0xBBBBB9}, {0x333333, 0xB6B5B4, 0xB6B5B4},
    {0x323132, 0xA8A7A7, 0xB1B0AF}, {0x575656, 0x777675, 0xA5A4A4}, {0x8F8F8F, 0x565656, 0x303030},
    {0xABAAAA, 0xBCBCBC, 0xC6C5C5},
};

// Four columns rather than three, since the pressed shading takes one more to fade in: red in row
// 5 goes 3C, 8B, A5, B4 towards the BC of kPressedFill.
constexpr uint32_t kPressedLeftEnd[19][4] = {
    {0xA3A4A4, 0x656565, 0x404040, 0x404040}, {0x656665, 0x4F4F4F, 0x646463, 0x6D6D6C},
    {0x3E3E3F, 0x6D6C6C, 0x828281, 0x8E8E8D}, {0x3E3D3D, 0x7F7F7F, 0x979797, 0xA6A6A6},
    {0x3D3D3D, 0x898888, 0xA3A3A3, 0xB3B3B3}, {0x3C3C3C, 0x8B8B8A, 0xA5A5A5, 0xB4B4B3},
    {0x3B3B3B, 0x898888, 0xA4A4A3, 0xB3B3B1}, {0x3A3A3A, 0x858584, 0xA09F9F, 0xADAEAC},
    {0x393939, 0x818080, 0x9B9A9A, 0xA8A8A7}, {0x383838, 0x7D7D7D, 0x969695, 0xA3A3A2},
    {0x373737, 0x7A7979, 0x929290, 0x9F9F9D}, {0x363636, 0x757574, 0x8C8B8B, 0x999898},
    {0x353434, 0x727272, 0x888888, 0x949493}, {0x343434, 0x6F6E6E, 0x848483, 0x908F8F},
    {0x333333, 0x6A6A69, 0x7F7E7D, 0x8B8A89}, {0x323132, 0x61605F, 0x777675, 0x838281},
    {0x575656, 0x474747, 0x666666, 0x747473}, {0x8F8F8F, 0x565656, 0x303030, 0x303030},
    {0xABAAAA, 0xBCBCBC, 0xC6C5C5, 0xC6C5C5},
};

// Left of the chevron stands the plain body, right of it a shadow that fades back to the body
// colour. The line's own pixels are part of the table, at column 0 in row 1, column 7 in rows 8
// and 9, and column 0 again in row 16.
constexpr uint32_t kArrow[19][10] = {
    {0x3F403F, 0x3F403F, 0x3F403F, 0x3F403F, 0x3F403F, 0x3F403F, 0x3F403F, 0x3F403F, 0x3F403F,
     0x3F403F},
    {0x424141, 0xCCCCCB, 0xE5E5E4, 0xF4F4F3, 0xFBFBFA, 0xFEFEFD, 0xFFFFFE, 0xFFFFFE, 0xFFFFFE,
     0xFFFFFE},
    {0xFCFCFB, 0x424141, 0xCACAC9, 0xE2E2E1, 0xF1F1F0, 0xF8F7F7, 0xFAFAFA, 0xFCFCFA, 0xFCFCFB,
     0xFCFCFB},
    {0xF8F8F7, 0xF8F8F7, 0x424141, 0xC6C6C5, 0xDFDFDE, 0xECEDEB, 0xF4F4F3, 0xF7F7F6, 0xF8F8F6,
     0xF8F7F6},
    {0xF3F3F2, 0xF3F3F2, 0xF3F3F2, 0x424141, 0xC2C2C2, 0xDBDAD9, 0xE9E9E8, 0xEFEFEE, 0xF2F2F1,
     0xF3F3F2},
    {0xEEEDED, 0xEDEEEC, 0xEDEDEC, 0xEEEEEC, 0x424141, 0xBFBFBE, 0xD6D6D5, 0xE3E4E2, 0xE9E9E8,
     0xEDEDEB},
    {0xE8E8E6, 0xE8E8E7, 0xE8E8E7, 0xE8E8E7, 0xE8E8E6, 0x424141, 0xBCBCBB, 0xD4D4D3, 0xE0E0DF,
     0xE6E6E5},
    {0xE2E2E0, 0xE1E1E1, 0xE1E1E0, 0xE2E1E0, 0xE2E2E0, 0xE2E1E0, 0x424141, 0xC0C0C0, 0xD5D5D4,
     0xDEDDDC},
    {0xDBDBD9, 0xDBDBDA, 0xDBDAD9, 0xDBDBDA, 0xDBDBD9, 0xDBDBD9, 0xDBDBDA, 0x424141, 0xCAC9C8,
     0xD6D6D5},
    {0xD5D4D3, 0xD5D4D3, 0xD4D4D3, 0xD5D4D3, 0xD5D4D3, 0xD5D4D3, 0xD4D4D3, 0x424141, 0xC3C3C2,
     0xD0CFCE},
    {0xCECECD, 0xCECECC, 0xCECDCC, 0xCECDCC, 0xCECECD, 0xCECDCC, 0x424141, 0xB0B0AE, 0xC3C2C1,
     0xCBCAC9},
    {0xC7C7C6, 0xC7C7C6, 0xC8C7C6, 0xC7C7C6, 0xC7C7C6, 0x424141, 0xA2A1A1, 0xB6B6B5, 0xC1C0BF,
     0xC5C5C4},
    {0xC1C0BF, 0xC1C0C0, 0xC1C0C0, 0xC1C0C0, 0x424141, 0x9B9A9A, 0xADADAC, 0xB9B8B8, 0xBEBDBD,
     0xC0BFBF},
    {0xBCBBB9, 0xBCBABA, 0xBBBBB9, 0x424141, 0x969694, 0xA8A8A7, 0xB3B3B2, 0xB9B7B7, 0xBABAB8,
     0xBBBAB9},
    {0xB6B5B4, 0xB6B5B4, 0x424141, 0x929190, 0xA3A3A2, 0xAEADAC, 0xB3B2B1, 0xB5B4B3, 0xB6B5B4,
     0xB6B5B4},
    {0xB2B1AF, 0x424141, 0x8E8D8C, 0xA09F9E, 0xAAA9A7, 0xAEADAD, 0xB1B0AE, 0xB1B0B0, 0xB1B0AF,
     0xB2B1B0},
    {0x424141, 0x8A8A89, 0x9B9B9A, 0xA6A5A4, 0xAAA9A8, 0xACABAA, 0xADACAB, 0xADACAB, 0xADADAB,
     0xADACAB},
    {0x2F2F2F, 0x2F2F2F, 0x2F2F2F, 0x2F2F2F, 0x2F2F2F, 0x2F2F2F, 0x2F2F2F, 0x2F2F2F, 0x2F2F2F,
     0x2F2F2F},
    {0xC5C4C4, 0xC5C4C4, 0xC5C4C4, 0xC5C4C4, 0xC5C4C4, 0xC5C4C4, 0xC5C4C4, 0xC5C4C4, 0xC5C4C4,
     0xC5C4C4},
};

// The chevron's line, one pixel wide, through column min(row - 1, 16 - row).
constexpr uint32_t kChevron = 0x424141;

Color colour(uint32_t rgb) {
  return Color::FromInteger(rgb);
}

Color scaled(uint32_t rgb, double factor) {
  const Color c = colour(rgb);
  auto f = [&](int v) { return static_cast<int>(std::lround(v * factor)); };
  return RGB(f(c.Red), f(c.Green), f(c.Blue));
}

// How the shadow right of the chevron darkens the k-th pixel (1 the nearest)
// of a row; the lower arm of an arrow before a pressed button casts a deeper one.
double shadow(int row, int k, bool pressedRight) {
  // The tip lies in rows 8 and 9. Row 10, the first below it, gets its own step of 0.74 in the
  // nearest pixel, and the deeper shadow starts at row 11.
  const bool lowerArm = pressedRight && row >= 11;
  switch (k) {
  case 1:
    if (pressedRight && row == 10)
      return 0.74;
    if (lowerArm)
      return 0.64;
    // Rows around the tip are shaded more lightly than the upper arm. With a pressed right side
    // row 10 has already returned above, so this covers rows 7 to 9 there.
    return row >= 7 && row <= 10 ? 0.88 : 0.80;
  case 2:
    return lowerArm ? 0.81 : 0.90;
  case 3:
    return lowerArm ? 0.92 : 0.96;
  case 4:
    return lowerArm ? 0.97 : 0.98;
  case 5:
    return 0.99;
  // From the sixth pixel on the colour is left as it is.
  default:
    return 1.0;
  }
}

// Asks at() for every pixel, x from 0 to width - 1 and y from 0 to 18. A callback that reads a
// table must therefore have 19 rows and at least width columns.
PictureRef piece(int width, int depth, const std::function<Color(int x, int y)>& at) {
  PictureRef p = Picture::Create(width, 19, depth);
  RGBSurface s = p->rgbSurface();
  for (int y = 0; y < 19; ++y)
    for (int x = 0; x < width; ++x)
      s.Pixel(x, y, at(x, y));
  return p;
}

// An arrow next to a pressed button: the pressed body on the pressed side.
PictureRef pressedArrow(bool leftPressed) {
  return piece(10, 24, [&](int x, int y) {
    // The border rows must be dealt with before the chevron's formula, which gives column -1 or -2
    // for them and would have them shaded as body. Their first pixel has a colour of its own in
    // place of the table's.
    if (y == 0 || y == 17 || y == 18) {
      if (x == 0)
        return colour(y == 0 ? 0x121312 : y == 17 ? 0x0E0E0E : 0xDDDCDC);
      return colour(kArrow[y][x]);
    }
    // The column of the line in this row: row 5 gives min(4, 11) = 4, and row 12 gives min(11, 4)
    // = 4, the same column on the lower arm.
    const int line = std::min(y - 1, 16 - y);
    if (x == line)
      return colour(kChevron);
    if (x < line)
      return leftPressed ? colour(kPressedFill[y]) : colour(kArrow[y][x]);
    // x is beyond the line here, so the distance is at least 1. In row 12 the line is at 4; pixel
    // 5 has distance 1 and factor 0.64, which turns red 9A (154) into 99.
    if (!leftPressed)
      return scaled(kPressedFill[y], shadow(y, x - line, true));
    // With the left side pressed, the right side is the unpressed body, whose shadow is already in
    // the table.
    return colour(kArrow[y][x]);
  });
}

} // namespace

void ifkPathBar::createbGaphics() {
  // Makes repeated calls harmless: the pieces are built once and further calls leave them alone.
  if (!bGraphics.empty())
    return;
  // The position in the vector is all that tells the pieces apart: 0 to 3 are left end, body,
  // right end and arrow; 4 and 5 the pressed left end and body; 6 and 7 the arrows with the left
  // or right side pressed; 8 the pressed right end. Append new ones rather than reorder.
  bGraphics.push_back(piece(3, 24, [](int x, int y) { return colour(kLeftEnd[y][x]); }));
  bGraphics.push_back(piece(1, 24, [](int, int y) { return colour(kFill[y]); }));
  // Mirrors the left end: x = 0 takes the inner column 2, x = 2 the outer edge in column 0.
  bGraphics.push_back(piece(3, 24, [](int x, int y) { return colour(kLeftEnd[y][2 - x]); }));
  bGraphics.push_back(piece(10, 24, [](int x, int y) { return colour(kArrow[y][x]); }));
  bGraphics.push_back(piece(4, 24, [](int x, int y) { return colour(kPressedLeftEnd[y][x]); }));
  bGraphics.push_back(piece(1, 32, [](int, int y) { return colour(kPressedFill[y]); }));
  bGraphics.push_back(pressedArrow(true));
  bGraphics.push_back(pressedArrow(false));
  bGraphics.push_back(piece(4, 24, [](int x, int y) { return colour(kPressedLeftEnd[y][3 - x]); }));
}
