// The built-in button icons: twelve drawn into their masks, three decoded
// from picture data.
#include "uikit/windows/InterfaceKitSupport.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

namespace InterfaceKitSupport {

namespace {

// Picture data: width, height (4 bytes each), a depth code, two bytes not
// read, then per pixel a mask byte and three colour bytes, little endian.
constexpr const char* kFullScreen =
    "FQAAAA8AAAAECAAAGQAAABkAAAAZAAAAcAAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/"
    "AAAA/wAAAP8AAABwAAAAGQAAABkAAAAZAAAAGQAAABkAAABwAAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8A"
    "AAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/AAAAcAAAABkAAAAZAAAAGQAAAHAAAAD/AAAA/wAAAP8AAAD/AAAA/wAA"
    "AP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAHAAAAAZAAAAcAAAAP8AAAD/AAAA"
    "/wAAAP8AAACMAAAAGQAAABkAAAAZAAAAGQAAABkAAAAZAAAAGQAAABkAAAAZAAAAjAAAAP8AAAD/AAAA/wAAAP8AAABw"
    "AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAAZAAAAGQAAABkAAAAZAAAAGQAAABkAAAAZAAAAGQAAABkAAAAZAAAAGQAAAP8A"
    "AAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAAZAAAAGQAAABkAAAAZAAAAGQAAABkAAAAZAAAAGQAA"
    "ABkAAAAZAAAAGQAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAAZAAAAGQAAABkAAAAZAAAA"
    "GQAAABkAAAAZAAAAGQAAABkAAAAZAAAAGQAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAAZ"
    "AAAAGQAAABkAAAAZAAAAGQAAABkAAAAZAAAAGQAAABkAAAAZAAAAGQAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8A"
    "AAD/AAAA/wAAAP8AAAAZAAAAGQAAABkAAAAZAAAAGQAAABkAAAAZAAAAGQAAABkAAAAZAAAAGQAAAP8AAAD/AAAA/wAA"
    "AP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAAZAAAAGQAAABkAAAAZAAAAGQAAABkAAAAZAAAAGQAAABkAAAAZAAAA"
    "GQAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAAZAAAAGQAAABkAAAAZAAAAGQAAABkAAAAZ"
    "AAAAGQAAABkAAAAZAAAAGQAAAP8AAAD/AAAA/wAAAP8AAAD/AAAAcAAAAP8AAAD/AAAA/wAAAP8AAACMAAAAGQAAABkA"
    "AAAZAAAAGQAAABkAAAAZAAAAGQAAABkAAAAZAAAAjAAAAP8AAAD/AAAA/wAAAP8AAABwAAAAGQAAAHAAAAD/AAAA/wAA"
    "AP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAHAAAAAZAAAA"
    "GQAAABkAAABwAAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/"
    "AAAAcAAAABkAAAAZAAAAGQAAABkAAAAZAAAAcAAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8A"
    "AAD/AAAA/wAAAP8AAABwAAAAGQAAABkAAAAZAAAA";
constexpr const char* kActionLarge =
    "DwAAAA8AAAAECAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/AAAAcMvLy0Da2tpwysrK/wAAAP8AAAD/AAAA/wAAAP8AAAD/"
    "AAAA/wAAAP8AAADvjo6O35OTk/8AAAD/AAAAQNra2gDU1NRA2tra/wAAAP8AAADffn5+73Fxcf8AAAD/AAAA/wAAAO+O"
    "jo4w2traENra2s+Xl5evp6enINTU1ACZmZkg09PTr6CgoM+JiYkQ2traMNra2u9ra2v/AAAA/wAAAN+Tk5MQ2traAI6O"
    "jgDa2toA2traAIaGhgBwcHAAgYGBANra2gDa2toAeXl5ENra2t90dHT/AAAA/wAAAP8AAADPl5eXANra2gB2dnYAc3Nz"
    "AHBwcABsbGwAaWlpAGZmZgBiYmIA2traz39/f/8AAAD/AAAA/wAAAP8AAACvp6enANra2gBzc3MAcHBwANra2gDa2toA"
    "2traAGJiYgBfX18A2trar5WVlf8AAAD/AAAAcMvLy0Da2tog1NTUAIaGhgBwcHAA2trar56env8AAACvm5ubANra2gBc"
    "XFwAcXFxINLS0kDa2tpwxMTEQNra2gDU1NQAmZmZAHBwcABsbGwA2tra/wAAAP8AAAD/AAAAANra2gBZWVkAVlZWAIWF"
    "hQDR0dFA2tracMrKykDa2tog09PTAIGBgQBpaWkA2trar5ubm/8AAACvl5eXANra2gBWVlYAbGxsINHR0UDa2tpww8PD"
    "/wAAAP8AAACvoKCgANra2gBmZmYAYmJiANra2gDa2toA2traAFZWVgBSUlIA2trar46Ojv8AAAD/AAAA/wAAAP8AAADP"
    "iYmJANra2gBiYmIAX19fAFxcXABZWVkAVlZWAFJSUgBPT08A2traz3Fxcf8AAAD/AAAA/wAAAN9+fn4Q2traAHl5eQDa"
    "2toA2traAHFxcQBWVlYAbGxsANra2gDa2toAZGRkENra2t9eXl7/AAAA/wAAAO9xcXEw2traENra2s9/f3+vlZWVINLS"
    "0gCFhYUg0dHRr46Ojs9xcXEQ2traMNra2u9NTU3/AAAA/wAAAP8AAADva2tr33R0dP8AAAD/AAAAQNra2gDR0dFA2tra"
    "/wAAAP8AAADfXl5e701NTf8AAAD/AAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD/AAAAcMTExEDa2tpww8PD/wAAAP8AAAD/"
    "AAAA/wAAAP8AAAD/AAAA";
constexpr const char* kClearDisc =
    "DgAAAA4AAAAECAAA/wAAAP8AAAD/AAAA9QAAANQAAADAAAAAsgAAALIAAADAAAAA1AAAAPUAAAD/AAAA/wAAAP8AAAD/"
    "AAAA/wAAAOIAAAC3AAAAsgAAALIAAACyAAAAsgAAALIAAACyAAAAtwAAAOIAAAD/AAAA/wAAAP8AAADiAAAAsgAAALIA"
    "AACyAAAAsgAAALIAAACyAAAAsgAAALIAAACyAAAAsgAAAOIAAAD/AAAA9QAAALcAAACyAAAAVIaGhlSGhoZUhoaGsgAA"
    "ALIAAABUhoaGVIaGhlSGhoayAAAAtwAAAPUAAADUAAAAsgAAALIAAABUhoaGAP///wD///9UhoaGVIaGhgD///8A////"
    "VIaGhrIAAACyAAAA1AAAAMAAAACyAAAAsgAAAFSGhoYA////AP///wD///8A////AP///wD///9UhoaGsgAAALIAAADA"
    "AAAAsgAAALIAAACyAAAAsgAAAFSGhoYA////AP///wD///8A////VIaGhrIAAACyAAAAsgAAALIAAACyAAAAsgAAALIA"
    "AACyAAAAVIaGhgD///8A////AP///wD///9UhoaGsgAAALIAAACyAAAAsgAAAMAAAACyAAAAsgAAAFSGhoYA////AP//"
    "/wD///8A////AP///wD///9UhoaGsgAAALIAAADAAAAA1AAAALIAAACyAAAAVIaGhgD///8A////VIaGhlSGhoYA////"
    "AP///1SGhoayAAAAsgAAANQAAAD1AAAAtwAAALIAAABUhoaGVIaGhlSGhoayAAAAsgAAAFSGhoZUhoaGVIaGhrIAAAC3"
    "AAAA9QAAAP8AAADiAAAAsgAAALIAAACyAAAAsgAAALIAAACyAAAAsgAAALIAAACyAAAAsgAAAOIAAAD/AAAA/wAAAP8A"
    "AADiAAAAtwAAALIAAACyAAAAsgAAALIAAACyAAAAsgAAALcAAADiAAAA/wAAAP8AAAD/AAAA/wAAAP8AAAD1AAAA1AAA"
    "AMAAAACyAAAAsgAAAMAAAADUAAAA9QAAAP8AAAD/AAAA/wAAAA==";

// Mask levels (0 opaque, 255 transparent) set pixel by pixel, clipped to the picture.
class MaskPen {
public:
  explicit MaskPen(Picture& mask) : mask_(mask) {}
  void fill(int v) {
    for (int y = 0; y < mask_.Height(); ++y)
      for (int x = 0; x < mask_.Width(); ++x)
        set(x, y, v);
  }
  void set(int x, int y, int v) {
    // Points outside the picture are dropped, so callers may let a shape run over the edge: on a
    // mask 16 pixels wide, a line from column 12 to 16 sets columns 12 to 15. Without this test
    // such a line would write past the end of the row. The level goes into all three channels
    // alike, which keeps the mask grey.
    if (x >= 0 && y >= 0 && x < mask_.Width() && y < mask_.Height())
      mask_.scanLine(y)[x] = makePixel(v, v, v);
  }
  // A horizontal line, both end points included.
  void line(int x1, int y, int x2, int v) {
    // Draws nothing when x2 is less than x1.
    for (int x = x1; x <= x2; ++x)
      set(x, y, v);
  }
  // The one-pixel outline of a rectangle (left, top, width, height).
  void outline(int left, int top, int w, int h, int v) {
    // w and h count pixels, so the far sides lie at left + w - 1 and top + h - 1. With a side of 2
    // the opposite edges touch and the outline becomes a solid bar: outline(0, 3, 8, 2, 0) sets
    // columns 0 to 7 of rows 3 and 4. The plus, minus and gear shapes rely on that.
    for (int x = left; x < left + w; ++x) {
      set(x, top, v);
      set(x, top + h - 1, v);
    }
    for (int y = top; y < top + h; ++y) {
      set(left, y, v);
      set(left + w - 1, y, v);
    }
  }

private:
  // Held by reference: the pen owns nothing, so the mask must outlive it.
  Picture& mask_;
};

struct IconSize {
  int width, height;
};

// Indexed by the numeric value of the icon id, so the order must follow the enumeration. The
// fifteen entries match the 0 to 14 range check in buttonIcon; a new id needs both an entry here
// and a wider check.
constexpr IconSize kSizes[] = {{9, 9},   {9, 9},   {16, 16}, {16, 16}, {16, 16},
                               {21, 15}, {11, 10}, {11, 10}, {13, 10}, {8, 8},
                               {8, 8},   {10, 10}, {10, 10}, {15, 15}, {14, 14}};

// Draws a 9 by 9 triangle whose tip points right, or its mirror image. Rows 0 to 3 are computed
// and copied to rows 8 to 5, and row 4 is the long middle row that ends in the tip.
void arrow(MaskPen& m, bool right) {
  m.fill(0x39);
  // The shape is worked out for the right-pointing arrow; for the left one column x lands on 8 -
  // x, so column 0 becomes column 8.
  auto put = [&](int x, int y, int v) { m.set(right ? x : 8 - x, y, v); };
  for (int y = 0; y <= 3; ++y)
    for (int x = 0; x < 9; ++x) {
      // The slanted edge moves two columns per row and is softened over two pixels. In row 1,
      // columns 0 and 1 get 0x39, column 2 gets 0x7C, column 3 gets 0xB8 and the rest stay
      // transparent at 255.
      int v = 255;
      if (x < 2 * y)
        v = 0x39;
      else if (x == 2 * y)
        v = 0x7C;
      else if (x == 2 * y + 1)
        v = 0xB8;
      put(x, y, v);
      put(x, 8 - y, v);
    }
  // The middle row has no mirror partner, so it is set on its own: eight solid pixels and a
  // fainter one at the tip.
  for (int x = 0; x < 9; ++x)
    put(x, 4, x < 8 ? 0x39 : 0xB8);
}

void house(MaskPen& m) {
  // Lighter (more transparent) toward the top.
  auto level = [](int row) { return 0x3C - (0x3C - 0x1B) * row / 9; };
  // The roof grows by one column on each side per row, from columns 4 and 5 in row 0 to columns 0
  // to 9 in row 4.
  for (int row = 0; row <= 4; ++row)
    m.line(4 - row, row, 5 + row, level(row));
  m.line(1, 5, 8, level(5));
  // Two wall pieces per row leave columns 4 and 5 untouched. They show as an opening because
  // buttonIcon has already made the whole mask transparent.
  for (int row = 6; row <= 9; ++row) {
    m.line(1, row, 3, level(row));
    m.line(6, row, 8, level(row));
  }
}

// The order of the calls matters, because each later shape overwrites pixels of the earlier ones:
// first the two faint rings, then the opaque teeth and body, and the corner pixels last.
void smallGear(MaskPen& m) {
  m.outline(1, 1, 8, 8, 0xBD);
  m.outline(3, 3, 4, 4, 0xA8);
  // Four teeth, one in the middle of each side. Each is 3 by 2 or 2 by 3 pixels, so its outline
  // leaves no hole.
  m.outline(0, 4, 3, 2, 0);
  m.outline(7, 4, 3, 2, 0);
  m.outline(4, 0, 2, 3, 0);
  m.outline(4, 7, 2, 3, 0);
  m.outline(2, 2, 6, 6, 0);
  for (auto [x, y] : {std::pair{1, 2}, {2, 1}, {7, 1}, {8, 2}, {1, 7}, {2, 8}, {7, 8}, {8, 7}})
    m.set(x, y, 0);
  // These corners belong to the faint outer ring; they are made more opaque to round off the
  // shape.
  for (auto [x, y] : {std::pair{1, 1}, {8, 1}, {1, 8}, {8, 8}})
    m.set(x, y, 0x6F);
  // The same for the corners of the inner ring, which surrounds the transparent 2 by 2 centre.
  for (auto [x, y] : {std::pair{3, 3}, {6, 6}, {3, 6}, {6, 3}})
    m.set(x, y, 0x4B);
}

// Returns null for data that is too short or has an unusable header. Otherwise it builds the
// picture and its mask together, one four-byte record per pixel, row by row from the top.
PictureRef decoded(const char* base64) {
  const QByteArray b = QByteArray::fromBase64(QByteArray(base64));
  // The pixel records begin at byte 12, so anything shorter cannot even hold the header read
  // below.
  if (b.size() < 12)
    return nullptr;
  // memcpy is used because the byte pointer need not be aligned for a 32-bit read. The value is
  // taken in the byte order of the machine.
  auto u32 = [&](int at) {
    uint32_t v = 0;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
  };
  const uint32_t w = u32(0), h = u32(4);
  const int depthCode = static_cast<uint8_t>(b[8]);
  // The code only selects the depth of the picture made here; the records are four bytes per pixel
  // in both cases. Any other code gives 0 and is refused below.
  const int depth = depthCode == 4 ? 32 : depthCode == 3 ? 24 : 0;
  // The limits on width and height come before the length test, so its product stays small. A 2 by
  // 2 picture needs 12 + 4 * 2 * 2 = 28 bytes; longer data is accepted and the surplus ignored.
  if (w == 0 || h == 0 || w > 1024 || h > 1024 || depth == 0 ||
      b.size() < 12 + 4 * static_cast<qsizetype>(w) * h)
    return nullptr;
  PictureRef p = Picture::Create(static_cast<int>(w), static_cast<int>(h), depth);
  PictureRef mask = p->Mask(true);
  const auto* rec = reinterpret_cast<const uint8_t*>(b.constData()) + 12;
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x, rec += 4) {
      const int m = rec[0];
      mask->scanLine(static_cast<int>(y))[x] = makePixel(m, m, m);
      p->scanLine(static_cast<int>(y))[x] = makePixel(rec[1], rec[2], rec[3]);
    }
  return p;
}

} // namespace

