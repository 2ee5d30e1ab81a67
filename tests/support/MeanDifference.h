// How far apart two images are, on average and at most.
#pragma once

#include <QImage>
#include <algorithm>
#include <cstdlib>

// The mean difference per channel (red, green, blue) of two images of one
// size; a huge value when their sizes differ or they are empty.
inline double MeanDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull())
    return 1e9;
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
             std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * a.width() * a.height());
}

// The largest difference of a channel (red, green, blue) of two images of one
// size; a huge value when their sizes differ or they are empty.
inline int LargestDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull())
    return 1 << 30;
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q))});
    }
  return worst;
}
