// What the panel lists for an item: its file facts, then for an image its
// size, depth and metadata, then its camera data, each fact that a source
// cannot give leaving no row.
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/otherSharedComponents.h"
#include "document/FolderitemExtensions.h"
#include "foundation_bridge/CoreFoundation.h"
#include "foundation_bridge/MDItem.h"
#include "graphics/CGImageSource.h"
#include "graphics/ImageIO1.h"
#include "inspectors/FileInfoWindow.h"
#include "metadata/CGImageProperties.h"
#include "platform/framework/Text.h"
#include "thumbnails/PictureRoad.h"

namespace {

const std::string kBlank = " ";
// The longer side of the preview at most.
constexpr int kPreviewSide = 256;

// An empty well of the size of the image's thumbnail (upright, no larger
// than kPreviewSide), drawn where the thumbnail will be.
CGImagePtr emptyWell(const CGImage& image) {
  int w = image.Width(), h = image.Height();
  if (image.Orientation() >= 5)
    std::swap(w, h);
  if (w <= 0 || h <= 0)
    return nullptr;
  const double fit = std::min(1.0, double(kPreviewSide) / std::max(w, h));
  QImage well(std::max(1, int(std::lround(w * fit))), std::max(1, int(std::lround(h * fit))),
              QImage::Format_RGB32);
  well.fill(QColor(0x2a, 0x2a, 0x2a));
  QPainter p(&well);
  p.setPen(QColor(0x5a, 0x5a, 0x5a));
  p.drawRect(0, 0, well.width() - 1, well.height() - 1);
  p.end();
  return std::make_shared<CGImage>(Picture::FromQImage(well), true);
}

// A number with the pattern, its first ".0" removed (and then suffix kept);
// nothing for a value that rounds to 0 at one decimal.
std::string oneDecimal(double v, const char* pattern, const std::string& suffix = "") {
  if (!std::isfinite(v) || std::lround(v * 10) == 0)
    return "";
  return Replace(Format(v, pattern) + suffix, ".0", "");
}

// The reduced ratio, or the plain sides where reducing would divide by zero.
std::string aspectRatio(int w, int h) {
  const int small = std::min(w, h), large = std::max(w, h);
  if (w != h && large > 0 && static_cast<double>(small) / large < 0.6 && (large - small) / 7 == 0)
    return Str(w) + " : " + Str(h);
  const CGSize ratio = ImageIO1::AspectRatioAsCGSize(w, h);
  return Format(ratio.width, "0") + " : " + Format(ratio.height, "0");
}

std::string device(const CGIPTiff& tiff) {
  const std::string maker = Trim(tiff.Make());
  const std::string model = tiff.Model();
  if (InStr(model, maker) > 0)
    return Trim(model);
  return Trim(maker + " " + Trim(model));
}

} // namespace

void FileInfoWindow::displayFolderitem(const FolderItemRef& f) {
  data.clear();
  if (!f) {
    Title(kToolsImageInfo());
  } else {
    Title(Replace(kWindowTitle(), "<name>", f->Name()));
    AddData(kname(), f->Name());
    AddData(kKind(), CoreFoundation::Kind(f));
    AddData(kSize(), FolderitemExtensions::FileSize(*f));
    if (FolderItemRef parent = f->Parent())
      AddData(kWhere(), FolderitemExtensions::RelativePath(parent));
    if (f->IsSymlink())
      if (FolderItemRef target = otherSharedComponents::resolveAlias(f))
        AddData(kOriginal(), FolderitemExtensions::RelativePath(target));
    if (const std::optional<Date> modified = f->ModificationDate())
      AddData(kModified(), FolderitemExtensions::RelativeDateTime(*modified));
    if (MDItemPtr spotlight = MDItem::CreateWithFile(f))
      AddData(kFrom(), spotlight->From());

    std::string later;
    if (CGImageSourcePtr source = CGImageSource::CreateWithFileOrLater(f, later)) {
      addImage(f, source);
    } else if (!later.empty()) {
      // An icon's header is read by a helper: its rows come with the answer.
      previewRead_.Cancel();
      preview = nullptr;
      previewRead_.Ask(
          PictureRequests::Request::HeaderWithReader(later), [this, f](PictureRequests::Answer& a) {
            if (CGImageSourcePtr source = CGImageSource::CreateWithReader(std::move(a.reader)))
              addImage(f, source);
            CGRectHelper1.Invalidate(false);
          });
    }
  }
  Window::Show();
  Refresh(true);
  CGRectHelper1.Invalidate(false);
}

