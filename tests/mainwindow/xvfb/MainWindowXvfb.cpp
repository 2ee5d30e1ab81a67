// The main window on a real X server with openbox (run by
// xvfb-run-test.sh): it lands on its stored frame, the crop palette follows
// its activation, offers the manager no minimise and takes its close as
// Cancel, the rotate button draws itself unpressed after a pick from its
// menu, Tab walks the editor's controls with a focus mark on each, the
// manager's close in the editor goes to the browser, a
// photo double-clicked in the browser opens and the ask-to-save sheet is
// answered, a second start brings the minimised window forward, a window
// moved to another desktop while the program starts stays there until a
// second start brings it to the user's desktop, the keys
// typed on the server open and walk the menus and Tab walks the browser's
// controls with a focus ring, a drag selects the search field's text and a
// double click its word, a frame fitted at one start comes back at the next,
// the full-screen views cover the screen from its corner, a click on Back
// leaves the keys with the browser, and a picture of each mode after its
// slide, and of the iPhoto library's albums and events in the browser's three views, is saved for
// review when PD_SCREENSHOT_DIR is set.
#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

#include "app/App.h"
#include "app/Preferences.h"
#include "app/menus/ToolButtons.h"
#include "app/otherSharedComponents.h"
#include "browser/browserItem.h"
#include "crop/CropEditor.h"
#include "crop/CropModule.h"
#include "inspectors/FileInfoWindow.h"
#include "inspectors/QuickLookWindow.h"
#include "tests/mainwindow/MainWindowTestSupport.h"
#include "tests/support/WindowSystem.h"
#include "uikit/windows/AnimationCore.h"
#include "tests/support/PhotoLibrary.h"

namespace {

constexpr int kWait = 10000;

void save(const QImage& shot, const char* name) {
  if (const char* dir = std::getenv("PD_SCREENSHOT_DIR"))
    shot.save(QString::fromUtf8(dir) + "/" + name);
}

// The window with its frame as the X server shows it, painted as it is now.
QImage shotOf(QWidget& w) {
  WindowSystem::Drawn(w);
  const QRect r = w.frameGeometry().adjusted(-2, -2, 2, 2);
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
      .toImage();
}

// A click of the first button at a screen point, as the X server delivers it.
bool click(QPoint at) {
  return QProcess::execute("xdotool", {"mousemove", QString::number(at.x()),
                                       QString::number(at.y()), "click", "1"}) == 0;
}

// Keys typed on the X server's keyboard, to the window that has its focus.
bool keys(std::initializer_list<const char*> names) {
  QStringList args{"key", "--delay", "60"};
  for (const char* name : names)
    args << name;
  const bool sent = QProcess::execute("xdotool", args) == 0;
  WindowSystem::Sync();
  return sent;
}

// What xdotool does on the X server, done and its events handled.
bool xdotool(const QStringList& args) {
  const bool done = QProcess::execute("xdotool", args) == 0;
  WindowSystem::Sync();
  return done;
}

// The managed windows from the bottom of the stack to its top.
std::vector<WId> stacking() {
  QProcess xprop;
  xprop.start("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
  xprop.waitForFinished(kWait);
  const QString out = QString::fromUtf8(xprop.readAllStandardOutput());
  std::vector<WId> ids;
  const qsizetype hash = out.indexOf('#');
  for (const QString& id : out.mid(hash + 1).split(',', Qt::SkipEmptyParts))
    ids.push_back(id.trimmed().toULongLong(nullptr, 16));
  return ids;
}

// One property of a window as xprop prints it.
QString property(WId window, const char* name) {
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(window), name});
  xprop.waitForFinished(kWait);
  return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

// Waits for a condition the window manager brings about.
template <typename Condition> bool eventually(Condition c) {
  for (int waited = 0; waited < kWait; waited += 50) {
    if (c())
      return true;
    QTest::qWait(50);
  }
  return c();
}

class OnScreen : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w(), kWait));
  }
  void makeActive(QWidget& window) {
    window.activateWindow();
    window.raise();
    ASSERT_TRUE(eventually([&] { return window.isActiveWindow(); }));
  }
  // Lets the animation timer run the slides to their end.
  void settle() {
    ASSERT_TRUE(QTest::qWaitFor([] { return AnimationCore::Tasks().empty(); }, kWait));
    WindowSystem::Drawn(w());
  }
};

TEST_F(OnScreen, LandsOnItsStoredFrame) {
  Preferences::Value("MainWindow.Dimensions") = "150 130 900 640";
  reopen();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w(), kWait));
  EXPECT_TRUE(eventually([&] { return w().Dimensions() == "150 130 900 640"; }))
      << w().Dimensions();
}

