/*
 * Runs one share window per post, from the entry page to the result page. Share puts the window
 * into a static list that keeps it alive, and postPhoto fills the fields from the document. The
 * button writes the photo to a temporary file, makes the uploader for the service and starts it;
 * the uploader reports back through UpdateProgress, UploadComplete or DisplayError. On closing,
 * Event_CancelClose cuts the link from uploader to window, then Event_Close arranges for the file
 * to be deleted and the window to leave the list.
 */
#include "sharing/plumDuvidaSharingGateway.h"

#include <QEvent>
#include <QFocusEvent>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "app/App.h"
#include "app/ServiceSettings.h"
#include "app/menus/CleanOnQuit.h"
#include "document/FolderitemExtensions.h"
#include "engine/SharedZevevadOzevaru.h"
#include "foundation_bridge/CoreFoundation.h"
#include "graphics/CGImageDestination.h"
#include "imagefiles/ImagesWritableMac.h"
#include "platform/framework/ShowURL.h"
#include "platform/framework/Text.h"
#include "sharing/ServiceHosts.h"
#include "sharing/facebookUploader.h"
#include "sharing/flickrUploader.h"
#include "sharing/twitterUploader.h"

namespace {

std::vector<std::shared_ptr<plumDuvidaSharingGateway>>& openWindows() {
  static std::vector<std::shared_ptr<plumDuvidaSharingGateway>> windows;
  // A static initializer runs once, so the release is registered on the first call only, however
  // often the list is asked for.
  static const bool registered = (AddSharedWindowRelease([] {
                                    // Ended outside the list: an end may look into it.
                                    auto ending = std::move(windows);
                                    windows.clear();
                                  }),
                                  true);
  (void)registered;
  return windows;
}

std::function<std::shared_ptr<simpleUploader>(const std::string&)>& uploaderMaker() {
  static std::function<std::shared_ptr<simpleUploader>(const std::string&)> maker;
  return maker;
}

// Gives null for a service name it doesn't know, which shareButton_Action turns into an error
// message. A maker set for tests replaces the whole choice.
std::shared_ptr<simpleUploader> makeUploader(const std::string& service) {
  if (uploaderMaker())
    return uploaderMaker()(service);
  if (service == "facebook")
    return std::make_shared<facebookUploader>();
  if (service == "flickr")
    return std::make_shared<flickrUploader>();
  if (service == "twitter")
    return std::make_shared<twitterUploader>();
  return nullptr;
}

// Cuts at the last dot only: "a.b.jpg" gives "a.b", and a name without a dot comes back whole.
std::string withoutLastExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

const char* webSiteKey(const std::string& service) {
  if (service == "facebook")
    return ServiceSettings::kFacebookWebSite;
  if (service == "flickr")
    return ServiceSettings::kFlickrWebSite;
  return ServiceSettings::kTwitterWebSite;
}

} // namespace

