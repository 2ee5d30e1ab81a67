// Files the desktop hands the program, end to end: the application's routing
// with the real readers and the real main window. A file that cannot be used
// says why, in the reader's words; a layout that is read shows in print and
// layouts.
#include <gtest/gtest.h>

#include <QMimeData>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/App.h"
#include "app/AppCatalogues.h"
#include "app/SecondLaunch.h"
#include "app/menus/ToolButtons.h"
#include "app/otherSharedComponents.h"
#include "layouts_editor/EmbeddedCombiner.h"
#include "platform/framework/DragItem.h"
#include "platform/framework/OpenFileDialog.h"
#include "platform/framework/Text.h"
#include "tests/mainwindow/MainWindowTestSupport.h"
#include "tests/support/StandInPrograms.h"

namespace {

// Sends files through the application's own entry points, OpenDocument and SecondStart, and
// follows them into the window. SetUp gives the application its real style, border and layout
// readers and has it use the window of the fixture, so that the routing, the reading and the
// display are tested together. Each file is written below "in/", apart from its final place, which
// lets a test tell a file that stayed from one that was taken in. The outcome is read from
// dialogs, from the document, or from the layout chooser.
class OpenedFiles : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    app().StyleCatalogue = std::make_shared<AppStyleCatalogue>();
    app().BorderCatalogue = std::make_shared<AppBorderCatalogue>();
    app().LayoutReader = std::make_shared<AppLayoutReader>();
    // The test owns the window.
    app().MainWindowMaker = [this] { return std::shared_ptr<IMainWindow>(&w(), [](auto*) {}); };
  }

  // The first count bytes of a file of the staged resources.
  static std::string resourceHead(const std::string& relative, size_t count) {
    FolderItemRef file = otherSharedComponents::ResourcesFolder();
    for (const std::string& step : Split(relative, "/"))
      file = file->Child(step);
    return bytesOf(file).substr(0, count);
  }
  // An icon file of the test fixtures.
  static std::string iconFixture(const std::string& name) {
    // PD_TEST_FIXTURES must be set, because a std::string cannot be made from a null pointer. A
    // fixture that cannot be opened gives an empty string.
    std::ifstream in(std::string(std::getenv("PD_TEST_FIXTURES")) + "/imagefiles/" + name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // A 40 x 20 EPS page whose left half is red.
  static std::string eps() {
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 40 20\n"
           "1 0 0 setrgbcolor 0 0 20 20 rectfill showpage\n%%EOF\n";
  }
  std::vector<std::string> chooserNames() {
    std::vector<std::string> names;
    for (const auto& item : w().myCombiner().layoutSelector.item)
      names.push_back(item.Caption);
    return names;
  }
};

TEST_F(OpenedFiles, EveryFileThatCannotBeUsedSaysWhyAndStaysWhereItWas) {
  // A complete picture, 4 x 4 pixels of 3 bytes making 48, so the refusal has to come from the
  // format and not from damage.
  std::string ppm = "P6\n4 4\n255\n" + std::string(48, '\x7f');
  std::string randomBytes;
  // Noise by formula is the same on each run: the first two bytes are 13 and 151.
  for (int i = 0; i < 4096; ++i)
    randomBytes += static_cast<char>((i * 7919 + 13) % 251);
  // The length is given because the text contains zero bytes, at which a plain C string would end.
  // Here 22 bytes of header and the 7 letters of "garbage" make 29.
  const std::string ico("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0\x68\x04\0\0\x16\0\0\0garbage", 29);
  const std::string icns("icns\0\0\0\x30ic07\0\0\0\x20garbagegarbagegarbage12", 39);
  const struct {
    const char* file;
    std::string bytes;
    const char* message;
    const char* reason;
  } cases[] = {
      {"notes.txt", "Some notes, not a photo.\n", "Plumora Duvida Was Unable To Open The File",
       "the file is not an image of a kind this program reads"},
      {"empty.jpg", "", "Plumora Duvida Was Unable To Open The File", "the file is empty"},
      {"noise.png", randomBytes, "Plumora Duvida Was Unable To Open The File",
       "the file is not an image of a kind this program reads"},
      {"cut.jpg", bytesOf(makePhoto("whole.jpg", 64, 48)).substr(0, 400),
       "Plumora Duvida Was Unable To Open The File", "the file's JPEG data is damaged"},
      {"grey.ppm", ppm, "Plumora Duvida Was Unable To Open The File",
       "the file is in the PNM format, which this program does not read"},
      {"bad.ico", ico, "Plumora Duvida Was Unable To Open The File",
       "the file's Windows icon data is damaged"},
      {"bad.icns", icns, "Plumora Duvida Was Unable To Open The File",
       "the file's Apple icon data is damaged"},
      {"Cut.oneClick", resourceHead("1-Click Styles/Clear_Day.oneClick", 60),
       "Sorry I was unable to open the 1-Click Style called",
       "the 1-Click Style file is damaged at byte"},
      {"Text.oneClick", "just text", "Sorry I was unable to open the 1-Click Style called",
       "it is not a 1-Click Style file: its header is missing"},
      {"Cut.plumBorder", resourceHead("Borders/02_Gilded_Rope.plumBorder", 200),
       "Sorry I was unable to open the Border", "the Border file is damaged at byte"},
      {"Cut.cLay", resourceHead("CombinerLayouts/ContactSheet.cLay", 300),
       "Sorry I was unable to open the layout",
       "the layout file is cut short: its last line ends inside an object"},
  };
  for (const auto& c : cases) {
    FolderItemRef file = makeFile(std::string("in/") + c.file, c.bytes);
    dialogs.clear();
    app().OpenDocument(file);
    ASSERT_EQ(dialogs.size(), 1u) << c.file;
    EXPECT_EQ(dialogs[0].Message.rfind(c.message, 0), 0u) << c.file << ": " << dialogs[0].Message;
    EXPECT_NE(dialogs[0].Message.find(c.file), std::string::npos) << c.file;
    const std::string& why = dialogs[0].Explanation;
    // Only the beginning is compared, so a reason in the table may stop before a detail that
    // varies, such as the byte number. The closing full stop is checked on its own.
    EXPECT_EQ(why.rfind(std::string("The file couldn't be used because ") + c.reason, 0), 0u)
        << c.file << ": " << why;
    EXPECT_TRUE(why.ends_with(".")) << c.file;
    EXPECT_TRUE(temp(std::string("in/") + c.file)->Exists()) << c.file;
  }
  // The refused layout must not have been copied to the user's layouts either.
  EXPECT_FALSE(otherSharedComponents::usersCustomLayoutsFolder()->Child("Cut.cLay")->Exists());
}

// The command line, a second start and File > Open: the page of an EPS file
// on white, the largest picture of an icon with its transparency.
TEST_F(OpenedFiles, EpsAndIconFilesOpenInTheEditorByEveryRoad) {
  const struct {
    const char* file;
    std::string bytes;
    int width, height;
    bool icon;
  } cases[] = {
      {"Box.eps", eps(), 40, 20, false},
      {"Sample.ico", iconFixture("sample.ico"), 256, 256, true},
      {"Sample.icns", iconFixture("sample.icns"), 48, 48, true},
  };
  const char* roads[] = {"command line", "second start", "File > Open"};
  for (const auto& c : cases) {
    for (const char* road : roads) {
      SCOPED_TRACE(std::string(c.file) + " by the " + road);
      // Each road gets a folder of its own, so no opening meets a file left by the one before.
      FolderItemRef file = makeFile(std::string("in/") + road + "/" + c.file, c.bytes);
      dialogs.clear();
      // Comparing pointers is enough here, since road is copied from this same array.
      if (road == roads[0]) {
        app().OpenDocument(file);
      } else if (road == roads[1]) {
        app().SecondStart({file->NativePath()});
      } else {
        SetOpenFolderItemAnswerForTesting(
            [&](const std::string&, const std::string&) { return file; });
        w()._FileOpen_Action();
        SetOpenFolderItemAnswerForTesting(nullptr);
      }
      // The streamed text is evaluated only when the assertion fails, so dialogs[0] is not touched
      // while the list is empty.
      ASSERT_TRUE(dialogs.empty()) << dialogs[0].Message << " " << dialogs[0].Explanation;
      PlumoraDocumentRef doc = w().Document();
      ASSERT_TRUE(doc);
      EXPECT_EQ(doc->Name, Split(c.file, ".").front());
      EXPECT_EQ(w().DisplayPane, 1);
      const PictureRef picture = doc->ImageOriginal();
      ASSERT_TRUE(picture);
      EXPECT_EQ(picture->Width(), c.width);
      EXPECT_EQ(picture->Height(), c.height);
      if (c.icon) {
        // The fixtures' top-left quadrant is clear, the bottom-right opaque white.
        ASSERT_TRUE(picture->HasMask());
        // In the mask 255 is clear and 0 is opaque. The pixels tested lie one in from the corners,
        // for the 256-pixel icon at 1,1 and 254,254.
        EXPECT_EQ(maskValue(picture->Mask(false)->constScanLine(1)[1]), 255);
        EXPECT_EQ(maskValue(picture->Mask(false)->constScanLine(c.height - 2)[c.width - 2]), 0);
        // The top byte is masked off, so that only the colour is compared.
        EXPECT_EQ(picture->constScanLine(c.height - 2)[c.width - 2] & 0xFFFFFFu, 0xFFFFFFu);
      } else {
        EXPECT_FALSE(picture->HasMask());
        // The red square covers columns 0 to 19 of the page. Column 5 lies inside it and column 30
        // on the unpainted half, which must come out pure white.
        const Pixel32 left = picture->constScanLine(10)[5], right = picture->constScanLine(10)[30];
        EXPECT_GT(red(left), 240);
        EXPECT_LT(green(left), 16);
        EXPECT_EQ(right & 0xFFFFFFu, 0xFFFFFFu);
      }
    }
  }
}

TEST_F(OpenedFiles, AnEpsFileWithoutGhostscriptSaysSo) {
  // A named object, since it has to last until the opening is over.
  StandInPrograms nothing; // PATH holds no program
  FolderItemRef file = makeFile("in/Box.eps", eps());
  app().OpenDocument(file);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Explanation, "The file couldn't be used because Ghostscript, which draws "
                                    "EPS files, is not installed.");
  EXPECT_FALSE(w().HasDocument());
}

