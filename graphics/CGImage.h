// Wrapper of a system image with its property dictionary: the bridge
// between framework pictures and system images. Images are values: every
// operation that changes pixels gives a new image and leaves this one, and
// its properties, as they are.
#pragma once

#include <memory>
#include <string>

#include "foundation_bridge/CFType.h"
#include "graphics/CGColorSpace.h"
#include "platform/carbon/IconServices.h"
#include "platform/cocoa/NSImageMBS.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/Color.h"
#include "platform/framework/Picture.h"

class CGImageProperties;
using CGImagePropertiesPtr = std::shared_ptr<CGImageProperties>;
class CGImage;
using CGImagePtr = std::shared_ptr<CGImage>;

class CGImage : public CFType {
public:
  using CFType::CFType;
  // A copy of the picture's pixels (and mask, unless ignoreMask); nil holds
  // no image. Properties stay nil.
  CGImage(const PictureRef& picture, bool ignoreMask);
  ~CGImage() override;

  // Upright by the orientation in the properties, marked orientation 1; a
  // clone when there is nothing to turn.
  virtual CGImagePtr ApplyOrientation();
  // Stretched to exactly width by height; bits -1 for the default depth.
  virtual CGImagePtr setSize(int32_t width, int32_t height, int32_t bitsPerComponent);
  virtual CGImagePtr Clone();
  // Nil when the system gives none; a nil space raises NilObjectException.
  virtual CGImagePtr CopyWithColorSpace(const CGColorSpacePtr& space);
  // Pixels within tolerance (0 to 1) of the colour become transparent.
  virtual CGImagePtr CopyWithMaskingColors(const Color& color, double tolerance);
  // The part inside the rectangle, without properties; nil outside.
  virtual CGImagePtr CreateWithImageInRect(CGRect r);
  // Turned by degrees about the centre, counter-clockwise; quarter turns
  // swap the sides.
  virtual CGImagePtr rotate(int32_t degrees);
  // The image as PNG bytes in a Cocoa image; NilObjectException when it
  // cannot be encoded.
  virtual NSImageMBSRef NSImage();

  // 1 to 8 as the file stored it; 0 without properties or orientation.
  int32_t Orientation() const;
  int32_t Width() const;
  int32_t Height() const;
  // Bits per pixel.
  int32_t Depth() const;
  int32_t AlphaInfo() const;
  CGColorSpacePtr ColorSpace() const;
  PictureRef PictureValue() const;
  // Alpha codes 1 to 4 (alpha-only images have no mask).
  bool HasMask() const;

  CGImageRef image() const { return static_cast<CGImageRef>(Handle()); }

  // Nil for a nil picture; the number has no effect.
  static CGImagePtr CreateWithRBPicture(const PictureRef& picture, int32_t unused);
  static CGImagePtr CreateWithRBPictureIgnoreMask(const PictureRef& picture);
  // A square image of the icon drawn at size, marked orientation 1.
  static CGImagePtr CreateWithIconRef(IconRef icon, int32_t size);
  // Nil when the system has no icon for the codes.
  static CGImagePtr CreateWithCreatorAndType(const std::string& creator, const std::string& type,
                                             int32_t size);

  CGImagePropertiesPtr Properties;

private:
  // A new image taking over reference, with a copy of these properties.
  CGImagePtr withProperties(CGImageRef reference) const;
};
