#include "platform/imageio/PixelBufferOps.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <opencv2/imgproc.hpp>

#include "platform/framework/ParallelRows.h"
#include "platform/imageio/SharedPixels.h"
#include "platform/imageio/SrgbEncoding.h"

using Layout = PixelBuffer::Layout;

namespace {

template <int N> struct Px { uint8_t b[N]; };

// Source pixel (x, y) of the stored image lands at the returned place of the
// upright image (w and h are the stored sizes).
template <int N> void Orient(const PixelBuffer& s, PixelBuffer& d, int o) {
  const int w = s.width(), h = s.height();
  ParallelRows(d.height(), [&](int begin, int end) {
    for (int oy = begin; oy < end; ++oy) {
      auto* out = reinterpret_cast<Px<N>*>(d.mutableRow(oy));
      for (int ox = 0; ox < d.width(); ++ox) {
        int sx, sy;
        switch (o) {
        case 2:
          sx = w - 1 - ox, sy = oy;
          break;
        case 3:
          sx = w - 1 - ox, sy = h - 1 - oy;
          break;
        case 4:
          sx = ox, sy = h - 1 - oy;
          break;
        case 5:
          sx = oy, sy = ox;
          break;
        case 6:
          sx = oy, sy = h - 1 - ox;
          break;
        case 7:
          sx = w - 1 - oy, sy = h - 1 - ox;
          break;
        case 8:
          sx = w - 1 - oy, sy = ox;
          break;
        default:
          sx = ox, sy = oy;
          break;
        }
        out[ox] = reinterpret_cast<const Px<N>*>(s.row(sy))[sx];
      }
    }
  });
}

int CvType(Layout l) {
  switch (l) {
  case Layout::Gray8:
    return CV_8UC1;
  case Layout::Gray16:
    return CV_16UC1;
  case Layout::BGRX8:
  case Layout::BGRA8:
  case Layout::BGRA8Premultiplied:
    return CV_8UC4;
  case Layout::RGBX16:
  case Layout::RGBA16:
    return CV_16UC4;
  case Layout::RGBXF32:
  case Layout::RGBAF32:
    return CV_32FC4;
  case Layout::None:
    break;
  }
  return -1;
}

// Each colour of float pixels from `from` through f into `to` (which may be
// the same pixels), alpha kept.
template <class F> void EachColour(const PixelBuffer& from, PixelBuffer& to, F f) {
  ParallelRows(to.height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const auto* in = reinterpret_cast<const float*>(from.row(y));
      auto* out = reinterpret_cast<float*>(to.mutableRow(y));
      for (int x = 0; x < 4 * to.width(); x += 4) {
        for (int i = 0; i < 3; ++i)
          out[x + i] = float(f(in[x + i]));
        out[x + 3] = in[x + 3];
      }
    }
  });
}

} // namespace

Layout PixelBufferOps::OpaqueLayout(Layout l) {
  switch (l) {
  case Layout::BGRA8:
  case Layout::BGRA8Premultiplied:
    return Layout::BGRX8;
  case Layout::RGBA16:
    return Layout::RGBX16;
  case Layout::RGBAF32:
    return Layout::RGBXF32;
  default:
    return l;
  }
}

PixelBuffer PixelBufferOps::Convert(PixelBuffer source, Layout layout) {
  if (source.isNull() || source.layout() == layout)
    return source;
  const QImage::Format to = PixelBuffer::QImageFormat(layout);
  if (!source.exclusive())
    return PixelBuffer::FromQImage(source.view().convertToFormat(to));
  // Qt's own conversion, a band of rows at a time (the same pixels as a
  // whole conversion gives), written back where the rows were when the
  // pixels are of one size; else into a new buffer, each band of the
  // source let go once it is converted.
  const bool inPlace = PixelBuffer::BitsPerPixel(layout) == source.bitsPerPixel();
  PixelBuffer target =
      inPlace ? PixelBuffer() : PixelBuffer::Allocate(source.width(), source.height(), layout);
  if (!inPlace && target.isNull())
    return {};
  PixelBuffer& out = inPlace ? source : target;
  const QImage::Format from = PixelBuffer::QImageFormat(source.layout());
  const std::size_t used = std::size_t(out.width()) * std::size_t(out.bytesPerPixel());
  std::atomic<bool> failed{false};
  ParallelRows(source.height(), [&](int begin, int end) {
    constexpr int kBand = 16;
    for (int y = begin; y < end && !failed; y += kBand) {
      const int rows = std::min(kBand, end - y);
      const QImage band =
          QImage(source.row(y), source.width(), rows, qsizetype(source.bytesPerRow()), from)
              .convertToFormat(to);
      if (band.isNull()) {
        failed = true;
        return;
      }
      for (int i = 0; i < rows; ++i)
        std::memcpy(out.mutableRow(y + i), band.constScanLine(i), used);
      if (!inPlace)
        SharedPixels::LetGo(source, y, y + rows);
    }
  });
  // Rows left half converted are no picture.
  if (failed)
    return {};
  if (!inPlace)
    return target;
  return PixelBuffer::Adopt(source.width(), source.height(), layout, source.bytesPerRow(),
                            source.mutableData(), source.owner());
}

