// A browser item's opaque thumbnail kept in few bytes, as the JPEG the
// thumbnail job packs (so that a folder of many thousand photos keeps them
// all). The views get a depth-32 picture, expanded when asked for; a small
// cache keeps the pictures of the thumbnails drawn most recently. GUI thread.
#pragma once
#include "imagefiles/ExtendedPicture.h"
#include <QByteArray>
#include <QImage>
#include <memory>

class browserThumbnail;
using browserThumbnailRef = std::shared_ptr<browserThumbnail>;

class browserThumbnail : public ExtendedPicture {
public:
  // Nil for bytes that are empty or the wrong size.
  static browserThumbnailRef Create(int width, int height, QByteArray packed);

  browserThumbnail(int width, int height, QByteArray packed);
  ~browserThumbnail() override;

  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  // The depth-32 picture, shared while the cache or a caller holds it.
  PictureRef Picture() override;
  bool hasAlpha() const override { return false; }
  int32_t HorizontalResolution() const override { return 72; }
  int32_t VerticalResolution() const override { return 72; }
  int32_t BitsPerComponent() const override { return 8; }
  int32_t Depth() const override { return 32; }

  std::size_t PackedBytes() const { return std::size_t(packed_.size()); }
  // How many expanded pictures the cache keeps.
  static constexpr int kCachedPictures = 128;

private:
  int width_;
  int height_;
  QByteArray packed_;
  std::weak_ptr<::Picture> expanded_;
};
