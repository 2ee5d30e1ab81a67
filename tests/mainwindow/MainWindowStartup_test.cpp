// The whole start-up with the real main window, as the program runs it, over
// preference files that hold a value of another type than its reader takes,
// and with files handed over while it runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <set>

#include "app/AppMenusHost.h"
#include "app/menus/MainMenuBar.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowBordersHost.h"
#include "platform/corefoundation/CFPreferences.h"
#include "platform/framework/MenuBar.h"
#include "tests/app/AppTestSupport.h"

namespace {

constexpr const char* kOwn = "com.kelvanto.plumoraduvida";

// Every key a start reads, with the kind of value its reader takes: text,
// number, Boolean or list.
struct Key {
  const char* name;
  char kind;
  const char* domain = kOwn;
  // What else the preference file holds so that the key is read at all.
  const char* with = "";
};

const Key kReadAtStart[] = {
    {"usersFullName", 't'},
    {"usersContactLink", 't'},
    {"usersCopyright", 't'},
    {"usersEmailApp", 't'},
    {"userTagImages", 'b'},
    {"userElementsFolder", 't'},
    {"RecentItemCount", 'n'},
    {"RecentItem0", 't', kOwn, "<key>RecentItemCount</key><integer>1</integer>"},
    {"UpdateCheckLastCheck", 'n'},
    {"UpdateCheckPeriod", 'n'},
    {"MainWindow.Dimensions", 't'},
    {"imageBrowser.currentView", 't'},
    {"imageBrowser.IconSize", 'n'},
    {"imageBrowser.mode", 'n'},
    {"rbToolBar.Mode", 'n'},
    {"rbToolBar.Size", 'n'},
    {"RuzUvozoRididiStorage.currentCategory", 'n'},
    {"MainWindow.myStylesBar.visible", 'b'},
    {"MainWindow.AdvancedPanel.Visible", 'b'},
    {"MainWindow.sidebar.iPhoto", 'b'},
    {"MainWindow.sidebar.devices", 'b'},
    {"MainWindow.sidebar.places", 'b'},
    {"PreviewDisplayMetaData", 'b'},
    {"multiViewFileBrowser.splitter", 'n'},
    {"iPhotoRecentDatabases", 'l', "com.apple.iApps"},
};

class Start : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    AppMenusHost::Install();
    MainWindowBordersHost::Install();
    MenuBar::Set(MainMenuBar::Instance());
    app().MainWindowMaker = [] {
      return std::shared_ptr<IMainWindow>(MainWindow::SharedInstance());
    };
  }
  void TearDown() override {
    CFPreferencesSetReadObserverForTesting(nullptr);
    IBordersHost::Set(nullptr);
    AppTest::TearDown();
  }
  // The domain's preference file, holding the entries given as XML.
  void preferences(const std::string& domain, const std::string& entries) {
    std::ofstream(temp("config/" + domain + ".plist")->NativePath(), std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << entries
        << "</dict></plist>\n";
    CFPreferencesDiscardForTesting();
  }
  // Whether the start went all the way: the main window up, its last
  // checkpoint passed, and no error report.
  void expectStarted(const std::string& what) {
    EXPECT_TRUE(app().MainWindowOpen) << what;
    EXPECT_TRUE(MainWindow::Exists() && MainWindow::Instance().isVisible()) << what;
    ASSERT_FALSE(checkpoints.empty()) << what;
    EXPECT_EQ(checkpoints.back(), "") << what;
    EXPECT_TRUE(reports.empty()) << what;
  }
};

