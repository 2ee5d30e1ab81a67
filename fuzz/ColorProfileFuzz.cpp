// Colour profiles from outside: the checks and facts of a profile, its
// transforms to the working space over every layout, the same bytes embedded
// in a JPEG file and read back through the image reader, and the structures
// that carry a profile in PNG, JPEG 2000, layered and BMP files. The seed
// corpus in corpus/fuzz_color_profile holds profiles of each kind (RGB
// version 2 and 4, grey, one made from chromaticities) and a file of each
// format that embeds one.
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/imageio/ColorTransform.h"
#include "platform/imageio/EmbeddedProfile.h"
#include "platform/imageio/IccProfile.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/JpegCodec.h"

namespace {

using Layout = PixelBuffer::Layout;

void Transforms(const std::string& icc) {
  static const Layout kLayouts[] = {
      Layout::Gray8,  Layout::Gray16, Layout::BGRX8, Layout::BGRA8, Layout::BGRA8Premultiplied,
      Layout::RGBX16, Layout::RGBAF32};
  for (Layout layout : kLayouts)
    for (auto content : {ColorTransform::Content::Colors, ColorTransform::Content::Inks}) {
      std::string why;
      auto t = ColorTransform::ToWorkingSpace(icc, layout, content, &why);
      if (!t)
        continue;
      PixelBuffer px = PixelBuffer::Allocate(7, 3, layout);
      for (int y = 0; y < 3; ++y)
        for (int i = 0; i < 7 * px.bytesPerPixel(); ++i)
          px.mutableRow(y)[i] = uint8_t(i * 37 + y);
      t->applyInPlace(std::move(px));
    }
}

void ThroughTheReader(const std::string& icc) {
  PixelBuffer px = PixelBuffer::Allocate(16, 8, Layout::BGRX8);
  for (int y = 0; y < 8; ++y)
    for (int i = 0; i < 16 * 4; ++i)
      px.mutableRow(y)[i] = uint8_t(i * 11 + y * 5);
  JpegCodec::EncodeOptions o;
  o.icc = icc;
  std::string jpeg;
  if (!JpegCodec::Encode(px, o, jpeg))
    return;
  auto reader = ImageReader::Open(EncodedSource::FromBytes(std::move(jpeg)));
  reader->propertiesAt(0);
  reader->decode(0);
  ImageReader::ThumbnailOptions t;
  t.maxPixelSize = 4;
  t.fromImageAlways = true;
  reader->thumbnail(0, t);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Messages of refused profiles are expected; they would only slow the run.
  static const bool quiet = [] {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return true;
  }();
  (void)quiet;
  if (size > IccProfile::kMaxBytes + 1024)
    return 0;
  for (auto format : {ImageFormat::Id::PNG, ImageFormat::Id::JPEG2000, ImageFormat::Id::PSD,
                      ImageFormat::Id::BMP}) {
    const EmbeddedProfile::Found found = EmbeddedProfile::Of(format, data, size);
    if (!found.icc.empty())
      Transforms(found.icc);
  }
  const std::string icc(reinterpret_cast<const char*>(data), size);
  IccProfile::Description(icc);
  IccProfile::Components(icc);
  IccProfile::Check(icc);
  IccProfile::IsWorkingSpace(icc);
  Transforms(icc);
  // The cache would answer the same bytes again without building anything.
  ColorTransform::ClearCache();
  if (size < (1 << 16))
    ThroughTheReader(icc);
  ColorTransform::ClearCache();
  return 0;
}