TEST_F(OpenedFiles, AnOpenedLayoutShowsInTheChooserAmongTheBuiltInOnes) {
  // The name inside the layout differs from the file's name. The message and the chooser show the
  // inner one, "Pair Of Frames", while the file is kept as "Pair.cLay".
  FolderItemRef file = makeFile("in/Pair.cLay", "KVPLcLay\nName: Pair Of Frames\n"
                                                "Image: 5,5,40,40\t\tFFFFFF\t1\t0\t100\n"
                                                "Image: 55,5,40,40\t\tFFFFFF\t1\t0\t100\n");
  app().OpenDocument(file);
  finishSlides();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Message, "\"Pair Of Frames\" is now added to the Layouts");
  // Being taken in moves the file: it is gone from here and present among the user's layouts.
  EXPECT_FALSE(temp("in/Pair.cLay")->Exists());
  EXPECT_TRUE(otherSharedComponents::usersCustomLayoutsFolder()->Child("Pair.cLay")->Exists());
  EXPECT_EQ(w().DisplayPane, 2);
  EmbeddedCombiner& combiner = w().myCombiner();
  EXPECT_TRUE(combiner.Configured);
  EXPECT_TRUE(combiner.SelectedLayout) << "Export and print have a layout";
  const std::vector<std::string> names = chooserNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "Pair Of Frames"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "Contact Sheet"), names.end());
}

