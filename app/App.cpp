/*
 * Holds the application's single shared object and carries opened files to the right handler.
 * Before the main window is open, files collect in openTheseDocuments; afterwards each becomes a
 * turn in waiting_. routeWaiting runs one turn at a time under routing_, and route picks the
 * handler by the file's kind. While a command or modal dialog is in progress, or when turns
 * remain, the rest goes on in a later pass of the main loop, with turnAsked_ keeping a single
 * request outstanding. The remaining code keeps page setup and user details, configures uploaders
 * and offers the application's state to lower folders through Services.
 */
#include "app/App.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "app/GlobalApplicationSpecificProperties.h"
#include "app/Preferences.h"
#include "app/ServiceSettings.h"
#include "app/menus/CleanOnQuit.h"
#include "app/otherSharedComponents.h"
#include "document/FolderitemExtensions.h"
#include "document/IApplication.h"
#include "document/InternalFileTypes.h"
#include "errorreport/StreamlinedErrorReporter.h"
#include "foundation_bridge/CFBundle.h"
#include "imagefiles/ImageIO.h"
#include "platform/framework/EventDelivery.h"
#include "platform/framework/FileAccess.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/PageSetupDialog.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "platform/framework/Window.h"

namespace {

// A function-local static exists from its first use, whatever the order of static initialisation.
// The unique_ptr lets TearDown destroy the application early and ResetForTesting swap it.
std::unique_ptr<App>& instance() {
  static std::unique_ptr<App> app;
  return app;
}

// What an opened file of a kind without its reader is told.
constexpr const char* kNoReader = "this program was built without a reader for its kind";

// The page setup file is one line of text: anything larger is not ours.
constexpr uint64_t kMaxPageSetupBytes = 64 * 1024;

// Sees a modal dialog or sheet go away, and the windows it held blocked come free.
class ModalEndWatch : public QObject {
public:
  explicit ModalEndWatch(std::function<void()> ended) : ended_(std::move(ended)) {}

  // Installed on the whole application, so it sees the events of every object. It returns false so
  // that each event still reaches its receiver; it only listens.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto* widget = event->type() == QEvent::Hide ? qobject_cast<QWidget*>(watched) : nullptr;
    if (event->type() == QEvent::WindowUnblocked ||
        (widget && widget->isWindow() && widget->windowModality() != Qt::NonModal))
      ended_();
    return false;
  }

private:
  std::function<void()> ended_;
};

} // namespace

// A call after TearDown finds the pointer empty and makes a new App with default state, so code
// that runs late in shutdown must not expect the old values.
App& App::Instance() {
  if (!instance())
    instance() = std::make_unique<App>();
  return *instance();
}

void App::ResetForTesting() {
  instance() = std::make_unique<App>();
}

void App::TearDown() {
  instance().reset();
}

App::App()
    : ShortVersion(PD_SHORT_VERSION), MajorVersion(PD_MAJOR_VERSION),
      NonReleaseVersion(PD_BUILD_NUMBER) {}

App::~App() {
  Window::SetAppQuitting(false);
}

std::string App::ApplicationIdentifier() {
  // A missing bundle identifier and an empty one both lead to the fixed name below, so DataFolder
  // always has a name to work with.
  if (CFStringPtr id = CFBundle::MainBundle()->Identifier())
    if (std::string text = id->StringValue(); !text.empty())
      return text;
  return "com.kelvanto.plumoraduvida";
}

std::string App::CreatedWithString() {
  const App& app = Instance();
  return GlobalApplicationSpecificProperties::ApplicationName() + "/" + app.ShortVersion + "(" +
         Str(app.Build()) + ")";
}

// A build number of zero counts as not set: NonReleaseVersion 0 with MajorVersion 3 gives 3, while
// NonReleaseVersion 412 gives 412.
int32_t App::Build() const {
  return NonReleaseVersion != 0 ? NonReleaseVersion : MajorVersion;
}

