/*
 * Gives each application test its own surroundings and records what the application does in them.
 * SetUp first points home, XDG and temporary folders into one private folder, then empties the
 * stores, builds the App with its menu bar, and finally installs sinks that write into the
 * fixture's vectors. Those sinks capture the fixture, so TearDown has to remove them before it is
 * destroyed. The fake window writes to the same event list as the dialogs and messages, which lets
 * tests check the order across them.
 */
#include "tests/app/AppTestSupport.h"

#include <QDir>
#include <fstream>

#include "app/AppErrorReporterHost.h"
#include "app/Preferences.h"
#include "app/ServiceSettings.h"
#include "app/SharedWindow.h"
#include "app/menus/MainMenuBar.h"
#include "app/otherSharedComponents.h"
#include "document/InternalFileTypes.h"
#include "errorreport/ReportPreview.h"
#include "errorreport/StreamlinedErrorReporter.h"
#include "foundation_bridge/CFPreferences.h"
#include "platform/corefoundation/CFPreferences.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/PageSetupDialog.h"
#include "platform/framework/SelectFolder.h"
#include "platform/framework/ShowURL.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"
#include "uikit/windows/AnimationCore.h"

void FakeMainWindow::Show() {
  ++shows;
  App::Instance().MainWindowOpen = true;
  // Null until SetUp points it at the fixture's list, so a window made without the fixture only
  // counts.
  if (events)
    events->push_back("show");
}

bool FakeMainWindow::AskToSave() {
  ++saveQuestions;
  if (events)
    events->push_back("ask");
  return cancelSave;
}

void FakeMainWindow::OpenImage(const FolderItemRef& file, const PictureRef&, const std::string&) {
  // A call without a file is recorded as an empty name, so it still shows up in the count.
  opened.push_back(file ? file->Name() : "");
  if (events)
    events->push_back("open " + (file ? file->Name() : std::string()));
}

