/*
 * Builds the preferences form in the constructor, then moves values between its controls, App and
 * the preference store. Event_Open loads the current values, and Event_CancelClose stores the text
 * fields, the update period and the upload option; the handlers store the remaining choices as
 * they are made. Row numbers carry meaning: a row of eMailApp is an index into kEmailPrograms, and
 * a row of updateCheck is the number kept as the update period. The y of endLine[0] doubles as the
 * window's final height.
 */
#include "app/PreferencesWindow.h"

#include <iterator>

#include "app/App.h"
#include "app/EmailPrograms.h"
#include "app/Preferences.h"
#include "app/SharedWindow.h"
#include "platform/framework/Screen.h"
#include "platform/framework/Text.h"

namespace {

constexpr int kWidth = 500;
constexpr int kLaidOutHeight = 600;

struct Place {
  QWidget* control;
  int left, top, width, height;
};

} // namespace

// The controls are members that also have Qt parents. PagePanel1 is declared before the pages and
// page0 before its controls, so destruction in reverse order detaches each child before its parent
// could delete it.
PreferencesWindow::PreferencesWindow() : page0(&PagePanel1), page1(&PagePanel1) {
  Title(kWindowTitle());
  Resizeable = false;
  CloseButton(true);
  MinimizeButton(true);
  MaximizeButton(false);
  setFixedWidth(kWidth);
  resize(kWidth, kLaidOutHeight);
  PagePanel1.addWidget(&page0);
  PagePanel1.addWidget(&page1);
  PagePanel1.setCurrentIndex(0);
  for (QLabel& label : stText)
    label.setParent(&page0);
  endLine[0].setParent(&page0);

  const Place places[] = {
      {&PagePanel1, 0, 0, 500, 600},
      {&stText[0], 20, 15, 150, 20},
      {&contactName, 182, 14, 292, 22},
      {&stText[1], 20, 47, 150, 20},
      {&contactLink, 182, 46, 292, 22},
      {&stText[2], 20, 79, 150, 20},
      {&copyright, 182, 78, 258, 22},
      {&copyRightButton, 452, 78, 22, 22},
      {&IncludeMyDetailsInMetaData, 182, 112, 292, 20},
      {&IncludeMetaData, 182, 143, 292, 20},
      {&stText[3], 20, 176, 150, 20},
      {&eMailApp, 182, 175, 292, 20},
      {&autoHideUploads, 182, 208, 292, 20},
      {&stText[4], 20, 241, 150, 20},
      {&updateCheck, 182, 240, 292, 20},
      {&endLine[0], 181, 272, 100, 50},
  };
  for (const Place& p : places)
    p.control->setGeometry(p.left, p.top, p.width, p.height);

  const std::string labels[] = {kFullName(), kContactLink(), kCopyRight(), kPreferredEmailClient(),
                                kCheckForUpdate()};
  for (size_t i = 0; i < stText.size(); ++i) {
    stText[i].setText(QString::fromStdString(labels[i]));
    stText[i].setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stText[i].setTextInteractionFlags(Qt::NoTextInteraction);
  }
  // The update row stays out of sight, but its value is still loaded and stored. The hidden line
  // keeps its geometry, so its y of 272 can still be read.
  stText[4].hide();
  updateCheck.hide();
  endLine[0].setFrameShape(QFrame::HLine);
  endLine[0].hide();
  for (QLineEdit* field : {&contactName, &contactLink, &copyright})
    field->setFrame(true);

  copyRightButton.Caption("\xC2\xA9");
  copyRightButton.Type(0);
  copyRightButton.Style(3);
  copyRightButton.Size(2);
  // The button takes the focus as it opens; it gives it up again here.
  copyRightButton.Open = [this] { copyRightButton.AcceptFocus(false); };

  IncludeMyDetailsInMetaData.setText(QString::fromStdString(kIncludeMyDetailsInMetaData()));
  IncludeMyDetailsInMetaData.setToolTip(
      QString::fromStdString(kIncludeMyDetailsInMetaDataHelpTag()));
  IncludeMetaData.setText(QString::fromStdString(kIncludeMetaData()));
  IncludeMetaData.setToolTip(QString::fromStdString(kIncludeMetaDataHelp()));
  IncludeMetaData.setChecked(true);
  autoHideUploads.setText(QString::fromStdString(kAutoHideUploads()));
  autoHideUploads.setToolTip(QString::fromStdString(kAutoHideUploadHelpTag()));
  // One row per table entry, in table order, since eMailApp_Change uses the row as the index.
  for (const EmailProgram& p : kEmailPrograms)
    eMailApp.addItem(QString::fromLatin1(p.caption));
  eMailApp.setCurrentIndex(0);
  for (const std::string& period :
       {kUpdateCheckEveryLaunch(), kUpdateCheckDaily(), kUpdateCheckWeekly(), kUpdateCheckMonthly(),
        kUpdateCheckNever()})
    updateCheck.addItem(QString::fromStdString(period));
  updateCheck.setCurrentIndex(0);

  setTabOrder(&contactName, &contactLink);
  setTabOrder(&contactLink, &copyright);
  setTabOrder(&copyright, &IncludeMyDetailsInMetaData);
  setTabOrder(&IncludeMyDetailsInMetaData, &eMailApp);
  setTabOrder(&eMailApp, &IncludeMetaData);
  setTabOrder(&IncludeMetaData, &autoHideUploads);

  // The handlers go on last, so that building the window raises none of them.
  copyRightButton.Action = [this] { copyRightButton_Action(); };
  // clicked comes from the user and not from setChecked, so loading the boxes in Event_Open writes
  // nothing back.
  connect(&IncludeMyDetailsInMetaData, &QCheckBox::clicked, this,
          &PreferencesWindow::IncludeMyDetailsInMetaData_Action);
  // currentIndexChanged also follows setCurrentIndex: when Event_Open selects a different row,
  // eMailApp_Change runs and sets usersEmailApp.
  connect(&eMailApp, &QComboBox::currentIndexChanged, this, &PreferencesWindow::eMailApp_Change);
  connect(&IncludeMetaData, &QCheckBox::clicked, this, &PreferencesWindow::IncludeMetaData_Action);

  // Placement: centred on the main screen.
  const Screen main = ScreenAt(0);
  // An available width of 1920 gives an offset of (1920 - 500) / 2 = 710. The vertical offset uses
  // 272, the height Event_Open sets, not the 600 used for layout.
  Left(main.AvailableLeft + (main.AvailableWidth - kWidth) / 2);
  Top(main.AvailableTop + (main.AvailableHeight - endLine[0].y()) / 2);
}