void App::Quit(int32_t exitCode) {
  // Stored even when no loop is running, so that a caller outside the loop can still learn of the
  // request from QuitCode.
  quitCode_ = exitCode;
  // Nothing of a file not yet opened is unsaved.
  waiting_.clear();
  // Only a running event loop can end; asking outside one would end every later loop at once.
  if (QThread::currentThread()->loopLevel() > 0)
    QCoreApplication::exit(exitCode);
}

IMainWindow& App::MainWindow() {
  if (!mainWindow_ && MainWindowMaker)
    mainWindow_ = MainWindowMaker();
  if (!mainWindow_)
    throw NilObjectException();
  return *mainWindow_;
}

// ---- Opened files

void App::OpenDocument(const FolderItemRef& item) {
  Event_OpenDocument(item);
}

void App::SecondStart(const std::vector<std::string>& paths) {
  // Before the main window is open, start-up shows it and opens what waits.
  if (MainWindowOpen)
    MainWindow().Show();
  {
    // All of them wait in turn before the first opens.
    const RoutingTurn turn(routing_);
    // With routing_ held, TakeTurn only queues. For files a, b and c the queue is complete before
    // routeWaiting below runs a and asks the main loop for b. If a turn was already running, the
    // flag is restored to true and that turn's own routeWaiting goes on with the queue.
    for (const std::string& path : paths)
      OpenDocument(FolderItem::FromPath(path));
  }
  if (!routing_)
    routeWaiting();
}

void App::Event_OpenDocument(const FolderItemRef& item) {
  if (!item)
    return;
  if (!MainWindowOpen) {
    openTheseDocuments.push_back(item);
    return;
  }
  // The item is captured by value because the turn may run long after this call has returned.
  TakeTurn([this, item] { route(item); });
}

void App::TakeTurn(std::function<void()> open) {
  // One at a time, in the order they arrive: the last one wins.
  waiting_.push_back(std::move(open));
  // A turn may itself hand in another, for instance from a dialog's event loop. The new one then
  // only joins the queue, and the routeWaiting already running picks it up when its turn ends.
  if (!routing_)
    routeWaiting();
}

void App::routeWaiting() {
  if (waiting_.empty())
    return;
  // A file opened inside a command would replace the photo the command works on.
  if (commandUnderWay()) {
    waitForCommand();
    return;
  }
  // Taken off the queue before it runs: the turn may add to waiting_ or clear it through Quit, and
  // neither may touch the function being executed.
  const std::function<void()> next = std::move(waiting_.front());
  waiting_.pop_front();
  {
    // The inner scope releases routing_ before the check below, also when the turn throws.
    const RoutingTurn turn(routing_);
    next();
  }
  if (!waiting_.empty())
    waitForTurn();
}

// Depth 1 is the main loop's own delivery of one event; a depth of 2 means that an event is being
// delivered inside the handling of another. The dialog test covers a modal window at any depth.
bool App::commandUnderWay() {
  return EventDelivery::Depth() > 1 || modalDialogUp();
}

bool App::modalDialogUp() {
  // activeModalWidget belongs to QApplication, so a program running with a plain QCoreApplication
  // counts as having no dialog.
  return qobject_cast<QApplication*>(QCoreApplication::instance()) &&
         QApplication::activeModalWidget();
}

void App::waitForTurn() {
  if (turnAsked_)
    return;
  turnAsked_ = true;
  makeTurns();
  nextTurn();
}

void App::makeTurns() {
  // The watch is made once and kept. It does two jobs: it spots the end of a dialog, and it is the
  // context object of the timer in nextTurn.
  if (!turns_)
    turns_ = std::make_unique<ModalEndWatch>([this] {
      // The watch is good for one firing. Left installed, it would ask for another turn at each
      // later dialog that closed.
      qApp->removeEventFilter(turns_.get());
      nextTurn();
    });
}

// The turnAsked_ test makes repeated calls harmless: five files arriving during one command lead
// to a single wake-up, and the queue keeps their order.
void App::waitForCommand() {
  if (turnAsked_)
    return;
  turnAsked_ = true;
  makeTurns();
  if (EventDelivery::Depth() > 1) {
    // The command ends when the event that began it has been delivered.
    EventDelivery::AfterOutermost([turns = QPointer<QObject>(turns_.get()), this] {
      if (turns)
        nextTurn();
    });
  } else {
    // A dialog up outside any command (shown before the event loop ran) ends unseen by it.
    qApp->installEventFilter(turns_.get());
  }
}