TEST_F(OnScreen, TheCropPaletteFollowsTheWindowsActivation) {
  giveDocument(400, 300);
  w().SwapDisplay(1);
  makeActive(w());
  w().CropMethod();
  ASSERT_TRUE(CropEditor::Exists());
  CropEditor& palette = CropEditor::Shared();
  ASSERT_TRUE(eventually([&] { return palette.isVisible(); }));
  Window other;
  other.Title("Another");
  other.resize(300, 200);
  other.Show();
  makeActive(other);
  EXPECT_TRUE(eventually([&] { return !palette.isVisible(); })) << "hidden while inactive";
  makeActive(w());
  EXPECT_TRUE(eventually([&] { return palette.isVisible(); })) << "back when active";
  w().CropMethod();
  EXPECT_FALSE(CropEditor::Exists()) << "closed at the end of the pass";
}

TEST_F(OnScreen, TheCropPaletteShowsEachPassAndTakesItsClicks) {
  giveDocument(400, 300);
  w().SwapDisplay(1);
  settle();
  makeActive(w());
  for (int pass = 0; pass < 4; ++pass) {
    SCOPED_TRACE(pass);
    w().CropMethod();
    ASSERT_TRUE(CropEditor::Exists());
    CropEditor& palette = CropEditor::Shared();
    ASSERT_TRUE(eventually([&] { return palette.isVisible(); }));
    ASSERT_TRUE(WindowSystem::WaitFramed(palette));
    EXPECT_TRUE(palette.isVisible()) << "shown as the crop starts";
    // A click on its background, then on Apply.
    ASSERT_TRUE(click(palette.mapToGlobal(QPoint(6, palette.height() / 2))));
    ASSERT_TRUE(WindowSystem::ManagerSync());
    EXPECT_TRUE(palette.isVisible()) << "a click on the palette leaves it shown";
    if (pass == 0)
      save(shotOf(w()), "mainwindow-crop-palette.png");
    QPushButton& apply = palette.ApplyButton();
    ASSERT_TRUE(click(apply.mapToGlobal(apply.rect().center())));
    EXPECT_TRUE(eventually([&] { return !CropEditor::Exists(); })) << "one click applies";
    makeActive(w());
  }
}

TEST_F(OnScreen, TheCropPaletteOffersNoMinimiseAndItsCloseCancels) {
  auto doc = giveDocument(400, 300);
  doc->Crop = true;
  w().SwapDisplay(1);
  settle();
  makeActive(w());
  w().CropMethod();
  ASSERT_TRUE(CropEditor::Exists());
  CropEditor& palette = CropEditor::Shared();
  ASSERT_TRUE(eventually([&] { return palette.isVisible(); }));
  const WId id = palette.winId();
  QString actions;
  ASSERT_TRUE(eventually([&] {
    actions = property(id, "_NET_WM_ALLOWED_ACTIONS");
    return actions.contains("_NET_WM_ACTION_MOVE");
  })) << actions.toStdString();
  for (const char* action : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                             "_NET_WM_ACTION_FULLSCREEN", "_NET_WM_ACTION_RESIZE"})
    EXPECT_FALSE(actions.contains(action)) << action;
  // Motif: the functions are given, and neither close (32) nor minimise (8) is among them.
  const QStringList motif =
      property(id, "_MOTIF_WM_HINTS").section('=', 1).split(',', Qt::SkipEmptyParts);
  ASSERT_GE(motif.size(), 2);
  EXPECT_TRUE(motif[0].trimmed().toUInt(nullptr, 16) & 1u);
  EXPECT_EQ(motif[1].trimmed().toUInt(nullptr, 16) & (8u | 32u), 0u);
  save(shotOf(palette), "mainwindow-crop-palette-title.png");

  // The manager closes it all the same (openbox offers a close on every
  // window): the pass ends as Cancel, the photo as it was.
  // The keys go to the window the manager and the program both have as the
  // active one.
  ASSERT_TRUE(xdotool({"windowactivate", "--sync", QString::number(id)}));
  ASSERT_TRUE(eventually([&] { return palette.isActiveWindow(); }));
  ASSERT_TRUE(WindowSystem::ManagerSync());
  ASSERT_TRUE(xdotool({"key", "--clearmodifiers", "alt+F4"}));
  EXPECT_TRUE(eventually([&] { return !CropEditor::Exists(); }));
  EXPECT_FALSE(std::dynamic_pointer_cast<CropModule>(w().myProcessor().SelectedEffect()));
  EXPECT_TRUE(doc->Crop);
  EXPECT_FALSE(doc->Dirty);
  EXPECT_EQ(w().DisplayPane, 1) << "the editor stays";
  EXPECT_TRUE(w().myStylesBar().Enabled());
}

