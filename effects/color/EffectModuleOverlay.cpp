#include "effects/color/EffectModuleOverlay.h"

#include <QFileDialog>
#include <cmath>

#include "document/FolderitemExtensions.h"
#include "effects/color/ColorCaptions.h"
#include "engine/EffectModuleSharedConstants.h"
#include "engine/plumoraProcessorLite.h"
#include "imagefiles/ImageIO.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Guid.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/GradientFill.h"
#include "platform/imagekit/RowBands.h"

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

void EffectModuleOverlay::init() {
  auto kind = EffectModuleControl::Create(ColorCaptions::kType(), EffectModuleControl::kPopupMenu);
  kind->Menu = MenuItem::Create("");
  const std::pair<std::string, const char*> items[] = {
      {kSingleColor(), "0"}, {kGradient(), "1"}, {kCircularGradient(), "3"}, {kPIcture(), "2"}};
  for (const auto& [text, tag] : items) {
    auto entry = MenuItem::Create(text);
    entry->Tag = tag;
    kind->Menu->Append(entry);
  }
  kind->Menu->CheckOnly(0);
  AddControl(kind);
  AddControl(EffectModuleControl::Create(EffectModuleSharedConstants::kColor(),
                                         EffectModuleControl::kColorWell));
  AddControl(EffectModuleControl::Create(kSecondColor(), EffectModuleControl::kColorWell));
  AddControl(EffectModuleControl::Create(EffectModuleSharedConstants::kOpacity(),
                                         EffectModuleControl::kSlider));
  AddControl(EffectModuleControl::Create("", EffectModuleControl::kPushButton));
  auto scale = EffectModuleControl::Create(ColorCaptions::kScale(), EffectModuleControl::kSlider);
  scale->DrawLine = 0.5f;
  AddControl(scale);
}

void EffectModuleOverlay::checkKind(int32_t kind) {
  MenuItemRef menu = Control(0)->Menu;
  for (int i = 0; i < menu->Count(); ++i)
    menu->Item(i)->Checked = menu->Item(i)->Tag == Str(kind);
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
  if (Trim(myPIctureID).empty() || !doc)
    return;
  // The renamed copy beside the stored file that the original reader needed
  // is of no use here: files are recognised by their bytes, not their names.
  if (FolderItemRef f = doc->PastedImage(myPIctureID))
    overlayPicture = openImage(f);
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

void EffectModuleOverlay::SetAsMyPicture(const FolderItemRef& file) {
  ExtendedPictureRef image = openImage(file);
  if (!image) {
    if (file)
      FolderitemExtensions::StandardFileErrorDialog(file, 0, nullptr, "");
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

void EffectModuleOverlay::settingsSave(DictionaryRef& settings) {
  settings->Value("overlayColor", overlayColor);
  settings->Value("overlayType", overlayType);
  settings->Value("Alpha", Alpha);
  settings->Value("overlaySecondColor", overlaySecondColor);
  settings->Value("myPIctureID", myPIctureID);
  settings->Value("PictureOffSetX", PictureOffSetX);
  settings->Value("PictureOffsetY", PictureOffsetY);
  settings->Value("PIctureScale", PIctureScale);
  if (overlayPictureFile)
    settings->Value("pictureFile", overlayPictureFile->ShellPath());
}

void EffectModuleOverlay::settingsLoad(const DictionaryRef& settings) {
  overlayColor = settings->Lookup("overlayColor", RGB(0, 0, 0)).ColorValue();
  overlayType = settings->Lookup("overlayType", 0).IntegerValue();
  Alpha = settings->Lookup("alpha", 1.0).SingleValue();
  overlaySecondColor = settings->Lookup("overlaySecondColor", RGB(0, 0, 0)).ColorValue();
  // Only an identifier of the GUID form names a stored picture; any other
  // text never becomes a file name.
  myPIctureID = settings->Lookup("myPIctureID", "").StringValue();
  if (!IsGUID(myPIctureID))
    myPIctureID = NewGUID();
  PictureOffSetX = settings->Lookup("PictureOffSetX", 0.5).SingleValue();
  PictureOffsetY = settings->Lookup("PictureOffsetY", 0.5).SingleValue();
  PIctureScale = settings->Lookup("PIctureScale", 1.0).SingleValue();
  if (overlayType == 2)
    keepStoredPicture();
  const std::string path = settings->Lookup("pictureFile", "").StringValue();
  if (path.empty()) {
    overlayPictureFile = nullptr;
    return;
  }
  overlayPictureFile = FolderItem::FromShellPath(path);
  // Opened only when it is an existing, readable image file.
  if (overlayPictureFile && overlayPictureFile->Exists() && !overlayPictureFile->Directory() &&
      overlayPictureFile->IsReadable())
    if (ExtendedPictureRef image = openImage(overlayPictureFile))
      overlayPicture = image;
}

void EffectModuleOverlay::settingsReset() {
  overlayType = 0;
  overlayColor = RGB(255, 128, 0);
  overlayPicture = nullptr;
  Alpha = 1.0f;
  overlaySecondColor = RGB(0, 128, 255);
  PIctureScale = 1.0f;
  PictureOffSetX = 0.5f;
  PictureOffsetY = 0.5f;
  overlayPictureFile = nullptr;
  // The stored copy stays until the document is saved without a module that
  // uses it: an undo can bring these settings back.
  if (myProcessor && myProcessor->Document && !Trim(myPIctureID).empty())
    myProcessor->Document->PastedImage(myPIctureID, nullptr);
  checkKind(overlayType);
}

Variant EffectModuleOverlay::controlValueGet(int32_t index) {
  switch (index) {
  case 0:
    switch (overlayType) {
    case 0:
      return kSingleColor();
    case 1:
      return kGradient();
    case 2:
      return kPIcture();
    case 3:
      return kCircularGradient();
    default:
      return Variant();
    }
  case 1:
    return overlayColor;
  case 2:
    return overlaySecondColor;
  case 3:
    return static_cast<double>(Alpha) * 100;
  case 4:
    return kSelectPicture();
  case 5:
    return static_cast<double>(PIctureScale) * 50;
  default:
    return Variant();
  }
}

void EffectModuleOverlay::controlValueSet(int32_t index, const Variant& value) {
  switch (index) {
  case 0:
    // A dismissed menu hands no position; the kind stays.
    if (MenuItemRef entry = Control(0)->Menu->Item(value.IntegerValue()))
      overlayType = SafeInt(Val(entry->Tag));
    if (overlayType == 2)
      keepStoredPicture();
    break;
  case 1:
    overlayColor = value.ColorValue();
    break;
  case 2:
    overlaySecondColor = value.ColorValue();
    break;
  case 3:
    Alpha = static_cast<float>(value.DoubleValue() / 100);
    break;
  case 5:
    PIctureScale = static_cast<float>(value.DoubleValue() / 50);
    break;
  default:
    break;
  }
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