TEST_F(OpenedFiles, FilesByAnyNameAndByLocalhostAddressesOpen) {
  // A Latin-1 name, as old archives on Linux hold them, and an address as
  // desktops pass it, in the arguments of a later start.
  const FolderItemRef latin1 = temp("caf\xE9.jpg"), spaced = makePhoto("a b.jpg");
  // The photo is written under a plain name and then renamed, so only the rename deals with the
  // odd byte.
  std::filesystem::rename(makePhoto("cafe.jpg")->path(), latin1->path());
  auto localhost = [](const FolderItemRef& f) {
    return "file://localhost" + f->URLPath().substr(std::string("file://").size());
  };
  const std::vector<std::string> files =
      SecondLaunch::FilesOfArguments({"caf\xE9.jpg", localhost(spaced)}, temp("")->NativePath());
  const char* names[] = {"caf\xE9", "a b"};
  ASSERT_EQ(files.size(), 2u);
  for (size_t i = 0; i < files.size(); ++i) {
    dialogs.clear();
    app().SecondStart({files[i]});
    EXPECT_TRUE(dialogs.empty()) << files[i] << ": "
                                 << (dialogs.empty() ? "" : dialogs[0].Explanation);
    ASSERT_TRUE(w().Document()) << files[i];
    EXPECT_EQ(w().Document()->Name, names[i]);
  }
  // A file dropped by such an address is the same file.
  QMimeData dropped;
  // Lines of a text/uri-list end with a carriage return and a line feed.
  dropped.setData("text/uri-list", QByteArray::fromStdString(localhost(latin1) + "\r\n"));
  const DragItemRef item = DragItem::FromMimeData(dropped);
  ASSERT_EQ(item->Files.size(), 1u);
  EXPECT_EQ(item->Files[0]->NativePath(), latin1->NativePath());
}

