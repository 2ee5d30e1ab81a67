/*
 * Images and their dictionaries are queued in memory, and nothing is encoded until finalize. It
 * lays each image's dictionary over the file-wide one, picks an encoder by the format's id
 * (JpegCodec, OwnWriters or, for the remaining formats, OiioCodec) and, for a few formats, has
 * ImageMetadata add the first image's metadata to the encoded bytes. Create fixes the format and
 * the number of images, which addImage and finalize then enforce. A writer gives its result once:
 * finalize spends it even when it fails.
 */
#include "platform/imageio/ImageWriter.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cmath>

#include "platform/imageio/IccProfile.h"
#include "platform/imageio/ImageMetadata.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/JpegCodec.h"
#include "platform/imageio/OiioCodec.h"
#include "platform/imageio/OwnWriters.h"

namespace K = ImagePropertyKeys;
using Id = ImageFormat::Id;

namespace {

// Quality when the caller names none.
constexpr double kDefaultQuality = 0.85;
// EXIF's ColorSpace value of sRGB.
constexpr int kExifSRGB = 1;

// Lays over on base, with over winning on a shared key. Dictionaries under the same key merge
// entry by entry, so {TIFF: {a: 1, b: 2}} with {TIFF: {b: 3}} gives {TIFF: {a: 1, b: 3}}; other
// values are replaced whole. A base that is no dictionary counts as empty.
PropertyValue Merged(const PropertyValue& base, const PropertyValue& over) {
  PropertyValue out = base.isDict() ? base : PropertyValue::MakeDict();
  if (!over.isDict())
    return out;
  for (const PropertyValue::Entry& e : over.dict()) {
    PropertyValue* existing = out.find(e.key);
    if (existing && existing->isDict() && e.value.isDict())
      *existing = Merged(*existing, e.value);
    else
      out.set(e.key, e.value);
  }
  return out;
}

// A resolution or a quality alone does not count: finalize hands those to the encoders and then
// skips the metadata step.
bool HasMetadata(const PropertyValue& p) {
  for (const char* g : {K::TIFFGroup, K::ExifGroup, K::ExifAuxGroup, K::GPSGroup, K::IPTCGroup})
    if (p.find(g))
      return true;
  return p.find(K::Orientation) || p.find(K::XMPPacket);
}

// The working space's profile for pixels of that layout; none for float
// pixels, whose numbers are the scene's light rather than sRGB's.
const std::string* ProfileFor(const PixelBuffer& pixels) {
  if (PixelBuffer::IsFloat(pixels.layout()))
    return nullptr;
  return PixelBuffer::IsGray(pixels.layout()) ? &IccProfile::SRGBGray() : &IccProfile::SRGB();
}

// The page borrows the pixels and the profile by pointer, so both must outlive the write; finalize
// passes pixels that stay in images_.
OwnWriters::Page PageOf(const PixelBuffer& pixels, const PropertyValue& p) {
  OwnWriters::Page page;
  page.pixels = &pixels;
  page.icc = ProfileFor(pixels);
  const double x = p.number(K::DPIWidth).value_or(0), y = p.number(K::DPIHeight).value_or(0);
  // Both directions must be positive, else the page keeps its default resolution.
  if (x > 0 && y > 0)
    page.dpiX = x, page.dpiY = y;
  const PropertyValue* alpha = p.find(K::HasAlpha);
  page.keepAlpha = !alpha || alpha->boolValue();
  return page;
}

double Quality(const PropertyValue& p) {
  const auto q = p.number(K::LossyCompressionQuality);
  // NaN would pass through std::clamp unchanged, so it is caught here, before finalize rounds the
  // JPEG quality to an int.
  if (!q || !std::isfinite(*q))
    return kDefaultQuality;
  return std::clamp(*q, 0.0, 1.0);
}

} // namespace

std::unique_ptr<ImageWriter> ImageWriter::Create(const std::string& uti, int imageCount) {
  const ImageFormat::Info* f = ImageFormat::FromUTI(uti);
  if (!f || !f->writable || imageCount < 1)
    return nullptr;
  // A maxImages of zero sets no bound.
  if (f->maxImages > 0 && imageCount > f->maxImages)
    return nullptr;
  std::unique_ptr<ImageWriter> w(new ImageWriter);
  w->format_ = f;
  w->expected_ = imageCount;
  return w;
}

void ImageWriter::setProperties(const PropertyValue& properties) {
  // Repeated calls add up, a later one winning. The merge with each image's dictionary waits for
  // finalize, so images queued earlier get these properties too.
  fileProperties_ = Merged(fileProperties_, properties);
}

bool ImageWriter::addImage(const PixelBuffer& pixels, const PropertyValue& properties) {
  if (pixels.isNull() || int(images_.size()) >= expected_ || finalized_) {
    // The refusal is remembered, so finalize fails even if the queue holds the right number of
    // images.
    refused_ = true;
    error_ = pixels.isNull() ? "no image to add" : "more images than the destination was made for";
    return false;
  }
  images_.push_back({pixels, properties.isDict() ? properties : PropertyValue::MakeDict()});
  return true;
}