TEST_F(OnScreen, TheRotateButtonDrawsUnpressedAfterAPickFromItsMenu) {
  auto doc = giveDocument(400, 300);
  w().SwapDisplay(1);
  settle();
  makeActive(w());
  ToolButton* rotate =
      ToolButtons::itemViaIdentifier(&w().rbToolBar(), App::ApplicationIdentifier() + ".rotate");
  ASSERT_TRUE(rotate);
  QWidget* button = w().rbToolBar().widgetForAction(rotate);
  ASSERT_TRUE(button);
  const QPoint away = w().MyDisplay().mapToGlobal(w().MyDisplay().rect().center());
  ASSERT_EQ(QProcess::execute("xdotool",
                              {"mousemove", QString::number(away.x()), QString::number(away.y())}),
            0);
  WindowSystem::Sync();
  const QImage resting = button->grab().toImage();
  // The menu opens at the press and runs until the pick: the pick comes from a timer.
  bool picked = false;
  QTimer pick;
  pick.setInterval(100);
  QObject::connect(&pick, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible())
      return;
    for (QAction* a : menu->actions())
      if (a->text().contains("Flip Horizontally")) {
        pick.stop();
        if (!QTest::qWaitForWindowExposed(menu, kWait))
          return;
        WindowSystem::Sync();
        picked = click(menu->mapToGlobal(menu->actionGeometry(a).center()));
      }
  });
  pick.start();
  ASSERT_TRUE(click(button->mapToGlobal(button->rect().center())));
  ASSERT_TRUE(eventually([&] { return picked && !QApplication::activePopupWidget(); }));
  EXPECT_TRUE(eventually([&] { return doc->Flip == 1; }));
  save(shotOf(w()), "mainwindow-rotate-after-pick.png");
  EXPECT_FALSE(button->underMouse()) << "the pointer is where the menu was";
  EXPECT_EQ(button->grab().toImage(), resting) << "drawn as before the press";
}

TEST_F(OnScreen, TabWalksTheEditorsControlsWithAFocusMark) {
  reopen(false);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w(), kWait));
  w().OpenImage(otherSharedComponents::ResourcesFolder()->Child("AboutImage.png"), nullptr, "");
  ASSERT_TRUE(w().HasDocument());
  ASSERT_TRUE(eventually([&] { return w().EditorSeat().pos() == QPoint(-1, -1); }));
  w().ShowHideEffects(true);
  settle();
  makeActive(w());
  w().MyDisplay().setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> seen;
  std::vector<std::string> unmarked;
  for (int i = 0; i < 40; ++i) {
    QWidget* now = QApplication::focusWidget();
    ASSERT_TRUE(now);
    if (!seen.empty() && now == seen.front())
      break;
    seen.push_back(now);
    // The window with the focus on the stop and without it.
    const QImage marked = shotOf(w());
    now->clearFocus();
    const QImage plain = shotOf(w());
    if (marked == plain)
      unmarked.push_back(now->metaObject()->className());
    // One picture of each kind of stop, for review.
    const std::string kind = now->metaObject()->className();
    if (std::none_of(seen.begin(), seen.end() - 1,
                     [&](QWidget* s) { return kind == s->metaObject()->className(); }))
      save(marked, ("mainwindow-editor-focus-" + kind + ".png").c_str());
    now->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(keys({"Tab"}));
  }
  for (QWidget* control : std::initializer_list<QWidget*>{&w().MyDisplay(), &w().AdvancedPanel()})
    EXPECT_NE(std::find(seen.begin(), seen.end(), control), seen.end())
        << control->metaObject()->className();
  std::string names;
  for (const std::string& n : unmarked)
    names += n + " ";
  EXPECT_TRUE(unmarked.empty()) << "no focus mark: " << names << "of " << seen.size() << " stops";
}