PixelBuffer PixelBufferOps::ApplyOrientation(const PixelBuffer& s, int o) {
  if (s.isNull() || o < 2 || o > 8)
    return s;
  const bool swap = o >= 5;
  PixelBuffer d = PixelBuffer::Allocate(swap ? s.height() : s.width(),
                                        swap ? s.width() : s.height(), s.layout());
  if (d.isNull())
    return d;
  switch (s.bytesPerPixel()) {
  case 1:
    Orient<1>(s, d, o);
    break;
  case 2:
    Orient<2>(s, d, o);
    break;
  case 4:
    Orient<4>(s, d, o);
    break;
  case 8:
    Orient<8>(s, d, o);
    break;
  case 16:
    Orient<16>(s, d, o);
    break;
  default:
    return {};
  }
  return d;
}

PixelBuffer PixelBufferOps::FitWithin(const PixelBuffer& s, int maxPixelSize) {
  if (s.isNull() || maxPixelSize <= 0)
    return s;
  const int longSide = std::max(s.width(), s.height());
  if (longSide <= maxPixelSize)
    return s;
  const double f = double(maxPixelSize) / longSide;
  const int w = std::max(1, std::min(maxPixelSize, int(std::lround(s.width() * f))));
  const int h = std::max(1, std::min(maxPixelSize, int(std::lround(s.height() * f))));
  const int type = CvType(s.layout());
  PixelBuffer d = PixelBuffer::Allocate(w, h, s.layout());
  if (d.isNull() || type < 0)
    return {};
  const cv::Mat src(s.height(), s.width(), type, const_cast<uint8_t*>(s.data()),
                    std::size_t(s.bytesPerRow()));
  cv::Mat dst(h, w, type, d.mutableData(), std::size_t(d.bytesPerRow()));
  cv::resize(src, dst, dst.size(), 0, 0, cv::INTER_AREA);
  return d;
}

void PixelBufferOps::EncodeLight(PixelBuffer& pixels) {
  if (!pixels.isNull() && PixelBuffer::IsFloat(pixels.layout()))
    EachColour(pixels, pixels, SrgbEncoding::Encode);
}

PixelBuffer PixelBufferOps::Light(const PixelBuffer& encoded) {
  if (encoded.isNull())
    return {};
  const Layout layout = encoded.hasAlpha() ? Layout::RGBAF32 : Layout::RGBXF32;
  const PixelBuffer from = Convert(encoded, layout);
  PixelBuffer out = PixelBuffer::Allocate(encoded.width(), encoded.height(), layout);
  if (from.isNull() || out.isNull())
    return {};
  EachColour(from, out, SrgbEncoding::Decode);
  return out;
}

void PixelBufferOps::InksToColors(PixelBuffer& inks) {
  if (inks.isNull() || inks.bytesPerPixel() != 4 || inks.bitsPerComponent() != 8)
    return;
  ParallelRows(inks.height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      uint8_t* p = inks.mutableRow(y);
      for (int x = 0; x < inks.width(); ++x, p += 4) {
        const int paper = 255 - p[3];
        const uint8_t r = uint8_t(((255 - p[0]) * paper + 127) / 255);
        const uint8_t g = uint8_t(((255 - p[1]) * paper + 127) / 255);
        const uint8_t b = uint8_t(((255 - p[2]) * paper + 127) / 255);
        p[0] = b, p[1] = g, p[2] = r, p[3] = 255;
      }
    }
  });
}