void App::nextTurn() {
  // A turn of the main event loop of its own, after what is queued already.
  QTimer::singleShot(0, turns_.get(), [this] {
    // Cleared first, since routeWaiting may need to ask for the next turn and would otherwise be
    // turned away by waitForTurn or waitForCommand.
    turnAsked_ = false;
    if (!routing_)
      routeWaiting();
  });
}

// The program's own kinds are tested before the directory test, so an item matching one of them
// never counts as a folder. A package is a directory too but falls through to Image, as does any
// file of unknown kind.
App::Road App::roadOf(const FolderItemRef& item) {
  using namespace InternalFileTypes;
  if (FolderitemExtensions::isFileType(item, PlumoraDuvidaRuzUvozoRididi()))
    return Road::Style;
  if (FolderitemExtensions::isFileType(item, PlumoraDuvidaDocument()))
    return Road::Document;
  if (FolderitemExtensions::isFileType(item, PlumoraDuvidaBorder()))
    return Road::Border;
  if (FolderitemExtensions::isFileType(item, PlumoraDuvidaCombinerLayouts()))
    return Road::Layout;
  if (item->Directory() && !FolderitemExtensions::Package(*item))
    return Road::Folder;
  return Road::Image;
}

void App::route(const FolderItemRef& item) {
  switch (roadOf(item)) {
  case Road::Style:
    openStyle(item);
    break;
  case Road::Border:
    openBorder(item);
    break;
  case Road::Layout:
    openLayout(item);
    break;
  case Road::Folder:
    MainWindow().ShowFolder(item);
    break;
  case Road::Document:
  case Road::Image:
    MainWindow().OpenImage(item, nullptr, "");
    break;
  }
}

void App::tellOpened(const std::string& message, const std::string& explanation) {
  MessageDialog d;
  d.Icon = MessageDialog::GraphicNote;
  d.Message = message;
  d.Explanation = explanation;
  d.ShowModal();
}

// Takes the original item, not a moved one, because a refused file has no new place to be named
// by.
void App::tellRefused(const std::string& message, const FolderItemRef& item,
                      const std::string& failure) {
  // Without a reason the reader's file check has shown the standard dialog.
  if (failure.empty())
    return;
  tellOpened(
      Replace(message, "<filename>", ShownName(item->Name())),
      Replace(FolderitemExtensions::kFileErrorExplanationWithFolderitem(), "<reason>", failure));
}

// A null "moved" is the one sign of failure, whether the catalogue is absent, the file is
// unreadable or the move failed; "failure" says which. Reading comes before moving, so a file that
// cannot be read stays where the user had it.
void App::openStyle(const FolderItemRef& item) {
  IStyleCatalogue::Style style;
  IStyleCatalogue* catalogue = StyleCatalogue.get();
  if (catalogue)
    catalogue->Load();
  std::string failure = catalogue ? "" : kNoReader;
  FolderItemRef moved;
  if (catalogue && catalogue->Read(item, style, failure))
    moved = moveInto(item, catalogue->usersCustomWondersFolder(), failure);
  if (!moved) {
    tellRefused(kUnableToLoad1Click(), item, failure);
    return;
  }
  // The catalogue is given the file's new place, since the item handed in names where it was
  // before the move.
  catalogue->Add(style, moved);
  const std::string name = ShownName(style.Name);
  tellOpened(Replace(k1ClickAddedMessage(), "<filename>", name),
             Replace(Replace(k1ClickAddedExplaination(), "<filename>", name), "<catname>",
                     ShownName(catalogue->CategoryName(style.Category))));
  // The editor's style list only follows the new style's category when a document is open;
  // otherwise the message is all the user sees.
  if (MainWindow().HasDocument()) {
    MainWindow().StylesBarCategory(style.Category);
    catalogue->currentCategory(style.Category);
    MainWindow().updateStylesList();
    MainWindow().SwapDisplay(1);
  }
}

