// The MBS kit's wrapper of a Cocoa image, as far as the program uses it: an
// image made from image-file bytes, a file or a picture with its mask, with
// its pixels and its drawing size in points.
#pragma once

#include <QImage>
#include <memory>
#include <string>

#include "platform/framework/FolderItem.h"
#include "platform/framework/MemoryBlock.h"
#include "platform/framework/Object.h"
#include "platform/framework/Picture.h"

class NSImageMBS;
using NSImageMBSRef = std::shared_ptr<NSImageMBS>;

class NSImageMBS : public Object {
public:
  // An empty image, to be filled by initWithData.
  NSImageMBS() = default;
  // The first image of the bytes; empty when they are no image.
  explicit NSImageMBS(const MemoryBlockRef& data);
  explicit NSImageMBS(const FolderItemRef& file);
  // The picture's pixels, transparent where the mask is white (nil: opaque).
  NSImageMBS(const PictureRef& picture, const PictureRef& mask);

  // The system's image registered under a Cocoa image name ("NSFolder",
  // "NSComputer", ...), drawn from the desktop's icon theme; nil for a name
  // the system has no image for.
  static NSImageMBSRef imageNamed(const std::string& name);

  // Replaces the image by the first image of the bytes; false (and the
  // image unchanged) when they are no image.
  bool initWithData(const MemoryBlockRef& data);
  // A picture of the pixels whose mask is the transparency; nil when empty.
  PictureRef CopyPictureWithMask() const;

  bool IsEmpty() const { return image_.isNull(); }
  // Why the last file or bytes gave no image, in plain words that end a
  // sentence; empty when they gave one.
  const std::string& Failure() const { return failure_; }
  // The largest pixel size of the image.
  int MaximumPixelWidth() const { return image_.width(); }
  int MaximumPixelHeight() const { return image_.height(); }
  // The drawing size in points (the pixel size at the image's resolution).
  double width() const { return width_; }
  double height() const { return height_; }
  void setSize(double w, double h) {
    width_ = w;
    height_ = h;
  }
  // The pixels, with straight alpha.
  const QImage& image() const { return image_; }

private:
  bool decode(const uint8_t* bytes, size_t size, const std::string& path);
  QImage image_;
  std::string failure_;
  double width_ = 0;
  double height_ = 0;
};
