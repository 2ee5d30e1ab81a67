// Every road out of the editor's changed photo, with the real window and the
// application's own routing: each asks the save question once, its Cancel
// leaves the window as it was (mode, photo, changed mark, the browser's
// place), its Don't Save lets the road go on. Once the question let the
// browser show, its own roads ask nothing more, and its open asks itself
// about a photo changed behind it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QRegularExpression>

#include "app/SideBarItem.h"
#include "app/menus/ToolButtons.h"
#include "browser/browserItem.h"
#include "platform/framework/DragItem.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/OpenFileDialog.h"
#include "tests/mainwindow/MainWindowTestSupport.h"
#include "uikit/controls/SegmentViewPiece.h"

namespace {

class LeavingTheEditor;

// One road out of the editor, and where Don't Save leads.
struct Road {
  const char* name;
  bool fromLayouts; // taken while print and layouts shows the photo's page
  void (*take)(LeavingTheEditor&);
  enum class Leads { ToTheFolder, ToTheNextPhoto, ToANewPhoto, ToTheBrowser, ToTheEnd } leads;
};

void PrintTo(const Road& r, std::ostream* os) {
  *os << r.name;
}

class LeavingTheEditor : public MainWindowTest, public ::testing::WithParamInterface<Road> {
public:
  // For the roads.
  using MainWindowTest::app;
  using MainWindowTest::temp;
  using MainWindowTest::w;

  void SetUp() override {
    MainWindowTest::SetUp();
    // The application routes to this window.
    app().MainWindowMaker = [this] { return std::shared_ptr<IMainWindow>(&w(), [](auto*) {}); };
    makeFolder("Trip");
    makePhoto("Trip/Harbour.jpg");
    makeFolder("Other");
    next = makePhoto("Next.jpg");
  }
  void TearDown() override {
    SetOpenFolderItemAnswerForTesting(nullptr);
    MainWindowTest::TearDown();
  }

  // A changed photo in the editor, its mark on the window.
  void changedPhoto() {
    doc = inEditor(true, true);
    w().SetDirty(true);
  }
  // A drop on the preview, and the turn of the loop it is handled in.
  void drop(const FolderItemRef& file) {
    auto drag = std::make_shared<DragItem>();
    drag->Files = {file};
    w().MyDisplay_DropObject(drag, 0);
    QCoreApplication::processEvents();
  }
  ToolButton* toolItem(const std::string& name) {
    return ToolButtons::itemViaIdentifier(&w().rbToolBar(), id(name));
  }
  FolderItemRef shownFolder() { return w().imageBrowser().currentView.As<FolderItem>(); }
  // A path bar segment standing for the folder.
  static SegmentViewPieceRef place(const FolderItemRef& folder) {
    auto piece = std::make_shared<SegmentViewPiece>();
    piece->Tag = Variant(folder);
    return piece;
  }

  std::shared_ptr<FakeDocument> doc;
  FolderItemRef next;
};

const Road kRoads[] = {
    {"a folder handed over by a second start", false,
     [](LeavingTheEditor& t) { t.app().SecondStart({t.temp("Trip")->NativePath()}); },
     Road::Leads::ToTheFolder},
    {"a folder dropped on the preview", false, [](LeavingTheEditor& t) { t.drop(t.temp("Trip")); },
     Road::Leads::ToTheFolder},
    {"a photo handed over by a second start", false,
     [](LeavingTheEditor& t) { t.app().SecondStart({t.next->NativePath()}); },
     Road::Leads::ToTheNextPhoto},
    {"a photo dropped on the preview", false, [](LeavingTheEditor& t) { t.drop(t.next); },
     Road::Leads::ToTheNextPhoto},
    {"Open Recent", false,
     [](LeavingTheEditor& t) {
       t.app().AddToRecentMenu(t.next);
       MenuBar::Choose(*MenuBar::Item("FileOpenRecent")->Item(0));
     },
     Road::Leads::ToTheNextPhoto},
    {"File > Open", false,
     [](LeavingTheEditor& t) {
       SetOpenFolderItemAnswerForTesting(
           [&t](const std::string&, const std::string&) { return t.next; });
       t.w()._FileOpen_Action();
     },
     Road::Leads::ToTheNextPhoto},
    {"New From Clipboard", false,
     [](LeavingTheEditor& t) {
       QImage picture(20, 10, QImage::Format_RGB32);
       picture.fill(Qt::red);
       QApplication::clipboard()->setImage(picture);
       t.w()._FileNewFromClipboard_Action();
     },
     Road::Leads::ToANewPhoto},
    {"the toolbar's browser button", false,
     [](LeavingTheEditor& t) { t.w().rbToolBar_Action(t.toolItem("backToBrowser")); },
     Road::Leads::ToTheBrowser},
    {"closing the window", false, [](LeavingTheEditor& t) { t.w().Close(); },
     Road::Leads::ToTheBrowser},
    {"the quit", false, [](LeavingTheEditor& t) { t.app().FileQuit_Action(); },
     Road::Leads::ToTheEnd},
    {"the layouts editor's way to the browser", true,
     [](LeavingTheEditor& t) { t.w().myCombiner().ShowBrowser(); }, Road::Leads::ToTheBrowser},
    {"a folder handed over while the layouts show", true,
     [](LeavingTheEditor& t) { t.app().SecondStart({t.temp("Trip")->NativePath()}); },
     Road::Leads::ToTheFolder},
    {"a photo handed over while the layouts show", true,
     [](LeavingTheEditor& t) { t.app().SecondStart({t.next->NativePath()}); },
     Road::Leads::ToTheNextPhoto},
    {"the quit while the layouts show", true,
     [](LeavingTheEditor& t) { t.app().FileQuit_Action(); }, Road::Leads::ToTheEnd},
};

} // namespace