// Follows the same steps as openStyle: read, move, then add. The name comes from the reader and is
// passed through ShownName only for the message.
void App::openBorder(const FolderItemRef& item) {
  std::string name;
  IBorderCatalogue* catalogue = BorderCatalogue.get();
  if (catalogue)
    catalogue->Load();
  std::string failure = catalogue ? "" : kNoReader;
  FolderItemRef moved;
  if (catalogue && catalogue->Read(item, name, failure))
    moved = moveInto(item, catalogue->UsersCustomBorderFolder(), failure);
  if (!moved) {
    tellRefused(kUnableToLoadBorder(), item, failure);
    return;
  }
  catalogue->Add(moved);
  name = ShownName(name);
  tellOpened(Replace(kAddedBorderMessage(), "<filename>", name),
             Replace(kAddedBorderExplaination(), "<filename>", name));
}

void App::openLayout(const FolderItemRef& item) {
  std::string name;
  std::string failure = LayoutReader ? "" : kNoReader;
  FolderItemRef moved;
  if (LayoutReader && LayoutReader->Read(item, name, failure))
    moved = moveInto(item, otherSharedComponents::usersCustomLayoutsFolder(), failure);
  if (moved) {
    name = ShownName(name);
    tellOpened(Replace(kAddedLayoutMessage(), "<filename>", name),
               Replace(kAddedLayoutExplaination(), "<filename>", name));
  } else {
    tellRefused(kUnableToLoadLayout(), item, failure);
  }
  // Reached after a refusal as well as after a success, unlike the style and border handlers,
  // which return early.
  MainWindow().ConfigureLayouts();
  MainWindow().SwapDisplay(2);
}

FolderItemRef App::moveInto(const FolderItemRef& item, const FolderItemRef& folder,
                            std::string& failure) {
  FolderItemRef moved = FolderitemExtensions::MoveInto(item, folder);
  // The reason is written only when the move failed, so the caller's text is otherwise left alone.
  // A null folder is named as an empty pair of quotes.
  if (!moved)
    failure = "it could not be moved into the folder \"" +
              (folder ? ShownName(folder->NativePath()) : std::string()) + "\"";
  return moved;
}

// Qt does not support exceptions passing through its event loop, so they are stopped here. A
// RuntimeException is reported as it is, and another std::exception is wrapped with its what()
// text. Anything not derived from either type is not caught.
bool App::GuardEvent(const std::function<bool()>& deliver) {
  try {
    return deliver();
  } catch (const RuntimeException& e) {
    Instance().Event_UnhandledException(e);
  } catch (const std::exception& e) {
    Instance().Event_UnhandledException(RuntimeException(e.what()));
  }
  return false;
}

bool App::Event_UnhandledException(const RuntimeException& error) {
  StreamlinedErrorReporter reporter;
  reporter.HandleError(error);
  return true;
}

// ---- Page setup, user details, folders, uploaders

void App::ShowPageSetupDialog() {
  // Holding Option starts again from a default setup, as does a setup that is missing or has no
  // width. This replaces PageSetup before the dialog runs, so cancelling keeps the fresh setup in
  // memory but writes nothing.
  if (Keyboard::AsyncOptionKey() || !PageSetup || PageSetup->Width() == 0)
    PageSetup = PrinterSetup::Create();
  if (!PageSetupDialog(*PageSetup))
    return;
  FolderItemRef elements = otherSharedComponents::userElementsFolder();
  FolderItemRef file = elements ? elements->Child("PageSetup.plist") : nullptr;
  if (!file)
    return;
  // Only a regular file, opened without waiting, as it is read.
  if (!FileAccess::WriteRegular(file->NativePath(), PageSetup->SetupString(), false))
    System::DebugLog("Unable to keep the page setup in " + file->NativePath() + ": " +
                     FileAccess::LastFailure());
}

