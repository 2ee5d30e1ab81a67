// The column view's preview: the report of the one selected entry (its
// picture and information lines), its rendering and the information toggle.
#include <cmath>

#include "app/Preferences.h"
#include "app/menus/Captions.h"
#include "app/otherSharedComponents.h"
#include "browser/IBrowserFilePreviews.h"
#include "browser/IBrowserPhotoLibrary.h"
#include "browser/multiViewFileBrowser.h"
#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "document/PlumoraDocument.h"
#include "engine/SharedZevevadOzevaru.h"
#include "foundation_bridge/CoreFoundation.h"
#include "graphics/AdvancedGraphicsModule.h"
#include "graphics/CGImageSource.h"
#include "graphics/CoreGraphics.h"
#include "metadata/CGIPEXIF.h"
#include "metadata/CGIPIPTC.h"
#include "metadata/CGIPTiff.h"
#include "platform/framework/System.h"

namespace {

// Stored in iconViewLastClickID for a click on the preview, so a second click counts as a double
// click only when the one before it landed on the preview too.
constexpr int kPreviewClickID = -10029;

// A null image gives a null picture, which myImageGetter_PreviewMade takes as a failed preview and
// answers with the next candidate or the icon.
ExtendedPictureRef fromImage(const QImage& image) {
  return image.isNull() ? nullptr
                        : ExtendedPicture::CreateConvertingToCGImage(Picture::FromQImage(image));
}

std::string sizeLine(const std::string& type, int w, int h) {
  return type + ", " + SharedZevevadOzevaru::Megapixel(w, h) + " (" + std::to_string(w) + " x " +
         std::to_string(h) + ")";
}

std::string printSizeLine(int w, int h) {
  return SharedZevevadOzevaru::kRecommendPrintSize() + " " +
         SharedZevevadOzevaru::PrintSize(w, h, 0, false, 300, false);
}

// Gives no line at all without an original date, even when the camera is known: the camera is only
// ever appended to a date.
std::optional<std::string> takenLine(const CGImagePropertiesPtr& meta, bool withCamera) {
  CGIPEXIFPtr exif = meta->EXIF(false);
  if (!exif || !exif->OriginalDate())
    return std::nullopt;
  std::string line = "Taken: " + FolderitemExtensions::RelativeDateTime(*exif->OriginalDate());
  if (withCamera)
    if (CGIPTiffPtr tiff = meta->Tiff(false))
      line += ", with: " + tiff->MakeAndModel();
  return line;
}

} // namespace

// The pointer leads into the current buffer. updatePreviewCanvas replaces that buffer when the
// canvas changes size, so callers must not keep the pointer.
const QImage* multiViewFileBrowser::previewBufferImage() const {
  return previewBuffer ? &previewBuffer->image() : nullptr;
}

// The report is rebuilt before the signal goes out, so listeners already find the new entry's
// state. With none or several selected the old report stays, which is why updatePreviewCanvas
// checks the count again.
void multiViewFileBrowser::fire_SelectionChanged() {
  if (SelectedCount() == 1 && intMode == 2) {
    buildReport();
    updatePreviewCanvas();
  }
  Q_EMIT SelectionChanged();
}

