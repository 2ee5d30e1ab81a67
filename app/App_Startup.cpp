// The program's own start-up: each step announced to the error reporter as a
// checkpoint, so that a report names how far start-up got.
#include "app/App.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "app/AboutBox.h"
#include "app/GlobalApplicationSpecificProperties.h"
#include "app/Preferences.h"
#include "app/ServiceSettings.h"
#include "app/menus/CleanOnQuit.h"
#include "app/menus/HandOff.h"
#include "app/otherSharedComponents.h"
#include "errorreport/StreamlinedErrorReporter.h"
#include "foundation_bridge/CoreFoundation.h"
#include "imagefiles/iconObjectExtensions.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/PictureFile.h"
#include "platform/framework/SelectFolder.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "uikit/windows/AnimationCore.h"

namespace {

void checkPoint(const std::string& text) {
  StreamlinedErrorReporter::CheckPoint(text);
}

// Recent lists longer than this come from a damaged preference file.
constexpr int32_t kMostRecentItemsRead = 1000;

void setIcon(const std::string& item, const PictureRef& icon) {
  if (MenuItemRef found = MenuBar::Item(item); found && icon)
    found->Icon = icon;
}

// A picture of the resources' "Icons" folder, or of the resources folder itself.
PictureRef resourceIcon(const std::string& name, bool inIcons = true) {
  FolderItemRef resources = otherSharedComponents::ResourcesFolder();
  FolderItemRef folder = inIcons ? resources->Child("Icons") : resources;
  FolderItemRef file = folder ? folder->Child(name) : nullptr;
  return file && file->Exists() ? OpenResourcePicture(*file) : nullptr;
}

// Runs the work once a window has painted, after that paint: what the first
// window does not show waits until it is up. The opening screen and the
// parts of a window still being built do not count: only a window's own paint.
class AfterNextPaint : public QObject {
public:
  explicit AfterNextPaint(std::function<void()> work) : QObject(qApp), work_(std::move(work)) {
    qApp->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType())
      return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    if (!widget->isWindow() || widget == &AboutBox::Instance())
      return false;
    if (work_) {
      qApp->removeEventFilter(this);
      QTimer::singleShot(0, qApp, std::move(work_));
      work_ = nullptr;
      deleteLater();
    }
    return false;
  }

private:
  std::function<void()> work_;
};

// Every window's icon: the program's own, at each size the resources hold up
// to 128 pixels. Each window made hands the window system every picture of
// it, which the window manager reads before it maps the window (the larger
// ones cost a start tens of milliseconds); no title bar, task bar or switcher
// draws it larger, and the desktop's launchers take the installed icons.
void setApplicationIcon() {
  constexpr int kLargestSide = 128;
  FolderItemRef resources = otherSharedComponents::ResourcesFolder();
  if (!resources || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return;
  const QDir theme(QString::fromStdString(resources->NativePath() + "/Icons/hicolor"));
  QIcon icon;
  for (const QString& size : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString file = theme.filePath(size + "/apps/plumora-duvida.png");
    if (size.section(QLatin1Char('x'), 0, 0).toInt() <= kLargestSide && QFileInfo(file).isFile())
      icon.addFile(file);
  }
  if (!icon.isNull())
    QGuiApplication::setWindowIcon(icon);
}

void removeItem(const std::string& name) {
  if (MenuItemRef found = MenuBar::Item(name))
    found->Close();
}

} // namespace

void App::Event_Open() {
  if (startUp())
    checkPoint("");
}

