// The share window: the photo being edited is given a title (Flickr) and a
// description under a running character count, written to a temporary JPEG
// file and handed to the chosen service's uploader, whose progress, result
// or error the window then shows; "View Photo" opens the posted photo.
// A new window for every share; GUI thread only.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "document/PlumoraDocument.h"
#include "graphics/CGImage.h"
#include "platform/framework/ImageWell.h"
#include "platform/framework/Localization.h"
#include "platform/framework/ProgressWheel.h"
#include "sharing/ISharingGateway.h"
#include "sharing/roundedProgressBar.h"
#include "sharing/simpleUploader.h"
#include "uikit/windows/ifkWindow.h"

class plumDuvidaSharingGateway : public ifkWindow, public ISharingGateway {
  Q_OBJECT
public:
  plumDuvidaSharingGateway();
  ~plumDuvidaSharingGateway() override;

  // The Share menu's entry: a new share window for the document's finished
  // picture (fitted in 1024 by 1024), its name and the service key
  // ("facebook", "flickr" or "twitter"); the window lives until it closes.
  static plumDuvidaSharingGateway* Share(const PlumoraDocumentRef& document,
                                         const CGImagePtr& picture, const std::string& name,
                                         const std::string& service);

  PlumoraDocumentRef metaDataObject;
  int32_t maxChars = 0;
  std::string serviceName;
  std::string viewPhotoURL;
  bool uploadInProgress = false;
  std::string filename;
  CGImagePtr photo;
  FolderItemRef tempFile;
  std::shared_ptr<simpleUploader> uploader;

  virtual void postPhoto(const PlumoraDocumentRef& document, const CGImagePtr& picture,
                         const std::string& name, const std::string& service);
  void DisplayError(const std::string& message) override;
  void UpdateProgress(const std::string& status, int32_t value, int32_t maximum) override;
  void UploadComplete(const std::string& url) override;
  void CloseGateway() override { Close(); }

  // Makes the uploader of a service key instead of the program's (tests); empty restores it.
  static void SetUploaderMakerForTesting(
      std::function<std::shared_ptr<simpleUploader>(const std::string& service)> maker);

  PD_LOCALIZED(kDefaultDescription, "plumDuvidaSharingGateway.kDefaultDescription",
               "Say a little something about your photo here");
  PD_LOCALIZED(kDeafultCaption, "plumDuvidaSharingGateway.kDeafultCaption",
               "What's the name of this photo");
  PD_LOCALIZED(ktitleCaption, "plumDuvidaSharingGateway.ktitleCaption",
               "Post Photo to <serviceName>");
  PD_LOCALIZED(kPostingPhotoTo, "plumDuvidaSharingGateway.kPostingPhotoTo",
               "Posting photo to <serviceName>");
  PD_LOCALIZED(kprogressConnecting, "plumDuvidaSharingGateway.kprogressConnecting",
               "Connecting...");
  PD_LOCALIZED(kViewPhoto, "plumDuvidaSharingGateway.kViewPhoto", "View Photo");
  PD_LOCALIZED(kErrorHeader, "plumDuvidaSharingGateway.kErrorHeader", "Sorry an Error Occured");
  PD_LOCALIZED(ktitlePhotoPosted, "plumDuvidaSharingGateway.ktitlePhotoPosted",
               "Photo has been posted to <serviceName>");
  PD_LOCALIZED(kStatusPhotoPostedCaption, "plumDuvidaSharingGateway.kStatusPhotoPostedCaption",
               "The photo was successfully posted online, click on the \"View Photo\" link below "
               "to see it.");

  // Controls, owned by the window (window coordinates).
  ImageWell ImageWell1{this};
  ProgressWheel ProgressWheel1{this};
  QFrame Line1{this};
  QStackedWidget PagePanel1{this};
  QWidget page0;
  QWidget page1;
  QLineEdit caption{&page0};
  QPlainTextEdit description{&page0};
  QLabel charCount{&page0};
  QPushButton shareButton{&page0};
  QLabel Label1{&page1};
  QLabel postingStatus{&page1};
  roundedProgressBar pBar{&page1};
  QLabel ViewPhotoButton{&page1};

protected:
  void Event_Open() override {}
  bool Event_CancelClose(bool appQuitting) override;
  void Event_Close() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void description_TextChange();
  void shareButton_Action();
  void ViewPhotoButton_MouseDown();
  int lineTop() const { return 144; }
};