void AppTest::SetUp() {
  dir_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(dir_->isValid());
  const std::string root = dir_->path().toStdString();
  for (const char* sub : {"home", "config", "data", "cache", "runtime"})
    QDir().mkpath(QString::fromStdString(root + "/" + sub));
  // Set before the stores are emptied and the App is made, so that folders they look up from here
  // on lie in the private root.
  setenv("HOME", (root + "/home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
  unsetenv("PD_RESOURCES_DIR");
  // The start's clean-up of leftover temporary folders looks into a private
  // folder, never at other programs' ones; this process's own stays where it is.
  SpecialFolder::Temporary();
  // An unset TMPDIR leaves tmpdir_ without a value, and TearDown then unsets the variable instead
  // of setting it to an empty text.
  if (const char* tmpdir = std::getenv("TMPDIR"))
    tmpdir_ = tmpdir;
  QDir().mkpath(QString::fromStdString(root + "/tmp"));
  setenv("TMPDIR", (root + "/tmp").c_str(), 1);

  CFPreferencesDiscardForTesting();
  CFPreferences::TearDown();
  Preferences::ID.clear();
  Preferences::LastError = 0;
  Preferences::LastPrefsUpdate.reset();
  Preferences::lastWrittenValue.clear();
  ServiceSettings::SetForTesting(std::map<std::string, std::string>{});
  otherSharedComponents::ResetFoldersForTesting();
  InternalFileTypes::_Initialize();
  App::ResetForTesting();
  // Cleared above and set again here because tests write preferences before Event_Open runs.
  Preferences::ID = App::ApplicationIdentifier();

  mainWindow = std::make_shared<FakeMainWindow>();
  mainWindow->events = &events;
  app().MainWindowMaker = [this] { return mainWindow; };
  MenuBar::Set(std::make_shared<MainMenuBar>());
  app().AddMenuHandlers();

  SetMessageDialogSinkForTesting([this](MessageDialog& d) {
    // Copied before a button is pressed, so the recorded dialog is the one that was asked.
    dialogs.push_back(d);
    events.push_back("dialog " + d.Message);
    std::string answer = "action";
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    // Any other answer presses nothing, which leaves the dialog with its action button as the
    // result.
    if (answer == "cancel")
      d.Press(d.CancelButton);
    else if (answer == "alternate")
      d.Press(d.AlternateActionButton);
  });
  SetMsgBoxSinkForTesting([this](const std::string& text) {
    messages.push_back(text);
    events.push_back("message " + text);
  });
  SetSelectFolderAnswerForTesting([this]() -> FolderItemRef {
    ++folderChooserShown;
    // With no folder queued the chooser returns null, as if nothing had been picked.
    if (folderChoices.empty())
      return nullptr;
    FolderItemRef f = folderChoices.front();
    folderChoices.pop_front();
    return f;
  });
  SetShowURLHandlerForTesting([this](const std::string& url) { urls.push_back(url); });
  System::SetLogSinkForTesting([this](const std::string& line) { logLines.push_back(line); });
  StreamlinedErrorReporter::SetCheckPointObserverForTesting(
      [this](const std::string& text) { checkpoints.push_back(text); });
  // Static because the reporter is handed its address; the object has to live until TearDown takes
  // it back.
  static AppErrorReporterHost reporterHost;
  StreamlinedErrorReporter::SetApp(&reporterHost);
  ReportPreview::SetAnswerForTesting([this](const StreamlinedErrorReporter::Fields& fields) {
    // Kept before the answer is given; false declines the sending.
    reports.push_back(fields);
    return false;
  });
  SetPageSetupDialogAnswerForTesting([](PrinterSetup&) { return false; });
  Keyboard::SetModifiersForTesting(Qt::NoModifier);
}

std::string AppTest::reported(size_t i, const std::string& key) const {
  // A report that does not exist also gives "", so an empty result does not tell a missing report
  // from a missing key. With a repeated key the first value counts.
  if (i < reports.size())
    for (const auto& [k, value] : reports[i])
      if (k == key)
        return value;
  return {};
}

void AppTest::TearDown() {
  // The timer and the shared windows go first, while the App and the menu bar they may use still
  // exist.
  AnimationCore::Stop();
  ReleaseSharedWindows();
  SetMessageDialogSinkForTesting(nullptr);
  SetMsgBoxSinkForTesting(nullptr);
  SetSelectFolderAnswerForTesting(nullptr);
  SetShowURLHandlerForTesting(nullptr);
  System::SetLogSinkForTesting(nullptr);
  StreamlinedErrorReporter::SetCheckPointObserverForTesting(nullptr);
  StreamlinedErrorReporter::SetApp(nullptr);
  ReportPreview::SetAnswerForTesting(nullptr);
  SetPageSetupDialogAnswerForTesting(nullptr);
  // No value lifts the override, whereas Qt::NoModifier in SetUp is an override that says no key
  // is held.
  Keyboard::SetModifiersForTesting(std::nullopt);
  // SetUp installs no such check; this clears one that a test set for itself.
  FolderItem::SetAccessCheckForTesting(nullptr);
  App::TearDown();
  MenuBar::Set(nullptr);
  MainMenuBar::Release();
  otherSharedComponents::ResetFoldersForTesting();
  // No value ends the override, unlike the empty map of SetUp, which overrides with no settings at
  // all.
  ServiceSettings::SetForTesting(std::nullopt);
  CFPreferencesDiscardForTesting();
  unsetenv("PD_RESOURCES_DIR");
  if (tmpdir_)
    setenv("TMPDIR", tmpdir_->c_str(), 1);
  else
    unsetenv("TMPDIR");
  // Deletes the private folder with everything in it, so it comes after the App is gone and TMPDIR
  // no longer points inside.
  dir_.reset();
}

FolderItemRef AppTest::temp(const std::string& relative) const {
  // Only forms the path; nothing is created, so tests can also name things that must not exist.
  return FolderItem::FromPath(dir_->path().toStdString() + "/" + relative);
}

FolderItemRef AppTest::makeFile(const std::string& relative, const std::string& bytes) const {
  FolderItemRef f = temp(relative);
  // Makes the folders above the file first, since the stream below creates only the file. The
  // stream is a temporary that closes at the end of its statement, so the bytes are on disk when
  // the item is returned.
  f->Parent()->CreateAsFolder();
  std::ofstream(f->NativePath(), std::ios::binary) << bytes;
  return f;
}

FolderItemRef AppTest::makeFolder(const std::string& relative) const {
  FolderItemRef f = temp(relative);
  f->CreateAsFolder();
  return f;
}

FolderItemRef AppTest::dataFolder() const {
  // Follows XDG_DATA_HOME as SetUp sets it, so the two have to change together.
  return temp("data/" + App::ApplicationIdentifier());
}