bool App::startUp() {
  StreamlinedErrorReporter::init(GlobalApplicationSpecificProperties::ApplicationName());
  checkPoint("Begin Initalizing");

  checkPoint("Preparing preferences");
  Preferences::ID = ApplicationIdentifier();

  if (Keyboard::AsyncOptionKey()) {
    checkPoint("Moving the library");
    chooseDocumentsFolder();
  }

  FolderItemRef elements = otherSharedComponents::userElementsFolder();
  if (!elements)
    return false;
  FolderItemRef documents = elements->Child(otherSharedComponents::kDefaultPhotoDirectoryName());
  if (!documents || !documents->Exists()) {
    checkPoint("Automated move of the library");
    moveOlderLibrary();
  }

  checkPoint("Init Cocoa");
  checkPoint("Register Apple Help");
  CoreFoundation::AppleHelpRegister();

  setApplicationIcon();
  checkPoint("Show the about Box");
  AboutBox::Instance().UseAsOpeningScreen();

  checkPoint("Start the animation core");
  AnimationCore::Start();

  FolderItemRef resources = resourcesFolder();
  if (!resources || !resources->Exists() || !resources->Directory() || !resources->IsReadable()) {
    MsgBox("Plumora Duvida is unable to access its resources. Please ensure that you have read "
           "Permissions for Plumora Duvida in the Get Info dialog within the finder.");
    Quit(1);
    return false;
  }

  checkPoint("Restoring Page Setup");
  LoadPageSetup();

  checkPoint("Loading user details");
  usersContactLink = Preferences::Value("usersContactLink", "").StringValue();
  usersCopyright = Preferences::Value("usersCopyright", "").StringValue();
  usersEmailApp = Preferences::Value("usersEmailApp", "Mail").StringValue();
  usersFullName = Preferences::Value("usersFullName", "").StringValue();
  userTagImages = Preferences::Value("userTagImages", true).BooleanValue();
  if (usersFullName.empty())
    usersFullName = StreamlinedErrorReporter().userName(false);

  checkPoint("Preparing the Menus");
  prepareMenus();

  checkPoint("Builing Recent Menu");
  const int32_t count =
      std::clamp(Preferences::Value("RecentItemCount", 0).IntegerValue(), 0, kMostRecentItemsRead);
  for (int32_t i = 0; i < count; ++i)
    RecentItem_.push_back(Preferences::Value("RecentItem" + Str(i), "").StringValue());
  UpdateRecentMenu();

  checkPoint("Removing some menu items");
  removeItem("ViewBrowseMyDuvida");
  removeItem("UntitledSeparator2");

  checkPoint("Showing the mainwindow");
  // A file handed in once the window is open waits for those that waited for it.
  const RoutingTurn turn(routing_);
  const std::vector<FolderItemRef> queued = openTheseDocuments;
  // A folder given first is where the window opens: its thumbnails are begun
  // as the window is made, not after its first paint.
  const FolderItemRef startFolder =
      !queued.empty() && queued[0] && roadOf(queued[0]) == Road::Folder ? queued[0] : nullptr;
  StartFolder = startFolder;
  // Opening the main window shows it. Showing it once more would take it
  // back from a desktop the user moved it to while the start went on.
  IMainWindow& main = MainWindow();
  const bool startFolderShown = startFolder && !StartFolder;
  StartFolder = nullptr;
  if (!MainWindowOpen)
    main.Show();
  AboutBox::Instance().Close();

  checkPoint("Checking for a newer version");
  checkForUpdate();

  const std::string n = Str(static_cast<long long>(queued.size()));
  checkPoint("Preparing to open " + n + " files ");
  // Each in a turn of its own, before those handed in meanwhile: a quit
  // typed while they open drops those still waiting.
  std::deque<std::function<void()>> turns;
  for (size_t i = 0; i < queued.size(); ++i) {
    const FolderItemRef item = i == 0 && startFolderShown ? nullptr : queued[i];
    turns.push_back(
        [this, item, step = "Open file " + Str(static_cast<long long>(i + 1)) + " of " + n] {
          checkPoint(step);
          if (item)
            route(item);
          // What fails later is not this file's open.
          checkPoint("");
        });
  }
  waiting_.insert(waiting_.begin(), turns.begin(), turns.end());
  routeWaiting();
  return true;
}

void App::chooseDocumentsFolder() {
  MessageDialog d;
  d.Icon = MessageDialog::GraphicNote;
  d.Message = "Change Plumora Duvida Documents Folder Location";
  d.Explanation = "From here you can choose to create a new Plumora Duvida Documents folder, or "
                  "tell Plumora Duvida to use an existing Plumora Duvida Documents Folder";
  d.ActionButton.Caption = "Choose Existing...";
  d.CancelButton.Caption = "Cancel";
  d.CancelButton.Visible = true;
  d.AlternateActionButton.Caption = "Create New...";
  d.AlternateActionButton.Visible = true;
  MessageDialogButton* pressed = d.ShowModal();
  if (pressed == &d.CancelButton)
    return;
  FolderItemRef picked = SelectFolder();
  if (!picked || !picked->Directory() || !picked->IsWriteable())
    return;
  if (pressed == &d.ActionButton) {
    FolderItemRef documents = picked->Child(otherSharedComponents::kDefaultPhotoDirectoryName());
    if (documents && documents->Exists())
      Preferences::Value("userElementsFolder") = picked->NativePath();
  } else if (FolderItemRef created = picked->Child("Plumora Duvida")) {
    Preferences::Value("userElementsFolder") = created->NativePath();
  }
}