plumDuvidaSharingGateway::plumDuvidaSharingGateway() {
  Resizeable = false;
  CloseButton(true);
  MinimizeButton(true);
  MaximizeButton(false);
  setFixedSize(500, 220);
  PagePanel1.addWidget(&page0);
  PagePanel1.addWidget(&page1);
  PagePanel1.setCurrentIndex(0);

  struct Place {
    QWidget* control;
    int left, top, width, height;
  };
  // Page controls are placed in page coordinates: the panel stands at 126.
  const Place places[] = {
      {&ImageWell1, 20, 14, 104, 118},
      {&ProgressWheel1, 556, 68, 16, 16},
      {&Line1, 20, 143, 94, 1},
      {&PagePanel1, 126, 0, 374, 220},
      {&caption, 136 - 126, 14, 344, 25},
      {&description, 136 - 126, 51, 344, 122},
      {&charCount, 136 - 126, 185, 85, 20},
      {&shareButton, 400 - 126, 185, 80, 20},
      {&Label1, 136 - 126, 8, 354, 25},
      {&postingStatus, 136 - 126, 36, 354, 22},
      {&pBar, 164 - 126, 65, 316, 20},
      {&ViewPhotoButton, 380 - 126, 97, 100, 20},
  };
  for (const Place& p : places)
    p.control->setGeometry(p.left, p.top, p.width, p.height);

  Line1.setFrameShape(QFrame::HLine);
  Line1.hide();
  caption.setText(QString::fromStdString(kDeafultCaption()));
  description.setPlainText(QString::fromStdString(kDefaultDescription()));
  description.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  description.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  charCount.setAlignment(Qt::AlignCenter);
  charCount.setText(QStringLiteral("Untitled"));
  shareButton.setText(QStringLiteral("Post"));
  shareButton.setDefault(true);
  Label1.setText(QString::fromStdString(kPostingPhotoTo()));
  QFont heading = Label1.font();
  heading.setBold(true);
  Label1.setFont(heading);
  postingStatus.setWordWrap(true);
  postingStatus.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  postingStatus.setText(QString::fromStdString(kprogressConnecting()));
  pBar.penSize(2);
  pBar.barColor(Color(0x33, 0x33, 0x33));
  pBar.maximum(100);
  pBar.value(50);
  ViewPhotoButton.setText(QStringLiteral("<a href=\"#\" style=\"color:#0000FF\">%1</a>")
                              .arg(QString::fromStdString(kViewPhoto()).toHtmlEscaped()));
  ViewPhotoButton.setTextFormat(Qt::RichText);
  ViewPhotoButton.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ViewPhotoButton.setCursor(Qt::PointingHandCursor);
  ViewPhotoButton.hide();

  // Connected after the texts are set, so filling in the defaults above runs neither the filter
  // nor the character count.
  caption.installEventFilter(this);
  description.installEventFilter(this);
  ViewPhotoButton.installEventFilter(this);
  connect(&description, &QPlainTextEdit::textChanged, this,
          &plumDuvidaSharingGateway::description_TextChange);
  connect(&shareButton, &QPushButton::clicked, this, &plumDuvidaSharingGateway::shareButton_Action);
}

// The controls are members and are destroyed after this body. An event sent to one of them during
// that time would otherwise reach eventFilter, which uses controls that may already be gone.
plumDuvidaSharingGateway::~plumDuvidaSharingGateway() {
  caption.removeEventFilter(this);
  description.removeEventFilter(this);
  ViewPhotoButton.removeEventFilter(this);
}

// The list owns the window, so the returned pointer is good only until the window has closed and
// been taken out of the list.
plumDuvidaSharingGateway* plumDuvidaSharingGateway::Share(const PlumoraDocumentRef& document,
                                                          const CGImagePtr& picture,
                                                          const std::string& name,
                                                          const std::string& service) {
  auto window = std::make_shared<plumDuvidaSharingGateway>();
  openWindows().push_back(window);
  window->postPhoto(document, picture, name, service);
  return window.get();
}

void plumDuvidaSharingGateway::SetUploaderMakerForTesting(
    std::function<std::shared_ptr<simpleUploader>(const std::string&)> maker) {
  uploaderMaker() = std::move(maker);
}

void plumDuvidaSharingGateway::postPhoto(const PlumoraDocumentRef& document,
                                         const CGImagePtr& picture, const std::string& name,
                                         const std::string& service) {
  metaDataObject = document;
  photo = picture;
  serviceName = service;
  filename = withoutLastExtension(name);
  // Must be set before the description is filled in below, since the text change shows the count
  // against this limit. An unknown service gets 0.
  maxChars = service == "facebook"  ? 420
             : service == "flickr"  ? 512
             : service == "twitter" ? 140
                                    : 0;
  // Only Flickr takes a separate title. For the others the description moves up into the caption's
  // place and grows by the distance: from top 51 and height 122 to top 14 and height 159, so its
  // lower edge stays at 173.
  if (service != "flickr") {
    caption.hide();
    description.setGeometry(description.x(), caption.y(), description.width(),
                            description.height() + description.y() - caption.y());
    description.setFocus();
  }
  UpdateTitle(Localization::ReplacePlaceholder(ktitleCaption(), "<serviceName>", serviceName));
  Label1.setText(QString::fromStdString(
      Localization::ReplacePlaceholder(kPostingPhotoTo(), "<serviceName>", serviceName)));
  // The picture is scaled to fit a box 16 smaller than the 104 by 118 well each way, that is 88 by
  // 102.
  if (photo)
    ImageWell1.Image(SharedZevevadOzevaru::Scale(photo->PictureValue(), ImageWell1.width() - 16,
                                                 ImageWell1.height() - 16,
                                                 SharedZevevadOzevaru::kScaleFit));
  const std::string upCaption = document ? document->uploadCaption : "";
  const std::string upDescription = document ? document->uploadDescription : "";
  // A stored caption of nothing but spaces counts as none and gives way to the file name; the
  // description falls back to its default text in the same way.
  caption.setText(QString::fromStdString(Trim(upCaption).empty() ? filename : upCaption));
  description.setPlainText(
      QString::fromStdString(Trim(upDescription).empty() ? kDefaultDescription() : upDescription));
  description_TextChange();
  Show();
}

