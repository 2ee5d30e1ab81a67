#include "effects/color/EffectModuleOverlay.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>

#include "document/FolderitemExtensions.h"
#include "effects/color/ColorCaptions.h"
#include "engine/EffectModuleSharedConstants.h"
#include "engine/plumoraProcessorLite.h"
#include "graphics/CGImage.h"
#include "imagefiles/ImageIO.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Guid.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/GradientFill.h"
#include "platform/imagekit/RowBands.h"
#include "thumbnails/PictureRequests.h"

namespace {

IDocumentRef editorDocument() {
  plumoraProcessorLite* p = EffectModuleOverlay::MainWindowProcessor;
  return p ? p->Document : nullptr;
}

// The first image of file, or nil when it does not open as one.
ExtendedPictureRef openImage(const FolderItemRef& file) {
  ImageFileRef opened = ImageIO::OpenAsImageFile(file, 0);
  return opened ? opened->FirstImage() : nullptr;
}

// The pictures decoded of files, by path, size and time of change, while a
// module holds them: the editor's module and the copies an export makes of
// it share one decode, which a copy made on the GUI thread finds at once.
// Kept with their framework picture made, so that threads only read them.
std::mutex decodedMutex;
std::map<std::string, std::weak_ptr<ExtendedPicture>> decoded;

std::string decodedKey(const FolderItem& file) {
  std::error_code failed;
  const auto size = std::filesystem::file_size(file.path(), failed);
  const auto changed = std::filesystem::last_write_time(file.path(), failed);
  return file.path().string() + '\n' + std::to_string(failed ? 0 : size) + '\n' +
         std::to_string(changed.time_since_epoch().count());
}

ExtendedPictureRef decodedPicture(const std::string& key) {
  const std::lock_guard lock(decodedMutex);
  const auto it = decoded.find(key);
  return it == decoded.end() ? nullptr : it->second.lock();
}

void keepDecoded(const std::string& key, const ExtendedPictureRef& image) {
  if (!image || !image->Picture())
    return;
  const std::lock_guard lock(decodedMutex);
  std::erase_if(decoded, [](const auto& entry) { return entry.second.expired(); });
  decoded[key] = image;
}

FolderItemRef askForPicture(const std::string& prompt) {
  const QString start = QString::fromStdString(SpecialFolder::Pictures()->NativePath());
  const QString chosen = QFileDialog::getOpenFileName(
      nullptr, QString::fromStdString(prompt), start,
      "Images (*.jpg *.jpeg *.jpe *.png *.tif *.tiff *.gif *.bmp *.jp2 *.j2k *.psd *.tga *.sgi "
      "*.rgb *.exr *.hdr *.pict *.pct *.xbm *.ico *.icns *.cr2 *.nef *.dng *.arw *.orf *.raf);;"
      "All Files (*)");
  return chosen.isEmpty() ? nullptr : FolderItem::FromPath(chosen.toStdString());
}

} // namespace

namespace {
// The popup's entries with their kinds: the order differs from the numbers.
const std::vector<SettingsTable::Caption> kKinds = {
    &EffectModuleOverlay::kSingleColor, &EffectModuleOverlay::kGradient,
    &EffectModuleOverlay::kCircularGradient, &EffectModuleOverlay::kPIcture};
const char* const kKindTags[] = {"0", "1", "3", "2"};
} // namespace