// Clears the old entry's state first and publishes the new report last. Each early return
// therefore leaves columnPreviewImageFile null, which is drawn as background and toggle only.
// Pictures that must be decoded are only requested here; myImageGetter_PreviewMade puts them into
// the report later.
void multiViewFileBrowser::buildReport() {
  // The picture of the entry before is no longer wanted.
  if (columnPreviewComing)
    myImageGetter.CancelPreview();
  columnPreviewImageFile = nullptr;
  columnPreviewComing = nullptr;
  columnPreviewNext_.clear();
  columnPreviewIconWithout_ = false;
  columnPreviewIsIcon_ = false;
  columnPreviewDisplayData.clear();
  // The header callback writes columnPreviewDisplayData, so an answer for the former entry must
  // not arrive after this point and put its lines under the new picture.
  columnPreviewHeader_.Cancel();
  const Variant selected = item(ListIndex());
  FolderItemRef file;
  auto b = selected.As<browserItem>();
  if (b)
    file = b->item.As<FolderItem>();
  else if (auto photo = selected.As<IBrowserPhoto>())
    file = photo->File();
  if (!file)
    return;
  auto report = std::make_shared<ImageFile>();
  std::vector<std::string> lines;
  std::string later;
  // Shared by styles and borders. False means that the facts could not be loaded, and the caller
  // then returns without publishing a report. The picture is at hand here, so nothing is requested
  // from myImageGetter.
  auto facts = [&](const std::optional<BrowserFileFacts>& f, bool description) {
    if (!f)
      return false;
    report->Image.push_back(fromImage(f->preview));
    lines.push_back(f->Name);
    lines.push_back(Captions::kCreatorName() + " " + f->Creator + "  " + f->ContactLink);
    lines.push_back("Created: " + FolderitemExtensions::RelativeDateTime(f->CreationDate));
    if (description)
      lines.push_back(f->Description);
    return true;
  };
  // The program's own types are tested before the general image source, so that they get their own
  // lines and previews.
  if (FolderitemExtensions::isFileType(file, InternalFileTypes::PlumoraDuvidaDocument())) {
    auto document = std::make_shared<PlumoraDocument>();
    if (!document->LoadWithoutPictures(file))
      return;
    // Its stored previews come as a photo's picture does: the mid-size one,
    // else the thumbnail.
    report->Image.push_back(nullptr);
    const std::vector<FolderItemRef> previews = document->StoredPreviews();
    // The first preview is requested now and the rest wait in order. With previews A and B, A is
    // asked for; if it comes back null, myImageGetter_PreviewMade asks for B. If B fails too the
    // slot stays empty, because columnPreviewIconWithout_ is false for documents.
    if (!previews.empty()) {
      columnPreviewComing = previews.front();
      columnPreviewNext_.assign(previews.begin() + 1, previews.end());
      myImageGetter.RequestPreview(columnPreviewComing->NativePath(), 1024);
    }
    lines.push_back(document->Name);
    if (CGImagePropertiesPtr meta = document->GetMetaData()) {
      const int w = meta->pixelWidth(), h = meta->pixelHeight();
      lines.push_back(sizeLine(InternalFileTypes::PlumoraDuvidaDocument()->Name, w, h));
      lines.push_back(printSizeLine(w, h));
      if (auto taken = takenLine(meta, false))
        lines.push_back(*taken);
    }
    lines.push_back(document->Copyright);
  } else if (FolderitemExtensions::isFileType(file,
                                              InternalFileTypes::PlumoraDuvidaRuzUvozoRididi())) {
    if (!facts(IBrowserFilePreviews::Current()->LoadStyle(file), true))
      return;
  } else if (FolderitemExtensions::isFileType(file, InternalFileTypes::PlumoraDuvidaBorder())) {
    if (!facts(IBrowserFilePreviews::Current()->LoadBorder(file), false))
      return;
  } else if (CGImageSourcePtr source =
                 file->Directory() ? nullptr : CGImageSource::CreateWithFileOrLater(file, later)) {
    // The picture is decoded where a decoder's crash or hang costs only the
    // preview, and comes when it is made: the keys go on meanwhile.
    askPicture(*report, file);
    lines = imageLines(file, source);
  } else if (!later.empty()) {
    // An icon's header is read by a helper: its lines come with the answer,
    // its name meanwhile.
    askPicture(*report, file);
    lines.push_back(file->Name());
    // The file is captured by value because the local is gone when the answer comes. If no source
    // can be made from the reader, the name set above stays as the only line.
    columnPreviewHeader_.Ask(PictureRequests::Request::HeaderWithReader(later),
                             [this, file](PictureRequests::Answer& a) {
                               if (CGImageSourcePtr source =
                                       CGImageSource::CreateWithReader(std::move(a.reader)))
                                 columnPreviewDisplayData = imageLines(file, source);
                               updatePreviewCanvas();
                             });
  } else {
    // Reached by folders and by files that gave neither a source nor a reader name. A picture the
    // item already carries is preferred, converted first if it has no handle; the file's icon is
    // the fallback.
    ExtendedPictureRef picture;
    if (b && b->image)
      picture = b->image->handle ? b->image
                                 : ExtendedPicture::CreateConvertingToCGImage(b->image->Picture());
    else if (CGImagePtr icon = otherSharedComponents::iconForFile(file, 512)) {
      picture = ExtendedPicture::CreateWithCGImage(icon);
      columnPreviewIsIcon_ = true;
    }
    report->Image.push_back(picture);
    lines.push_back(file->Name());
    lines.push_back(CoreFoundation::Kind(file));
  }
  // Published only when complete. The requests made above count on being answered after this: a
  // picture arriving while columnPreviewImageFile is null is dropped, and header lines set earlier
  // would be overwritten by the next line.
  columnPreviewImageFile = report;
  columnPreviewDisplayData = lines;
}

// Reserves slot 0 with a null picture for myImageGetter_PreviewMade to fill, so the report must
// have no picture yet. Unlike a document's previews, a failure here falls back to the file's icon.
void multiViewFileBrowser::askPicture(ImageFile& report, const FolderItemRef& file) {
  report.Image.push_back(nullptr);
  columnPreviewComing = file;
  columnPreviewIconWithout_ = true;
  myImageGetter.RequestPreview(file->NativePath(), 1024);
}