TEST_F(Start, FilesHandedOverWhileItStartsOpenInTheOrderTheyCame) {
  auto photo = [this](const char* name) {
    const FolderItemRef f = temp(name);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    EXPECT_TRUE(image.save(QString::fromStdString(f->NativePath()), "JPG"));
    return f;
  };
  const FolderItemRef first = photo("first.jpg"), second = photo("second.jpg");
  app().OpenDocument(first); // the start's own file
  bool handed = false;
  // A later start's request arrives in the event turn the opening window
  // gives, after the window has said it is open.
  CFPreferencesSetReadObserverForTesting([&](const std::string&, const std::string& key) {
    if (key == "MainWindow.Dimensions")
      QTimer::singleShot(0, qApp, [&] {
        handed = true;
        app().SecondStart({second->NativePath()});
      });
  });
  app().Event_Open();
  CFPreferencesSetReadObserverForTesting(nullptr);
  expectStarted("two files");
  ASSERT_TRUE(handed) << "handed over before the start ended";
  // The start's own first, the one handed over in a turn of its own.
  EXPECT_TRUE(QTest::qWaitFor(
      [] {
        const PlumoraDocumentRef shown = MainWindow::Instance().Document();
        return shown && shown->Name == "second";
      },
      5000))
      << "the last one wins";
  EXPECT_EQ(MainWindow::Instance().DisplayPane, 1);
}

// A run that ends as the program's does lets go of what its start changed
// in the menu bar: the next run in the same process starts from a whole bar.
TEST_F(Start, TheNextRunStartsFromTheWholeMenuBar) {
  app().Event_Open();
  expectStarted("the first run");
  ASSERT_FALSE(MenuBar::Item("ViewBrowseMyDuvida")) << "the start removed it";
  TearDown();
  SetUp();
  EXPECT_TRUE(MenuBar::Item("ViewBrowseMyDuvida"));
  EXPECT_TRUE(MenuBar::Item("menuskFileShareAddtoiPhoto"));
  app().Event_Open();
  expectStarted("the next run");
  EXPECT_EQ(MenuBar::Item("HelpAboutappName")->Text, "About Plumora Duvida");
}

TEST_F(Start, TheTableHoldsEveryKeyAStartReads) {
  preferences(kOwn, "<key>RecentItemCount</key><integer>1</integer>"
                    "<key>RecentItem0</key><string>/nowhere/a.plumPhoto</string>");
  std::set<std::string> read;
  CFPreferencesSetReadObserverForTesting(
      [&](const std::string& domain, const std::string& key) { read.insert(domain + " " + key); });
  app().Event_Open();
  CFPreferencesSetReadObserverForTesting(nullptr);
  expectStarted("a start");
  std::set<std::string> listed;
  for (const Key& k : kReadAtStart)
    listed.insert(std::string(k.domain) + " " + k.name);
  EXPECT_EQ(read, listed);
}

struct Case {
  Key key;
  const char* value;
  // A list or dictionary where a plain value is read (or the other way
  // round) cannot be converted; a text where a number is read converts, to 0.
  bool converts;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.key.name << " = " << c.value;
}

std::vector<Case> cases() {
  std::vector<Case> out;
  for (const Key& k : kReadAtStart) {
    if (k.kind != 'l')
      out.push_back({k, "<array><string>x</string></array>", false});
    out.push_back({k, "<dict><key>x</key><integer>1</integer></dict>", false});
    if (k.kind != 't')
      out.push_back({k, "<string>many</string>", k.kind != 'l'});
  }
  return out;
}

class OfAnotherType : public Start, public ::testing::WithParamInterface<Case> {};

TEST_P(OfAnotherType, StartsWithTheDefaultAndLogsTheKeyOnce) {
  const Case& c = GetParam();
  const std::string what = std::string(c.key.name) + " = " + c.value;
  preferences(c.key.domain, std::string(c.key.with) + "<key>" + c.key.name + "</key>" + c.value);
  app().Event_Open();
  expectStarted(what);
  const std::string line = std::string("The preference \"") + c.key.name +
                           "\" holds a value of another type; its default is used";
  // The program's own keys are logged; another program's are only left alone.
  const bool logged = !c.converts && std::string(c.key.domain) == kOwn;
  EXPECT_EQ(std::count(logLines.begin(), logLines.end(), line), logged ? 1 : 0) << what;
}

INSTANTIATE_TEST_SUITE_P(EveryKeyReadAtStart, OfAnotherType, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.key.name;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name + "_" + std::to_string(info.index);
                         });

} // namespace
