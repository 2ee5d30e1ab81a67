// The update window's interface states: texts, captions, visibility, places
// and the window's size for each of the eight states.
#include <QFontMetricsF>
#include <algorithm>

#include "platform/framework/Text.h"
#include "update/UpdateWindow.h"

// Puts the window into one of its states and fits labels and buttons to their texts.
// ChangeInterface does the switching and records the result in currentState, which the button and
// download handlers test. Most texts pass through setText or setCaption, and so through texted,
// which fills in the application name, company name and licence path. ShowError builds on state 6
// and adds the reason.
std::string UpdateWindow::texted(const std::string& text) const {
  std::string t = Localization::ReplacePlaceholder(text, "<applicationName>", ApplicationName);
  t = Localization::ReplacePlaceholder(t, "<companyName>", CompanyName);
  return Localization::ReplacePlaceholder(t, "<licensePath>", LicenseFileURL);
}

void UpdateWindow::setText(QLabel& label, const std::string& text) {
  QString shown = QString::fromStdString(texted(text));
  // The pair is replaced first; the other way round, one "\r\n" would become two line breaks.
  shown.replace("\r\n", "\n").replace('\r', '\n');
  label.setText(shown);
}

void UpdateWindow::setCaption(QPushButton& button, const std::string& caption) {
  // "&&" shows one "&", as the framework's captions do.
  button.setText(QString::fromStdString(texted(caption)));
}

void UpdateWindow::setProgressMaximum(int maximum) {
  if (maximum < 0)
    myProgress.setRange(0, 0); // no known total: indeterminate
  else
    myProgress.setRange(0, maximum);
}

void UpdateWindow::sizeWindow(int width, int height) {
  // The locks are applied while the window still has its old size.
  locks_.Apply(width, height);
  setFixedSize(width, height);
}

void UpdateWindow::sizeInstallButton() {
  QString shown = InstallButton.text();
  // A doubled "&" is parked as \x01 while the single shortcut marks are removed: "Save && &Quit"
  // is measured as "Save & Quit".
  shown.replace("&&", "\x01").remove('&').replace('\x01', '&');
  const double w = MeasureCaption ? MeasureCaption(shown.toStdString())
                                  : QFontMetricsF(font()).horizontalAdvance(shown);
  // Both shapes end at x 535 (438 + 97 and 375 + 160), so the button grows to the left.
  if (w < 70)
    InstallButton.setGeometry(438, InstallButton.y(), 97, InstallButton.height());
  else
    InstallButton.setGeometry(375, InstallButton.y(), 160, InstallButton.height());
}

// Gives the label the height its wrapped text needs, but at least least and not past bottom. At y
// 60 with bottom 140 and least 40, a need of 95 is cut to 80. The inner max keeps the upper bound
// from falling below the lower one, which std::clamp does not allow.
void UpdateWindow::fitHeight(QLabel& label, int least, int bottom) {
  const int needed = label.heightForWidth(label.width());
  label.resize(label.width(), std::clamp(needed, least, std::max(least, bottom - label.y())));
}

void UpdateWindow::ShowError(const std::string& reason) {
  // Comes first, because state 6 clears restartMessage. The reason bypasses setText, so
  // placeholders in it must already be filled in by the caller.
  ChangeInterface(6);
  restartMessage.setText(QString::fromStdString(BreakableText(reason)));
  // The error state has no licence note: a long reason may take its room,
  // down to the button row.
  fitHeight(restartMessage, 40, InstallButton.y() - 4);
}

void UpdateWindow::ChangeInterface(int32_t state) {
  switch (state) {
  case 0:
    setText(Message, kMessageChecking());
    setText(restartMessage, kOnlineStatusConnecting());
    LicenseMessage.clear();
    setCaption(InstallButton, kCancelChecking());
    CancelButton.hide();
    ShowDetails.hide();
    myProgress.move(myProgress.x(), 85);
    myProgress.show();
    setProgressMaximum(-1);
    break;
  case 1:
    setText(Message, kDefaultMessage());
    setText(restartMessage, kRestartMessage());
    restartMessage.show();
    setText(LicenseMessage, kLicenseMessage());
    // A long address wraps to a third line: the note grows to the buttons.
    fitHeight(LicenseMessage, 36, InstallButton.y() - 2);
    LicenseMessage.show();
    InstallButton.show();
    setCaption(InstallButton, kDownloadAndInstall());
    CancelButton.show();
    ShowDetails.show();
    myProgress.hide();
    break;
  case 2:
    // The height changes last, so that it moves the controls locked at the bottom.
    setText(Message, kMessageDetailsUpdate());
    restartMessage.move(14, InstallButton.y());
    locks_.Set(&restartMessage, ControlLocks::Bottom);
    ShowDetails.hide();
    CancelButton.hide();
    InstallButton.show();
    setCaption(InstallButton, kDownloadAndInstall());
    myProgress.hide();
    HTMLViewer1.setGeometry(14, HTMLViewer1.y(), width() - 28, HTMLViewer1.height());
    HTMLViewer1.show();
    LicenseMessage.setGeometry(14, HTMLViewer1.y() + 10, HTMLViewer1.width(), 36);
    fitHeight(LicenseMessage, 36, InstallButton.y() - 2);
    setText(InstallingMessage, kInstallMessageDefault());
    InstallingMessage.move(Message.x(), InstallingMessage.y());
    InstallingMessage.show();
    sizeWindow(width(), 500);
    UpdateNow();
    break;
  case 3:
    restartMessage.move(107, 60);
    // The bottom lock from state 2 is dropped before the window shrinks, so the label stays at the
    // place just set.
    locks_.Set(&restartMessage, 0);
    InstallingMessage.hide();
    HTMLViewer1.hide();
    // Beyond the right edge of the 555 wide window.
    HTMLViewer1.move(592, HTMLViewer1.y());
    sizeWindow(555, 180);
    myProgress.show();
    setText(Message, kMessageDownloading());
    setText(restartMessage, kOnlineStatusConnecting());
    LicenseMessage.clear();
    setCaption(InstallButton, kCancelChecking());
    CancelButton.hide();
    ShowDetails.hide();
    break;
  case 4:
    setText(Message, kMessageInstallingUpdate());
    setText(restartMessage, kInstallingDecompressing());
    InstallButton.setEnabled(false);
    myProgress.setValue(0);
    // PerformFileUpdate counts its steps 1 to 3 on this scale.
    setProgressMaximum(4);
    break;
  case 5:
  case 6:
    setText(Message, state == 5 ? kMessageNoUpdate() : kMessageError());
    if (state == 5)
      setText(restartMessage, kRestartNoUpdate());
    else
      restartMessage.clear();
    LicenseMessage.clear();
    InstallButton.show();
    InstallButton.setEnabled(true); // state 4 may have disabled it
    setCaption(InstallButton, kClose());
    CancelButton.hide();
    ShowDetails.hide();
    myProgress.hide();
    // The error may follow the 500 high details view.
    if (state == 6)
      sizeWindow(width(), 180);
    break;
  case 7:
    // State 2 lays out the window first; the lines after it replace its texts and bring back the
    // Cancel button it hides.
    ChangeInterface(2);
    restartMessage.clear();
    LicenseMessage.clear();
    setText(InstallingMessage, kInstallMessagePaidUpdate());
    setCaption(InstallButton, kMoreInformation());
    CancelButton.show();
    break;
  default:
    break;
  }
  // Runs after the switch because the width depends on the new caption.
  sizeInstallButton();
  currentState = state;
}