TEST_F(OnScreen, FloatingWindowsStayAboveTheWindowAndOpenNearIt) {
  reopen(false);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w(), kWait));
  makeActive(w());
  makeFolder("photos");
  for (const char* name : {"Beach.jpg", "Garden.jpg"})
    makePhoto(std::string("photos/") + name, 640, 480);
  selectInBrowser({Variant(std::make_shared<browserItem>(temp("photos/Beach.jpg"))),
                   Variant(std::make_shared<browserItem>(temp("photos/Garden.jpg")))});
  w().GetInfoMethod();
  const std::vector<FileInfoWindow*> panels = FileInfoWindow::Open();
  ASSERT_EQ(panels.size(), 2u);
  QuickLookWindow& look = QuickLookWindow::Instance();
  look.DisplayFile(Variant(temp("photos/Beach.jpg")), false, "");
  look.Show();
  for (QWidget* floating : std::initializer_list<QWidget*>{panels[0], panels[1], &look})
    ASSERT_TRUE(QTest::qWaitForWindowExposed(floating, kWait));
  settle();
  const QRect main = w().frameGeometry();
  EXPECT_TRUE(main.contains(look.frameGeometry().center())) << "near the window";
  EXPECT_TRUE(main.contains(panels[0]->frameGeometry().center()));
  EXPECT_TRUE(eventually([&] {
    return panels[1]->frameGeometry().topLeft() ==
           panels[0]->frameGeometry().topLeft() + QPoint(10, 10);
  })) << "each panel 10 right of and below the one before";
  save(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "mainwindow-floating.png");

  // A click in the window leaves them above it.
  const QPoint free = w().mapToGlobal(QPoint(5, w().height() - 5));
  ASSERT_TRUE(click(free));
  ASSERT_TRUE(eventually([&] { return w().isActiveWindow(); }));
  ASSERT_TRUE(WindowSystem::ManagerSync());
  const std::vector<WId> order = stacking();
  auto at = [&](const QWidget& window) {
    return std::find(order.begin(), order.end(), window.winId()) - order.begin();
  };
  ASSERT_LT(at(w()), static_cast<long>(order.size()));
  for (QWidget* floating : std::initializer_list<QWidget*>{panels[0], panels[1], &look})
    EXPECT_GT(at(*floating), at(w())) << "above the main window";
  for (FileInfoWindow* panel : panels)
    panel->Close();
  look.Close();
}

// View > Picture Full Screen and Quick Look's full-screen view cover the
// screen from its corner, as the window manager places them, also with the
// main window maximised.
TEST_F(OnScreen, FullScreenViewsCoverTheScreenFromItsCorner) {
  makeFolder("photos");
  makePhoto("photos/Beach.jpg", 640, 480);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const auto placed = [](const QWidget& window) {
    QProcess p;
    p.start("xdotool", {"getwindowgeometry", "--shell", QString::number(window.winId())});
    p.waitForFinished(kWait);
    QMap<QString, int> v;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
      if (const QStringList kv = line.split('='); kv.size() == 2)
        v[kv[0]] = kv[1].toInt();
    return QRect(v.value("X"), v.value("Y"), v.value("WIDTH"), v.value("HEIGHT"));
  };
  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised" : "normal");
    reopen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w(), kWait));
    if (maximised) {
      w().Maximize();
      ASSERT_TRUE(eventually([&] { return w().windowState() & Qt::WindowMaximized; }));
    }
    makeActive(w());
    giveDocument(400, 300);
    w().SwapDisplay(1);
    settle();
    w().FullScreenMethod();
    QuickLookWindow& look = QuickLookWindow::Instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&look, kWait));
    EXPECT_TRUE(eventually([&] { return placed(look) == screen; }))
        << "Picture Full Screen at " << placed(look).y();
    save(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
         maximised ? "mainwindow-full-screen-maximised.png" : "mainwindow-full-screen.png");
    look.Close();

    QuickLookWindow& quick = QuickLookWindow::Instance();
    quick.DisplayFile(Variant(temp("photos/Beach.jpg")), false, "");
    quick.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&quick, kWait));
    // The photo's picture comes from a helper.
    ASSERT_TRUE(eventually([&] { return !quick.Items().empty(); }));
    // Its key for full screen, typed as the user would.
    QTest::keyClick(&quick.EditField1, Qt::Key_F);
    ASSERT_NE(quick.OpenedFullScreenView(), nullptr);
    QuickLookWindow& view = *quick.OpenedFullScreenView();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, kWait));
    EXPECT_TRUE(eventually([&] { return placed(view) == screen; }))
        << "Quick Look's full screen at " << placed(view).y();
    view.Close();
    quick.Close();
  }
}

TEST_F(OnScreen, ASavedFrameFitsTheScreenAndComesBackAsSaved) {
  Preferences::Value("MainWindow.Dimensions") = "-300 -100 2000 1400";
  reopen();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w(), kWait));
  const QRect area = w().screen()->availableGeometry();
  const bool fits = eventually([&] { return area.contains(w().frameGeometry()); });
  const QRect frame = w().frameGeometry();
  EXPECT_TRUE(fits) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                    << frame.height();
  // Fitted at one start, the frame comes back there at the next: a frame
  // taller than the screen and partly off its right edge, then a small one
  // above the screen's top.
  for (const char* frame : {"300 30 1300 880", "10 10 800 600"}) {
    Preferences::Value("MainWindow.Dimensions") = frame;
    reopen();
    ASSERT_TRUE(WindowSystem::WaitFramed(w()));
    const std::string fitted = w().Dimensions();
    Preferences::Value("MainWindow.Dimensions") = fitted;
    reopen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w(), kWait));
    EXPECT_TRUE(eventually([&] { return w().Dimensions() == fitted; }))
        << frame << ": fitted to " << fitted << ", then " << w().Dimensions();
  }
  for (const char* frame : {"100 30 800 600", "40 60 1200 700"}) {
    Preferences::Value("MainWindow.Dimensions") = frame;
    for (int start = 0; start < 3; ++start) {
      reopen();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&w(), kWait));
      EXPECT_TRUE(eventually([&] { return w().Dimensions() == frame; }))
          << start << ": " << w().Dimensions();
      Preferences::Value("MainWindow.Dimensions") = w().Dimensions();
    }
  }
}