TEST_F(OpenedFiles, AFileHandedInWhileAnotherOpensOpensAfterIt) {
  const FolderItemRef first = makePhoto("first.jpg"), second = makePhoto("second.jpg");
  bool handed = false;
  // A later start's request, in an event turn while the first photo opens.
  processor().onCall = [&](const std::string& call) {
    // The second photo's opening calls Reset as well. Without the flag it would hand itself in
    // again, and so on without end.
    if (call == "Reset" && !handed) {
      handed = true;
      app().SecondStart({second->NativePath()});
    }
  };
  app().OpenDocument(first);
  ASSERT_TRUE(handed);
  ASSERT_TRUE(w().Document());
  EXPECT_EQ(w().Document()->Name, "first") << "the next waits for a turn of its own";
  // Waiting runs the event loop, where the queued request gets its turn. It gives up after 5
  // seconds.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return w().Document() && w().Document()->Name == "second"; }, 5000))
      << "the last one wins";
  EXPECT_EQ(w().PreviewTitle().Segment[1]->Caption, "second");
}

TEST_F(OpenedFiles, AStyleHandedOverLeavesRewindOffOnAnUnchangedPhoto) {
  w().OpenImage(makePhoto("photo.jpg", 60, 40), nullptr, "");
  finishSlides();
  auto enabled = [this](const char* item) {
    return ToolButtons::itemViaIdentifier(&w().rbToolBar(), id(item))->Enabled();
  };
  ASSERT_FALSE(enabled("Rewind")) << "an image file opened as it is";
  // 1 << 24 is 16 MiB, more than the style file holds, so this is the complete style and not a cut
  // one.
  const std::string style = resourceHead("1-Click Styles/Clear_Day.oneClick", 1 << 24);
  app().OpenDocument(makeFile("in/Clear Day.oneClick", style));
  finishSlides();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Message, "\"Clear Day\" is now added to the 1-Click Styles");
  EXPECT_EQ(w().DisplayPane, 1);
  EXPECT_FALSE(enabled("Rewind")) << "nothing changed the photo";
  // A change lights it, and a new row keeps it lit.
  w().SetDirty(true);
  w().SwapDisplay(1);
  EXPECT_TRUE(enabled("Rewind"));
}

} // namespace