// The length counts UTF-16 units, so a character outside the basic plane, as many emoji are,
// counts as 2. The count is only shown; the text isn't shortened here.
void plumDuvidaSharingGateway::description_TextChange() {
  charCount.setText(
      QStringLiteral("%1 / %2").arg(description.toPlainText().length()).arg(maxChars));
}

bool plumDuvidaSharingGateway::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &caption && event->type() == QEvent::FocusIn) {
    // Focus arrives before the mouse press that caused it is handled, and that press would place
    // the cursor and drop the selection. Waiting for the next turn of the event loop lets the
    // selection last.
    QTimer::singleShot(0, &caption, [this] { caption.selectAll(); });
  } else if (watched == &description && event->type() == QEvent::FocusIn) {
    description.selectAll();
  } else if (watched == &description && event->type() == QEvent::FocusOut) {
    // A description left blank gets its default text back, which shareButton_Action recognizes and
    // doesn't store as the user's own.
    if (Trim(description.toPlainText().toStdString()).empty())
      description.setPlainText(QString::fromStdString(kDefaultDescription()));
  } else if (watched == &ViewPhotoButton && event->type() == QEvent::MouseButtonPress) {
    // This closes the window, yet the object is still there for the return, because Event_Close
    // puts off its removal from the list. True ends the event here, so the label doesn't handle
    // the press as well.
    ViewPhotoButton_MouseDown();
    return true;
  }
  return ifkWindow::eventFilter(watched, event);
}

void plumDuvidaSharingGateway::shareButton_Action() {
  // Neither UploadComplete nor DisplayError clears uploader, so once one has been made the button
  // does nothing more. A failure before that point leaves it null.
  if (uploader || uploadInProgress)
    return; // one post per window
  const std::string title = caption.text().toStdString();
  const std::string text = description.toPlainText().toStdString();
  // The texts are kept in the document, where a later share window finds them again. The default
  // texts are left out, so that they aren't taken for the user's words.
  if (metaDataObject) {
    if (!Trim(title).empty() && Trim(title) != kDeafultCaption())
      metaDataObject->uploadCaption = title;
    if (!Trim(text).empty() && Trim(text) != kDefaultDescription())
      metaDataObject->uploadDescription = text;
  }
  postingStatus.setText(QString::fromStdString(kprogressConnecting()));
  PagePanel1.setCurrentIndex(1);
  ProgressWheel1.show();
  ProgressWheel1.move(136, ProgressWheel1.y());
  pBar.value(0);
  setFixedSize(width(), lineTop());

  // The file goes into a fresh private folder, under a name that stays in it.
  std::string name = withoutLastExtension(filename);
  // A photo named "My cat" is offered as "My_cat.jpg" to the check that makes the name fit for a
  // file.
  std::replace(name.begin(), name.end(), ' ', '_');
  name = FolderitemExtensions::MakeSafeFileName(name + ".jpg", ImagesWritableMac::Jpeg(), false);
  tempFile = CleanOnQuit::Child(name);
  const std::string noFolder = CleanOnQuit::LastFailure();
  CGImageDestination destination;
  destination.Add(photo);
  // The test for tempFile comes first, so that nothing is saved to a null file. The reason shown
  // is the first one found: the folder's failure, the system's reason for the write, then the
  // encoder's error or a fixed text.
  if (!tempFile || !destination.Save(tempFile, CoreFoundation::UTType(tempFile), 0.4f)) {
    // Where the system said why (a full disk), that is told as a save tells
    // it, naming the program's folder for such files (not this file's own
    // subfolder of it, a name of no use to the user).
    std::string why = noFolder;
    if (why.empty() && tempFile && tempFile->Parent())
      why = FolderitemExtensions::FolderWriteFailure(tempFile->Parent()->Parent(),
                                                     destination.ErrorNumber);
    if (why.empty())
      why = tempFile ? destination.Error : std::string("Unable to get the path to the file");
    DisplayError("unable to create the file to upload: " + why);
    return;
  }
  if (!tempFile->Exists()) {
    DisplayError("unable to create the file to upload: " + std::string("the file was not written"));
    return;
  }
  // Made only once the file exists, so the failures above leave no uploader to detach or close
  // when the window goes.
  uploader = makeUploader(serviceName);
  if (!uploader) {
    DisplayError("There is no way to post photos to \"" + serviceName + "\".");
    return;
  }
  App::Instance().ConfigureUploader(uploader.get());
  // Window, flag, texts and file are all set before uploadPhoto. A failure reported during that
  // call goes to DisplayError, which clears uploadInProgress; setting the flag afterwards would
  // leave it true for a post that has ended.
  uploader->gatewayWindow = this;
  uploadInProgress = true;
  uploader->photoCaption = metaDataObject ? metaDataObject->uploadCaption : "";
  uploader->photoDescription = metaDataObject ? metaDataObject->uploadDescription : "";
  uploader->photoFile = tempFile;
  uploader->uploadPhoto();
}

