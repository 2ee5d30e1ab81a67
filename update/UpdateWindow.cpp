/*
 * Sets up the update window's controls, fetches the update feed and turns the answer into an
 * interface state. CheckForUpdate starts the socket, whose signals lead to
 * downloader_PageReceived; transfer_ tells it whether the body is the feed, for evaluateFeed, or a
 * signature. evaluateFeed copies the offer into the window's fields, loads the notes and picks the
 * state. A silent check runs in a hidden window, which must be closed on each path that ends
 * without showing it.
 */
#include "update/UpdateWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>

#include "imagefiles/iconObjectExtensions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/MenuItem.h"
#include "platform/framework/SystemColors.h"
#include "platform/framework/Text.h"
#include "update/UpdateAddresses.h"
#include "update/UpdateFeed.h"
#include "update/UpdateWorker.h"

namespace {

// Null until SetHost is called, so users must test it; evaluateFeed takes build 0 without a host.
// The window does not delete it.
IUpdateHost* gHost = nullptr;
bool gUpdateAvailable = false;

} // namespace

void UpdateWindow::SetHost(IUpdateHost* host) {
  gHost = host;
}
IUpdateHost* UpdateWindow::Host() {
  return gHost;
}
bool UpdateWindow::UpdateAvailable() {
  return gUpdateAvailable;
}
void UpdateWindow::UpdateAvailable(bool available) {
  gUpdateAvailable = available;
}

UpdateWindow::UpdateWindow(QWidget* parent)
    : Window(parent), appIcon(this), Message(this), restartMessage(this), LicenseMessage(this),
      InstallButton(this), CancelButton(this), ShowDetails(this), downloader(this),
      HTMLViewer1(this), myProgress(this), InstallingMessage(this),
      Installation(UpdateInstallation::Running()), SigningKey(UpdateSignature::BuiltInKey()) {
  Title("");
  Resizeable = false;
  MaximizeButton(false);
  setWindowFlag(Qt::WindowFullscreenButtonHint, false);
  sizeWindow(555, 180);
  // Centred in the screen's area outside panels: in an area 1920 wide starting at 0, the left edge
  // is (1920 - 555) / 2 = 682. Without a primary screen the position is left alone.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    Left(area.x() + (area.width() - 555) / 2);
    Top(area.y() + (area.height() - 180) / 2);
  }
  createControls();
  AddMenuHandlers();
}

UpdateWindow::~UpdateWindow() {
  // The worker checks and unpacks the update, so it is let go before the staging is ended.
  // Event_Close keeps the same order.
  worker_.reset();
  endStaging();
}