TEST_P(LeavingTheEditor, AsksOnceAndCancelKeepsTheWindowAsItWas) {
  const Road& road = GetParam();
  changedPhoto();
  if (road.fromLayouts) {
    w().PrintMethod();
    finishSlides();
    ASSERT_EQ(w().DisplayPane, 2);
  }
  const int32_t mode = w().DisplayPane;
  const Variant place = w().imageBrowser().currentView;
  const std::string question = "Do you want to save the changes you made to the photo Beach?";

  answers = {"cancel"};
  road.take(*this);
  finishSlides();
  ASSERT_EQ(dialogs.size(), 1u) << "one question";
  EXPECT_EQ(dialogs[0].Message, question);
  EXPECT_EQ(w().DisplayPane, mode) << "Cancel keeps the mode";
  EXPECT_EQ(processor().Document, doc);
  EXPECT_TRUE(doc->Dirty);
  EXPECT_TRUE(w().Modified()) << "the changed mark stays";
  EXPECT_TRUE(w().imageBrowser().currentView == place) << "the browser's place stays";
  EXPECT_FALSE(w().IsClosed());
  EXPECT_EQ(app().QuitCode(), -1);
  if (road.fromLayouts) {
    EXPECT_EQ(w().myCombiner().PreviousDisplayPane, 1) << "its way back still leads to the editor";
  }

  answers = {"alternate"};
  road.take(*this);
  finishSlides();
  ASSERT_EQ(dialogs.size(), 2u) << "one question again, never two";
  EXPECT_EQ(dialogs[1].Message, question);
  EXPECT_EQ(doc->saves, 0);
  switch (road.leads) {
  case Road::Leads::ToTheFolder:
    EXPECT_EQ(w().DisplayPane, 0);
    ASSERT_TRUE(shownFolder());
    EXPECT_EQ(shownFolder()->NativePath(), temp("Trip")->NativePath());
    EXPECT_FALSE(doc->Dirty) << "the browser shows no changed photo";
    EXPECT_TRUE(w().LastDirty);
    break;
  case Road::Leads::ToTheBrowser:
    EXPECT_EQ(w().DisplayPane, 0);
    EXPECT_FALSE(doc->Dirty) << "the browser shows no changed photo";
    EXPECT_TRUE(w().LastDirty);
    break;
  case Road::Leads::ToTheNextPhoto:
  case Road::Leads::ToANewPhoto:
    EXPECT_EQ(w().DisplayPane, 1);
    ASSERT_TRUE(w().Document());
    EXPECT_NE(w().Document(), doc);
    EXPECT_EQ(w().Document()->Name,
              road.leads == Road::Leads::ToTheNextPhoto ? "Next" : "New Image from Clipboard");
    break;
  case Road::Leads::ToTheEnd:
    EXPECT_TRUE(w().IsClosed());
    EXPECT_EQ(app().QuitCode(), 0);
    break;
  }
}

INSTANTIATE_TEST_SUITE_P(Roads, LeavingTheEditor, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) {
                           QString name = QString::fromLatin1(info.param.name);
                           name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
                           return name.toStdString();
                         });

namespace {

class AfterTheQuestion : public LeavingTheEditor {};

} // namespace

// The browser shown after Don't Save: the sidebar and the path bar (which
// only ever change the browser's place), a second start handing over a
// folder and opening a photo there ask nothing more.
TEST_F(AfterTheQuestion, TheBrowsersRoadsAskNothingMore) {
  changedPhoto();
  answers = {"alternate"};
  app().SecondStart({temp("Trip")->NativePath()});
  finishSlides();
  ASSERT_EQ(dialogs.size(), 1u);
  ASSERT_EQ(w().DisplayPane, 0);
  auto entry = std::make_shared<SideBarItem>();
  entry->Tag = Variant(temp("Other"));
  w().mySideBar_itemSelected(entry, false);
  w().myPathBar_Action(place(temp("Trip")));
  w().myPathBar_NavButtonClicked(Variant(temp("Other")), 0);
  app().SecondStart({temp("Trip")->NativePath()});
  w().imageBrowser_OpenItem(Variant(std::make_shared<browserItem>(next)));
  finishSlides();
  EXPECT_EQ(dialogs.size(), 1u) << "no second question";
  EXPECT_EQ(w().DisplayPane, 1);
  ASSERT_TRUE(w().Document());
  EXPECT_EQ(w().Document()->Name, "Next");
}

// A photo changed while the browser shows (no road leads there now) is still
// asked about by the browser's open: the question shows it in the editor,
// and Cancel goes back to the browser with it as it was.
TEST_F(AfterTheQuestion, TheBrowsersOpenAsksForAChangedPhotoItself) {
  doc = giveDocument(400, 300, true);
  ASSERT_EQ(w().DisplayPane, 0);
  answers = {"cancel"};
  w().imageBrowser_OpenItem(Variant(std::make_shared<browserItem>(next)));
  finishSlides();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(w().DisplayPane, 0);
  EXPECT_EQ(processor().Document, doc);
  EXPECT_TRUE(doc->Dirty);
}