void plumDuvidaSharingGateway::UpdateProgress(const std::string& status, int32_t value,
                                              int32_t maximum) {
  postingStatus.setText(QString::fromStdString(status));
  pBar.value(value);
  pBar.maximum(maximum);
  // Paints at once instead of waiting for the event loop, so the step shows even if the caller
  // goes on working.
  repaint();
}

void plumDuvidaSharingGateway::UploadComplete(const std::string& url) {
  viewPhotoURL = url;
  ProgressWheel1.hide();
  pBar.hide();
  // Stretches the status text down to 114: from its top at 36 that makes a height of 78, room for
  // several wrapped lines.
  postingStatus.resize(postingStatus.width(), 114 - postingStatus.y());
  Label1.setText(QString::fromStdString(
      Localization::ReplacePlaceholder(ktitlePhotoPosted(), "<serviceName>", serviceName)));
  postingStatus.setText(QString::fromStdString(kStatusPhotoPostedCaption()));
  ViewPhotoButton.show();
  uploadInProgress = false;
}

// Can be called from either page: it switches to the result page and shrinks the window itself, as
// shareButton_Action may not have done so. The uploader is left in place for the close to deal
// with.
void plumDuvidaSharingGateway::DisplayError(const std::string& message) {
  ProgressWheel1.hide();
  pBar.hide();
  postingStatus.resize(postingStatus.width(), 114 - postingStatus.y());
  postingStatus.setText(QString::fromStdString(message));
  Label1.setText(QString::fromStdString(kErrorHeader()));
  PagePanel1.setCurrentIndex(1);
  if (height() != lineTop())
    setFixedSize(width(), lineTop());
  uploadInProgress = false;
}

// The address came from the service's reply, so it's opened only if it passes both tests. The
// window closes either way.
void plumDuvidaSharingGateway::ViewPhotoButton_MouseDown() {
  // Only the posted photo's page on the service's own site.
  if (CURL::AddressAllowed(viewPhotoURL) &&
      ServiceHosts::OnHost(viewPhotoURL, webSiteKey(serviceName)))
    ShowURL(viewPhotoURL);
  Close();
}

// The link is cut before Close, so that nothing the uploader does while closing reaches this
// window through it. uploader itself stays set, because Event_Close still needs it to wait for the
// transfers. False means the close is never held back.
bool plumDuvidaSharingGateway::Event_CancelClose(bool) {
  if (uploader) {
    uploader->gatewayWindow = nullptr;
    uploader->Close();
  }
  return false;
}

void plumDuvidaSharingGateway::Event_Close() {
  // The file stays while a transfer still reads it.
  FolderItemRef file = tempFile;
  // The handler holds its own reference to the file and not the window, which may be gone by the
  // time the transfers end.
  simpleUploader::AfterTransfers(uploader, [file] {
    if (file && file->Exists())
      file->Delete();
  });
  // Leaving the list can drop the last reference and destroy this object, so it waits until the
  // close has returned. If the list was already emptied by then, nothing matches; the captured
  // pointer is only compared, never followed.
  QTimer::singleShot(0, [this] {
    auto& all = openWindows();
    all.erase(
        std::remove_if(all.begin(), all.end(), [this](const auto& w) { return w.get() == this; }),
        all.end());
  });
}
