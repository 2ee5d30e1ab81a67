#include "platform/imagekit/RotateEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <opencv2/imgproc.hpp>

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/FlipEffect.h"
#include "platform/imagekit/KitPictures.h"

namespace ImageKit {
namespace {

// A quarter turn clockwise (quarter 1) or anticlockwise (quarter 3).
PictureRef quarterTurn(const Picture& src, int quarter) {
  const int w = src.Width(), h = src.Height();
  PictureRef out = NewKitPicture(h, w);
  ParallelRows(w, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      Pixel32* o = out->scanLine(y);
      if (quarter == 1)
        for (int x = 0; x < h; ++x)
          o[x] = src.constScanLine(h - 1 - x)[y];
      else
        for (int x = 0; x < h; ++x)
          o[x] = src.constScanLine(x)[w - 1 - y];
    }
  });
  return out;
}

// A whole number of quarter turns, 0..3, or -1.
int quarterTurns(double degrees) {
  const double turns = degrees / 90.0;
  if (turns != std::floor(turns))
    return -1;
  return static_cast<int>(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0));
}

} // namespace

void RotatedSize(int width, int height, double degrees, int& outWidth, int& outHeight) {
  const int quarter = std::isfinite(degrees) ? quarterTurns(degrees) : 0;
  if (quarter >= 0) {
    outWidth = quarter % 2 ? height : width;
    outHeight = quarter % 2 ? width : height;
    return;
  }
  const float rad = static_cast<float>(degrees * std::numbers::pi / 180.0);
  const float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  outWidth = std::max(1, static_cast<int>(w * c + h * s + 1));
  outHeight = std::max(1, static_cast<int>(w * s + h * c + 1));
}

PictureRef RotatePicture(const Picture& source, double degrees, const Color& back, int method) {
  const int quarter = quarterTurns(degrees);
  if (quarter >= 0) {
    switch (quarter) {
    case 0:
      return CopyPixels(source);
    case 2:
      return FlipPicture(source, FlipKind::Both);
    default:
      return quarterTurn(source, quarter);
    }
  }
  const int w = source.Width(), h = source.Height();
  int nw = 0, nh = 0;
  RotatedSize(w, h, degrees, nw, nh);
  PictureRef out = NewKitPicture(nw, nh);
  cv::Mat in(h, w, CV_8UC4, const_cast<uchar*>(source.image().constBits()),
             static_cast<size_t>(source.image().bytesPerLine()));
  cv::Mat dst(nh, nw, CV_8UC4, out->image().bits(),
              static_cast<size_t>(out->image().bytesPerLine()));
  cv::Mat m = cv::getRotationMatrix2D(cv::Point2f((w - 1) / 2.0f, (h - 1) / 2.0f), -degrees, 1.0);
  m.at<double>(0, 2) += (nw - w) / 2.0;
  m.at<double>(1, 2) += (nh - h) / 2.0;
  // Turning about the middle of the pixel grid keeps a symmetric picture symmetric.
  // Byte order of a Format_RGB32 pixel in memory is blue, green, red, alpha.
  cv::Scalar fill(back.Blue, back.Green, back.Red, 255);
  cv::warpAffine(in, dst, m, dst.size(), method == 0 ? cv::INTER_NEAREST : cv::INTER_LINEAR,
                 cv::BORDER_CONSTANT, fill);
  return out;
}

} // namespace ImageKit

PictureRef RotateEffect::Apply(const PictureRef& source, double angle, const Color& backColor,
                               int method) const {
  if (!source || source->Depth() != 32 || !std::isfinite(angle))
    return nullptr;
  if (std::fmod(angle, 360.0) == 0)
    return source;
  return ImageKit::RotatePicture(*source, angle, backColor, method);
}
