#include "platform/imageio/ImageReader.h"

#include <algorithm>
#include <cmath>

#include "platform/imageio/BitmapDecoders.h"
#include "platform/imageio/IccProfile.h"
#include "platform/imageio/ImageMetadata.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/JpegCodec.h"
#include "platform/imageio/OiioCodec.h"
#include "platform/imageio/PixelBufferOps.h"

namespace K = ImagePropertyKeys;
using Id = ImageFormat::Id;
using Layout = PixelBuffer::Layout;

namespace {

// Images of one multi-image file that the reader lists at most.
constexpr int kMaxImages = 4096;

PropertyValue BasicProperties(int width, int height, int depth, const char* colorModel) {
  PropertyValue p = PropertyValue::MakeDict();
  p.set(K::ColorModel, PropertyValue::String(colorModel));
  p.set(K::Depth, PropertyValue::Int32(depth));
  p.set(K::PixelHeight, PropertyValue::Int32(height));
  p.set(K::PixelWidth, PropertyValue::Int32(width));
  return p;
}

// Fills keys of from that into lacks, group by group.
void FillGaps(PropertyValue& into, const PropertyValue& from) {
  for (const PropertyValue::Entry& e : from.dict()) {
    PropertyValue* existing = into.find(e.key);
    if (!existing) {
      into.set(e.key, e.value);
    } else if (existing->isDict() && e.value.isDict()) {
      FillGaps(*existing, e.value);
    }
  }
}

bool ExifCapable(Id id) {
  return id == Id::JPEG || id == Id::TIFF || id == Id::PNG || id == Id::JPEG2000 ||
         id == Id::PSD || id == Id::CameraRaw;
}

} // namespace

std::shared_ptr<ImageReader> ImageReader::Open(std::shared_ptr<EncodedSource> source) {
  if (!source) return nullptr;
  std::shared_ptr<ImageReader> r(new ImageReader);
  r->source_ = std::move(source);
  r->probe();
  r->decodeStatus_.assign(r->images_.size(), StatusComplete);
  r->fileProperties_.set(K::FileSize, PropertyValue::Int64(int64_t(r->source_->size())));
  return r;
}