TEST_F(OnScreen, TheManagersCloseInTheEditorGoesToTheBrowser) {
  giveDocument(400, 300);
  w().SwapDisplay(1);
  settle();
  makeActive(w());
  ASSERT_EQ(QProcess::execute("xdotool", {"key", "--clearmodifiers", "alt+F4"}), 0);
  EXPECT_TRUE(eventually([&] { return w().DisplayPane == 0; }));
  EXPECT_TRUE(w().isVisible());
  EXPECT_FALSE(w().IsClosed());
}

TEST_F(OnScreen, PicturesOfEachMode) {
  reopen(false);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w(), kWait));
  for (const char* name : {"Beach.jpg", "Garden.jpg", "Harbour.png", "Holiday"})
    makeFile(std::string("photos/") + name);
  w().imageBrowser().DisplayItem(Variant(temp("photos")));
  w().DisplayPath(Variant(temp("photos")), false, 0);
  w().SwapDisplay(0);
  EXPECT_TRUE(eventually([&] { return w().BrowserSeat().pos() == QPoint(-1, -1); }))
      << w().BrowserSeat().x();
  save(shotOf(w()), "mainwindow-browser.png");

  w().OpenImage(otherSharedComponents::ResourcesFolder()->Child("AboutImage.png"), nullptr, "");
  ASSERT_TRUE(w().HasDocument());
  // The slide's length is the clock's, however long a loaded machine takes.
  EXPECT_TRUE(eventually([&] { return w().EditorSeat().pos() == QPoint(-1, -1); }))
      << w().EditorSeat().x();
  EXPECT_TRUE(eventually([&] { return w().BrowserSeat().x() == -w().BrowserSeat().width(); }))
      << w().BrowserSeat().x();
  save(shotOf(w()), "mainwindow-editor.png");

  w().ShowHideEffects(true);
  settle();
  save(shotOf(w()), "mainwindow-editor-effects.png");

  w().SwapDisplay(2);
  EXPECT_TRUE(eventually([&] { return w().myCombiner().pos() == QPoint(-1, -1); }))
      << w().myCombiner().x();
  save(shotOf(w()), "mainwindow-print.png");
}

TEST_F(OnScreen, PicturesOfTheIPhotoLibraryInTheThreeViews) {
  ASSERT_FALSE(WritePhotoLibrary(temp("home/Pictures")->NativePath()).empty());
  reopen(false);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w(), kWait));
  Sidebar& bar = w().mySideBar();
  ASSERT_TRUE(eventually([&] { return bar.item[0]->Visible && bar.item[0]->Count() == 3; }));
  settle();
  makeActive(w());
  // A click on the sidebar's row of that caption, as the X server delivers it.
  auto choose = [&](const std::string& caption) {
    for (int32_t row = 0; row < bar.ListCount(); ++row)
      if (SideBarItemRef entry = bar.RowTag(row); entry && entry->Caption == caption) {
        const QPoint at = bar.viewport()->mapToGlobal(
            QPoint(60, row * Sidebar::kRowHeight + Sidebar::kRowHeight / 2 -
                           bar.verticalScrollBar()->value()));
        ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", QString::number(at.x()),
                                                QString::number(at.y()), "click", "1"}),
                  0);
        return;
      }
    FAIL() << caption;
  };
  multiViewFileBrowser& browser = w().imageBrowser();
  choose("Library (6)");
  ASSERT_TRUE(eventually([&] { return browser.Count() == 6; }));
  const char* shots[] = {"mainwindow-library-icons.png", "mainwindow-library-list.png",
                         "mainwindow-library-columns.png"};
  for (int32_t mode : {0, 1, 2}) {
    browser.Mode(mode);
    if (mode == 2)
      browser.ListIndex(4);
    settle();
    save(shotOf(w()), shots[mode]);
  }
  browser.Mode(0);
  choose("Events (3)");
  ASSERT_TRUE(eventually([&] { return browser.Count() == 3; }));
  settle();
  save(shotOf(w()), "mainwindow-library-events.png");
  EXPECT_EQ(w().infotext().Text(), "3 Items");
}

