// The way into the editor: what the user opens in the browser, a document
// package, an image file or a picture becoming the current document, and the
// File menu's Open, New From Clipboard, New From iSight Camera and Show
// Original.
#include "mainwindow/MainWindow.h"

#include <filesystem>

#include "app/App.h"
#include "app/ProgressDialog.h"
#include "app/menus/Captions.h"
#include "app/otherSharedComponents.h"
#include "borders/BorderStorage.h"
#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "document/VolumeItem.h"
#include "engine/SharedZevevadOzevaru.h"
#include "export/SaveAsCopy.h"
#include "foundation_bridge/CoreFoundation.h"
#include "imagefiles/ImageIO.h"
#include "imagefiles/ImagesReadableMac.h"
#include "imagefiles/ImagesWritableMac.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/OpenFileDialog.h"
#include "platform/framework/ShowURL.h"
#include "platform/framework/Text.h"
#include "platform/imageio/ImageReader.h"
#include "sidebar/iPhotoItem.h"
#include "sidebar/iPhotoRoll.h"
#include "styles/RuzUvozoRididiStorage.h"
#include "thumbnails/PictureRoad.h"

namespace FE = FolderitemExtensions;

namespace {

// Whether the desktop would run the file rather than open it: a program, a
// script or a launcher.
// Whether the image reader knows the file's kind (a damaged picture is still
// a picture, not something for another program).
bool readerKnows(const FolderItem& file) {
  CGImageSourceRef source = CGImageSourceCreateWithPath(file.NativePath(), nullptr);
  const bool known = source && CGImageSourceGetType(source);
  if (source)
    CFRelease(source);
  return known;
}

// The panel of an open in the editor, with its Cancel: the open's decoding
// waits for its helper as long as it takes, or until the user gives it up.
void showOpening(const std::string& message, ::Window* over) {
  ProgressDialog& panel = ProgressDialog::Instance();
  panel.OfferCancel([] { PictureRoad::CancelWaiting(); });
  // A helper's read waits in an event loop, which paints the panel meanwhile.
  if (ImageReader::DecodesContained())
    panel.PaintWhileWaiting();
  panel.Show(message, over);
}

bool runnable(const FolderItem& file) {
  if (file.Directory())
    return false;
  if (TextEquals(file.Extension(), "desktop"))
    return true;
  std::error_code ec;
  const auto perms = std::filesystem::status(file.path(), ec).permissions();
  using P = std::filesystem::perms;
  return !ec && (perms & (P::owner_exec | P::group_exec | P::others_exec)) != P::none;
}

} // namespace

void MainWindow::LaunchFile(const FolderItemRef& file) {
  if (!file)
    return;
  // The program never runs a file: a program or launcher is shown in the file manager.
  if (runnable(*file))
    FE::Reveal(*file);
  else
    ShowURL(file->URLPath());
}

void MainWindow::OpenBrowserItem(const Variant& item) {
  if (const auto entry = item.As<browserItem>()) {
    if (const FolderItemRef file = entry->item.As<FolderItem>())
      openBrowserFile(item, file);
    else if (entry->item.As<VolumeItem>())
      imageBrowser().DisplayItem(item);
    return;
  }
  if (item.As<browserItemCollection>() || item.As<iPhotoRoll>()) {
    imageBrowser().DisplayItem(item);
    return;
  }
  if (const auto photo = item.As<iPhotoItem>())
    if (const FolderItemRef file = photo->File())
      openPictureFile(file);
}

void MainWindow::ShowFolder(const FolderItemRef& folder) {
  if (DisplayPane != 0)
    SwapDisplay(0);
  // The save question's Cancel keeps the mode it was asked in.
  if (DisplayPane == 0)
    imageBrowser().DisplayItem(Variant(folder));
}