void App::LoadPageSetup() {
  // Starts from a default so that PageSetup is set on every path, including a missing folder or an
  // unreadable file.
  PageSetup = PrinterSetup::Create();
  FolderItemRef elements = otherSharedComponents::userElementsFolder();
  FolderItemRef file = elements ? elements->Child("PageSetup.plist") : nullptr;
  // Only a regular file, opened without waiting: a FIFO or a device of that
  // name gives the default setup at once.
  if (file)
    if (const std::optional<std::string> text =
            FileAccess::ReadRegular(file->NativePath(), kMaxPageSetupBytes))
      PageSetup->SetupString(*text);
  // Stored text can still leave a page without width or height, for example 595 by 0; the default
  // then takes its place.
  if (PageSetup->Width() == 0 || PageSetup->Height() == 0)
    PageSetup = PrinterSetup::Create();
}

void App::SaveUserDetails() {
  Preferences::Value("usersContactLink") = usersContactLink;
  Preferences::Value("usersCopyright") = usersCopyright;
  Preferences::Value("usersEmailApp") = usersEmailApp;
  Preferences::Value("usersFullName") = usersFullName;
  Preferences::Value("userTagImages") = userTagImages;
  // The values are stored together and synchronised once at the end, so a new field belongs above
  // this line.
  Preferences::Synchronize();
}

// Returns null when the system gives no data folder, so callers must test the result. Changing
// ApplicationIdentifier would also change which folder is used.
FolderItemRef App::DataFolder() {
  FolderItemRef data = SpecialFolder::ApplicationData();
  FolderItemRef folder = data ? data->Child(ApplicationIdentifier()) : nullptr;
  if (folder && !folder->Exists())
    folder->CreateAsFolder();
  return folder;
}

FolderItemRef App::resourcesFolder() {
  return otherSharedComponents::ResourcesFolder();
}

void App::ConfigureUploader(IUploaderSettings* uploader) {
  if (!uploader)
    return;
  using S = IUploaderSettings::Service;
  // Each service's pair of credentials goes through the same two setters, whatever the service
  // calls them: Flickr's API key, for instance, is passed as the AppID. Flickr and Twitter also
  // get a keychain name, and Other is left as it came.
  switch (uploader->UploaderService()) {
  case S::Facebook:
    uploader->applicationSecretCode(ServiceSettings::Value(ServiceSettings::kFacebookAppSecret));
    uploader->AppID(ServiceSettings::Value(ServiceSettings::kFacebookAppID));
    break;
  case S::Flickr:
    uploader->applicationSecretCode(ServiceSettings::Value(ServiceSettings::kFlickrAPISecret));
    uploader->AppID(ServiceSettings::Value(ServiceSettings::kFlickrAPIKey));
    uploader->keyChainID("plumDuvida.flickr");
    break;
  case S::Twitter:
    uploader->applicationSecretCode(
        ServiceSettings::Value(ServiceSettings::kTwitterConsumerSecret));
    uploader->AppID(ServiceSettings::Value(ServiceSettings::kTwitterConsumerKey));
    uploader->keyChainID("plumDuvida.twitter");
    break;
  case S::Other:
    break;
  }
}

namespace {

// The application as the lower folders reach it.
class Services : public IApplication {
public:
  // The instance is looked up on each call rather than kept, so one installed Services object goes
  // on giving current details after ResetForTesting has replaced the App.
  std::string usersFullName() const override { return App::Instance().usersFullName; }
  std::string usersContactLink() const override { return App::Instance().usersContactLink; }
  std::string usersCopyright() const override { return App::Instance().usersCopyright; }
  std::string ApplicationName() const override {
    return GlobalApplicationSpecificProperties::ApplicationName();
  }
  std::string CreatedWithString() const override { return App::CreatedWithString(); }
  bool SaveImage(const PictureRef& picture, const FolderItemRef& file, double quality) override {
    return otherSharedComponents::SaveImage(picture, file, nullptr, quality);
  }
  FolderItemRef TemporaryChild(const std::string& name) override {
    return CleanOnQuit::Child(name);
  }
  void CheckPoint(const std::string& text) override { StreamlinedErrorReporter::CheckPoint(text); }
};

} // namespace

void App::InstallServices() {
  IApplication::Install(std::make_shared<Services>());
  ImageIO::InstallIconReader();
}