TEST_F(OnScreen, APhotoOpenedFromTheBrowserAndTheAskToSaveSheet) {
  reopen(false);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w(), kWait));
  makeFolder("album");
  QImage photo(640, 480, QImage::Format_RGB32);
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x)
      photo.setPixel(x, y, qRgb(x * 255 / 640, 120, y * 255 / 480));
  ASSERT_TRUE(photo.save(QString::fromStdString(temp("album/Lake.jpg")->NativePath()), "JPG"));
  multiViewFileBrowser& browser = w().imageBrowser();
  browser.Mode(0);
  browser.DisplayItem(Variant(temp("album")));
  w().DisplayPath(Variant(temp("album")), false, 0);
  w().SwapDisplay(0);
  settle();
  makeActive(w());

  // A double click on the photo's cell, as the X server delivers it.
  QPoint cell(-1, -1);
  for (int y = 5; y < browser.iconView().height() && cell.x() < 0; y += 5)
    for (int x = 5; x < browser.iconView().width(); x += 5)
      if (browser.itemInIconViewAtXY(x, y) == 0) {
        cell = QPoint(x + 20, y + 20);
        break;
      }
  ASSERT_GE(cell.x(), 0);
  const QPoint onScreen = browser.iconView().mapToGlobal(cell);
  ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", QString::number(onScreen.x()),
                                          QString::number(onScreen.y()), "click", "--repeat", "2",
                                          "--delay", "80", "1"}),
            0);
  ASSERT_TRUE(eventually([&] { return w().DisplayPane == 1; }));
  ASSERT_TRUE(w().HasDocument());
  EXPECT_EQ(w().Document()->Name, "Lake");
  settle();
  save(shotOf(w()), "mainwindow-opened-from-browser.png");

  // An edit, then back to the browser: the sheet asks, for real.
  w().SetDirty(true);
  SetMessageDialogSinkForTesting(nullptr);
  bool sheetSeen = false;
  QTimer answer;
  answer.setInterval(100);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
      return;
    answer.stop();
    sheetSeen = true;
    if (WindowSystem::WaitFramed(*box))
      save(shotOf(w()), "mainwindow-ask-to-save.png");
    for (QAbstractButton* b : box->buttons())
      if (b->text().contains("Don't Save"))
        b->click();
  });
  answer.start();
  ToolButton* back = ToolButtons::itemViaIdentifier(&w().rbToolBar(), App::ApplicationIdentifier() +
                                                                          ".backToBrowser");
  ASSERT_NE(back, nullptr);
  w().rbToolBar_Action(back);
  EXPECT_TRUE(sheetSeen);
  EXPECT_TRUE(eventually([&] { return w().DisplayPane == 0; }));
  EXPECT_FALSE(w().Document()->Dirty) << "not asked again";
  settle();
  save(shotOf(w()), "mainwindow-back-in-browser.png");
}

TEST_F(OnScreen, ASecondStartBringsTheMinimisedWindowForwardWithAndWithoutFiles) {
  app().MainWindowMaker = [this] { return std::shared_ptr<IMainWindow>(&w(), [](auto*) {}); };
  const FolderItemRef photo = makePhoto("Harbour.jpg", 60, 40);
  auto minimised = [this] { return (w().windowState() & Qt::WindowMinimized) != 0; };
  for (const bool withFile : {false, true}) {
    makeActive(w());
    w().showMinimized();
    ASSERT_TRUE(eventually([&] { return minimised() && !w().isActiveWindow(); })) << withFile;
    // What the running program does with a later start's request.
    app().SecondStart(withFile ? std::vector<std::string>{photo->NativePath()}
                               : std::vector<std::string>{});
    EXPECT_TRUE(eventually([&] { return !minimised() && w().isActiveWindow(); })) << withFile;
    EXPECT_TRUE(w().isVisible()) << withFile;
    EXPECT_EQ(w().DisplayPane, withFile ? 1 : 0);
  }
}

// One number of a property, of the window or of the root without one; -1
// when it is not set.
long cardinal(const char* name, WId window = 0) {
  const std::optional<uint32_t> value = WindowSystem::Cardinal(name, window);
  return value ? static_cast<long>(*value) : -1;
}