PreferencesWindow& PreferencesWindow::Instance() {
  return SharedWindow<PreferencesWindow>::Instance();
}

void PreferencesWindow::Event_Open() {
  const App& app = App::Instance();
  contactLink.setText(QString::fromStdString(app.usersContactLink));
  contactName.setText(QString::fromStdString(app.usersFullName));
  copyright.setText(QString::fromStdString(app.usersCopyright));
  // Row 0 stands for a name that matches no later entry, so the search starts at 1.
  int row = 0;
  for (int i = 1; i < kEmailProgramCount; ++i)
    if (TextEquals(app.usersEmailApp, kEmailPrograms[i].name))
      row = i;
  eMailApp.setCurrentIndex(row);
  // A period outside the rows shows the first row and is written back as it was read.
  readPeriod_ = Preferences::Value("UpdateCheckPeriod", 0).IntegerValue();
  updateCheck.setCurrentIndex(readPeriod_ >= 0 && readPeriod_ < updateCheck.count() ? readPeriod_
                                                                                    : 0);
  autoHideUploads.setChecked(Preferences::Value("uploadQueue.AutoHide", false).BooleanValue());
  IncludeMyDetailsInMetaData_Open();
  IncludeMetaData_Open();
  Height(endLine[0].y());
}

bool PreferencesWindow::Event_CancelClose(bool) {
  App& app = App::Instance();
  app.usersContactLink = contactLink.text().toStdString();
  app.usersFullName = contactName.text().toStdString();
  app.usersCopyright = copyright.text().toStdString();
  // With five rows, a period read as 3 is replaced by the current row, while one read as 7 is
  // stored as 7 again.
  const bool shown = readPeriod_ >= 0 && readPeriod_ < updateCheck.count();
  Preferences::Value("UpdateCheckPeriod") =
      shown ? static_cast<int32_t>(updateCheck.currentIndex()) : readPeriod_;
  Preferences::Value("uploadQueue.AutoHide") = autoHideUploads.isChecked();
  app.SaveUserDetails();
  return false;
}

void PreferencesWindow::copyRightButton_Action() {
  // Goes in at the cursor and replaces any selected text.
  copyright.insert(QStringLiteral("\u00A9"));
}

void PreferencesWindow::IncludeMyDetailsInMetaData_Action() {
  Preferences::Value("uploads.IncludeMyDetails") = IncludeMyDetailsInMetaData.isChecked();
}

void PreferencesWindow::IncludeMyDetailsInMetaData_Open() {
  // A missing key counts as off here, but as on in IncludeMetaData_Open.
  IncludeMyDetailsInMetaData.setChecked(
      Preferences::Value("uploads.IncludeMyDetails", false).BooleanValue());
}

void PreferencesWindow::eMailApp_Change(int row) {
  // Row 0, and the -1 Qt reports when nothing is selected, both give "Mail" without reading the
  // table.
  App::Instance().usersEmailApp =
      row >= 1 && row < kEmailProgramCount ? kEmailPrograms[row].name : "Mail";
}

void PreferencesWindow::IncludeMetaData_Action() {
  Preferences::Value("uploads.IncludeMetaData") = IncludeMetaData.isChecked();
}

void PreferencesWindow::IncludeMetaData_Open() {
  IncludeMetaData.setChecked(Preferences::Value("uploads.IncludeMetaData", true).BooleanValue());
}
