/*
 * Turns one image into the copy a layout slot draws. OptimizedPicture picks a stored size, going
 * through HiRes or MidRes when the thumbnail is too small, then turns and scales it and remembers
 * the result under a key. The two getters either read the file at once or hand a request to
 * LayoutPictures and give nil, which OptimizedPicture tells from a failed read by Awaits. The
 * setters given nil free memory and cancel requests, so a later call starts again from the file.
 */
#include "layouts/CombinerItemRef.h"

#include <cmath>
#include <cstring>

#include "engine/SharedZevevadOzevaru.h"
#include "graphics/CGImageSource.h"
#include "imagefiles/ImageFile.h"
#include "imagefiles/ImageIO.h"
#include "layouts/CombinerRenderingOptions.h"
#include "layouts/LayoutPictures.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/PictureFile.h"
#include "platform/framework/RGBSurface.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/EnsurePictureCompatible.h"
#include "thumbnails/PictureRequests.h"

namespace {

constexpr int kMidSize = 1024;
constexpr int kLargestPicture = 65535;
const Color kWhite(255, 255, 255);

// Keeps the low 16 bits, so a negative turn has a pattern of its own: -90 is stored as 65446.
void put16(std::string& key, size_t at, int32_t v) {
  const auto u = static_cast<uint16_t>(static_cast<uint32_t>(v));
  std::memcpy(key.data() + at, &u, sizeof u);
}

} // namespace

CombinerItemRefRef CombinerItemRef::createWithFolderitem(const FolderItemRef& file) {
  if (!file || !file->Exists())
    return nullptr;
  CGImageSourcePtr source = CGImageSource::CreateWithFile(file);
  if (!source)
    return nullptr;
  CGImagePtr thumbnail = source->Thumbnail(0, 256, false);
  if (!thumbnail)
    return nullptr;
  auto ref = std::make_shared<CombinerItemRef>();
  ref->File = file;
  ref->Preview = thumbnail->PictureValue();
  return ref;
}

CombinerItemRefRef CombinerItemRef::createWithPicture(const PictureRef& picture) {
  if (!picture)
    return nullptr;
  auto ref = std::make_shared<CombinerItemRef>();
  // Goes through the setter with File left nil, so the getter finds this picture and has no file
  // to turn to.
  ref->HiRes(EnsurePictureCompatible(picture));
  ref->Preview =
      SharedZevevadOzevaru::Scale(ref->HiRes(), 160, 160, SharedZevevadOzevaru::kScaleFit);
  return ref;
}

PictureRef CombinerItemRef::HiRes() {
  if (mFullSize)
    return mFullSize;
  if (File) {
    if (PictureRequests::Asks()) {
      LayoutPictures::Shared().Ask(*this, LayoutPictures::Size::Full);
      return nullptr;
    }
    // Turned upright as the thumbnail and the mid-size picture are.
    mFullSize = OpenAsPicture(*File, true);
    // Once set it stays set, even if a later read succeeds.
    unreadable_ = unreadable_ || !mFullSize;
    return mFullSize;
  }
  // Without a file the best picture still held stands for the full size.
  mFullSize = mMidSizePreview ? mMidSizePreview : Preview;
  return mFullSize;
}

void CombinerItemRef::HiRes(const PictureRef& picture) {
  // A request still out is cancelled first, so that its picture does not replace the one set here.
  if (asked_.full)
    LayoutPictures::Shared().Cancel(*this, LayoutPictures::Size::Full);
  mFullSize = picture;
}

PictureRef CombinerItemRef::MidRes() {
  if (mMidSizePreview)
    return mMidSizePreview;
  // A full-size picture already in memory saves a second read of the file.
  if (mFullSize) {
    mMidSizePreview =
        SharedZevevadOzevaru::Scale(mFullSize, kMidSize, kMidSize, SharedZevevadOzevaru::kScaleFit);
  } else if (File && PictureRequests::Asks()) {
    LayoutPictures::Shared().Ask(*this, LayoutPictures::Size::Mid);
  } else if (File) {
    ImageFileRef opened = ImageIO::OpenAsImageFile(File, 0);
    ExtendedPictureRef first = opened && opened->Count() >= 0 ? opened->FirstImage() : nullptr;
    if (first && first->Width() > 0 && first->Height() > 0) {
      const double w = first->Width(), h = first->Height();
      // The factor fits the longer side: 3000 by 4000 gives 0.341 by width, but 1365 high is too
      // much, so 0.256 is taken and the result is 768 by 1024. The box is square, so the factor
      // still holds if ApplyOrientation swaps the sides; the sizes are therefore read again after
      // it.
      double f = kMidSize / w;
      if (f * h > kMidSize)
        f = kMidSize / h;
      first->ApplyOrientation();
      mMidSizePreview = first->MakeRBPicture(
          Pair::Create(SafeInt(first->Width() * f), SafeInt(first->Height() * f)));
    }
    unreadable_ = unreadable_ || !mMidSizePreview;
  } else {
    mMidSizePreview = Preview;
  }
  return mMidSizePreview;
}

void CombinerItemRef::MidRes(const PictureRef& picture) {
  if (asked_.mid)
    LayoutPictures::Shared().Cancel(*this, LayoutPictures::Size::Mid);
  mMidSizePreview = picture;
}

