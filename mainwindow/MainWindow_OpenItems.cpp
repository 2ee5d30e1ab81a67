// The way into the editor: what the user opens in the browser, a document
// package, an image file or a picture becoming the current document, and the
// File menu's Open, New From Clipboard, New From iSight Camera and Show
// Original.
#include "mainwindow/MainWindow.h"

#include "app/App.h"
#include "app/ProgressDialog.h"
#include "app/menus/ToolButtons.h"
#include "app/otherSharedComponents.h"
#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "engine/SharedZevevadOzevaru.h"
#include "imagefiles/ImageIO.h"
#include "imagefiles/ImagesReadableMac.h"
#include "imagefiles/ImagesWritableMac.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/OpenFileDialog.h"
#include "platform/framework/Text.h"
#include "styles/RuzUvozoRididiStorage.h"

namespace FE = FolderitemExtensions;

void MainWindow::OpenImage(const FolderItemRef& file, const PictureRef& picture,
                           const std::string& name) {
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
  if (!FE::Validate(file, this, FE::kModeOpen, nullptr))
    return nullptr;
  const std::string shown = name.empty() ? FE::FileNameWithoutExtension(*file) : name;
  ProgressDialog::Instance().Show(Replace(kOpeningImage(), "<filename>", shown),
                                  static_cast<::Window*>(this));
  const FileTypeRef documentType = InternalFileTypes::PlumoraDuvidaDocument();
  PlumoraDocumentRef doc;
  bool loaded = false;
  if (FE::Package(*file) &&
      TextEquals(FE::FileExtension(*file), ImageIO::FirstExtension(documentType))) {
    doc = std::make_shared<PlumoraDocument>();
    loaded = doc->Load(file);
    if (!loaded) {
      // Without a reason the reader's own file check has shown its dialog.
      if (!doc->lastErrorMessage.empty())
        FE::StandardFileErrorDialog(file, FE::kModeOpen, this, doc->lastErrorMessage);
      return nullptr;
    }
  } else {
    doc = PlumoraDocument::CreateFromImageFile(file);
    if (!doc) {
      FE::StandardFileErrorDialog(file, FE::kModeOpen, this, "");
      return nullptr;
    }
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
  if (App::Instance().BorderCatalogue)
    App::Instance().BorderCatalogue->Load();
  RuzUvozoRididiStorage::Load();
  updateStylesList();
  LastStyle = p.StyleData();
  UndoGizmo().Reset();
  myStylesBar().SelectedItem = -1;
  myStylesBar().Update();
  p.Reset();
  p.Document = doc;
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
  ToolButtons::ChangeButtonEnabled(&rbToolBar(), ToolItemID("Rewind"), rewindable);
}

// ---- Menu handlers

bool MainWindow::_FileOpen_Action() {
  // The readable and the writable image types and the program's documents.
  const std::string filter = ImagesReadableMac::All() + ImagesWritableMac::All() +
                             InternalFileTypes::PlumoraDuvidaDocument();
  const FolderItemRef file = GetOpenFolderItem(filter, {}, this);
  if (!file || AskToSave())
    return true;
  OpenImage(file, nullptr, "");
  return true;
}

bool MainWindow::_FileNewFromClipboard_Action() {
  Clipboard clipboard;
  if (clipboard.PictureAvailable() && !AskToSave())
    OpenImage(nullptr, clipboard.Picture(), kNewFromClipboard());
  return false;
}

bool MainWindow::_FileNewFromiSight_Action() {
  return !AskToSave();
}