void FileInfoWindow::addImage(const FolderItemRef& f, const CGImageSourcePtr& source) {
  // The image's size and properties come from its header; the thumbnail is
  // read by a helper.
  const CGImagePtr image = source->Image(0);
  if (source->Count() > 0) {
    askPreview(f, image);
  } else {
    previewRead_.Cancel();
    preview = nullptr;
  }
  if (image)
    addImageRows(image);
}

void FileInfoWindow::askPreview(const FolderItemRef& file, const CGImagePtr& image) {
  previewRead_.Cancel();
  const FolderItemRef target = file->IsSymlink() ? file->ResolveAlias() : file;
  if (!target)
    return;
  preview = image ? emptyWell(*image) : nullptr;
  PictureRequests::Request request;
  request.path = target->NativePath();
  request.maxPixelSize = kPreviewSide;
  request.rules = PictureRoad::Thumbnail();
  // The panel's own picture: one that cannot be had is no preview, never a
  // message over what the user does meanwhile.
  request.rules.callerTells = true;
  previewRead_.Ask(request, [this](PictureRequests::Answer& a) {
    preview = a.pixels.isNull()
                  ? nullptr
                  : std::make_shared<CGImage>(CGImageCreateWithPixelBuffer(a.pixels), false);
    CGRectHelper1.Invalidate(false);
  });
}

void FileInfoWindow::addImageRows(const CGImagePtr& image) {
  const int w = image->Width(), h = image->Height();
  AddData(kBlank, kBlank);
  AddData(kToolsImageInfo(), kBlank);
  AddData(kDimensions(), Str(w) + " x " + Str(h));
  AddData(kAspectRatio(), aspectRatio(w, h));
  AddData(kDepth(), Replace(kDepthValue(), "<value>", Str(image->Depth())));

  const CGImagePropertiesPtr properties = image->Properties;
  if (!properties)
    return;
  const CGIPTiffPtr tiff = properties->Tiff(false);
  const CGIPEXIFPtr exif = properties->EXIF(false);
  const CGIPIPTCPtr iptc = properties->IPTC(false);
  if (CFStringPtr profile = properties->ColorProfile())
    AddData(kColorProfile(), profile->StringValue());
  if (exif)
    if (const std::optional<Date> taken = exif->OriginalDate())
      AddData(kTaken(), FolderitemExtensions::RelativeDateTime(*taken));
  if (tiff) {
    AddData(kArtist(), tiff->Artist());
    AddData(kDescription(), tiff->ImageDescription());
    AddData(kComputer(), tiff->HostComputer());
    AddData(kSoftware(), tiff->Software());
  }
  if (iptc && iptc->StarRating() > 0) {
    std::string stars;
    for (int32_t i = 0; i < iptc->StarRating(); ++i)
      stars += "\u2605";
    AddData(kRating(), stars);
  }

  if (tiff) {
    AddData(kBlank, kBlank);
    AddData(kCameraInfo(), kBlank);
    AddData(kDevice(), device(*tiff));
  }
  if (!exif)
    return;
  auto readable = [&exif](const char* constant) {
    return exif->ReadableValue(CoreFoundation::k(constant));
  };
  AddData(kExpTime(), readable("kCGImagePropertyExifExposureTime"));
  AddData(kExpProgram(), readable("kCGImagePropertyExifExposureProgram"));
  AddData(kExpBias(), oneDecimal(exif->ExposureBias(), "-#.0"));
  AddData(kExpMode(), readable("kCGImagePropertyExifExposureMode"));
  AddData(kFNumber(), oneDecimal(exif->FNumber(), "##.0"));
  AddData(kIso(), Format(exif->ISO(), "###,###"));
  AddData(kFocalLength(), oneDecimal(exif->FocalLength(), "#.0", " mm"));
  AddData(kLightSource(), readable("kCGImagePropertyExifLightSource"));
  AddData(kWhiteBalance(), readable("kCGImagePropertyExifWhiteBalance"));
}
