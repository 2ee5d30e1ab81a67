#include "ImageFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

#include "imagefiles/ImageIO.h"
#include "platform/corefoundation/CFNamedConstants.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/imageio/CGImageDestination.h"

namespace {

// The system image reader reads icon files through the icon object, as
// start-up sets it up.
class InstallIconReader : public ::testing::Environment {
public:
  void SetUp() override { ImageIO::InstallIconReader(); }
};

// GoogleTest owns and deletes the environment.
::testing::Environment* const installed =
    ::testing::AddGlobalTestEnvironment(new InstallIconReader);

} // namespace

namespace ImageFiles {

QImage Quadrants(int w, int h, bool withAlpha) {
  QImage img(w, h, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool right = x >= w / 2, bottom = y >= h / 2;
      const QRgb c = !right && !bottom  ? qRgb(255, 0, 0)
                     : right && !bottom ? qRgb(0, 255, 0)
                     : !right && bottom ? qRgb(0, 0, 255)
                                        : qRgb(255, 255, 255);
      const int a = withAlpha && !right && !bottom ? 0 : 255;
      img.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), a));
    }
  return img;
}

bool Write(const std::string& path, const char* type, const std::vector<QImage>& images,
           int orientation) {
  CFStringRef t = CFStringCreateWithCString(nullptr, type, kCFStringEncodingUTF8);
  CGImageDestinationRef d = CGImageDestinationCreateWithPath(path, t, images.size(), nullptr);
  CFRelease(t);
  if (!d)
    return false;
  for (const QImage& img : images) {
    CGImageRef image = CGImageCreateWithQImage(img);
    CFMutableDictionaryRef p = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                         &kCFTypeDictionaryValueCallBacks);
    if (orientation > 0) {
      CFNumberRef n = CFNumberCreate(nullptr, kCFNumberSInt32Type, &orientation);
      CFDictionarySetValue(p, CFNamedConstantString("kCGImagePropertyOrientation"), n);
      CFRelease(n);
    }
    CGImageDestinationAddImage(d, image, p);
    CFRelease(p);
    CGImageRelease(image);
  }
  const bool ok = CGImageDestinationFinalize(d);
  CFRelease(d);
  return ok;
}

std::string TempPath(const std::string& name) {
  static QTemporaryDir dir;
  return QDir(dir.path()).filePath(QString::fromStdString(name)).toStdString();
}

std::string FlashPixBytes() {
  std::string ole(1024, '\0');
  const unsigned char sig[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::copy(sig, sig + 8, ole.begin());
  ole[0x1E] = 9;
  const unsigned char clsid[] = {0x00, 0x67, 0x61, 0x56, 0x54, 0xC1, 0xCE, 0x11,
                                 0x85, 0x53, 0x00, 0xAA, 0x00, 0xA1, 0xF9, 0x5B};
  std::copy(clsid, clsid + 16, ole.begin() + 512 + 0x50);
  return ole;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

uint32_t ColourAt(const Picture& p, int x, int y) {
  return p.constScanLine(y)[x] & 0xFFFFFFu;
}

int MaskAt(const Picture& p, int x, int y) {
  PictureRef m = p.Mask();
  return m ? maskValue(m->constScanLine(y)[x]) : 0;
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
    if (d > tolerance || d < -tolerance)
      return false;
  }
  return true;
}

} // namespace ImageFiles