TEST_F(OnScreen, AMoveToAnotherDesktopWhileItStartsStaysAndASecondStartBringsItBack) {
  // One desktop again for the tests after this one, whatever it ends with.
  struct OneDesktopAfter {
    ~OneDesktopAfter() {
      EXPECT_TRUE(xdotool({"set_num_desktops", "1"}));
      EXPECT_TRUE(eventually([] { return cardinal("_NET_NUMBER_OF_DESKTOPS") == 1; }));
    }
  } oneDesktopAfter;
  ASSERT_TRUE(xdotool({"set_num_desktops", "2"}));
  ASSERT_TRUE(eventually([] { return cardinal("_NET_NUMBER_OF_DESKTOPS") == 2; }));
  makeActive(w());
  const WId id = w().winId();
  ASSERT_EQ(cardinal("_NET_CURRENT_DESKTOP"), 0);
  // The user moves the window to the second desktop, as a pager does, right
  // after it has opened: the rest of the start is still to come.
  bool moved = false;
  app().MainWindowMaker = [&] {
    moved = xdotool({"set_desktop_for_window", QString::number(id), "1"}) &&
            eventually([&] { return cardinal("_NET_WM_DESKTOP", id) == 1; });
    return std::shared_ptr<IMainWindow>(&w(), [](auto*) {});
  };
  app().Event_Open();
  ASSERT_TRUE(moved);
  ASSERT_EQ(checkpoints.back(), "") << "the start went all the way";
  // The manager has handled all the start asked of it.
  ASSERT_TRUE(WindowSystem::ManagerSync());
  EXPECT_EQ(cardinal("_NET_WM_DESKTOP", id), 1) << "the start took the window back";

  // A later start brings the window to the first desktop, where the user is.
  app().SecondStart({});
  EXPECT_TRUE(eventually([&] { return cardinal("_NET_WM_DESKTOP", id) == 0; }));
  EXPECT_TRUE(eventually([&] { return w().isActiveWindow(); }));
}

QMenu* openMenu() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  return menu && menu->isVisible() ? menu : nullptr;
}

// The window and the menu open below it, as the screen shows them.
QImage shotWithMenu(QWidget& w) {
  QRect r = w.frameGeometry();
  if (QMenu* menu = openMenu())
    r = r.united(menu->frameGeometry());
  r = r.adjusted(-2, -2, 2, 2);
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
      .toImage();
}

TEST_F(OnScreen, TheKeyboardOpensAndWalksTheMenusInEachMode) {
  giveDocument(400, 300);
  const char* modes[] = {"browser", "editor", "print"};
  for (int32_t mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    w().SwapDisplay(mode);
    settle();
    makeActive(w());
    const struct {
      const char* key;
      const char* menu;
    } letters[] = {
        {"alt+f", "FileMenu"}, {"alt+e", "EditMenu"}, {"alt+v", "ViewMenu"}, {"alt+h", "HelpMenu"}};
    for (const auto& l : letters) {
      ASSERT_TRUE(keys({l.key}));
      EXPECT_EQ(openMenu(), w().MenuBarItem(l.menu)->menu()) << l.key;
      ASSERT_TRUE(keys({"Escape", "Escape"}));
      EXPECT_EQ(openMenu(), nullptr) << "Escape closes it";
    }
    ASSERT_TRUE(keys({"alt+f"}));
    ASSERT_EQ(openMenu(), w().MenuBarItem("FileMenu")->menu());
    if (mode == 0)
      save(shotWithMenu(w()), "mainwindow-keyboard-file-menu.png");
    // The bar closes one menu and opens the next: waited for, not taken at once.
    ASSERT_TRUE(keys({"Right"}));
    QMenu* const edit = w().MenuBarItem("EditMenu")->menu();
    EXPECT_TRUE(eventually([&] { return openMenu() == edit; })) << "Right walks the bar";
    if (mode == 1)
      save(shotWithMenu(w()), "mainwindow-keyboard-edit-menu.png");
    ASSERT_TRUE(keys({"Left"}));
    QMenu* const file = w().MenuBarItem("FileMenu")->menu();
    EXPECT_TRUE(eventually([&] { return openMenu() == file; })) << "Left walks back";
    ASSERT_TRUE(keys({"Escape", "Escape"}));
    ASSERT_TRUE(keys({"F10"}));
    EXPECT_EQ(openMenu(), w().MenuBarItem("FileMenu")->menu()) << "F10 opens the first menu";
    save(shotWithMenu(w()),
         (std::string("mainwindow-keyboard-f10-") + modes[mode] + ".png").c_str());
    ASSERT_TRUE(keys({"Escape", "Escape"}));
    EXPECT_EQ(openMenu(), nullptr);
  }
}

TEST_F(OnScreen, TabWalksTheBrowsersControlsWithAFocusMark) {
  settle();
  makeActive(w());
  w().mySideBar().setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> seen;
  bool tookToolbar = false;
  for (int i = 0; i < 40 && seen.size() < 30; ++i) {
    ASSERT_TRUE(keys({"Tab"}));
    QWidget* now = QApplication::focusWidget();
    ASSERT_TRUE(now);
    if (now == &w().mySideBar())
      break;
    seen.push_back(now);
    if (now == &w().browserViewStyle())
      save(shotOf(w()), "mainwindow-focus-view-switch.png");
    if (now == &w().imageBrowser().iconView())
      save(shotOf(w()), "mainwindow-focus-browser.png");
    if (now == &w().myPathBar())
      save(shotOf(w()), "mainwindow-focus-path-bar.png");
    if (w().rbToolBar().isAncestorOf(now) && !tookToolbar) {
      save(shotOf(w()), "mainwindow-focus-toolbar.png");
      tookToolbar = true;
    }
  }
  for (QWidget* control :
       std::initializer_list<QWidget*>{&w().myPathBar(), &w().imageBrowser().iconView(),
                                       &w().browserViewStyle(), &w().iconSize()})
    EXPECT_NE(std::find(seen.begin(), seen.end(), control), seen.end())
        << control->metaObject()->className();
  for (QWidget* stop : seen)
    EXPECT_FALSE(w().EditorSeat().isAncestorOf(stop) || w().myCombiner().isAncestorOf(stop))
        << stop->metaObject()->className() << " of a parked pane";
  w().mySideBar().setFocus(Qt::TabFocusReason);
  save(shotOf(w()), "mainwindow-focus-sidebar.png");
}

