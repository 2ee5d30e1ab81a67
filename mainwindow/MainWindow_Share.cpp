// Share Via to other programs: each command writes a JPEG copy of the edited
// photo and hands the file on (the Bluetooth sender, the e-mail program, the
// desktop's background, the card program), or opens the postcard window.
// What is handed to a program lies where the quit leaves it (HandOff), and a
// hand-off that fails says why.
// iPhoto, Aperture and iChat do not exist here: their commands do nothing.
#include "mainwindow/MainWindow.h"

#include "app/App.h"
#include "app/emailSelector.h"
#include "app/menus/CleanOnQuit.h"
#include "app/menus/HandOff.h"
#include "app/otherSharedComponents.h"
#include "document/FolderitemExtensions.h"
#include "engine/SharedZevevadOzevaru.h"
#include "foundation_bridge/CoreFoundation.h"
#include "graphics/CGImageDestination.h"
#include "imagefiles/ImagesWritableMac.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/Screen.h"
#include "platform/shell/DesktopPicture.h"
#include "platform/shell/Programs.h"
#include "sharing/PlumCardMaker.h"

namespace {

PD_LOCALIZED(kCannotSetDesktopPicture, "MainWindow.kCannotSetDesktopPicture",
             "Plumora Duvida cannot set the desktop picture on this desktop.");
PD_LOCALIZED(kEmailSubject, "MainWindow.kEmailSubject", "Thought you'd like to see this photo");

// The card program that stands in for "Plum Card Studio".
constexpr const char* kCardProgram = "plum-card-studio";

std::string strictName(const std::string& name) {
  return FolderitemExtensions::MakeSafeFileName(name, ImagesWritableMac::Jpeg(), true);
}

// Writes the share JPEG with the document's metadata; false, after the
// message, when there is no picture or it could not be written.
bool writeShare(PlumoraDocument& doc, const FolderItemRef& file, const PictureRef& picture,
                double quality) {
  if (!file || !picture)
    return false;
  return otherSharedComponents::SaveImage(picture, file, doc.GetMetaData(), quality);
}

// A hand-off's failure, told; nothing for none.
void tellFailure(const std::string& failure) {
  if (!failure.empty())
    MsgBox(failure);
}

// Where the file handed off by road ("e-mail", "Bluetooth") is written; nil,
// after the message, when there is no place for it.
FolderItemRef handOffFile(const std::string& name, const std::string& road) {
  FolderItemRef file = HandOff::Child(name);
  if (!file)
    tellFailure(FolderitemExtensions::SendFailure(CleanOnQuit::PlainFileName(name), road,
                                                  HandOff::LastFailure()));
  return file;
}

// Why the card program was not handed its picture.
std::string cardProgramFailure(const std::string& name, const std::string& why) {
  return "Unable to hand \"" + name + "\" to " + kCardProgram + ": " + why + ".";
}

// A user who has not chosen an e-mail program is asked for one; false when none is chosen.
bool haveEmailProgram() {
  return !App::Instance().usersEmailApp.empty() ||
         emailSelector::Instance().SelectemailApplication();
}

} // namespace

PlumoraDocumentRef MainWindow::shareDocument() const {
  return DisplayPane == 1 ? Document() : nullptr;
}

bool MainWindow::_menuShareBluetoothDevice_Action() {
  PlumoraDocumentRef doc = shareDocument();
  if (!doc)
    return false;
  FolderItemRef file = handOffFile(doc->Name + ".jpg", "Bluetooth");
  if (writeShare(*doc, file, SharedZevevadOzevaru::Clone(doc->PreviewAfter), 0.75))
    tellFailure(FolderitemExtensions::SendViaBluetooth(*file));
  return true;
}

bool MainWindow::_menuShareviaemail_Action() {
  PlumoraDocumentRef doc = shareDocument();
  if (!doc)
    return false;
  if (!haveEmailProgram())
    return true;
  FolderItemRef file = handOffFile(strictName(doc->Name), "e-mail");
  if (writeShare(*doc, file, SharedZevevadOzevaru::Clone(doc->PreviewAfter), 0.6))
    FolderitemExtensions::SendViaEmailTellingWhy(*file, App::Instance().usersEmailApp,
                                                 kEmailSubject());
  return true;
}

bool MainWindow::_menuskFileShareSetasDesktopPicture_Action() {
  PlumoraDocumentRef doc = shareDocument();
  if (!doc)
    return false;
  const DesktopPicture::Desktop desktop = DesktopPicture::Current();
  if (desktop == DesktopPicture::Desktop::kUnknown) {
    MsgBox(kCannotSetDesktopPicture());
    return true;
  }
  // The picture stays while it is the background: not among the files emptied at quit.
  FolderItemRef elements = otherSharedComponents::userElementsFolder();
  FolderItemRef folder = elements ? elements->Child("Desktop Pictures") : nullptr;
  if (!folder || (!folder->Directory() && !folder->CreateAsFolder()))
    return true;
  FolderItemRef file = folder->Child(
      FolderitemExtensions::MakeSafeFileName(doc->Name, ImagesWritableMac::Jpeg(), false));
  const Screen screen = ScreenAt(0);
  PictureRef fitted = SharedZevevadOzevaru::Scale(doc->Image(), screen.Width, screen.Height,
                                                  SharedZevevadOzevaru::kScaleFit);
  PictureRef rendered = fitted ? myProcessor().Process(fitted, true) : nullptr;
  if (writeShare(*doc, file, rendered, 0.7))
    DesktopPicture::Set(desktop, file->NativePath());
  return true;
}

bool MainWindow::_ShareViaPlumCard_Action() {
  PlumoraDocumentRef doc = shareDocument();
  if (!doc)
    return false;
  const std::string studio = Programs::Find(kCardProgram);
  if (!studio.empty() && !Keyboard::AsyncOptionKey()) {
    const std::string name = "PlumCardImage.jpg";
    CGImagePtr image =
        doc->PreviewAfter ? CGImage::CreateWithRBPicture(doc->PreviewAfter, 0) : nullptr;
    if (!image)
      return true;
    FolderItemRef file = HandOff::Child(name);
    if (!file) {
      tellFailure(cardProgramFailure(name, HandOff::LastFailure()));
      return true;
    }
    // The picture alone, without metadata.
    CGImageDestination destination;
    destination.Add(image);
    if (!destination.Save(file, CoreFoundation::UTType(file), 0.8f)) {
      // Named by the folder of handed-off files, not by this file's own subfolder of it.
      const std::string why =
          FolderitemExtensions::FolderWriteFailure(HandOff::Root(), destination.ErrorNumber);
      tellFailure(cardProgramFailure(name, why.empty() ? destination.Error : why));
      return true;
    }
    if (!Programs::Start(studio, {file->NativePath()}))
      tellFailure(cardProgramFailure(name, std::string(kCardProgram) + " could not be started"));
    return true;
  }
  if (!haveEmailProgram())
    return true;
  PlumCardMaker::Open(doc->PreviewAfter);
  return true;
}

bool MainWindow::_menuskFileShareAddtoiPhoto_Action() {
  return false;
}

bool MainWindow::_ShareAddtoAperture_Action() {
  return false;
}

bool MainWindow::_FileSharecurrentiChat_Action() {
  return false;
}