void ImageReader::probe() {
  const uint8_t* d = source_->data();
  const std::size_t n = source_->size();
  format_ = ImageFormat::Detect(d, n, source_->nameHint());
  if (format_ == Id::Unknown) {
    fileStatus_ = n == 0 ? StatusReadingHeader : StatusUnknownType;
    return;
  }
  uti_ = format_ == Id::CameraRaw ? ImageFormat::RawUTI(d, n, source_->nameHint())
                                  : ImageFormat::Get(format_).uti;
  // A recognised file that cannot be read still counts one image, whose
  // status says why it gives no pixels.
  auto unreadable = [&](Status s) {
    Image image;
    image.status = s;
    images_.push_back(std::move(image));
  };
  switch (format_) {
  case Id::FlashPix:
    unreadable(StatusUnknownType);
    return;
  case Id::JPEG: {
    JpegCodec::Header h;
    if (!JpegCodec::ReadHeader(d, n, h)) return unreadable(StatusInvalidData);
    Image image;
    image.header = {h.width, h.height, h.gray ? Layout::Gray8 : Layout::BGRX8};
    image.status = h.complete ? StatusComplete : StatusIncomplete;
    PropertyValue p = BasicProperties(h.width, h.height, 8,
                                      h.gray   ? K::ColorModelGray
                                      : h.cmyk ? K::ColorModelCMYK
                                               : K::ColorModelRGB);
    if (h.densityUnit == 1 || h.densityUnit == 2) {
      const double f = h.densityUnit == 2 ? 2.54 : 1;
      if (h.xDensity > 0 && h.yDensity > 0) {
        p.set(K::DPIWidth, PropertyValue::Number(std::round(h.xDensity * f * 100) / 100));
        p.set(K::DPIHeight, PropertyValue::Number(std::round(h.yDensity * f * 100) / 100));
      }
    }
    if (!h.icc.empty()) {
      const std::string name = IccProfile::Description(h.icc);
      if (!name.empty()) p.set(K::ProfileName, PropertyValue::String(name));
    }
    if (h.jfif || h.progressive) {
      PropertyValue& jfif = p.group(K::JFIFGroup);
      if (h.jfif) {
        jfif.set(K::JFIFVersion,
                 PropertyValue::MakeArray({PropertyValue::Int32(h.jfifMajor),
                                           PropertyValue::Int32(h.jfifMinor / 10),
                                           PropertyValue::Int32(h.jfifMinor % 10)}));
        jfif.set(K::JFIFXDensity, PropertyValue::Int32(h.xDensity));
        jfif.set(K::JFIFYDensity, PropertyValue::Int32(h.yDensity));
        jfif.set(K::JFIFDensityUnit, PropertyValue::Int32(h.densityUnit));
      }
      jfif.set(K::JFIFIsProgressive, PropertyValue::Bool(h.progressive));
    }
    image.properties = std::move(p);
    images_.push_back(std::move(image));
    break;
  }
  case Id::XBM: {
    BitmapDecoders::Size s;
    if (!BitmapDecoders::XbmSize(d, n, s)) return unreadable(StatusInvalidData);
    images_.push_back({{s.width, s.height, Layout::Gray8},
                       BasicProperties(s.width, s.height, 1, K::ColorModelGray),
                       StatusComplete});
    break;
  }
  case Id::MacPaint: {
    const int w = BitmapDecoders::MacPaintWidth, h = BitmapDecoders::MacPaintHeight;
    images_.push_back({{w, h, Layout::Gray8}, BasicProperties(w, h, 1, K::ColorModelGray),
                       StatusComplete});
    break;
  }
  default: {
    const std::string plugin = ImageFormat::Get(format_).oiioName;
    std::vector<OiioCodec::ImageInfo> infos;
    if (plugin.empty() || !OiioCodec::Probe(*source_, plugin, kMaxImages, infos))
      return unreadable(StatusInvalidData);
    for (OiioCodec::ImageInfo& info : infos) {
      Image image;
      image.header = {info.width, info.height, info.layout};
      const PropertyValue* model = info.properties.find(K::ColorModel);
      image.properties = BasicProperties(info.width, info.height, info.bitsPerSample,
                                         model ? model->text().c_str() : K::ColorModelRGB);
      if (info.hasAlpha) image.properties.set(K::HasAlpha, PropertyValue::Bool(true));
      if (info.isFloat) image.properties.set(K::IsFloat, PropertyValue::Bool(true));
      if (const PropertyValue* loop = info.properties.find(K::GIFGroup))
        fileProperties_.set(K::GIFGroup, *loop);
      info.properties.remove(K::GIFGroup);
      FillGaps(image.properties, info.properties);
      images_.push_back(std::move(image));
    }
    break;
  }
  }
  if (!images_.empty() && ExifCapable(format_)) {
    // The file's metadata describes its first image.
    PropertyValue meta = PropertyValue::MakeDict();
    ImageMetadata::Read(d, n, meta);
    PropertyValue& p = images_[0].properties;
    // What the codec itself states (resolution, orientation, texts) wins.
    for (const PropertyValue::Entry& e : meta.dict()) {
      PropertyValue* existing = p.find(e.key);
      if (!existing) p.set(e.key, e.value);
      else if (existing->isDict() && e.value.isDict()) {
        PropertyValue merged = e.value;
        FillGaps(merged, *existing);
        *existing = std::move(merged);
      }
    }
    if (const PropertyValue* tiff = p.find(K::TIFFGroup); tiff && tiff->find(K::Orientation))
      p.set(K::Orientation,
            PropertyValue::Int32(ImageMetadata::NormalizedOrientation(
                tiff->find(K::Orientation)->integerValue())));
  }
}

ImageReader::Status ImageReader::status() const {
  if (images_.empty()) return fileStatus_;
  return statusAt(0) == StatusComplete ? StatusComplete : statusAt(0);
}

ImageReader::Status ImageReader::statusAt(int index) const {
  if (index < 0 || index >= count()) return images_.empty() ? fileStatus_ : StatusInvalidData;
  std::lock_guard<std::mutex> lock(mutex_);
  const Status decoded = decodeStatus_[std::size_t(index)];
  return decoded != StatusComplete ? decoded : images_[std::size_t(index)].status;
}

