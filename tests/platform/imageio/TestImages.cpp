#include "TestImages.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/corefoundation/CFNamedConstants.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/imageio/PixelBufferOps.h"

PixelBuffer TestImages::Quadrants(int w, int h) {
  PixelBuffer b = PixelBuffer::Allocate(w, h, PixelBuffer::Layout::BGRX8);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(b.mutableRow(y));
    for (int x = 0; x < w; ++x) {
      const bool right = x >= w / 2, bottom = y >= h / 2;
      row[x] = !right && !bottom  ? 0xFFFF0000u
               : right && !bottom ? 0xFF00FF00u
               : !right && bottom ? 0xFF0000FFu
                                  : 0xFFFFFFFFu;
    }
  }
  return b;
}

uint32_t TestImages::ColorAt(const PixelBuffer& b, int x, int y) {
  const PixelBuffer c = PixelBufferOps::Convert(
      b, PixelBuffer::IsGray(b.layout()) ? PixelBuffer::Layout::Gray8 : PixelBuffer::Layout::BGRX8);
  if (c.layout() == PixelBuffer::Layout::Gray8) {
    const uint32_t g = c.row(y)[x];
    return g << 16 | g << 8 | g;
  }
  return reinterpret_cast<const uint32_t*>(c.row(y))[x] & 0xFFFFFF;
}

bool TestImages::Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
    if (d > tolerance || d < -tolerance)
      return false;
  }
  return true;
}

std::string TestImages::FixturePath(const std::string& name) {
  const char* root = std::getenv("PD_TEST_FIXTURES");
  return std::string(root && *root ? root : PD_FIXTURES_DIR) + "/imageio/" + name;
}

std::string TestImages::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string TestImages::TempPath(const std::string& name) {
  static QTemporaryDir dir;
  return QDir(dir.path()).filePath(QString::fromStdString(name)).toStdString();
}

CFStringRef TestImages::Key(const char* constantName) {
  return CFNamedConstantString(constantName);
}

int32_t TestImages::IntValue(CFDictionaryRef dict, const char* constantName) {
  auto n = static_cast<CFNumberRef>(CFDictionaryGetValue(dict, Key(constantName)));
  int32_t v = -1;
  if (n)
    CFNumberGetValue(n, kCFNumberSInt32Type, &v);
  return v;
}