void UpdateWindow::createControls() {
  using L = ControlLocks;
  // The last number combines the window edges a control is locked to; 0 is none. Some controls
  // start outside the 555 by 180 window: the details view at left 558, the progress bar at top -54
  // and InstallingMessage at left 592.
  const struct {
    QWidget* control;
    int left, top, width, height, locks;
  } rows[] = {
      {&appIcon, 25, 17, 64, 64, 0},
      {&Message, 107, 17, 389, 43, 0},
      {&restartMessage, 107, 60, 389, 40, 0},
      {&LicenseMessage, 107, 85, 428, 36, L::Left | L::Right | L::Bottom},
      {&InstallButton, 375, 139, 160, 20, L::Right | L::Bottom},
      {&CancelButton, 266, 139, 97, 20, L::Bottom},
      {&ShowDetails, 107, 139, 118, 20, L::Bottom},
      {&HTMLViewer1, 558, 85, 22, 1, L::Left | L::Top | L::Right | L::Bottom},
      {&myProgress, 107, -54, 428, 22, 0},
      {&InstallingMessage, 592, 43, 428, 30, L::Left | L::Right},
  };
  for (const auto& r : rows) {
    r.control->setGeometry(r.left, r.top, r.width, r.height);
    locks_.Set(r.control, r.locks);
  }

  appIcon.AcceptFocus(false);
  appIcon.setAttribute(Qt::WA_TranslucentBackground);
  connect(&appIcon, &Canvas::Paint, this, &UpdateWindow::appIcon_Paint);

  const QFont system = font();
  QFont bold = system;
  bold.setBold(true);
  QFont small = system;
  // Scales the system size by 11/13, so 13 points become 11. Qt gives -1 when the font was sized
  // in pixels; 9 points are used then.
  small.setPointSizeF(system.pointSizeF() > 0 ? system.pointSizeF() * 11.0 / 13.0 : 9);
  QFont nine = system;
  nine.setPointSizeF(9);
  for (QLabel* label : {&Message, &restartMessage, &LicenseMessage, &InstallingMessage}) {
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  Message.setFont(bold);
  QPalette black = Message.palette();
  black.setColor(QPalette::WindowText, Qt::black);
  Message.setPalette(black);
  restartMessage.setFont(small);
  InstallingMessage.setFont(small);
  LicenseMessage.setFont(nine);
  setText(Message, kDefaultMessage());
  setText(restartMessage, kRestartMessage());

  setCaption(InstallButton, kDownloadAndInstall());
  setCaption(CancelButton, kCancel());
  setCaption(ShowDetails, kShowDetails());
  InstallButton.setDefault(true);
  setTabOrder(&InstallButton, &CancelButton);
  setTabOrder(&CancelButton, &ShowDetails);
  // A main window has no default or cancel button of its own: Return and Escape are shortcuts.
  for (int key : {Qt::Key_Return, Qt::Key_Enter})
    connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this] {
      // The shortcut works whatever has the focus, so it must itself refuse a button that is
      // hidden or disabled in the current state.
      if (InstallButton.isVisible() && InstallButton.isEnabled())
        InstallButton.click();
    });
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] {
    if (CancelButton.isVisible() && CancelButton.isEnabled())
      CancelButton.click();
  });
  connect(&InstallButton, &QPushButton::clicked, this, &UpdateWindow::InstallButton_Action);
  connect(&CancelButton, &QPushButton::clicked, this, &UpdateWindow::CancelButton_Action);
  connect(&ShowDetails, &QPushButton::clicked, this, &UpdateWindow::ShowDetails_Action);

  connect(&downloader, &HTTPSocket::Connected, this, &UpdateWindow::downloader_Connected);
  connect(&downloader, &HTTPSocket::ReceiveProgress, this,
          &UpdateWindow::downloader_ReceiveProgress);
  connect(&downloader, &HTTPSocket::DownloadComplete, this,
          &UpdateWindow::downloader_DownloadComplete);
  connect(&downloader, &HTTPSocket::Error, this, &UpdateWindow::downloader_Error);
  connect(&downloader, &HTTPSocket::PageReceived, this, &UpdateWindow::downloader_PageReceived);

  myProgress.hide();
  myProgress.setRange(0, 100);
  myProgress.setValue(0);
  myProgress.setTextVisible(false);
}

void UpdateWindow::AddMenuHandlers() {
  AddMenuHandler("FileClose", [this](MenuItem& item) { return _FileClose_Action(item); });
  // The details view is read-only: it copies and selects; cutting, pasting and clearing do nothing.
  AddMenuHandler("EditCopy", [this](MenuItem&) {
    HTMLViewer1.copy();
    return true;
  });
  AddMenuHandler("EditSelectAll", [this](MenuItem&) {
    HTMLViewer1.selectAll();
    return true;
  });
  for (const char* name : {"EditCut", "EditPaste", "EditClear"})
    AddMenuHandler(name, [](MenuItem&) { return true; });
}

bool UpdateWindow::_FileClose_Action(MenuItem&) {
  // While the install button is disabled the command does nothing, yet it still counts as handled.
  if (InstallButton.isEnabled())
    Close();
  return true;
}

void UpdateWindow::Event_Open() {
  myIcon = iconObjectExtensions::ApplicationIcon(64);
}

void UpdateWindow::appIcon_Paint(::Graphics& g) {
  if (myIcon)
    g.DrawPicture(*myIcon, 0, 0, appIcon.Width(), appIcon.Height());
}

void UpdateWindow::Event_Paint(::Graphics& g) {
  g.ForeColor = DarkBevelColor();
  // The frame lies one pixel outside the view on each side, hence the 1 taken from the origin and
  // the 2 added to the size.
  const QRect v = HTMLViewer1.geometry();
  g.DrawRect(v.x() - 1, v.y() - 1, v.width() + 2, v.height() + 2);
}

void UpdateWindow::Event_Resized() {
  locks_.Apply(width(), height());
}

void UpdateWindow::Event_Close() {
  downloader.Disconnect();
  worker_.reset();
  endStaging();
}

// ---- The check and the feed

