#include "platform/imagekit/RotateEffect.h"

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

} // namespace

PictureRef RotatePicture(const Picture& source, double degrees, const Color& back, int method) {
  double turns = degrees / 90.0;
  if (turns == std::floor(turns)) {
    int quarter = static_cast<int>(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0));
    switch (quarter) {
    case 0:
      return CopyPixels(source);
    case 2:
      return FlipPicture(source, FlipKind::Both);
    default:
      return quarterTurn(source, quarter);
    }
  }
  const double rad = degrees * std::numbers::pi / 180.0;
  const double c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
  const int w = source.Width(), h = source.Height();
  // A hair below whole numbers keeps 1e-12 noise from adding a pixel.
  const int nw = std::max(1, static_cast<int>(std::ceil(w * c + h * s - 1e-6)));
  const int nh = std::max(1, static_cast<int>(std::ceil(w * s + h * c - 1e-6)));
  PictureRef out = NewKitPicture(nw, nh);
  cv::Mat in(h, w, CV_8UC4, const_cast<uchar*>(source.image().constBits()),
             static_cast<size_t>(source.image().bytesPerLine()));
  cv::Mat dst(nh, nw, CV_8UC4, out->image().bits(),
              static_cast<size_t>(out->image().bytesPerLine()));
  cv::Mat m = cv::getRotationMatrix2D(cv::Point2f(w / 2.0f, h / 2.0f), -degrees, 1.0);
  m.at<double>(0, 2) += (nw - w) / 2.0;
  m.at<double>(1, 2) += (nh - h) / 2.0;
  // Byte order of a Format_RGB32 pixel in memory is blue, green, red, alpha.
  cv::Scalar fill(back.Blue, back.Green, back.Red, 255);
  cv::warpAffine(in, dst, m, dst.size(), method == 0 ? cv::INTER_NEAREST : cv::INTER_LINEAR,
                 cv::BORDER_CONSTANT, fill);
  return out;
}

} // namespace ImageKit

PictureRef RotateEffect::Apply(const PictureRef& source, double angle, const Color& backColor,
                               int method) const {
  if (!source || !std::isfinite(angle))
    return nullptr;
  return ImageKit::RotatePicture(*source, angle, backColor, method);
}