PictureRef CombinerItemRef::OptimizedPicture(int32_t width, int32_t height, int32_t rotation,
                                             const CombinerRenderingOptions& options,
                                             int32_t angle) {
  // The slot's size and turn as 16-bit values, the auto-rotation, the scale
  // mode and the offset.
  std::string key(10, '\0');
  put16(key, 0, width);
  put16(key, 2, height);
  put16(key, 4, rotation);
  key[6] = options.AutoRotateForBestFit ? 1 : 0;
  key[7] = static_cast<char>(static_cast<uint32_t>(options.ScaleMode) & 0xFF);
  // A nil offset leaves both bytes 0, the same key as a shift of 0 and 0.
  if (Offset) {
    key[8] = static_cast<char>(static_cast<uint32_t>(Offset->Left.IntegerValue()) & 0xFF);
    key[9] = static_cast<char>(static_cast<uint32_t>(Offset->Right.IntegerValue()) & 0xFF);
  }
  if (key == mLastPreviewSettings && mlastPreview)
    return mlastPreview;

  // No picture is larger than this; a slot from a layout file may be.
  if (width > kLargestPicture || height > kLargestPicture)
    return nullptr;
  PictureRef picture;
  const bool large = width > kMidSize || height > kMidSize;
  // With a thumbnail of 256 by 192, a slot of 1500 by 900 takes the full size, 300 by 200 the mid
  // size and 150 by 100 the thumbnail.
  if (large || options.isPrinting) {
    picture = HiRes();
  } else if (!Preview || Preview->Width() < width || Preview->Height() < height) {
    picture = MidRes();
    // Dropped only after MidRes has run, which may scale from it. Only a reference with a file
    // lets it go, since only that one can read it again.
    if (File)
      HiRes(nullptr);
  } else {
    picture = Preview;
    if (File) {
      HiRes(nullptr);
      MidRes(nullptr);
    }
  }
  // The thumbnail stands in for a picture on its way; the slot is fitted
  // again once it is there.
  const bool standIn = !picture && Awaits();
  if (standIn)
    picture = Preview;
  if (!picture) {
    mlastPreview = nullptr;
    return nullptr;
  }
  if (options.AutoRotateForBestFit) {
    const bool tall = picture->Height() > picture->Width(),
               wide = picture->Width() > picture->Height();
    // Turns only a picture that lies across its slot, such as 600 by 800 in a slot of 600 by 400;
    // a square picture or slot is left alone.
    if ((height < width && tall) || (width < height && wide))
      picture = SharedZevevadOzevaru::Rotate(picture, angle, kWhite, 1);
  }
  picture = SharedZevevadOzevaru::Scale(picture, width, height, options.ScaleMode, Offset);
  // A printed slot takes the full-size picture for this copy only: an image
  // that has its file lets it go again, so that a page of many images holds
  // one at a time, whatever the slots' sizes.
  if (options.isPrinting && File)
    HiRes(nullptr);
  if (rotation != 0 && picture)
    picture = SharedZevevadOzevaru::Rotate(picture, rotation, kWhite, 1);
  mlastPreview = standIn ? nullptr : picture;
  mLastPreviewSettings = standIn ? std::string() : key;
  return picture;
}

PictureRef CombinerItemRef::Kept(const std::string& key) const {
  return key == mLastPreviewSettings ? mlastPreview : nullptr;
}

void CombinerItemRef::Keep(const std::string& key, const PictureRef& picture) {
  mlastPreview = picture;
  mLastPreviewSettings = picture ? key : std::string();
}

void CombinerItemRef::CreateSamples() {
  // Without a thumbnail hasSamples stays false and a later call tries again.
  if (hasSamples || !Preview)
    return;
  auto small = Picture::Create(3, 3, 32);
  Graphics& g = small->graphics();
  g.UseOldRenderer = true;
  g.DrawPicture(*Preview, 0, 0, 3, 3, 0, 0, Preview->Width(), Preview->Height());
  g.end();
  RGBSurface surface = small->rgbSurface();
  // Row by row from the top left; colours given to Compare must come in this order.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      samples.push_back(surface.Pixel(x, y));
  hasSamples = true;
}

int32_t CombinerItemRef::Compare(const std::vector<Color>& colours) {
  CreateSamples();
  if (samples.size() != 9 || colours.size() != 9)
    return kFarthest;
  return Distance(ToHSV(colours.data()), ToHSV(samples.data()));
}

CombinerItemRef::HSVSamples CombinerItemRef::ToHSV(const Color* colours) {
  HSVSamples out;
  for (size_t i = 0; i < 9; ++i)
    out[i] = {colours[i].Hue(), colours[i].Saturation(), colours[i].Value()};
  return out;
}

// The sum is cut to a whole number after each sample: a hue difference of 0.125 in all nine adds
// 12 each time, 108 in total. Parts between 0 and 1 give at most 300 a sample, hence kFarthest.
int32_t CombinerItemRef::Distance(const HSVSamples& a, const HSVSamples& b) {
  int32_t total = 0;
  for (size_t i = 0; i < 9; ++i)
    total =
        static_cast<int32_t>(total + 100 * std::abs(a[i][0] - b[i][0]) +
                             100 * std::abs(a[i][1] - b[i][1]) + 100 * std::abs(a[i][2] - b[i][2]));
  return total;
}
