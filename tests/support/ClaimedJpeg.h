// A small JPEG whose frame header claims a size of the test's choosing: the
// bytes of a 16 by 16 picture with the two sizes of its SOF marker replaced,
// as a hostile file would carry them.
#pragma once

#include <QBuffer>
#include <QImage>
#include <cstdint>
#include <string>

// The image's bytes as a JPEG file.
inline std::string JpegOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG");
  return bytes.toStdString();
}

inline std::string JpegClaiming(int width, int height) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::darkRed);
  std::string jpeg = JpegOf(image);
  for (std::size_t at = 2; at + 9 < jpeg.size();) {
    const auto marker = uint8_t(jpeg[at + 1]);
    const std::size_t length = (uint8_t(jpeg[at + 2]) << 8) | uint8_t(jpeg[at + 3]);
    if (marker >= 0xC0 && marker <= 0xC2) {
      jpeg[at + 5] = char(height >> 8);
      jpeg[at + 6] = char(height & 0xFF);
      jpeg[at + 7] = char(width >> 8);
      jpeg[at + 8] = char(width & 0xFF);
      break;
    }
    at += 2 + length;
  }
  return jpeg;
}