void App::moveOlderLibrary() {
  FolderItemRef elements = otherSharedComponents::userElementsFolder();
  FolderItemRef documents = SpecialFolder::Documents();
  FolderItemRef older = documents ? documents->Child("Plumora Duvida") : nullptr;
  if (!elements || !older || !older->Exists() || !older->Directory())
    return;
  std::vector<FolderItemRef> items;
  for (int i = 1; i <= older->Count(); ++i)
    if (FolderItemRef item = older->Item(i))
      items.push_back(item);
  for (const FolderItemRef& item : items) {
    // An item of the same name in the user elements folder keeps the older one where it is.
    FolderItemRef target = elements->Child(item->Name());
    if (target && !target->Exists())
      item->MoveTo(*target);
  }
}

void App::prepareMenus() {
  const std::string name = GlobalApplicationSpecificProperties::ApplicationName();
  for (const char* item : {"HelpAboutappName", "HelpCheckforUpdates"})
    if (MenuItemRef found = MenuBar::Item(item))
      found->Text = ReplaceAll(found->Text, "<ApplicationName>", name);
  setIcon("menuShareBluetoothDevice", resourceIcon("BluetoothLogo.png"));
  setIcon("ShareAddtoAperture", resourceIcon("Aperture.png"));
  // The system's icons load the full image codecs, so they wait for the main
  // window's first paint. The e-mail programs' own icons are not to be had
  // here: the e-mail message's stands in.
  auto systemIcons = [] {
    iconObjectRef mail = iconObject::Create();
    mail->SetImageFromIcon("message/rfc822", "");
    setIcon("menuShareviaemail", mail->BestIcon(16));
    if (iconObjectRef desktop = iconObjectExtensions::LeopardIcon("ToolbarDesktopFolderIcon"))
      setIcon("menuskFileShareSetasDesktopPicture", desktop->BestIcon(16));
  };
  if (qApp)
    new AfterNextPaint(systemIcons);
  else
    systemIcons();
  // No iPhoto and no iChat on this system.
  hasiPhoto = false;
  removeItem("menuskFileShareAddtoiPhoto");
  // The card's stamp lies at the top of the resources, with the postcard window's pictures.
  setIcon("ShareViaPlumCard", resourceIcon("Plum-Card-Stamp.png", false));
  removeItem("FileSharecurrentiChat");
  if (FolderItemRef elements = otherSharedComponents::userElementsFolder())
    CleanOnQuit::Configure(elements->Child("CleanOnQuit"));
  // What killed runs left in the system's temporary folder, and the files
  // handed to other programs a week ago or longer.
  SpecialFolder::RemoveLeftoverTemporaries();
  HandOff::RemoveOld();
}

bool App::UpdateCheckDue(int32_t period, const Date& last, const Date& now) {
  if (period == 0 || last.Year() < now.Year())
    return true;
  switch (period) {
  case 1:
    return last.DayOfYear() < now.DayOfYear();
  case 2:
    return last.DayOfYear() < now.DayOfYear() - 7;
  case 3:
    return last.DayOfYear() < now.DayOfYear() - 30;
  default:
    return false;
  }
}

void App::checkForUpdate() {
  const Date now;
  const Date last = Date::FromTotalSeconds(
      Preferences::Value("UpdateCheckLastCheck", now.TotalSeconds()).DoubleValue());
  const int32_t period = Preferences::Value("UpdateCheckPeriod", 0).IntegerValue();
  if (!UpdateCheckDue(period, last, now))
    return;
  checkPoint("Fire the auto check engine");
  const std::string site = ServiceSettings::Value(ServiceSettings::kPublisherWebSite);
  std::shared_ptr<IUpdateWindow> window =
      !site.empty() && UpdateWindowMaker ? UpdateWindowMaker() : nullptr;
  if (!window) {
    System::DebugLog("No update check: no update feed is set up");
    return;
  }
  window->UpdateFileURL = site + "/plumoraduvida/updateMac.xml";
  window->ApplicationName = GlobalApplicationSpecificProperties::ApplicationName();
  window->LicenseFileURL = site + "/legal/sla/Plumora Duvida License Agreement.txt";
  updateWindow_ = window;
  window->CheckForUpdate(true);
  Preferences::Value("UpdateCheckLastCheck") = now.TotalSeconds();
}
