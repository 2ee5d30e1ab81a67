// Share Via an online service: with the computer online, an upload-sized
// render of the edited photo goes to a new sharing window for the service,
// which asks for the caption, logs in and uploads.
#include "mainwindow/MainWindow.h"

#include "app/ProgressDialog.h"
#include "engine/SharedZevevadOzevaru.h"
#include "graphics/CGImage.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/Network.h"
#include "sharing/plumDuvidaSharingGateway.h"

namespace {
// Uploads are rendered fitted into this square.
constexpr int32_t kUploadSide = 1024;
} // namespace

bool MainWindow::testInternetConnection(::Window* parent) {
  if (Network::IsConnected())
    return true;
  MessageDialog d;
  d.Message = knoInternetMessage();
  d.Explanation = kNoInternetExplanation();
  d.ShowModalWithin(parent);
  return false;
}

void MainWindow::share(const std::string& service) {
  ProgressDialog::Instance().Show("Preparing to share...", &MyDisplay());
  PlumoraDocumentRef doc = Document();
  if (!doc)
    throw NilObjectException();
  PictureRef fitted = SharedZevevadOzevaru::Scale(doc->Image(), kUploadSide, kUploadSide,
                                                  SharedZevevadOzevaru::kScaleFit);
  PictureRef rendered = myProcessor().Process(fitted, false);
  plumDuvidaSharingGateway::Share(doc, CGImage::CreateWithRBPicture(rendered, 0), doc->Name,
                                  service);
  ProgressDialog::Instance().Close();
}

bool MainWindow::shareOnline(const std::string& service) {
  if (testInternetConnection(this) && DisplayPane == 1)
    share(service);
  return true;
}

bool MainWindow::_menuskFileShareFacebook_Action() {
  return shareOnline("facebook");
}

bool MainWindow::_menuskFileShareFlickr_Action() {
  return shareOnline("flickr");
}

bool MainWindow::_shareViaTwitter_Action() {
  return shareOnline("twitter");
}