// Called directly by buildReport and later by the header callback, so it works from its arguments
// alone. Without properties the result is just the file name.
std::vector<std::string> multiViewFileBrowser::imageLines(const FolderItemRef& file,
                                                          const CGImageSourcePtr& source) {
  std::vector<std::string> lines;
  CGImagePropertiesPtr meta = source->ImageProperties(0);
  std::string title = file->Name();
  if (meta)
    if (CGIPIPTCPtr iptc = meta->IPTC(false))
      title = iptc->CaptionAbstract();
  lines.push_back(title);
  if (!meta)
    return lines;
  const int w = meta->pixelWidth(), h = meta->pixelHeight();
  lines.push_back(sizeLine(CoreFoundation::Kind(file), w, h));
  lines.push_back(printSizeLine(w, h));
  if (auto taken = takenLine(meta, true))
    lines.push_back(*taken);
  CGIPIPTCPtr iptc = meta->IPTC(false);
  CGIPTiffPtr tiff = meta->Tiff(false);
  if (iptc && !iptc->Copyright().empty())
    lines.push_back(iptc->Copyright());
  else if (tiff && !tiff->Copyright().empty())
    lines.push_back(tiff->Copyright());
  return lines;
}

void multiViewFileBrowser::myImageGetter_PreviewMade(const QString& path, const QImage& image) {
  // Answers arrive later, when the selection may have moved on. Only one whose path is still
  // awaited, and for which a report with a picture slot exists, is taken.
  if (!columnPreviewComing || !columnPreviewImageFile ||
      columnPreviewComing->NativePath() != path.toStdString() ||
      columnPreviewImageFile->Image.empty())
    return;
  ExtendedPictureRef picture = fromImage(image);
  // A failed preview moves on to the next stored one. The awaited file has to change along with
  // the request, since the path check above compares against it.
  if (!picture && !columnPreviewNext_.empty()) {
    columnPreviewComing = columnPreviewNext_.front();
    columnPreviewNext_.erase(columnPreviewNext_.begin());
    myImageGetter.RequestPreview(columnPreviewComing->NativePath(), 1024);
    return;
  }
  // A file the helper could not read shows its icon.
  if (!picture && columnPreviewIconWithout_)
    if (CGImagePtr icon = otherSharedComponents::iconForFile(columnPreviewComing, 512)) {
      picture = ExtendedPicture::CreateWithCGImage(icon);
      columnPreviewIsIcon_ = true;
    }
  columnPreviewImageFile->Image[0] = picture;
  // Cleared only after the icon lookup, which still needs the file. From here a repeated answer is
  // ignored and buildReport has no request to cancel.
  columnPreviewComing = nullptr;
  updatePreviewCanvas();
}

std::optional<QRect> multiViewFileBrowser::PreviewPlacement(int W, int H, int iw, int ih,
                                                            bool showLines) {
  // No room inside the margins, or a picture without area: background and toggle only.
  if (W <= 40 || H <= 40 || iw <= 0 || ih <= 0)
    return std::nullopt;
  // k is the height of picture and lines together, in picture heights. An 800 x 600 picture with
  // lines on a 440 x 640 canvas gets s = 400 / 800 = 0.5, thus 400 x 300 at (20, 125). With H =
  // 300 the height limits: s = 260 / 780, giving 266 x 200 at (87, 20). s may exceed 1, so small
  // pictures are enlarged.
  const double k = showLines ? 1.3 : 1.05;
  double s = (W - 40) / double(iw);
  if ((H - 40) < ih * k * s)
    s = (H - 40) / (ih * k);
  const int pw = static_cast<int>(iw * s);
  const int ph = static_cast<int>(ih * s);
  return QRect(static_cast<int>((W - pw) / 2.0), static_cast<int>((H - ph * k) / 2.0), pw, ph);
}

