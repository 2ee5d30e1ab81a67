/*
 * Builds what the border tests stand on: a fixture that installs a fake host and empties the
 * static library, pictures and borders held in memory, and the raw bytes of a border file. The
 * host and the library are shared by the whole process, so the fixture resets both on the way in
 * and on the way out, and two fixtures must not overlap.
 */
#include "tests/borders/BordersTestSupport.h"

#include "borders/BorderStorage.h"

BordersFixture::BordersFixture() : host(std::make_shared<FakeBordersHost>()) {
  BorderStorage::ResetForTesting();
  IBordersHost::Set(host);
}

BordersFixture::~BordersFixture() {
  IBordersHost::Set(nullptr);
  BorderStorage::ResetForTesting();
}

FolderItemRef BordersFixture::builtInBorders() {
  FolderItemRef f = styles.host->resources->Child(BorderStorage::kBordersFolderName);
  f->CreateAsFolder();
  return f;
}

FolderItemRef BordersFixture::userBorders() {
  FolderItemRef f = styles.host->elements->Child(BorderStorage::kBordersFolderName);
  f->CreateAsFolder();
  return f;
}

PictureRef QuadrantPicture(int width, int height, double left, double top, double windowWidth,
                           double windowHeight) {
  PictureRef p = Picture::Create(width, height, 32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // With an odd size the middle goes right or down: for width 5, 5 / 2 is 2, so x = 2 is
      // already on the right.
      const bool right = x >= width / 2, bottom = y >= height / 2;
      p->scanLine(y)[x] =
          bottom ? (right ? kBottomRight : kBottomLeft) : (right ? kTopRight : kTopLeft);
    }
  // Without a window Mask() is not called at all. The edges are cut to whole pixels and the far
  // one is left out: width 100, left 0.25 and window width 0.5 whiten columns 25 to 74.
  if (windowWidth > 0 && windowHeight > 0) {
    PictureRef mask = p->Mask();
    const int x0 = int(width * left), y0 = int(height * top);
    const int x1 = int(width * (left + windowWidth)), y1 = int(height * (top + windowHeight));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        mask->scanLine(y)[x] = 0xFFFFFFFF;
  }
  return p;
}

BorderModuleItemRef MakeBorder(const std::string& name, const PictureRef& frame, int32_t type,
                               float left, float top, float width, float height) {
  auto b = std::make_shared<BorderModuleItem>();
  b->Name = name;
  b->Image(frame);
  b->Type = type;
  b->ImageLeft = left;
  b->ImageTop = top;
  b->ImageWidth = width;
  b->ImageHeight = height;
  return b;
}

Pixel32 At(const Picture& p, int x, int y) {
  // Alpha is forced to full so that the result compares equal to the quadrant constants, whatever
  // alpha the drawing left.
  return p.constScanLine(y)[x] | 0xFF000000;
}

std::string PUT8(const std::string& text) {
  // The length comes first in two bytes, low byte first: "Ada" starts with 3, 0. Only the low 16
  // bits of a length are kept.
  return std::string{char(text.size() & 0xFF), char(text.size() >> 8 & 0xFF)} + text;
}

std::string u32(uint32_t v) {
  return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24)};
}

std::string BorderFileBytes(const std::string& signature, int version, const std::string& frame,
                            const std::string& preview) {
  // Dated 2024 as seconds since 1904; the window height 0.5, left 0.25, top
  // 0.125 and width 0.75, in file order.
  return signature + std::string{char(version), 3} + PUT8("ada@example.org") +
         PUT8("Plumora Duvida/0.9(3)") + std::string("\x00\x00\x00\x20\xF6\x36\xEC\x41", 8) +
         PUT8("Ada") + PUT8("0A1B2C3D-0000-0000-0000-000000000001") + u32(uint32_t(frame.size())) +
         frame + u32(0x3F000000) + u32(0x3E800000) + u32(0x3E000000) + u32(0x3F400000) +
         PUT8("Sea") + std::string(1, char(6)) + u32(uint32_t(preview.size())) + preview;
}