void UpdateWindow::CheckForUpdate(int32_t silentCheck) {
  silent = silentCheck;
  ChangeInterface(0);
  // Set before the request, because downloader_PageReceived drops a body that arrives with
  // transfer_ at None.
  transfer_ = Transfer::Feed;
  if (silent == 0)
    Show();
  if (!UpdateAddresses::IsSecure(UpdateFileURL)) {
    transfer_ = Transfer::None;
    ShowError(kFeedNotSecure);
    closeIfHiddenSilent();
    return;
  }
  downloader.Get(UpdateFileURL);
}

void UpdateWindow::downloader_Connected() {
  setText(restartMessage, kOnlineStatusConnected());
}

void UpdateWindow::downloader_Error(int code) {
  transfer_ = Transfer::None;
  // In state 4, installing, a socket error must neither replace the display nor end the staging
  // that the installation uses.
  if (currentState == 4)
    return;
  if (code == HTTPSocket::kErrorFileNotWritten)
    ShowError("The download could not be written to the temporary folder: " +
              downloader.FileFailure() + ".");
  else
    ShowError(texted("<companyName>'s server could not be reached: ") +
              HTTPSocket::ErrorText(code) + ".");
  endStaging();
  closeIfHiddenSilent();
}

void UpdateWindow::closeIfHiddenSilent() {
  // A silent window that was already shown for an update stays open, so the user can read the
  // error.
  if (silent == 1 && !isVisible())
    Close();
}

void UpdateWindow::downloader_PageReceived(const std::string&, int status,
                                           const HTTPSocket::Headers&, const std::string& body) {
  // Taken and cleared before the handler runs, so that a handler starting another transfer does
  // not have its new value wiped afterwards. Bodies of other transfers are ignored.
  const Transfer t = transfer_;
  transfer_ = Transfer::None;
  if (t == Transfer::Feed)
    evaluateFeed(status, body);
  else if (t == Transfer::Signature)
    signatureReceived(status, body);
}

void UpdateWindow::evaluateFeed(int status, const std::string& body) {
  // A missing feed counts as no update, not as an error. This comes before the state test below,
  // so it applies in any state.
  if (status == 404) {
    ChangeInterface(5);
    if (silent == 1)
      Close();
    return;
  }
  // The feed is used only while the window is still checking; a late answer must not disturb a
  // later state.
  if (currentState != 0)
    return;
  if (status >= 400) {
    ShowError(texted("<companyName>'s server answered with an error (HTTP ") +
              std::to_string(status) + ").");
    closeIfHiddenSilent();
    return;
  }
  const double build = Host() ? Host()->NonReleaseVersion() : 0;
  const UpdateFeed::Result r = UpdateFeed::Evaluate(body, UpdateFeed::ThisComputer(build));
  DownloadURL = r.DownloadURL;
  DownloadFormat = r.DownloadFormat;
  DownloadExecutable = r.DownloadExecutable;
  DownloadDMGMountedName = r.DownloadDMGMountedName;
  Changes = r.Changes;
  // Changes must be filled before loadNotes reads it. The flag outlives this window, since it
  // belongs to the class.
  if (r.applied) {
    UpdateAvailable(true);
    loadNotes();
  }
  if (r.state == UpdateFeed::kUnprocessable) {
    ShowError(kUnprocessableFeed);
    // An offer that was partly usable shows the window even in a silent check, and
    // closeIfHiddenSilent then leaves it open. With nothing applied, a silent check's hidden
    // window closes.
    if (r.applied)
      Show();
    closeIfHiddenSilent();
    return;
  }
  // The feed's result values serve directly as interface state numbers, so the two numberings must
  // stay in step.
  if (r.state == UpdateFeed::kDownload || r.state == UpdateFeed::kMoreInfo)
    ChangeInterface(r.state);
  if (r.applied)
    Show();
  // Still 0 means that the feed led to no other state, so the check ends as no update; a silent
  // check closes its window.
  if (currentState == 0) {
    ChangeInterface(5);
    if (silent == 1)
      Close();
  }
}

void UpdateWindow::loadNotes() {
  const std::string head = Changes.substr(0, 8);
  if (TextEquals(head, "https://"))
    HTMLViewer1.LoadURL(Changes);
  else if (TextEquals(head.substr(0, 7), "http://"))
    HTMLViewer1.LoadText(Changes);
  else
    HTMLViewer1.LoadPage(Changes);
}
