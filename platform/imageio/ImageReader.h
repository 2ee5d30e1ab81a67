// The codec core's reader of one encoded image file: its format, the images
// it holds with a status each, their property dictionaries, their pixels
// (decoded on demand, never kept) and thumbnails made at the asked size. In
// a program that decodes in helper processes the pixels and thumbnails of
// its files are made there, by the same reader. Safe to use from several
// threads at once.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/imageio/EncodedSource.h"
#include "platform/imageio/ImageFormat.h"
#include "platform/imageio/PixelBuffer.h"
#include "platform/imageio/PropertyValue.h"

class ImageReader {
public:
  // The reader's status values.
  enum Status {
    StatusUnexpectedEOF = -5,
    StatusInvalidData = -4,
    StatusUnknownType = -3,
    StatusReadingHeader = -2,
    StatusIncomplete = -1,
    StatusComplete = 0,
  };

  struct ImageHeader {
    int width = 0;
    int height = 0;
    PixelBuffer::Layout layout = PixelBuffer::Layout::None;
  };

  struct ThumbnailOptions {
    int maxPixelSize = 0; // 0: no bound
    bool fromImageIfAbsent = false;
    bool fromImageAlways = false;
    bool withTransform = false;
  };

  // A reader of any bytes; one of a format it does not know has no images.
  static std::shared_ptr<ImageReader> Open(std::shared_ptr<EncodedSource> source);

  // Where the pixels of a program's files are decoded when not in its own
  // process: a reader in another process (a helper) opened on the same file.
  class ContainedDecoder {
  public:
    virtual ~ContainedDecoder() = default;
    // Whether the reader's pixels are decoded there.
    virtual bool Contains(const ImageReader& reader) const = 0;
    // What decode (thumbnail null) or thumbnail would give there; null with
    // the image's status and why.
    virtual PixelBuffer Decode(const ImageReader& reader, int index,
                               const ThumbnailOptions* thumbnail, Status& status,
                               std::string& why) = 0;
  };
  // Set once by a program at start-up (a helper leaves it unset and decodes
  // itself); null decodes in this process again.
  static void SetContainedDecoder(std::shared_ptr<ContainedDecoder> decoder);

  ImageFormat::Id format() const { return format_; }
  // The type identifier; empty for an unknown format.
  const std::string& typeIdentifier() const { return uti_; }
  int count() const { return int(images_.size()); }
  Status status() const;
  Status statusAt(int index) const;
  // The file's own properties (its size; a GIF's loop count).
  PropertyValue fileProperties() const;
  // The image's dictionary; a null value for an index without one.
  PropertyValue propertiesAt(int index) const;
  std::optional<ImageHeader> headerAt(int index) const;
  // Why the image at index gives no pixels (for an index without an image,
  // why the file gives none), in plain words that end a sentence ("the file
  // is empty", "the file's JPEG data is damaged"); empty while nothing failed.
  std::string failureAt(int index) const;
  // Null when the image cannot be decoded; its status and failure then say why.
  PixelBuffer decode(int index) const;
  PixelBuffer thumbnail(int index, const ThumbnailOptions& options) const;

  const std::shared_ptr<EncodedSource>& source() const { return source_; }

private:
  struct Image {
    ImageHeader header;
    PropertyValue properties;
    Status status = StatusComplete;
    std::string failure;
  };

  ImageReader() = default;
  void probe();
  // Marks the image as failed in decoding: damaged, unless a status and a
  // reason are given.
  void setDamaged(int index, Status status = StatusInvalidData, std::string why = {}) const;
  // What the contained decoder gives when the reader's pixels are made there.
  std::optional<PixelBuffer> decodeContained(int index, const ThumbnailOptions* thumbnail) const;
  // "the file's <format> data is damaged".
  std::string damaged() const;

  std::shared_ptr<EncodedSource> source_;
  ImageFormat::Id format_ = ImageFormat::Id::Unknown;
  std::string uti_;
  std::vector<Image> images_;
  // Qt reads what OpenImageIO refused (of a layered file, its flattened image
  // is read here).
  bool secondDecoder_ = false;
  Status fileStatus_ = StatusComplete;
  std::string fileFailure_;
  PropertyValue fileProperties_ = PropertyValue::MakeDict();
  mutable std::mutex mutex_;
  mutable std::vector<Status> decodeStatus_;
  mutable std::vector<std::string> decodeFailure_;
};
