// One image as the image reader or the drawing layer gives it: the system
// image, its property dictionary, the facts taken from it (orientation,
// colour model, profile, resolution), the transform that shows it upright,
// and a framework picture made only when somebody asks for pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/corefoundation/CFDictionary.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Pair.h"
#include "platform/framework/Picture.h"
#include "platform/framework/RGBSurface.h"

class CGImage;
using CGImagePtr = std::shared_ptr<CGImage>;
class ExtendedPicture;
using ExtendedPictureRef = std::shared_ptr<ExtendedPicture>;

class ExtendedPicture : public Object {
public:
  // The colour model of ColorSpace.
  enum ImageIOKColorSpace : int32_t { kNone = 0, kGray = 1, kRGB = 2, kCMYK = 5 };

  // Takes over one count of each reference; either may be null (a dictionary
  // without an image is released and not kept).
  ExtendedPicture(CGImageRef image, CFDictionaryRef properties);
  // A picture-backed object: no image, no dictionary, orientation 1, RGB.
  explicit ExtendedPicture(PictureRef picture);
  ~ExtendedPicture() override;
  ExtendedPicture(const ExtendedPicture&) = delete;
  ExtendedPicture& operator=(const ExtendedPicture&) = delete;

  // Nil for nil or a picture that cannot become a system image.
  static ExtendedPictureRef CreateConvertingToCGImage(const PictureRef& picture);
  // Nil for nil or a wrapper without an image; keeps references of its own
  // to the image and to its properties.
  static ExtendedPictureRef CreateWithCGImage(const CGImagePtr& image);
  // The localisable "None" of a picture without a colour profile.
  static std::string kColorProfileNone();

  virtual int32_t Width() const;
  virtual int32_t Height() const;
  // The framework picture, made on the first call and kept.
  virtual PictureRef Picture();
  PictureRef Operator_Convert() { return Picture(); }
  // Of Picture; nil without a picture.
  virtual ::Graphics* Graphics();
  virtual PictureRef Mask();
  virtual std::optional<::RGBSurface> RGBSurface();
  // A new picture of the pair's size (Left, Right) drawn from the system
  // image; Picture for a nil pair.
  virtual PictureRef MakeRBPicture(const PairRef& size);
  // Redraws the image upright; orientations outside 2 to 8 change nothing.
  virtual void ApplyOrientation();

  virtual bool hasAlpha() const;
  virtual int32_t HorizontalResolution() const;
  void HorizontalResolution(int32_t v);
  virtual int32_t VerticalResolution() const;
  void VerticalResolution(int32_t v);
  virtual int32_t BitsPerComponent() const;
  virtual int32_t Depth() const;

  // Owned references, or null.
  CGImageRef handle = nullptr;
  CFDictionaryRef PropertiesRef = nullptr;
  int32_t Orientation = 0;
  int32_t ColorSpace = kNone;
  std::string ColorProfile;
  float CompressionQuality = 1.0f;
  CGAffineTransform Transformer{1, 0, 0, 1, 0, 0};

private:
  int32_t resolution(const char* constant, bool horizontal) const;
  PictureRef iPicture;
};