EffectModuleOverlay::EffectModuleOverlay() {
  // Loading without the colours gives black, a reset orange and blue.
  settings.Add("overlayColor", &overlayColor, RGB(0, 0, 0), RGB(255, 128, 0));
  settings.Add("overlayType", &overlayType, 0, 0);
  settings.Add("Alpha", &Alpha, 1.0, 1.0f).ReadAs("alpha");
  settings.Add("overlaySecondColor", &overlaySecondColor, RGB(0, 0, 0), RGB(0, 128, 255));
  // Read by settingsLoad, which accepts only a GUID; a reset keeps it.
  settings.Add("myPIctureID", &myPIctureID, Variant(), Variant()).NotRead().NotReset();
  settings.Add("PictureOffSetX", &PictureOffSetX, 0.5, 0.5f);
  settings.Add("PictureOffsetY", &PictureOffsetY, 0.5, 0.5f);
  settings.Add("PIctureScale", &PIctureScale, 1.0, 1.0f);
  // "pictureFile" is saved, loaded and reset by the module itself: it is
  // written only while a file is known.

  settings.Popup(&ColorCaptions::kType, kKinds,
                 {[this]() -> Variant {
                    for (size_t i = 0; i < kKinds.size(); ++i)
                      if (Str(overlayType) == kKindTags[i])
                        return kKinds[i].Text();
                    return Variant();
                  },
                  [this](const Variant& v) {
                    // A dismissed menu hands no position; the kind stays.
                    if (MenuItemRef entry = Control(0)->Menu->Item(v.IntegerValue()))
                      overlayType = SafeInt(Val(entry->Tag.StringValue()));
                    if (overlayType == 2)
                      keepStoredPicture();
                  }});
  settings.ColorWell(&EffectModuleSharedConstants::kColor, SettingsTable::Direct(&overlayColor));
  settings.ColorWell(&kSecondColor, SettingsTable::Direct(&overlaySecondColor));
  settings.Slider(&EffectModuleSharedConstants::kOpacity, SettingsTable::Scaled(&Alpha, 100));
  settings.Button("", {[] { return Variant(kSelectPicture()); }, nullptr});
  settings.Slider(&ColorCaptions::kScale, SettingsTable::Scaled(&PIctureScale, 50), 0.5f);
}

void EffectModuleOverlay::init() {
  TabledModule::init();
  MenuItemRef menu = Control(0)->Menu;
  for (int i = 0; i < menu->Count(); ++i)
    menu->Item(i)->Tag = kKindTags[i];
  menu->CheckOnly(0);
}

void EffectModuleOverlay::checkKind(int32_t kind) {
  MenuItemRef menu = Control(0)->Menu;
  for (int i = 0; i < menu->Count(); ++i)
    menu->Item(i)->Checked = menu->Item(i)->Tag.StringValue() == Str(kind);
}

void EffectModuleOverlay::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  if (!picture)
    return;
  Picture& p = *picture;
  const int w = p.Width(), h = p.Height();
  const ImageKit::GradientStop first{overlayColor.ToPixel(), Alpha};
  const ImageKit::GradientStop second{overlaySecondColor.ToPixel(), Alpha};
  switch (overlayType) {
  case 0:
    ImageKit::FillRowBands(p, {{0.0, static_cast<double>(h), Alpha}}, first.colour);
    break;
  case 1:
    ImageKit::FillVerticalGradient(p, first, second);
    break;
  case 3: {
    // A circle through the picture's corners, centred on the picture's centre.
    const int d = SafeInt(2 * std::sqrt((w / 2.0) * (w / 2.0) + (h / 2.0) * (h / 2.0)));
    const int x = SafeInt((w - d) / 2.0), y = SafeInt((h - d) / 2.0);
    ImageKit::FillRadialGradient(p, x + d / 2.0, y + d / 2.0, d / 2.0, first, second);
    break;
  }
  case 2:
    drawPicture(p);
    break;
  default:
    break;
  }
}