void MainWindow::openBrowserFile(const Variant& entry, const FolderItemRef& file) {
  FolderItemRef target = file->IsSymlink() ? otherSharedComponents::resolveAlias(file) : file;
  if (!target || target->IsSymlink()) {
    MessageDialog d;
    d.Icon = MessageDialog::GraphicCaution;
    d.Message = Replace(kBrokenAliasMessage(), "<filename>", file->Name());
    d.Explanation = "The original file could not be found at this time.";
    d.ActionButton.Caption = Captions::kOK();
    d.ShowModalWithin(this);
    return;
  }
  if (ImageIO::Match(InternalFileTypes::PlumoraDuvidaDocument(), target)) {
    OpenImage(target, nullptr, "");
    return;
  }
  if (FE::Package(*target) && !Keyboard::AsyncOptionKey()) {
    if (TextEquals(target->Name(), "iPhoto Library")) {
      if (otherSharedComponents::iPhotolibrary) {
        mySideBar().ExpandedItem(0, true);
        mySideBar().ListIndex(1);
      }
    } else {
      LaunchFile(target);
    }
    return;
  }
  if (target->Directory()) {
    // An alias shows the folder it stands for.
    imageBrowser().DisplayItem(target == file ? entry : Variant(target));
    return;
  }
  openPictureFile(target);
}

void MainWindow::openPictureFile(const FolderItemRef& file) {
  // Reading may take long (an EPS file is drawn by Ghostscript): the same
  // panel as for the other opens says what is going on; OpenImage closes it.
  const PictureRoad road(PictureRoad::Opening());
  showOpening(
      Replace(kOpeningImage(), "<filename>", ShownName(FE::FileNameWithoutExtension(*file))),
      static_cast<::Window*>(this));
  std::string why;
  if (PictureRef picture = CoreFoundation::OpenPictureUsingNSImage(file, true, &why)) {
    OpenImage(file, picture, "");
    return;
  }
  if (App::Instance().progressWindowOpen)
    ProgressDialog::Instance().Close();
  // Given up by the user: the photo in the editor stays, and nothing is said.
  if (road.Cancelled())
    return;
  if (readerKnows(*file)) {
    FE::StandardFileErrorDialog(file, FE::kModeOpen, this, why);
    return;
  }
  LaunchFile(file);
}

void MainWindow::OpenImage(const FolderItemRef& file, const PictureRef& picture,
                           const std::string& name) {
  if (leavePhoto(Leaving::ForAnotherPhoto))
    replacePhoto(file, picture, name);
}

void MainWindow::replacePhoto(const FolderItemRef& file, const PictureRef& picture,
                              const std::string& name) {
  cancelCropping();
  PlumoraDocumentRef doc;
  PictureRef titleIcon;
  bool fromImageFile = false;
  if (file && !picture) {
    doc = openFile(file, name, fromImageFile);
    if (doc)
      titleIcon = SmallIcon(file);
  } else if (file && picture) {
    doc = PlumoraDocument::CreateFromImageAndFile(picture, file);
    if (doc)
      titleIcon = SmallIcon(file);
  } else if (picture) {
    doc = PlumoraDocument::CreateWithImage(picture, name);
    titleIcon = SharedZevevadOzevaru::Scale(picture, 16, 16, SharedZevevadOzevaru::kScaleFit);
  }
  if (doc)
    showInEditor(doc, titleIcon, !fromImageFile);
  if (App::Instance().progressWindowOpen)
    ProgressDialog::Instance().Close();
}

