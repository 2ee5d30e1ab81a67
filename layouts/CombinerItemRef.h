// One image placed in the print-and-layouts mode: made from an image file or
// a picture, it holds a thumbnail, a mid-size and a full-size picture of the
// image (made when first needed and dropped again when a smaller one serves),
// the fitted copy its slot last drew, and nine colour samples by which the
// photo mosaic matches it to a tile. On the GUI thread (PictureRequests::Asks)
// the pictures of its file are asked for, never read there: a slot draws the
// thumbnail until they arrive. A reference is used by one thread at a time:
// the GUI thread's, or a print's or an export's, which draw copies of them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Color.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Object.h"
#include "platform/framework/Pair.h"
#include "platform/framework/Picture.h"

class CombinerRenderingOptions;
class CombinerItemRef;
using CombinerItemRefRef = std::shared_ptr<CombinerItemRef>;

class CombinerItemRef : public Object, public std::enable_shared_from_this<CombinerItemRef> {
public:
  // The thumbnail: the file's own of at most 256 pixels, or the picture fitted
  // in 160 by 160; nil when none could be made.
  PictureRef Preview;
  // The image file the reference was made from; nil for one made from a picture.
  FolderItemRef File;
  // Where a filled slot shows the picture: Left and Right shift it by whole
  // percent of its scaled width and height; nil is centred.
  PairRef Offset;
  // True once the nine samples are taken.
  bool hasSamples = false;
  // The key of the last fitted copy; empty at first.
  std::string mLastPreviewSettings;

  // Nil for a nil, missing or unreadable file, or one that is no image.
  static CombinerItemRefRef createWithFolderitem(const FolderItemRef& file);
  // Nil for nil.
  static CombinerItemRefRef createWithPicture(const PictureRef& picture);

  // The full-size picture, upright, read from the file on first use. Where
  // references ask (LayoutPictures), one not there yet is asked for and nil
  // comes back meanwhile. Setting one (nil too) drops what is asked.
  PictureRef HiRes();
  void HiRes(const PictureRef& picture);
  // The picture fitted in 1024 by 1024, made on first use; asked for as HiRes is.
  PictureRef MidRes();
  void MidRes(const PictureRef& picture);
  // A picture asked for has not arrived yet.
  bool Awaits() const { return asked_.mid != 0 || asked_.full != 0; }
  // The file gave no picture when one was asked for or read: the layouts
  // leave the reference out, as they leave out a file that gives no thumbnail.
  bool Unreadable() const { return unreadable_; }

  // The picture a slot of width by height draws: from the smallest stored
  // picture that covers it (the full-size one for printing), turned by angle
  // when the options ask for a better fit, scaled by the options' mode, then
  // turned by rotation degrees. The last one is kept and given again while
  // the slot and options stay the same. While the picture it needs is asked
  // for, the thumbnail stands in for it (and is not kept). Nil when no
  // picture can be had or the slot has no area or is larger than a picture
  // can be.
  virtual PictureRef OptimizedPicture(int32_t width, int32_t height, int32_t rotation,
                                      const CombinerRenderingOptions& options, int32_t angle);
  // The picture a layout made of this reference for a use that key names,
  // kept in the place of the slot's fitted copy (a reference keeps one): a
  // print's second pass draws it again without reading the file again. Nil
  // when another key was kept last.
  PictureRef Kept(const std::string& key) const;
  void Keep(const std::string& key, const PictureRef& picture);
  // Takes the nine samples from the thumbnail once.
  virtual void CreateSamples();
  // The distance of nine colours (in the order of the samples) to the samples:
  // 0 for the same, at most 2700. A reference without samples, or colours
  // that are not nine, are as far as can be.
  virtual int32_t Compare(const std::vector<Color>& colours);

  const std::vector<Color>& Samples() const { return samples; }

  // Hue, saturation and value of nine colours, the form distances are counted in.
  using HSVSamples = std::array<std::array<double, 3>, 9>;
  static HSVSamples ToHSV(const Color* colours);
  // The distance Compare gives, from colours already turned into HSV.
  static int32_t Distance(const HSVSamples& a, const HSVSamples& b);
  static constexpr int32_t kFarthest = 2700;

private:
  friend class LayoutPictures;
  // The requests asked for this reference on the GUI thread; a copy has
  // asked for nothing.
  struct Asked {
    uint64_t mid = 0;
    uint64_t full = 0;
    Asked() = default;
    Asked(const Asked&) {}
    Asked& operator=(const Asked&) { return *this; }
  };

  PictureRef mFullSize;
  std::vector<Color> samples;
  PictureRef mMidSizePreview;
  PictureRef mlastPreview;
  Asked asked_;
  bool unreadable_ = false;
};
