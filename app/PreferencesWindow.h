// The preferences window: the user's details that saved and shared photos
// carry, the e-mail program photos are sent with, and the sharing options.
// Non-modal; one shared instance (Instance). Fields load from App and the
// preference store when the window opens and are stored when it closes; the
// e-mail program and the two metadata options take effect at once. GUI thread
// only; positions are the content's, from its top-left corner.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <array>

#include "platform/framework/Localization.h"
#include "uikit/controls/ifkButton.h"
#include "uikit/windows/ifkWindow.h"

class PreferencesWindow : public ifkWindow {
  Q_OBJECT
public:
  PreferencesWindow();

  // The shared instance, made hidden when none exists.
  static PreferencesWindow& Instance();

  PD_LOCALIZED(kWindowTitle, "PreferencesWindow.kWindowTitle", "Preferences");
  PD_LOCALIZED(kFullName, "PreferencesWindow.kFullName", "Full Name:");
  PD_LOCALIZED(kContactLink, "PreferencesWindow.kContactLink", "Contact Link:");
  PD_LOCALIZED(kCopyRight, "PreferencesWindow.kCopyRight", "Copyright:");
  PD_LOCALIZED(kPreferredEmailClient, "PreferencesWindow.kPreferredEmailClient",
               "E-mail Application:");
  PD_LOCALIZED(kCheckForUpdate, "PreferencesWindow.kCheckForUpdate", "Check For Update:");
  PD_LOCALIZED(kUpdateCheckEveryLaunch, "PreferencesWindow.kUpdateCheckEveryLaunch",
               "Every Launch");
  PD_LOCALIZED(kUpdateCheckDaily, "PreferencesWindow.kUpdateCheckDaily", "Daily");
  PD_LOCALIZED(kUpdateCheckWeekly, "PreferencesWindow.kUpdateCheckWeekly", "Weekly");
  PD_LOCALIZED(kUpdateCheckMonthly, "PreferencesWindow.kUpdateCheckMonthly", "Monthly");
  PD_LOCALIZED(kUpdateCheckNever, "PreferencesWindow.kUpdateCheckNever", "Never");
  PD_LOCALIZED(kAutoHideUploads, "PreferencesWindow.kAutoHideUploads",
               "Hide Upload Manager On Completion");
  PD_LOCALIZED(kAutoHideUploadHelpTag, "PreferencesWindow.kAutoHideUploadHelpTag",
               "The Upload Manager will auto hide when all the uploads have completed, when "
               "this option is enabled");
  PD_LOCALIZED(kIncludeMetaData, "PreferencesWindow.kIncludeMetaData",
               "Include Meta Data in Shared Duvida");
  PD_LOCALIZED(kIncludeMetaDataHelp, "PreferencesWindow.kIncludeMetaDataHelp",
               "Includes the meta data with the shared photo, this allows people to see what "
               "camera was used, what the camera settings were. If you have a GPS module, where "
               "the photo was taken.");
  PD_LOCALIZED(kIncludeMyDetailsInMetaData, "PreferencesWindow.kIncludeMyDetailsInMetaData",
               "Include this information In Shared Duvida");
  PD_LOCALIZED(kIncludeMyDetailsInMetaDataHelpTag,
               "PreferencesWindow.kIncludeMyDetailsInMetaDataHelpTag",
               "Allows for artist recognition by including the name, copyright and contact "
               "details in the meta data of the picture.");

  QStackedWidget PagePanel1{this};
  QWidget page0;
  QWidget page1;
  std::array<QLabel, 5> stText;
  QLineEdit contactName{&page0};
  QLineEdit contactLink{&page0};
  QLineEdit copyright{&page0};
  ifkButton copyRightButton{&page0};
  QCheckBox IncludeMyDetailsInMetaData{&page0};
  QCheckBox IncludeMetaData{&page0};
  QComboBox eMailApp{&page0};
  QCheckBox autoHideUploads{&page0};
  QComboBox updateCheck{&page0};
  std::array<QFrame, 1> endLine;

protected:
  void Event_Open() override;
  bool Event_CancelClose(bool appQuitting) override;

private:
  void copyRightButton_Action();
  void IncludeMyDetailsInMetaData_Action();
  void IncludeMyDetailsInMetaData_Open();
  void eMailApp_Change(int row);
  void IncludeMetaData_Action();
  void IncludeMetaData_Open();

  // "UpdateCheckPeriod" as read when the window opened.
  int32_t readPeriod_ = 0;
};
