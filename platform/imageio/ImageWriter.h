// The codec core's writer of one image file: a type, a fixed number of
// images with their property dictionaries, encoded at the end into bytes or
// into a file that is replaced only once it has been written whole.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/imageio/ImageFormat.h"
#include "platform/imageio/PixelBuffer.h"
#include "platform/imageio/PropertyValue.h"

class ImageWriter {
public:
  // Nil when the type cannot be written or cannot hold that many images.
  static std::unique_ptr<ImageWriter> Create(const std::string& typeIdentifier, int imageCount);

  // Properties for every image (an image's own dictionary wins over them).
  void setProperties(const PropertyValue& properties);
  // False (and nothing queued) for a null image or one more than announced.
  bool addImage(const PixelBuffer& pixels, const PropertyValue& properties);
  // Encodes every image; false unless exactly the announced number was added.
  bool finalize(std::string& out);
  bool finalizeToFile(const std::string& path);
  const std::string& lastError() const { return error_; }
  // The system's error (an errno value) that kept the file of finalizeToFile
  // from being written; 0 when there was none.
  int lastErrno() const { return errno_; }

  // The bytes to path through a temporary file beside it and a rename; on a
  // failure, the file's error text and the system's error of the step that
  // failed.
  static bool WriteFileAtomically(const std::string& path, const std::string& bytes,
                                  std::string* error = nullptr, int* errnum = nullptr);

private:
  ImageWriter() = default;
  struct Queued {
    PixelBuffer pixels;
    PropertyValue properties;
  };

  const ImageFormat::Info* format_ = nullptr;
  int expected_ = 0;
  bool refused_ = false;
  bool finalized_ = false;
  PropertyValue fileProperties_ = PropertyValue::MakeDict();
  std::vector<Queued> images_;
  std::string error_;
  int errno_ = 0;
};
