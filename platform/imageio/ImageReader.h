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

namespace EmbeddedProfile {
struct Found;
}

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
    // One image a reader there lists: its header (layout None when it has
    // none) and status.
    struct Listed {
      ImageHeader header;
      Status status = StatusComplete;
    };
    // The images a reader there lists, for a file whose images only decoding
    // them tells (an icon's pictures); false with the file's status and why
    // when it lists none.
    virtual bool List(const ImageReader& reader, std::vector<Listed>& images, Status& status,
                      std::string& why) = 0;
  };
  // Set once by a program at start-up (a helper leaves it unset and decodes
  // itself); null decodes in this process again.
  static void SetContainedDecoder(std::shared_ptr<ContainedDecoder> decoder);
  // Whether one is set: files are decoded elsewhere (save trusted ones).
  static bool DecodesContained();
  // Whether opening a reader of the source waits for the contained decoder
  // to list its images (an icon's pictures, where its pixels are decoded
  // there), which a thread that may not wait leaves to another. Reads no more
  // of a file than its first part.
  static bool ListsContained(const std::shared_ptr<EncodedSource>& source);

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
  // The pixels are converted from the file's colour profile to the working
  // space, sRGB; a profile that cannot be used leaves them as they are and
  // goes to the log with the reason.
  PixelBuffer decode(int index) const;
  PixelBuffer thumbnail(int index, const ThumbnailOptions& options) const;

  const std::shared_ptr<EncodedSource>& source() const { return source_; }
  // Whether decode reads the parts of the file it needs from the file (a
  // TIFF's strips and tiles; OpenImageIO's formats), so that the source's
  // bytes, once read, may be let go before it.
  bool decodesFromFile() const;

private:
  // Where an image's colours come from.
  struct Color {
    // The profile its pixels are converted from; null for the working space.
    std::shared_ptr<const std::string> icc;
    // The same colour space for grey pixels where the profile is one made
    // from the file's chromaticities (a PNG's), which fit only colour ones.
    std::shared_ptr<const std::string> grayIcc;
    // The codec can hand over the image's CMYK inks for the profile.
    bool inks = false;
    // Why the file's profile is not used, or empty.
    std::string why;
  };

  struct Image {
    ImageHeader header;
    PropertyValue properties;
    Status status = StatusComplete;
    std::string failure;
    bool reduced = false; // a smaller copy of the image before it
    Color color;
  };

  ImageReader() = default;
  void probe();
  // The smallest reduced copy of the image that the file keeps after it and
  // that still reaches bound pixels; index itself when there is none.
  int reducedFor(int index, int bound) const;
  // Marks the image as failed in decoding: damaged, unless a status and a
  // reason are given.
  void setDamaged(int index, Status status = StatusInvalidData, std::string why = {}) const;
  // The contained decoder when the reader's pixels are made there, else null.
  std::shared_ptr<ContainedDecoder> containing() const;
  // What the contained decoder gives when the reader's pixels are made there.
  std::optional<PixelBuffer> decodeContained(int index, const ThumbnailOptions* thumbnail) const;
  // "the file's <format> data is damaged".
  std::string damaged() const;
  // The image's colour profile from what the codec says and, for a first
  // image, the file's own structure.
  void takeProfile(Image& image, std::string codecIcc, bool cmyk,
                   const EmbeddedProfile::Found* file);
  // The pixels as the codec gives them; with inks, CMYK inks where it can;
  // null with the reason in why where the decoder gives one.
  PixelBuffer decodeEncoded(int index, bool* inks, std::string& why) const;
  // The pixels in the working space; a preview's failure is not reported.
  PixelBuffer toWorkingSpace(int index, PixelBuffer pixels, bool inks, bool report) const;
  void reportColor(int index, const std::string& why) const;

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
  // The image's unused profile went to the log.
  mutable std::vector<bool> colorReported_;
};
