// Files as other programs write them, opened in the editor as a user opens
// them: each shows as ImageMagick or libtiff shows it, none ends the program,
// and an EPS file that never finishes drawing is given up at the limit the
// message names while the progress panel stays.
#include <gtest/gtest.h>

#include <QTimer>
#include <cstring>

#include "app/App.h"
#include "app/ProgressDialog.h"
#include "platform/imageio/EncapsulatedPostScript.h"
#include "platform/shell/Programs.h"
#include "tests/mainwindow/MainWindowTestSupport.h"
#include "tests/support/MeanDifference.h"
#include "tests/support/OtherTools.h"
#include "tests/support/StandInPrograms.h"

namespace {

// Opens a set of unusual image files through the window and compares the outcome with other
// decoders, or with the message the user should get. The first test goes through OpenImage and
// measures the pixels, the second through OpenBrowserItem and watches the progress panel, and the
// third lets Ghostscript run into the time limit. Each first makes sure that OtherTools has its
// images. Failure messages are gathered by a dialog sink, which is removed in TearDown because it
// refers to variables of the test.
class OpeningOddFiles : public MainWindowTest {
protected:
  void TearDown() override {
    SetMessageDialogSinkForTesting(nullptr);
    MainWindowTest::TearDown();
  }
  // Wraps a path the way OpenBrowserItem takes its entries: a Variant holding a browserItem made
  // from a FolderItem.
  static Variant entry(const std::string& path) {
    return Variant(std::make_shared<browserItem>(std::make_shared<FolderItem>(path)));
  }
};

// The decoder whose result a file is measured against.
enum class Reference { ImageMagick, Libtiff };

TEST_F(OpeningOddFiles, EveryFileOpensInTheEditorAsTheOtherToolsShowIt) {
  ASSERT_FALSE(OtherTools::OddImages().empty());
  const struct {
    const char* name;
    Reference by;
    // The largest MeanDifference accepted for the file. The two Lab files are allowed 2, the
    // others 1.
    double tolerance;
  } cases[] = {
      {"cmyk-tiles.tif", Reference::Libtiff, 1},
      {"cmyk-strips.tif", Reference::ImageMagick, 1},
      {"jpeg-strips.tif", Reference::ImageMagick, 1},
      {"lzw-tiles.tif", Reference::ImageMagick, 1},
      {"planes16.tif", Reference::ImageMagick, 1},
      {"fax.tif", Reference::ImageMagick, 1},
      {"assoc8.tif", Reference::ImageMagick, 1},
      {"assoc16.tif", Reference::ImageMagick, 1},
      {"palette4-alpha.tif", Reference::ImageMagick, 1},
      {"palette8-alpha.tif", Reference::ImageMagick, 1},
      {"lab8.tif", Reference::ImageMagick, 2},
      {"lab16.tif", Reference::ImageMagick, 2},
      {"signed-gray16.tif", Reference::ImageMagick, 1},
      {"float-gray.tif", Reference::ImageMagick, 1},
      {"bigtiff.tif", Reference::ImageMagick, 1},
      {"padded32.bmp", Reference::ImageMagick, 1},
      {"alpha32.bmp", Reference::ImageMagick, 1},
      {"ramp.png", Reference::ImageMagick, 1},
      {"ramp.tga", Reference::ImageMagick, 1},
      {"ramp.tif", Reference::ImageMagick, 1},
      {"ramp.sgi", Reference::ImageMagick, 1},
      {"ramp.ico", Reference::ImageMagick, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = OtherTools::OddImage(c.name);
    std::vector<std::string> told;
    // Replaced on each turn, because the sink refers to this turn's list. An explanation in the
    // list ends the test with the reason as its message.
    SetMessageDialogSinkForTesting([&](MessageDialog& d) { told.push_back(d.Explanation); });
    w().OpenImage(std::make_shared<FolderItem>(path), nullptr, "");
    ASSERT_TRUE(told.empty()) << told[0];
    ASSERT_TRUE(w().HasDocument());
    const PictureRef picture = w().Document()->ImageOriginal();
    ASSERT_TRUE(picture);
    const QImage reference = c.by == Reference::Libtiff ? OtherTools::LibtiffDecode(path)
                                                        : OtherTools::ImageMagickDecode(path);
    // A null image means that the other tool could not decode the file, and there would be nothing
    // to compare with.
    ASSERT_FALSE(reference.isNull());
    // Only the reference is laid over black. The picture's colours are taken as they are, and its
    // mask is not looked at.
    EXPECT_LE(MeanDifference(picture->image(), OtherTools::OverBlack(reference)), c.tolerance);
  }
}

// From the browser too, with the panel that tells what is going on.
TEST_F(OpeningOddFiles, FromTheBrowserAnOpenShowsTheProgressPanel) {
  ASSERT_FALSE(OtherTools::OddImages().empty());
  for (const char* name : {"cmyk-tiles.tif", "old-header.eps", "rgba.psd"}) {
    SCOPED_TRACE(name);
    std::string progress;
    processor().onCall = [&](const std::string& call) {
      if (call == "Reset" && app().progressWindowOpen)
        progress = ProgressDialog::Instance().StatusMessage;
    };
    w().OpenBrowserItem(entry(OtherTools::OddImage(name)));
    // The hook refers to this turn's progress string, so it is removed before the string goes out
    // of scope.
    processor().onCall = nullptr;
    ASSERT_TRUE(w().HasDocument());
    // The names all end in a dot and three letters, so four characters are cut: "cmyk-tiles.tif"
    // has 14 and leaves the 10 of "cmyk-tiles".
    EXPECT_EQ(progress,
              "Opening Image " + std::string(name).substr(0, std::strlen(name) - 4) + "...");
    EXPECT_FALSE(app().progressWindowOpen) << "closed again";
  }
}

TEST_F(OpeningOddFiles, AnEpsThatNeverEndsFailsOnceAtTheLimitItNamesWhileTheProgressShows) {
  ASSERT_FALSE(OtherTools::OddImages().empty());
  const std::string path = OtherTools::OddImage("never-ends.eps");
  // The real program has to be found before StandInPrograms takes over the search path.
  const std::string gs = Programs::Find("gs");
  ASSERT_FALSE(gs.empty());
  StandInPrograms programs;
  programs.Install("gs", "exec " + gs + " \"$@\"");
  // Kept and put back right after the opening, ahead of the assertions, so that a failure cannot
  // leave the short limit to other tests.
  const int limit = EncapsulatedPostScript::TimeLimitSeconds();
  EncapsulatedPostScript::SetTimeLimitSecondsForTesting(2);
  // What the panel said while Ghostscript drew, seen from the GUI loop.
  std::vector<std::string> seen;
  // OpenImage does not return until the drawing is given up, so this timer can fire only if events
  // are handled meanwhile. At 100 ms there is room for about 20 looks in the 2 seconds.
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&seen] {
    if (App::Instance().progressWindowOpen && ProgressDialog::Instance().isVisible())
      seen.push_back(ProgressDialog::Instance().StatusMessage);
  });
  look.start(100);
  std::vector<std::string> told;
  SetMessageDialogSinkForTesting([&](MessageDialog& d) { told.push_back(d.Explanation); });
  w().OpenImage(std::make_shared<FolderItem>(path), nullptr, "");
  EncapsulatedPostScript::SetTimeLimitSecondsForTesting(limit);
  EXPECT_FALSE(w().HasDocument());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("Ghostscript did not finish drawing it within 2 seconds"),
            std::string::npos)
      << told[0];
  EXPECT_EQ(programs.Calls("gs").size(), 1u) << "the failed draw is not made again";
  ASSERT_FALSE(seen.empty()) << "the window's loop ran while Ghostscript drew";
  EXPECT_EQ(seen.back(), "Opening Image never-ends...");
  EXPECT_FALSE(app().progressWindowOpen);
}

} // namespace