void ImageReader::setStatus(int index, Status status) const {
  std::lock_guard<std::mutex> lock(mutex_);
  decodeStatus_[std::size_t(index)] = status;
}

PropertyValue ImageReader::fileProperties() const { return fileProperties_; }

PropertyValue ImageReader::propertiesAt(int index) const {
  if (index < 0 || index >= count()) return {};
  return images_[std::size_t(index)].properties;
}

std::optional<ImageReader::ImageHeader> ImageReader::headerAt(int index) const {
  if (index < 0 || index >= count()) return std::nullopt;
  const Image& image = images_[std::size_t(index)];
  if (image.header.layout == Layout::None) return std::nullopt;
  return image.header;
}

PixelBuffer ImageReader::decode(int index) const {
  if (!headerAt(index)) return {};
  const uint8_t* d = source_->data();
  const std::size_t n = source_->size();
  PixelBuffer out;
  switch (format_) {
  case Id::JPEG:
    out = JpegCodec::Decode(d, n, 1);
    break;
  case Id::XBM:
    out = BitmapDecoders::DecodeXbm(d, n);
    break;
  case Id::MacPaint:
    out = BitmapDecoders::DecodeMacPaint(d, n);
    break;
  default:
    out = OiioCodec::Decode(*source_, ImageFormat::Get(format_).oiioName, index);
    break;
  }
  if (out.isNull()) setStatus(index, StatusInvalidData);
  return out;
}

PixelBuffer ImageReader::thumbnail(int index, const ThumbnailOptions& o) const {
  const std::optional<ImageHeader> header = headerAt(index);
  if (!header) return {};
  const int orientation = ImageMetadata::Orientation(images_[std::size_t(index)].properties);
  const int bound = o.maxPixelSize > 0 ? o.maxPixelSize : 0;
  PixelBuffer out;
  if (!o.fromImageAlways && index == 0 && ExifCapable(format_)) {
    // The file's own thumbnail: the smallest that reaches the bound, or, when
    // the full image may not be used, the largest there is.
    struct Candidate {
      int longSide;
      std::string bytes;
    };
    std::vector<Candidate> candidates;
    for (ImageMetadata::Preview& p : ImageMetadata::Previews(source_->data(), source_->size())) {
      JpegCodec::Header h;
      const auto* b = reinterpret_cast<const uint8_t*>(p.bytes.data());
      if (JpegCodec::ReadHeader(b, p.bytes.size(), h))
        candidates.push_back({std::max(h.width, h.height), std::move(p.bytes)});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.longSide < b.longSide; });
    const Candidate* chosen = nullptr;
    for (const Candidate& c : candidates)
      if (bound > 0 && c.longSide >= bound) {
        chosen = &c;
        break;
      }
    if (!chosen && !o.fromImageIfAbsent && !candidates.empty()) chosen = &candidates.back();
    if (chosen) {
      const auto* b = reinterpret_cast<const uint8_t*>(chosen->bytes.data());
      JpegCodec::Header h;
      JpegCodec::ReadHeader(b, chosen->bytes.size(), h);
      out = JpegCodec::Decode(b, chosen->bytes.size(),
                              bound > 0 ? JpegCodec::ScaleDenomFor(h.width, h.height, bound) : 1);
    }
  }
  if (out.isNull()) {
    if (!o.fromImageIfAbsent && !o.fromImageAlways) return {};
    if (format_ == Id::JPEG && bound > 0) {
      const int denom = JpegCodec::ScaleDenomFor(header->width, header->height, bound);
      out = JpegCodec::Decode(source_->data(), source_->size(), denom);
      if (out.isNull()) setStatus(index, StatusInvalidData);
    } else {
      out = decode(index);
    }
    if (out.isNull()) return {};
  }
  if (bound > 0) out = PixelBufferOps::FitWithin(out, bound);
  if (o.withTransform) out = PixelBufferOps::ApplyOrientation(out, orientation);
  return out;
}