PlumoraDocumentRef MainWindow::openFile(const FolderItemRef& file, const std::string& name,
                                        bool& fromImageFile) {
  const FileTypeRef documentType = InternalFileTypes::PlumoraDuvidaDocument();
  const bool package = file && FE::Package(*file) &&
                       TextEquals(FE::FileExtension(*file), ImageIO::FirstExtension(documentType));
  // The reader's own check of a package, made here before the panel shows,
  // finds nothing more to tell behind it.
  if (!FE::Validate(file, this, FE::kModeOpen, package ? documentType : nullptr))
    return nullptr;
  const std::string shown = name.empty() ? FE::FileNameWithoutExtension(*file) : name;
  const PictureRoad road(PictureRoad::Opening());
  showOpening(Replace(kOpeningImage(), "<filename>", ShownName(shown)),
              static_cast<::Window*>(this));
  // A failed open ends here: its message stands alone (none for one the user cancelled).
  auto failed = [this, &file, &road](const std::string& why) -> PlumoraDocumentRef {
    if (App::Instance().progressWindowOpen)
      ProgressDialog::Instance().Close();
    if (!road.Cancelled())
      FE::StandardFileErrorDialog(file, FE::kModeOpen, this, why);
    return nullptr;
  };
  PlumoraDocumentRef doc;
  bool loaded = false;
  if (package) {
    doc = std::make_shared<PlumoraDocument>();
    loaded = doc->Load(file);
    if (!loaded)
      return doc->lastErrorMessage.empty() ? nullptr : failed(doc->lastErrorMessage);
  } else {
    std::string why;
    doc = PlumoraDocument::CreateFromImageFile(file, &why);
    if (!doc)
      return failed(why);
    fromImageFile = true;
  }
  // A package shows its file's name, whatever name it stored.
  doc->Name = shown;
  // An older package is written again at once in the current format; the
  // writer reports its own failures and the document opens all the same.
  if (loaded && doc->FileDataVersion < 4)
    doc->Save();
  return doc;
}

void MainWindow::showInEditor(const PlumoraDocumentRef& doc, const PictureRef& titleIcon,
                              bool rewindable) {
  plumoraProcessorLite& p = myProcessor();
  BorderStorage::Load();
  RuzUvozoRididiStorage::Load();
  updateStylesList();
  LastStyle = p.StyleData();
  UndoGizmo().Reset();
  myStylesBar().SelectedItem = -1;
  myStylesBar().Update();
  p.Reset();
  p.Document = doc;
  SaveAsCopy::PhotoReplaced(doc);
  if (!doc->StyleData.empty())
    p.StyleData(doc->StyleData);
  UpdateDocumentTitle(doc->Name, titleIcon);
  AdvancedPanel().Refresh();
  p.ChangeStack(0);
  p.nonLiveMode = false;
  updateProcessorRelatedInterfaceElements(false);
  SwapDisplay(1);
  p.UpdatePreview(true);
  Modified(false);
  enableRewind(rewindable);
}

// ---- Menu handlers

bool MainWindow::_FileOpen_Action() {
  // The readable and the writable image types and the program's documents.
  const std::string filter = ImagesReadableMac::All() + ImagesWritableMac::All() +
                             InternalFileTypes::PlumoraDuvidaDocument();
  if (const FolderItemRef file = GetOpenFolderItem(filter, {}, this))
    OpenImage(file, nullptr, "");
  return true;
}

bool MainWindow::_FileNewFromClipboard_Action() {
  Clipboard clipboard;
  if (clipboard.PictureAvailable())
    OpenImage(nullptr, clipboard.Picture(), kNewFromClipboard());
  return false;
}

bool MainWindow::_FileNewFromiSight_Action() {
  return !AskToSave();
}

bool MainWindow::_FileShowOriginal_Action() {
  if (DisplayPane != 0)
    return false;
  multiViewFileBrowser& browser = imageBrowser();
  const auto entry =
      browser.SelectedCount() > 0 ? browser.SelectedItem(0).As<browserItem>() : nullptr;
  const FolderItemRef file = entry ? entry->item.As<FolderItem>() : nullptr;
  if (!file)
    return true;
  const FolderItemRef target = FE::OriginalFile(file);
  const FolderItemRef folder = target ? target->Parent() : nullptr;
  if (!folder)
    return true;
  browser.DisplayItem(Variant(folder));
  browser.HighLightItem(target->Name(), true);
  return true;
}
