// The application object: the program's own start-up, the files the desktop
// asks it to open, the application's menu commands, and the program-wide
// state windows and modules read and write directly: the user's details, the
// page setup, the recent list, which windows are open and the files waiting
// for the main window. One instance (Instance); GUI thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/IBorderCatalogue.h"
#include "app/ILayoutReader.h"
#include "app/IMainWindow.h"
#include "app/IStyleCatalogue.h"
#include "app/IUpdateWindow.h"
#include "app/IUploaderSettings.h"
#include "app/SideBarCollection.h"
#include "platform/framework/Date.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"
#include "platform/framework/PrinterSetup.h"

class QObject;

class App {
public:
  static App& Instance();
  // Replaces the instance with a fresh one (tests).
  static void ResetForTesting();
  // Ends the instance and the windows it holds, before the event loop's
  // application object goes.
  static void TearDown();

  // ---- Program-wide state
  bool QuickLookOpen = false;
  // Never nil after start-up.
  PrinterSetupRef PageSetup;
  // True while the progress panel exists; only the panel sets it.
  bool progressWindowOpen = false;
  // Set by the main window when it has opened; until then opened files wait.
  bool MainWindowOpen = false;
  std::string usersEmailApp;
  std::string usersFullName;
  std::string usersContactLink;
  std::string usersCopyright;
  bool userTagImages = false;
  // Added to error reports; nothing sets it.
  std::string ExtraAppInfo;
  // Files handed in before the main window was open, in arrival order.
  std::vector<FolderItemRef> openTheseDocuments;
  // The folder the start was given first, while the main window opens: the
  // window shows it in place of the last place shown and clears this.
  FolderItemRef StartFolder;
  bool hasiPhoto = false;

  // The version fields of the program (the build's; tests set others).
  std::string ShortVersion;
  int32_t MajorVersion = 0;
  int32_t NonReleaseVersion = 0;

  // ---- Events
  // The program's start-up, run once from the event loop's first turn.
  void Event_Open();
  // One file the desktop asks the program to open.
  void Event_OpenDocument(const FolderItemRef& item);
  // An exception that escaped every handler: the error reporter has it; true.
  bool Event_UnhandledException(const RuntimeException& error);
  // Hands item to the open-document road, as the desktop does.
  void OpenDocument(const FolderItemRef& item);
  // Runs open, which opens something in the main window (a handed-over file,
  // a drop, an Open Recent), as the next turn of the opened files: at once
  // when no command is under way and none waits, else once the command has
  // wholly returned to the main event loop, whatever dialogs, panels or
  // loops of its own it ran, and the turns before it have run. Each turn
  // has a turn of the main loop of its own, so that what the user typed
  // meanwhile (a quit above all) comes before the next.
  void TakeTurn(std::function<void()> open);
  // A later start of the program, with the files it was given (maybe none):
  // the main window comes forward (un-minimised and active), then each file
  // takes the open-document road, the first at once and the others in turns
  // of their own.
  void SecondStart(const std::vector<std::string>& paths);
  // Runs deliver (the event loop's delivery of one event); an exception that
  // escapes it goes to Event_UnhandledException and the event counts as not
  // handled.
  static bool GuardEvent(const std::function<bool()>& deliver);

  // ---- Menu handlers, bound by item name (the name before "_Action")
  bool HelpAboutappName_Action();
  bool FilePageSetup_Action();
  bool EditPreferences_Action();
  bool HelpappNameGettingStarted_Action();
  bool HelpTipsandTricks_Action();
  bool HelpCheckforUpdates_Action();
  bool WindowBringAllToFront_Action();
  bool WindowMenuItem_Action(int32_t index);
  bool HelpSupportemailSupport_Action();
  bool HelpSupportAskSalesRelatedQuestion_Action();
  bool HelpSupportCheckFAQs_Action();
  bool HelpkCheckOutOtherKelvantoProducts_Action();
  bool HelpkFindUsOnFacebook_Action();
  bool HelpkFollowUsOnTwiiter_Action();
  bool HelpkJoinTheFlickrGroup_Action();
  bool HelpkReadTheKelvantoBlog_Action();
  bool HelpkTellAFriend_Action();
  // Closes every window (each may refuse) and ends the program.
  bool FileQuit_Action();
  // Binds the handlers above to the menu bar's items of their names.
  void AddMenuHandlers();

  // ---- Methods
  // This computer with its mounted volumes, for the sidebar and the browser.
  SideBarCollectionRef myComputer();
  // The program's name, "/", its short version, "(", its build number and ")".
  static std::string CreatedWithString();
  // Puts the file first in the recent list, stores the list and rebuilds the menu.
  void AddToRecentMenu(const FolderItemRef& file);
  void SaveUserDetails();
  void UpdateRecentMenu();
  void ClearRecentMenu();
  void ShowPageSetupDialog();
  void LoadPageSetup();
  // The program's folder in the user's data folder, made when missing.
  FolderItemRef DataFolder();
  int32_t Build() const;
  FolderItemRef resourcesFolder();
  // Gives an uploader its service's credentials; nil is ignored.
  void ConfigureUploader(IUploaderSettings* uploader);

  // The application identifier: the preference domain and the data folder's name.
  static std::string ApplicationIdentifier();
  // The recent list, newest first.
  const std::vector<std::string>& RecentItem() const { return RecentItem_; }
  // Whether an update check is due now, for the stored period (0 every
  // launch, 1 daily, 2 weekly, 3 monthly, 4 never) and the last check.
  static bool UpdateCheckDue(int32_t period, const Date& last, const Date& now);