void multiViewFileBrowser::updatePreviewCanvas() {
  const int W = previewCanvas.width();
  const int H = previewCanvas.height();
  if (W < 1 || H < 1 || intMode != 2)
    return;
  if (!previewBuffer || previewBuffer->Width() != W || previewBuffer->Height() != H)
    previewBuffer = Picture::Create(W, H, 24);
  {
    ::Graphics g(*previewBuffer);
    AdvancedGraphicsRef ag = AdvancedGraphicsModule::AdvancedGraphics(g);
    ag->DrawGradient(CoreGraphics::CGRectMake(0, 0, W, H), Color(0x03, 0x03, 0x03),
                     Color(0x50, 0x51, 0x60), 1.0f, 1.0f, 0);
    ExtendedPictureRef picture;
    // The report outlives a change to none or several selected entries, so the count is checked at
    // drawing time.
    if (columnPreviewImageFile && columnPreviewImageFile->Count() > -1 && SelectedCount() == 1)
      picture = columnPreviewImageFile->Image[0];
    const bool show = PreviewDisplayMetaData;
    // The information lines are placed from the picture's lower edge, so without a picture they
    // are not drawn either.
    if (picture && picture->handle) {
      if (auto place = PreviewPlacement(W, H, picture->Width(), picture->Height(), show)) {
        ag->SetShadow(0, -5, 5);
        ag->DrawImage(
            columnPreviewIsIcon_ ? picture->handle : shownPreview_.Get(picture->handle),
            CoreGraphics::CGRectMake(place->x(), place->y(), place->width(), place->height()));
        ag->Close();
        if (show) {
          g.TextFont = "Verdana";
          g.Bold = true;
          // Scales with the geometric mean of the sides: a 900 x 400 canvas gives 600 / 30 = 20.
          g.TextSize = std::sqrt(double(W) * H) / 30;
          g.ForeColor = Color(255, 255, 255);
          double ty = place->y() + place->height() + g.TextHeight();
          bool title = true;
          for (const std::string& t : columnPreviewDisplayData) {
            int w = static_cast<int>(g.StringWidth(t));
            double h = g.TextHeight();
            // A line wider than the canvas less its margins is wrapped: its width is capped and
            // its height measured anew. A height above one text line then selects the wrapping
            // DrawString below.
            if (W - 40 < w) {
              w = W - 40;
              h = g.StringHeight(t, W - 40);
            }
            const int lx = static_cast<int>((W - w) / 2.0);
            if (g.TextHeight() < h)
              g.DrawString(t, lx, ty, w);
            else
              g.DrawString(t, lx, ty);
            // Only the title has the full size; later lines use 66 percent of it, 13.2 after a
            // title of 20. h was measured before this, so the step down still fits the title.
            if (title)
              g.TextSize *= 0.66;
            title = false;
            ty += h;
          }
        }
      }
    }
    ag.reset();
    g.ForeColor = Color(255, 255, 255);
    if (whiteInfoIcon) {
      g.TextFont = "Verdana";
      g.Bold = true;
      g.TextSize = 11;
      // The icon picture holds two 16 pixel images side by side: the left one is drawn while the
      // lines are hidden, the right one while they show.
      g.DrawPicture(*whiteInfoIcon, 16, H - 32, 16, 16, show ? 16 : 0, 0, 16, 16);
      const int baseline =
          H - 32 + static_cast<int>((16 - g.TextHeight()) / 2) + static_cast<int>(g.TextAscent());
      g.DrawString(show ? kInformationHide() : kInformationShow(), 36, baseline);
    }
  }
  // Comes after the block, so that the Graphics on the buffer is gone before a paint reads it.
  previewCanvas.repaint();
}

void multiViewFileBrowser::previewCanvas_Paint(::Graphics& g) {
  // This cannot loop: updatePreviewCanvas either returns early without a repaint or leaves a
  // buffer of the canvas's size, which the next paint draws directly.
  if (!previewBuffer || previewBuffer->Width() != previewCanvas.width() ||
      previewBuffer->Height() != previewCanvas.height()) {
    // Rendered for the next paint; this one shows what there is.
    updatePreviewCanvas();
    if (!previewBuffer)
      return;
  }
  g.DrawPicture(*previewBuffer, 0, 0);
}

bool multiViewFileBrowser::previewCanvas_MouseDown(int x, int y) {
  // Serves only to measure the label, so its font settings must match those updatePreviewCanvas
  // draws the toggle with.
  Picture scratch(10, 10, 32);
  ::Graphics g(scratch);
  g.TextFont = "Verdana";
  g.TextSize = 11;
  g.Bold = true;
  const int w = static_cast<int>(g.StringWidth(kInformationShow()) + 4);
  const int h = previewCanvas.height();
  // The area spans icon and label. The label starts at 36, and w already includes 4, so w + 32 is
  // its right end: a text 80 wide gives w = 84 and an edge at 116.
  if (16 <= x && x <= w + 32 && h - 32 <= y && y <= h - 16) {
    PreviewDisplayMetaData = !PreviewDisplayMetaData;
    Preferences::Value("PreviewDisplayMetaData") = Variant(PreviewDisplayMetaData);
    // The toggle returns before the click fields are touched, so a click on it does not count as
    // the first half of a double click.
    Update();
    return true;
  }
  const double now = System::Ticks();
  if (now - iconViewLastClickTime <= CoreFoundation::DoubleClickTime() && ListIndex() >= 0 &&
      iconViewLastClickID == kPreviewClickID) {
    // Forgetting the click makes a quick third one start a new pair instead of opening the entry
    // again.
    iconViewLastClickTime = 0;
    iconViewLastClickID = -1;
    Q_EMIT OpenItem(item(ListIndex()));
    iconViewDragMode = 0;
  } else {
    iconViewLastClickTime = now;
    iconViewLastClickID = kPreviewClickID;
    LastMousePos = QPoint(x, y);
  }
  return true;
}