void EffectModuleOverlay::drawPicture(Picture& picture) {
  if (!overlayPicture)
    lookUpStoredPicture();
  if (!overlayPicture || !overlayPicture->Picture())
    return;
  const double w = picture.Width(), h = picture.Height();
  const int bw = SafeInt(w * PIctureScale), bh = SafeInt(h * PIctureScale);
  const double pw = overlayPicture->Width(), ph = overlayPicture->Height();
  // Cover the box, keeping the picture's aspect ratio.
  double r = bw / pw;
  if (ph * r < bh)
    r = bh / ph;
  const int dw = SafeInt(pw * r), dh = SafeInt(ph * r);
  const int x = SafeInt(w * PictureOffSetX - dw / 2.0), y = SafeInt(h * PictureOffsetY - dh / 2.0);
  Graphics& g = picture.graphics();
  const double kept = g.Transparency;
  g.Transparency = (1.0 - std::clamp(static_cast<double>(Alpha), 0.0, 1.0)) * 100;
  g.DrawPicture(*overlayPicture->Picture(), x, y, dw, dh);
  g.Transparency = kept;
  g.end();
}

void EffectModuleOverlay::lookUpStoredPicture() {
  IDocumentRef doc = editorDocument();
  // A picture on its way is the one to draw.
  if (Trim(myPIctureID).empty() || !doc || PictureComing())
    return;
  // The renamed copy beside the stored file that the original reader needed
  // is of no use here: files are recognised by their bytes, not their names.
  if (FolderItemRef f = doc->PastedImage(myPIctureID))
    overlayPicture = pictureOf(
        f, [this](const ExtendedPictureRef& image, const std::string&) { showArrived(image); });
}

ExtendedPictureRef EffectModuleOverlay::pictureOf(const FolderItemRef& file, Arrived arrived) {
  const std::string key = decodedKey(*file);
  if (ExtendedPictureRef image = decodedPicture(key))
    return image;
  if (!PictureRequests::Asks()) {
    ExtendedPictureRef image = openImage(file);
    keepDecoded(key, image);
    return image;
  }
  // A copy of the editor's module drawn here draws without it; its render
  // elsewhere reads it.
  if (!myProcessor || myProcessor != MainWindowProcessor)
    return nullptr;
  if (!read_)
    read_ = std::make_unique<PendingPicture>(QCoreApplication::instance());
  read_->Ask(PictureRequests::Request::AsStored(file->NativePath()),
             [key, arrived = std::move(arrived)](PictureRequests::Answer& a) {
               ExtendedPictureRef image =
                   a.pixels.isNull() ? nullptr
                                     : ExtendedPicture::CreateWithCGImage(std::make_shared<CGImage>(
                                           CGImageCreateWithPixelBuffer(a.pixels), false));
               keepDecoded(key, image);
               arrived(image, a.why);
             });
  return nullptr;
}

void EffectModuleOverlay::renderAgain() {
  if (myProcessor && myProcessor->Document && myProcessor->myDisplay)
    myProcessor->UpdatePreview(true);
}

void EffectModuleOverlay::showArrived(const ExtendedPictureRef& image) {
  if (!image)
    return;
  overlayPicture = image;
  renderAgain();
}

void EffectModuleOverlay::keepStoredPicture() {
  // Settings that show the stored copy again (an undo, a reload, the kind
  // chosen anew) withdraw a reset's release of it.
  if (!myProcessor || !myProcessor->Document || Trim(myPIctureID).empty())
    return;
  IDocument& doc = *myProcessor->Document;
  if (FolderItemRef stored = doc.PastedImage(myPIctureID))
    doc.PastedImage(myPIctureID, stored);
}

void EffectModuleOverlay::SetAsMyPicture(const FolderItemRef& file, const PictureRef& picture) {
  if (!file)
    return;
  if (picture) {
    const ExtendedPictureRef image = ExtendedPicture::CreateConvertingToCGImage(picture);
    keepDecoded(decodedKey(*file), image);
    takePicture(file, image, "the picture cannot be drawn");
    return;
  }
  const int32_t kind = overlayType;
  const ExtendedPictureRef image =
      pictureOf(file, [this, file, kind](const ExtendedPictureRef& image, const std::string& why) {
        if (!image) {
          overlayType = kind;
          checkKind(kind);
        }
        takePicture(file, image, why);
        renderAgain();
      });
  if (PictureComing() && !image) {
    overlayType = 2;
    checkKind(2);
    return;
  }
  takePicture(file, image, image ? std::string() : ImageIO::LastFailure());
}

