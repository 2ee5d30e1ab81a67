// Photos as the screen shows them (DisplayProfile), kept for the last few
// drawn so that a paint converts only what changed: by the source image's
// cache key, which changes with its pixels, and the profile's generation.
// Each view that draws photos keeps one. GUI thread.
#pragma once

#include <QImage>
#include <cstdint>
#include <deque>
#include <memory>

#include "platform/coregraphics/CGImage.h"
#include "platform/framework/Picture.h"

class ScreenPhotos {
public:
  explicit ScreenPhotos(int capacity = 2) : capacity_(capacity) {}

  // The photo itself when the screen needs nothing converted.
  QImage Get(const QImage& photo);
  PictureRef Get(const PictureRef& photo);
  // Borrowed: kept until this cache lets it go.
  CGImageRef Get(CGImageRef photo);

private:
  using Image = std::shared_ptr<const CGImageObject>;
  struct Kept {
    qint64 key;
    uint64_t generation;
    QImage image;
    PictureRef picture;
    // A source image is kept with what it gave, so that its address names no other.
    Image source;
    Image shown;
  };
  Kept* find(qint64 key, uint64_t generation);
  void keep(Kept kept);

  int capacity_;
  std::deque<Kept> kept_;
};