  // Asks the program to end with the exit code (0 for a normal end); the
  // opened files still waiting for their turn are dropped.
  void Quit(int32_t exitCode);
  // The code asked for by the last Quit; -1 when none was.
  int32_t QuitCode() const { return quitCode_; }

  // ---- Neighbours above the shell, installed at start-up.
  // The main window: made on first use by the maker the program installs;
  // NilObjectException without one.
  IMainWindow& MainWindow();
  std::function<std::shared_ptr<IMainWindow>()> MainWindowMaker;
  // Makes a new update window; without one no update check runs.
  std::function<std::shared_ptr<IUpdateWindow>()> UpdateWindowMaker;
  // The catalogues of opened styles, borders and layouts; without one the
  // file of its kind cannot be read.
  std::shared_ptr<IStyleCatalogue> StyleCatalogue;
  std::shared_ptr<IBorderCatalogue> BorderCatalogue;
  std::shared_ptr<ILayoutReader> LayoutReader;

  // ---- Messages of opened files
  PD_LOCALIZED(k1ClickAddedMessage, "App.k1ClickAddedMessage",
               "\"<filename>\" is now added to the 1-Click Styles");
  PD_LOCALIZED(k1ClickAddedExplaination, "App.k1ClickAddedExplaination",
               "The 1-Click Style \"<filename>\" was successfully added to the list and it now "
               "avilable for use in the \"<catName>\" category.");
  PD_LOCALIZED(kUnableToLoad1Click, "App.kUnableToLoad1Click",
               "Sorry I was unable to open the 1-Click Style called \"<filename>\".");
  PD_LOCALIZED(kAddedBorderMessage, "App.kAddedBorderMessage",
               "\"<filename>\" is now added to the Borders");
  PD_LOCALIZED(kAddedBorderExplaination, "App.kAddedBorderExplaination",
               "The Border \"<filename>\" was successfully added to the list and it now avilable "
               "for use in the Borders Effect within the \"Advanced\" panel of the Editor.");
  PD_LOCALIZED(kUnableToLoadBorder, "App.kUnableToLoadBorder",
               "Sorry I was unable to open the Border \"<filename>\".");
  PD_LOCALIZED(kAddedLayoutMessage, "App.kAddedLayoutMessage",
               "\"<filename>\" is now added to the Layouts");
  PD_LOCALIZED(kAddedLayoutExplaination, "App.kAddedLayoutExplaination",
               "The layout \"<filename>\" was successfully added to the list and it now avilable "
               "for use in the \"Print & Layout\" window.");
  PD_LOCALIZED(kUnableToLoadLayout, "App.kUnableToLoadLayout",
               "Sorry I was unable to open the layout \"<filename>\".");

  // ---- The message of a web, help or update command without an address
  static PD_LOCALIZED(kNoWebAddress, "App.kNoWebAddress",
                      "This build of <ApplicationName> has no web address for \"<page>\".");
  static PD_LOCALIZED(
      kNoWebAddressExplanation, "App.kNoWebAddressExplanation",
      "The addresses of Kelvanto's web pages, the help pages and the update feed are set "
      "up when <ApplicationName> is packaged, and this build was made without them.");

  // Makes the application's services reachable from the folders below it
  // (IApplication, the icon readers of the system image reader): the first
  // step of start-up.
  static void InstallServices();

  App();
  // A quit this application began ends with it.
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

private:
  // False when start-up ended early (the program quits).
  bool startUp();
  // What one opened file is: installed, opened in the editor or shown.
  enum class Road { Style, Document, Border, Layout, Folder, Image };
  static Road roadOf(const FolderItemRef& item);
  void route(const FolderItemRef& item);
  // Runs the first waiting turn while no command is under way, and asks a
  // turn of the main loop for the next.
  void routeWaiting();
  // Whether the user's command has not yet returned to the main event loop:
  // this is not the loop's own delivery of one event, or a modal dialog is up.
  static bool commandUnderWay();
  static bool modalDialogUp();
  // Has the waiting turns go on in a turn of the main loop of their own once
  // the command under way has returned (or the dialog up has closed).
  void waitForCommand();
  // Has the waiting turns go on in a turn of the main loop of their own.
  void waitForTurn();
  void makeTurns();
  void nextTurn();
  void chooseDocumentsFolder();
  void moveOlderLibrary();
  void prepareMenus();
  void checkForUpdate();
  void openStyle(const FolderItemRef& item);
  void openBorder(const FolderItemRef& item);
  void openLayout(const FolderItemRef& item);
  void tellOpened(const std::string& message, const std::string& explanation);
  // The message of a refused file with the reader's failure as its reason;
  // nothing when the reader's file check has shown its own dialog instead.
  void tellRefused(const std::string& message, const FolderItemRef& item,
                   const std::string& failure);
  // FolderitemExtensions::MoveInto, with why in failure when it moved nothing.
  FolderItemRef moveInto(const FolderItemRef& item, const FolderItemRef& folder,
                         std::string& failure);

  SideBarCollectionRef iMyComputer;
  std::vector<std::string> RecentItem_;
  std::shared_ptr<IMainWindow> mainWindow_;
  // The update window checking in the background.
  std::shared_ptr<IUpdateWindow> updateWindow_;
  int32_t quitCode_ = -1;
  // While a turn runs (a dialog's or a panel's event turn may hand in the
  // next), or a command is under way, the turns handed in wait here.
  bool routing_ = false;
  std::deque<std::function<void()>> waiting_;
  // The context of the next turn, and what sees a dialog close.
  std::unique_ptr<QObject> turns_;
  bool turnAsked_ = false;
  // Holds routing_ for its scope.
  struct RoutingTurn {
    explicit RoutingTurn(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~RoutingTurn() { flag_ = was_; }
    bool& flag_;
    const bool was_;
  };
};