bool ImageWriter::finalize(std::string& out) {
  if (finalized_) {
    error_ = "already finalized";
    return false;
  }
  // Set before the checks, so a failed attempt cannot be repeated either.
  finalized_ = true;
  if (refused_ || int(images_.size()) != expected_) {
    if (error_.empty())
      error_ = "the destination did not get the images it was made for";
    return false;
  }
  std::vector<PropertyValue> props;
  for (const Queued& q : images_) {
    props.push_back(Merged(fileProperties_, q.properties));
    // The pixels are the working space's, whatever the source's EXIF said.
    if (PropertyValue* exif = props.back().find(K::ExifGroup); exif && exif->isDict())
      exif->set(K::ExifColorSpace, PropertyValue::Int32(kExifSRGB));
  }
  // Create refuses a count below one and the check above matched it, so a first image exists.
  // props no longer grows, so references and pointers into it hold through the encoding.
  const PropertyValue& p0 = props[0];
  const PixelBuffer& px0 = images_[0].pixels;
  bool ok = false;
  out.clear();
  switch (format_->id) {
  case Id::JPEG: {
    JpegCodec::EncodeOptions o;
    // The 0 to 1 range becomes 0 to 100: the default 0.85 gives 85.
    o.quality = int(std::lround(Quality(p0) * 100));
    o.dpiX = p0.number(K::DPIWidth).value_or(0);
    o.dpiY = p0.number(K::DPIHeight).value_or(0);
    if (const std::string* icc = ProfileFor(px0))
      o.icc = *icc;
    ok = JpegCodec::Encode(px0, o, out, &error_);
    break;
  }
  case Id::JPEG2000:
    ok = OwnWriters::WriteJPEG2000(PageOf(px0, p0), Quality(p0), out, &error_);
    break;
  case Id::PSD:
    ok = OwnWriters::WritePSD(PageOf(px0, p0), out, &error_);
    break;
  case Id::PICT:
    ok = OwnWriters::WritePICT(PageOf(px0, p0), out, &error_);
    break;
  case Id::GIF: {
    std::vector<OwnWriters::Page> pages;
    for (std::size_t i = 0; i < images_.size(); ++i)
      pages.push_back(PageOf(images_[i].pixels, props[i]));
    const PropertyValue* gif = p0.find(K::GIFGroup);
    const double loopCount = gif ? gif->number(K::GIFLoopCount).value_or(0) : 0;
    // Clamped while still a double, since converting one outside int's range is undefined: 70000
    // becomes 65535, a negative or non-finite count 0.
    const int loops = std::isfinite(loopCount) ? int(std::clamp(loopCount, 0.0, 65535.0)) : 0;
    ok = OwnWriters::WriteGIF(pages, loops, out, &error_);
    break;
  }
  case Id::PDF: {
    std::vector<OwnWriters::Page> pages;
    for (std::size_t i = 0; i < images_.size(); ++i)
      pages.push_back(PageOf(images_[i].pixels, props[i]));
    OwnWriters::PdfInfo info;
    if (const PropertyValue* tiff = p0.find(K::TIFFGroup)) {
      info.creator = tiff->string(K::TIFFSoftware);
      info.title = tiff->string(K::TIFFImageDescription);
      info.author = tiff->string(K::TIFFArtist);
      info.copyright = tiff->string(K::TIFFCopyright);
    }
    ok = OwnWriters::WritePDF(pages, info, out, &error_);
    break;
  }
  default: {
    std::vector<OiioCodec::OutputImage> list;
    const bool profiles = format_->id == Id::PNG || format_->id == Id::TIFF;
    for (std::size_t i = 0; i < images_.size(); ++i)
      list.push_back(
          {&images_[i].pixels, &props[i], profiles ? ProfileFor(images_[i].pixels) : nullptr});
    ok = OiioCodec::Write(format_->oiioName, list, out, &error_);
    break;
  }
  }
  const bool exiv2Writes = format_->id == Id::JPEG || format_->id == Id::PNG ||
                           format_->id == Id::TIFF || format_->id == Id::JPEG2000 ||
                           format_->id == Id::PSD;
  // This works on the finished bytes, so it must follow the encoder, and its failure fails the
  // whole write.
  if (ok && exiv2Writes && HasMetadata(p0))
    ok = ImageMetadata::Write(out, p0, &error_);
  if (!ok && error_.empty())
    error_ = "encoding failed";
  if (!ok)
    out.clear();
  return ok;
}

bool ImageWriter::finalizeToFile(const std::string& path) {
  std::string bytes;
  if (!finalize(bytes))
    return false;
  return WriteFileAtomically(path, bytes, &error_, &errno_);
}

bool ImageWriter::WriteFileAtomically(const std::string& path, const std::string& bytes,
                                      std::string* error, int* errnum) {
  QSaveFile file(QString::fromStdString(path));
  // Without the fallback, open fails where no temporary file can be made, rather than writing
  // straight over the target.
  file.setDirectWriteFallback(false);
  // Cleared so that a failure which sets no errno does not report a stale one.
  errno = 0;
  // A short write is never committed: the temporary file goes with file.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.commit()) {
    // The system's reason for the call that failed, taken before anything else runs.
    if (errnum)
      *errnum = errno;
    if (error)
      *error = file.errorString().toStdString();
    return false;
  }
  return true;
}