// A click on the path bar's Back button leaves the keys with the browser:
// Ctrl+Up, typed next, goes up from the folder Back brought back.
TEST_F(OnScreen, AfterAClickOnBackTheKeysStillReachTheBrowser) {
  settle();
  makeActive(w());
  makeFolder("photos/Trip");
  multiViewFileBrowser& browser = w().imageBrowser();
  const auto shown = [&] {
    const FolderItemRef f = browser.currentView.As<FolderItem>();
    return f ? f->NativePath() : std::string();
  };
  browser.DisplayItem(Variant(temp("photos")));
  browser.DisplayItem(Variant(temp("photos/Trip")));
  ASSERT_EQ(shown(), temp("photos/Trip")->NativePath());
  // A click into the grid's empty part gives it the keys.
  ifkPathBar& bar = w().myPathBar();
  ASSERT_TRUE(click(browser.iconView().mapToGlobal(
      QPoint(browser.iconView().width() - 20, browser.iconView().height() - 20))));
  ASSERT_TRUE(eventually([&] { return browser.iconView().hasFocus(); }));
  ASSERT_TRUE(click(bar.mapToGlobal(QPoint(20, 14))));
  ASSERT_TRUE(eventually([&] { return shown() == temp("photos")->NativePath(); }))
      << "Back brings the folder before back";
  EXPECT_TRUE(browser.iconView().hasFocus()) << "the click left the keys where they were";
  // Ctrl held down as a hand holds it: the browser reads the keys held when
  // it takes the arrow.
  ASSERT_EQ(QProcess::execute("xdotool", {"keydown", "ctrl", "key", "Up"}), 0);
  EXPECT_TRUE(eventually([&] { return shown() == temp("photos")->Parent()->NativePath(); }))
      << "Ctrl+Up went up from " << shown();
  ASSERT_EQ(QProcess::execute("xdotool", {"keyup", "ctrl"}), 0);
}

TEST_F(OnScreen, TheSearchFieldsTextTakesADragAndADoubleClick) {
  settle();
  makeActive(w());
  ifkSearchField& field = w().browserSearchField();
  field.Text("red roses");
  QLineEdit* edit = nullptr;
  const QRect over(field.mapToGlobal(QPoint(0, 0)), field.size());
  for (QLineEdit* e : w().findChildren<QLineEdit*>())
    if (e->isVisible() && !field.isAncestorOf(e) &&
        over.intersects(QRect(e->mapToGlobal(QPoint(0, 0)), e->size())))
      edit = e;
  ASSERT_TRUE(edit);
  auto at = [&](int character) {
    for (int x = 0; x < edit->width(); ++x)
      if (edit->cursorPositionAt(QPoint(x, edit->height() / 2)) == character)
        return edit->mapToGlobal(QPoint(x, edit->height() / 2));
    return QPoint();
  };
  // The drag starts after "red": a press left of the text opens the field's menu.
  // Each step waits for the field to have taken the one before.
  const QPoint from = at(3), to = at(0);
  const auto moveTo = [&](QPoint p) {
    return xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())}) &&
           eventually([&] { return QCursor::pos() == p; });
  };
  ASSERT_TRUE(moveTo(from));
  ASSERT_TRUE(xdotool({"mousedown", "1"}));
  ASSERT_TRUE(eventually([&] { return edit->hasFocus() && edit->cursorPosition() == 3; }))
      << "the press placed the cursor at " << edit->cursorPosition();
  ASSERT_TRUE(moveTo(to));
  EXPECT_TRUE(eventually([&] { return edit->selectedText() == "red"; }))
      << "a drag selects: " << edit->selectedText().toStdString();
  ASSERT_TRUE(xdotool({"mouseup", "1"}));
  const QPoint inRoses = at(6);
  ASSERT_TRUE(moveTo(inRoses));
  ASSERT_TRUE(xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
  EXPECT_TRUE(eventually([&] { return edit->selectedText() == "roses"; }))
      << "a double click selects the word: " << edit->selectedText().toStdString();
  field.Text("");
}

} // namespace