void EffectModuleOverlay::takePicture(const FolderItemRef& file, const ExtendedPictureRef& image,
                                      const std::string& why) {
  if (!image) {
    FolderitemExtensions::StandardFileErrorDialog(file, 0, nullptr, why);
    return;
  }
  if (myPIctureID.empty())
    myPIctureID = NewGUID();
  overlayPicture = image;
  if (IDocumentRef doc = editorDocument())
    doc->PastedImage(myPIctureID, file);
  overlayType = 2;
  checkKind(2);
  overlayPictureFile = file;
}

void EffectModuleOverlay::settingsSave(DictionaryRef& d) {
  TabledModule::settingsSave(d);
  if (overlayPictureFile)
    d->Value("pictureFile", overlayPictureFile->ShellPath());
}

void EffectModuleOverlay::settingsLoad(const DictionaryRef& d) {
  TabledModule::settingsLoad(d);
  // Only an identifier of the GUID form names a stored picture; any other
  // text never becomes a file name.
  myPIctureID = d->Lookup("myPIctureID", "").StringValue();
  if (!IsGUID(myPIctureID))
    myPIctureID = NewGUID();
  if (overlayType == 2)
    keepStoredPicture();
  const std::string path = d->Lookup("pictureFile", "").StringValue();
  if (path.empty()) {
    overlayPictureFile = nullptr;
    return;
  }
  overlayPictureFile = FolderItem::FromShellPath(path);
  // Opened only when it is an existing, readable image file.
  if (overlayPictureFile && overlayPictureFile->Exists() && !overlayPictureFile->Directory() &&
      overlayPictureFile->IsReadable())
    if (ExtendedPictureRef image =
            pictureOf(overlayPictureFile, [this](const ExtendedPictureRef& image,
                                                 const std::string&) { showArrived(image); }))
      overlayPicture = image;
}

void EffectModuleOverlay::settingsReset() {
  TabledModule::settingsReset();
  if (read_)
    read_->Cancel();
  overlayPicture = nullptr;
  overlayPictureFile = nullptr;
  // The stored copy stays until the document is saved without a module that
  // uses it: an undo can bring these settings back.
  if (myProcessor && myProcessor->Document && !Trim(myPIctureID).empty())
    myProcessor->Document->PastedImage(myPIctureID, nullptr);
  checkKind(overlayType);
}

bool EffectModuleOverlay::ButtonPushed(int32_t index) {
  if (index == 4) {
    const std::string prompt = kSelectPictureToOverlay();
    FolderItemRef file = ChoosePictureFile ? ChoosePictureFile(prompt) : askForPicture(prompt);
    if (file)
      SetAsMyPicture(file);
  }
  return false;
}

bool EffectModuleOverlay::MouseActionDown(float x, float y, bool& update) {
  lastOffsetX = x - PictureOffSetX;
  lastOffsetY = y - PictureOffsetY;
  update = true;
  return true;
}

void EffectModuleOverlay::MouseActionDrag(float x, float y) {
  PictureOffSetX = x - lastOffsetX;
  PictureOffsetY = y - lastOffsetY;
}

MouseCursorRef EffectModuleOverlay::GetMouseCursor(int32_t state) {
  if (overlayType != 2)
    return nullptr;
  switch (state) {
  case 1:
  case 5:
    return std::make_shared<::MouseCursor>(QCursor(Qt::OpenHandCursor));
  case 3:
    return std::make_shared<::MouseCursor>(QCursor(Qt::ClosedHandCursor));
  case 2:
    return std::make_shared<::MouseCursor>(QCursor(Qt::ArrowCursor));
  default:
    return nullptr;
  }
}