// Ids outside the table give null. Three icons come from picture data; the others start as a
// picture of one flat colour, and their shape lies wholly in the mask.
PictureRef buttonIcon(ifkButtonIconID id) {
  const int n = static_cast<int>(id);
  // This must stay ahead of the table access below, which has no check of its own.
  if (n < 0 || n > 14)
    return nullptr;
  switch (id) {
  case ifkButtonIconID::FullScreen:
    return decoded(kFullScreen);
  case ifkButtonIconID::ActionLarge:
    return decoded(kActionLarge);
  case ifkButtonIconID::ClearDisc:
    return decoded(kClearDisc);
  default:
    break;
  }
  const IconSize size = kSizes[n];
  PictureRef p = Picture::Create(size.width, size.height, 32);
  const bool grey = id == ifkButtonIconID::Plus || id == ifkButtonIconID::Minus ||
                    id == ifkButtonIconID::ActionSmall;
  const Pixel32 colour = grey ? makePixel(0x48, 0x48, 0x48) : makePixel(0, 0, 0);
  for (int y = 0; y < size.height; ++y)
    std::fill_n(p->scanLine(y), size.width, colour);
  MaskPen m(*p->Mask(true));
  // arrow sets every pixel of its 9 by 9 area itself. The other shapes set only what is to be seen
  // and need a transparent ground first.
  if (id != ifkButtonIconID::ArrowLeft && id != ifkButtonIconID::ArrowRight)
    m.fill(255);
  switch (id) {
  case ifkButtonIconID::ArrowLeft:
    arrow(m, false);
    break;
  case ifkButtonIconID::ArrowRight:
    arrow(m, true);
    break;
  // The three alignment icons use the same text lines, 13, 11 and 9 columns long in rows 4, 8 and
  // 12, with a one-column gap in the middle line. Only the starting columns differ.
  case ifkButtonIconID::AlignLeft:
    m.line(0, 4, 12, 0x39);
    m.line(0, 8, 4, 0x39);
    m.line(6, 8, 10, 0x39);
    m.line(0, 12, 8, 0x39);
    break;
  case ifkButtonIconID::AlignCenter:
    m.line(2, 4, 14, 0x39);
    m.line(3, 8, 7, 0x39);
    m.line(9, 8, 13, 0x39);
    m.line(4, 12, 12, 0x39);
    break;
  case ifkButtonIconID::AlignRight:
    m.line(4, 4, 16, 0x39);
    m.line(6, 8, 10, 0x39);
    m.line(12, 8, 16, 0x39);
    m.line(8, 12, 16, 0x39);
    break;
  // Four 4 by 4 frames, three columns and two rows apart.
  case ifkButtonIconID::IconViewMode:
    m.outline(0, 0, 4, 4, 0);
    m.outline(7, 0, 4, 4, 0);
    m.outline(0, 6, 4, 4, 0);
    m.outline(7, 6, 4, 4, 0);
    break;
  case ifkButtonIconID::ListViewMode:
    for (int y : {0, 3, 6, 9})
      m.line(0, y, 11, 0);
    break;
  // The second outline adds dividers at columns 4 and 8, which splits the frame into three panes,
  // each three columns wide inside.
  case ifkButtonIconID::ColumnViewMode:
    m.outline(0, 0, 13, 10, 0);
    m.outline(4, 0, 5, 10, 0);
    break;
  // Two solid bars, two pixels thick, cross at columns 3 and 4 of rows 3 and 4.
  case ifkButtonIconID::Plus:
    m.outline(0, 3, 8, 2, 0);
    m.outline(3, 0, 2, 8, 0);
    break;
  case ifkButtonIconID::Minus:
    m.outline(0, 3, 8, 2, 0);
    break;
  case ifkButtonIconID::ActionSmall:
    smallGear(m);
    break;
  case ifkButtonIconID::House:
    house(m);
    break;
  default:
    break;
  }
  return p;
}

} // namespace InterfaceKitSupport
