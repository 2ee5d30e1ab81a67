// The program: the run-time's work before the application's start-up (the
// platform, plug-ins, file types, effect makers, the application object, the
// hosts of the error reporter, the menus, the layout engine and the styles,
// the catalogues of opened files, the menu bar and its handlers, the image
// reader's helpers), the files given as arguments, a hand-over to an already
// running program, the event loop, and the temporary folder's removal at the
// end.
#include <QApplication>
#include <QSessionManager>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>

#include "app/App.h"
#include "app/AppCatalogues.h"
#include "app/AppErrorReporterHost.h"
#include "app/AppLayoutHost.h"
#include "app/AppMenusHost.h"
#include "app/AppStylesHost.h"
#include "app/AppUpdateHost.h"
#include "app/GlobalApplicationSpecificProperties.h"
#include "app/SecondLaunch.h"
#include "app/SharedWindow.h"
#include "app/menus/CleanOnQuit.h"
#include "app/menus/MainMenuBar.h"
#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "effects/RegisterBuiltEffects.h"
#include "engine/plumoraProcessorLite.h"
#include "errorreport/StreamlinedErrorReporter.h"
#include "graphics/ImageIO1.h"
#include "imagefiles/ImagesReadableMac.h"
#include "imagefiles/ImagesWritableMac.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowBordersHost.h"
#include "platform/framework/EventDelivery.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/RandomSource.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/WaitGuard.h"
#include "platform/framework/XServerLoss.h"
#include "platform/shell/BusThread.h"
#include "plugins/imageops/host/PluginHost.h"
#include "program/TimingCheckpoints.h"
#include "thumbnails/HelperDecoder.h"
#include "thumbnails/PictureRequests.h"
#include "uikit/windows/AnimationCore.h"

namespace {

// Counts how deep the delivery of events goes and which paints are under way,
// and hands what escapes an event handler to the application object.
class Application : public QApplication {
public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    const EventDelivery::Scope delivery;
    const WaitGuard::PaintScope paint(receiver, event);
    return App::GuardEvent([&] { return QApplication::notify(receiver, event); });
  }
};

// A picture a helper could not read where the road that read it says
// nothing: told once the command that read it is over.
void tellUnreadable(const std::string& path, const std::string& why) {
  if (QThread::currentThread()->loopLevel() > 1 || QApplication::activeModalWidget()) {
    QTimer::singleShot(200, qApp, [path, why] { tellUnreadable(path, why); });
    return;
  }
  FolderitemExtensions::StandardFileErrorDialog(FolderItem::FromPath(path),
                                                FolderitemExtensions::kModeOpen, nullptr, why);
}

} // namespace

int main(int argc, char** argv) {
  StreamlinedErrorReporter::CheckPoint("Process started");
  BusThread::AwaitEndAtExit();
  // Large buffers go back to the system when freed, instead of staying in the
  // arenas of the threads that make thumbnails on several cores.
  mallopt(M_MMAP_THRESHOLD, 64 << 10);
  // The program places windows and reads the pointer, which Wayland forbids.
  if (!std::getenv("QT_QPA_PLATFORM") && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")))
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  Application qapp(argc, argv);
  WaitGuard::WatchNestedLoops();
  StreamlinedErrorReporter::CheckPoint("Application made");
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setApplicationName(
      QString::fromStdString(GlobalApplicationSpecificProperties::ApplicationName()));
  // A lost X server ends the program at once, without the crash of an exit().
  XServerLoss::Install(GlobalApplicationSpecificProperties::ApplicationName());
  App::InstallServices();
  ImageIO1::InstallDragImage();

  // The arguments as the system gave their bytes (Qt has taken its own out).
  std::error_code noFolder;
  const std::vector<std::string> files = SecondLaunch::FilesOfArguments(
      std::vector<std::string>(argv + std::min(argc, 1), argv + argc),
      std::filesystem::current_path(noFolder).string());
  if (SecondLaunch::SendToRunning(files, 3000))
    return 0;
  SecondLaunch::Server server(
      [](const std::vector<std::string>& paths) { App::Instance().SecondStart(paths); });
  server.Listen();
  TimingCheckpoints::Install(server);

  SharedRandom().SeedFromClock();
  if (!PluginHost::Start()) {
    MsgBox(PluginHost::LastErrorMessage());
    return 1;
  }
  ImagesReadableMac::Build();
  ImagesWritableMac::Build();
  InternalFileTypes::_Initialize();
  RegisterBuiltEffects();
  plumoraProcessorLite::ApplicationWebPage =
      GlobalApplicationSpecificProperties::URLApplicationWebPage();

  App& app = App::Instance();
  AppErrorReporterHost::Install();
  AppMenusHost::Install();
  AppLayoutHost::Install();
  AppStylesHost::Install();
  MainWindowBordersHost::Install();
  AppUpdateHost::Install();
  // Every picture of the user's files is decoded by the image reader's helpers.
  const FolderItemRef resources = SpecialFolder::Resources();
  const std::shared_ptr<HelperDecoder> helpers =
      HelperDecoder::Install({resources ? resources->NativePath() : std::string()});
  helpers->tell = tellUnreadable;
  HelperDecoder::leavingCommands = {"FileQuit", "FileClose"};
  // The windows ask for the pictures of the user's files, never waiting for them.
  PictureRequests::SetAsking(true);
  TimingCheckpoints::WatchHelpers(*helpers);
  app.StyleCatalogue = std::make_shared<AppStyleCatalogue>();
  app.BorderCatalogue = std::make_shared<AppBorderCatalogue>();
  app.LayoutReader = std::make_shared<AppLayoutReader>();
  app.MainWindowMaker = [] { return std::shared_ptr<IMainWindow>(MainWindow::SharedInstance()); };
  // A logout quits as File > Quit does; a window that keeps itself open cancels it.
  QObject::connect(&qapp, &QGuiApplication::commitDataRequest, &qapp, [&app](QSessionManager& m) {
    if (!m.allowsInteraction())
      return;
    app.FileQuit_Action();
    if (app.QuitCode() < 0)
      m.cancel();
  });
  MenuBar::Set(MainMenuBar::Instance());
  app.AddMenuHandlers();
  for (const std::string& path : files)
    app.OpenDocument(FolderItem::FromPath(path));
  QTimer::singleShot(0, &qapp, [&app] {
    app.Event_Open();
    if (app.MainWindowOpen && app.QuitCode() < 0)
      TimingCheckpoints::StartUpFinished();
  });

  const int code = QApplication::exec();
  const int32_t asked = app.QuitCode();
  // No picture asked for arrives any more, and no helper reads on.
  PictureRequests::Shared().Stop();
  AnimationCore::Stop();
  ReleaseSharedWindows();
  // What the windows handed to a later deletion as they ended goes now too.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  HelperDecoder::Uninstall();
  App::TearDown();
  MenuBar::Set(nullptr);
  MainMenuBar::Release();
  CleanOnQuit::TearDown();
  // A window still here has a keeper that ReleaseSharedWindows does not know.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!w->parent())
      qWarning("A window outlives the program's end: %s \"%s\"", w->metaObject()->className(),
               qUtf8Printable(w->windowTitle()));
  return asked >= 0 ? asked : code;
}
