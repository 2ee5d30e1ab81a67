// The framework's picture: 4-byte pixels (QImage Format_RGB32) for depth 24
// and 32 alike, with an optional grey mask in which white is transparent and
// black opaque. New pictures and new masks are zero-filled.
#pragma once

#include <QImage>
#include <memory>
#include <mutex>

#include "platform/framework/Object.h"
#include "platform/framework/Pixels.h"

class Graphics;
class RGBSurface;
class Picture;
using PictureRef = std::shared_ptr<Picture>;

class Picture : public Object, public std::enable_shared_from_this<Picture> {
public:
  // Throws OutOfBoundsException for a size below 1 or a depth other than 1,
  // 8, 16, 24 or 32; every depth is stored as 4-byte pixels.
  Picture(int width, int height, int depth = 32);
  ~Picture() override;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  static PictureRef Create(int width, int height, int depth = 32) {
    return std::make_shared<Picture>(width, height, depth);
  }
  // Adopts the pixels of an image (converted to Format_RGB32); an image with an
  // alpha channel gets a mask from it. Nil for a null image.
  static PictureRef FromQImage(const QImage& image, int depth = 32);
  // Takes over image's pixels without copying them (kernels that write every
  // pixel make the image uninitialised); nil for a null image. Any format is
  // converted to Format_RGB32 first.
  static PictureRef Adopt(QImage image, int depth = 32);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Depth() const { return depth_; }

  // Pixel access. Mutable access ends any drawing still open on the picture.
  QImage& image();
  const QImage& image() const;
  Pixel32* scanLine(int y) { return reinterpret_cast<Pixel32*>(image().scanLine(y)); }
  const Pixel32* constScanLine(int y) const {
    return reinterpret_cast<const Pixel32*>(image().constScanLine(y));
  }
  // Pixels per row (the row stride in pixels).
  int stride() const { return static_cast<int>(image().bytesPerLine() / 4); }

  bool HasMask() const { return static_cast<bool>(mask_); }
  // The mask; with create (the framework's default) a missing mask is made,
  // zero-filled (all opaque), of the picture's size.
  PictureRef Mask(bool create = true);
  PictureRef Mask() const { return mask_; }
  // Nil removes the mask; a mask of another size is refused (OutOfBoundsException).
  void SetMask(const PictureRef& mask);

  // The picture's own drawing context; its state lasts as long as the picture.
  Graphics& graphics();
  RGBSurface rgbSurface();

  // A deep copy with its mask.
  PictureRef Clone() const;
  // The pixels with Qt alpha taken from the mask (255 - mask grey); opaque without a mask.
  QImage ToARGB32() const;

  // Horizontal and vertical resolution in dots per inch (72 when new).
  double HorizontalResolution = 72.0;
  double VerticalResolution = 72.0;

private:
  struct AdoptTag {};
  Picture(AdoptTag, QImage image, int depth);
  friend class Graphics;
  void endPainting() const;

  int width_;
  int height_;
  int depth_;
  mutable QImage image_;
  // Kernels read rows from many threads; the first to find a drawing open ends it.
  mutable std::mutex paintLock_;
  PictureRef mask_;
  std::unique_ptr<Graphics> graphics_;
};
