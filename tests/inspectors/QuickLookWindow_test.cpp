/*
 * Drives the quick look window through its public face: items go in by DisplayFile, keys through
 * its edit field, presses through the mouse, and the results are read from its items, title,
 * button boxes and closed state. Drawing is checked by recording the Quartz calls made while the
 * window is grabbed, or by comparing grabbed pixels. The button boxes are filled in by painting,
 * so a test that reads or clicks them grabs the window first. The normal window is shared, and
 * once closed it is replaced by a new one at the next request. The full-screen view is usually a
 * second window opened from it.
 */
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Preferences.h"
#include "browser/IBrowserPhotoLibrary.h"
#include "browser/browserItem.h"
#include "document/PlumoraDocument.h"
#include "imagefiles/ExtendedPicture.h"
#include "inspectors/QuickLookWindow.h"
#include "platform/carbon/QuickDraw.h"
#include "platform/coregraphics/DisplayProfile.h"
#include "platform/imageio/IccProfile.h"
#include "sidebar/iPhotoItem.h"
#include "tests/graphics/RecordingContext.h"
#include "tests/inspectors/InspectorsTestSupport.h"

namespace {

struct Box {
  double x, y, w, h;
};

// Compares exactly, up to the few last bits that DOUBLE_EQ forgives, so the expected boxes must
// already carry the window's rounding.
void expectBox(const CGRect& r, const Box& want) {
  EXPECT_DOUBLE_EQ(r.origin.x, want.x);
  EXPECT_DOUBLE_EQ(r.origin.y, want.y);
  EXPECT_DOUBLE_EQ(r.size.width, want.w);
  EXPECT_DOUBLE_EQ(r.size.height, want.h);
}

// Every Quartz context begun while it lives is recorded.
struct Recorder {
  // The observer holds a pointer to this object, so the destructor must take it out. It clears the
  // observer instead of restoring an earlier one: let only one Recorder live at a time.
  Recorder() {
    SetQDContextObserverForTesting([this](CGContextRef c) { calls.attach(c); });
  }
  ~Recorder() { SetQDContextObserverForTesting(nullptr); }
  // The images drawn, as top-left boxes in a window of height H.
  std::vector<Box> images(double H) const {
    std::vector<Box> out;
    // Quartz counts y upwards from the bottom, so the top edge is H - y - height. With H = 384, an
    // image 256 high at y = 85 has its top at 384 - 85 - 256 = 43.
    for (const RecordedCall& c : calls.named("CGContextDrawImage"))
      out.push_back({c.args[0], H - c.args[1] - c.args[3], c.args[2], c.args[3]});
    return out;
  }
  RecordingContext calls;
};

class QuickLook : public InspectorTest {
protected:
  // The shared window sized w by h, showing a picture of pw by ph.
  QuickLookWindow& showing(int pw, int ph, int w = 512, int h = 384) {
    // The size is set after Show, so it replaces whatever frame the window opened with. The
    // reference is to the shared window and stays the same one until that window is closed.
    QuickLookWindow& q = QuickLookWindow::Instance();
    q.DisplayFile(Variant(TwoTone(pw, ph)), false, "Photo");
    q.Show();
    q.resize(w, h);
    return q;
  }
  // Keys are sent to the edit field, not to the window itself; the field lies outside the visible
  // area and serves to receive them.
  void key(QuickLookWindow& q, const char* text) { QTest::keyClicks(&q.EditField1, text); }
};

TEST(QuickLookGeometry, PicturesFitTheirArea) {
  // The normal boxes fit an area 40 narrower and 128 lower than the window, starting at 20, 43.
  // For 400x100 the scale is 472 / 400 = 1.18, giving 472x118, centred at 43 + (256 - 118) / 2 =
  // 112. For 1600x1200 the height decides: 256 / 1200 makes the width 341.3, cut to 341, and the
  // left edge 85.5 is cut to 85. Small pictures are enlarged. Full screen has no margins: 100x50
  // grows 14.4 times to 1440x720, leaving 90 above.
  const struct {
    int W, H, pw, ph;
    bool fullScreen;
    Box want;
  } cases[] = {
      {512, 384, 1600, 1200, false, {85, 43, 341, 256}},
      {512, 384, 100, 100, false, {128, 43, 256, 256}},
      {512, 384, 400, 100, false, {20, 112, 472, 118}},
      {1440, 900, 1600, 1200, true, {120, 0, 1200, 900}},
      {1440, 900, 100, 50, true, {0, 90, 1440, 720}},
      // No picture: a zero side, or a window smaller than its margins.
      {512, 384, 0, 100, false, {0, 0, 0, 0}},
      {512, 384, 100, 0, true, {0, 0, 0, 0}},
      {30, 300, 100, 100, false, {0, 0, 0, 0}},
      {300, 80, 100, 100, false, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // Names the case in a failure message, since the expectations sit in a helper shared by all
    // rows.
    SCOPED_TRACE(std::to_string(c.pw) + "x" + std::to_string(c.ph) + " in " + std::to_string(c.W) +
                 "x" + std::to_string(c.H));
    expectBox(QuickLookWindow::PictureBounds(c.W, c.H, c.pw, c.ph, c.fullScreen), c.want);
  }
}

TEST_F(QuickLook, TheWindowAsLaidOut) {
  QuickLookWindow& q = QuickLookWindow::Instance();
  // Asking for the instance is enough to set this flag; the window need not be visible yet.
  EXPECT_TRUE(app().QuickLookOpen);
  EXPECT_FALSE(q.Visible());
  EXPECT_EQ(q.Style(), 1);
  EXPECT_TRUE(q.windowFlags() & Qt::Tool);
  EXPECT_EQ(q.Title(), "Untitled");
  EXPECT_EQ(q.Width(), 512);
  // The same 19 is added to the window's height and to the edit field's top, so the content sits
  // that much lower in a window that much taller.
  EXPECT_EQ(q.Height(), 384 + 19);
  EXPECT_EQ(q.MinWidth(), 64);
  EXPECT_EQ(q.MaxHeight(), 32000);
  EXPECT_TRUE(q.Resizeable);
  // Starting at -54 and 26 wide, the field ends at -28, left of the window's edge: out of sight
  // but able to take keys.
  EXPECT_EQ(q.EditField1.geometry(), QRect(-54, 8 + 19, 26, 22));
  ASSERT_TRUE(q.iconFullScreenEnter && q.iconFullScreenExit && q.iconClose);
  // The box is empty because nothing has been painted yet.
  expectBox(q.iconFullScreenLocation, {0, 0, 0, 0});
}

TEST_F(QuickLook, PaintingDrawsThePictureAndTheFullScreenButton) {
  QuickLookWindow& q = showing(1600, 1200);
  // Begun just before the grab, so drawing from the earlier showing is not counted.
  Recorder recorder;
  q.grab();
  // The 384 must equal the height given by showing(), as the flip from bottom to top depends on
  // it.
  const std::vector<Box> drawn = recorder.images(384);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_DOUBLE_EQ(drawn[0].x, 85);
  EXPECT_DOUBLE_EQ(drawn[0].y, 43);
  EXPECT_DOUBLE_EQ(drawn[0].w, 341);
  EXPECT_DOUBLE_EQ(drawn[0].h, 256);
  // Painting has now stored the box that mouse presses are tested against, and it agrees with
  // where the second image was drawn.
  expectBox(q.iconFullScreenLocation, {241, 335, 31, 29});
  EXPECT_DOUBLE_EQ(drawn[1].x, 241);
  EXPECT_DOUBLE_EQ(drawn[1].y, 335);
}

TEST_F(QuickLook, TheFullScreenViewDrawsItsButtonPanel) {
  QuickLookWindow& q = QuickLookWindow::Instance();
  // Passing true turns the shared window itself into the full-screen view, with no normal window
  // behind it.
  q.DisplayFile(Variant(TwoTone(1600, 1200)), true, "Photo");
  q.Show();
  EXPECT_TRUE(q.IsFullScreenView());
  EXPECT_TRUE(q.FullScreen());
  EXPECT_EQ(q.Transparency(), 100);
  Recorder recorder;
  q.grab();
  // Read from the window rather than written as numbers, because the view's size follows the
  // screen. At 1440 by 900 the first box would start at 720 - 50 = 670 and 900 - 100 = 800.
  const double W = q.Width(), H = q.Height();
  expectBox(q.iconFullScreenLocation, {W / 2 - 50, H - 100, 42, 40});
  expectBox(q.iconCloseLocation, {W / 2 + 12, H - 96, 33, 33});
  // One image more than in the normal window, which has no close button.
  EXPECT_EQ(recorder.images(H).size(), 3u);
  // A negative vertical offset points down in Quartz's upward coordinates.
  EXPECT_TRUE(near(recorder.calls.named("CGContextSetShadow").front().args, {0, -10, 15}));
}

TEST_F(QuickLook, WhatEachKindOfItemShows) {
  QuickLookWindow& q = QuickLookWindow::Instance();
  // An image file: its first image, upright, under its name.
  q.DisplayFile(Variant(TaggedJpeg("turned.jpg", 300, 200, {{"Exif.Image.Orientation", "6"}})),
                false, "ignored");
  ASSERT_EQ(q.Items().size(), 1u);
  // Orientation 6 calls for a quarter turn, so the 300 by 200 stored in the file must come out as
  // 200 by 300.
  EXPECT_EQ(q.Items()[0]->Width(), 200);
  EXPECT_EQ(q.Items()[0]->Height(), 300);
  EXPECT_EQ(q.Title(), "turned.jpg");
  ASSERT_TRUE(q.myWindowMenuItem);
  // The menu row must follow the file's name too, not the title argument, which a file overrides.
  EXPECT_EQ(q.myWindowMenuItem->Text, "turned.jpg") << "its Window-menu row";

  // A Picture under the title given; an ExtendedPicture keeps it.
  q.DisplayFile(Variant(TwoTone(40, 30)), false, "Rendered");
  ASSERT_EQ(q.Items().size(), 1u);
  // Each item in this test has a width of its own, so the width tells which source was really
  // shown.
  EXPECT_EQ(q.Items()[0]->Width(), 40);
  EXPECT_EQ(q.Title(), "Rendered");
  q.DisplayFile(Variant(ExtendedPicture::CreateConvertingToCGImage(TwoTone(20, 10))), false,
                "other");
  ASSERT_EQ(q.Items().size(), 1u);
  EXPECT_EQ(q.Items()[0]->Width(), 20);
  // The ExtendedPicture was given "other", so this expects the title of the previous call to stay.
  EXPECT_EQ(q.Title(), "Rendered");

  // A photo of the iPhoto library: its image file.
  auto photo = std::make_shared<iPhotoItem>();
  photo->ImagePath = ImageFile("library.png", 64, 48)->NativePath();
  q.DisplayFile(Variant(photo), false, "");
  ASSERT_EQ(q.Items().size(), 1u);
  EXPECT_EQ(q.Items()[0]->Width(), 64);
  EXPECT_EQ(q.Title(), "library.png");

  // The same photo as the browser lists it.
  struct ListedPhoto : IBrowserPhoto {
    FolderItemRef file;
    std::string PhotoCaption() const override { return ""; }
    std::string PhotoMediaType() const override { return "Image"; }
    std::string PhotoImagePath() const override { return file->NativePath(); }
    FolderItemRef File() const override { return file; }
    std::optional<Date> PhotoDate() const override { return std::nullopt; }
    // This and KeptPreview give null, so the picture is expected from the file.
    ExtendedPictureRef DynamicPreview() override { return nullptr; }
    void DisposeDynamicPreview() override {}
    std::string PreviewPath() const override { return ""; }
    ExtendedPictureRef KeptPreview() const override { return nullptr; }
    int32_t KeptPreviewSize() const override { return 0; }
    void KeepPreview(const ExtendedPictureRef&, int32_t) override {}
  };
  auto listed = std::make_shared<ListedPhoto>();
  listed->file = ImageFile("listed.png", 32, 24);
  q.DisplayFile(Variant(listed), false, "");
  ASSERT_EQ(q.Items().size(), 1u);
  EXPECT_EQ(q.Items()[0]->Width(), 32);
  EXPECT_EQ(q.Title(), "listed.png");

  // A border and a 1-Click style show their previews.
  for (const char* folder : {"Borders", "1-Click Styles"}) {
    FolderItemRef file = ResourceFile(folder);
    // The test needs the program's resources in place; without them it stops here rather than pass
    // a null file on.
    ASSERT_TRUE(file) << folder;
    q.DisplayFile(Variant(file), false, "");
    EXPECT_EQ(q.Items().size(), 1u) << folder;
    EXPECT_EQ(q.Title(), file->Name());
  }

  // Nothing it knows, an iPhoto photo without a file: no picture.
  q.DisplayFile(Variant(int32_t(7)), false, "");
  EXPECT_TRUE(q.Items().empty());
  q.DisplayFile(Variant(std::make_shared<iPhotoItem>()), false, "");
  EXPECT_TRUE(q.Items().empty());
  q.DisplayFile(Variant(makeFile("notes.txt", "hello")), false, "");
  EXPECT_TRUE(q.Items().empty());
  // The title changes to the file's name even when the file yields no picture.
  EXPECT_EQ(q.Title(), "notes.txt");
}

TEST_F(QuickLook, ADocumentShowsItsMidSizePreviewOrItsThumbnail) {
  auto document = PlumoraDocument::CreateWithImage(TwoTone(1500, 1000), "Beach");
  ASSERT_TRUE(document);
  FolderItemRef package = temp("Beach.plumPhoto");
  ASSERT_TRUE(document->Save(package));
  QuickLookWindow& q = QuickLookWindow::Instance();
  q.DisplayFile(Variant(package), false, "");
  ASSERT_EQ(q.Items().size(), 1u);
  // Neither the 1500 of the image nor a thumbnail's width, so the mid-size preview must have been
  // read.
  EXPECT_EQ(q.Items()[0]->Width(), 1024);
  EXPECT_EQ(q.Title(), "Beach.plumPhoto");

  // Must succeed, or the next call would find the mid-size preview again and the fallback would go
  // untested.
  ASSERT_TRUE(package->Child("MidSizePreview.jpg")->Delete());
  q.DisplayFile(Variant(package), false, "");
  ASSERT_EQ(q.Items().size(), 1u);
  // Only a range is checked: the thumbnail may be up to 256 wide, but must not be empty.
  EXPECT_LE(q.Items()[0]->Width(), 256);
  EXPECT_GT(q.Items()[0]->Width(), 0);
}

TEST_F(QuickLook, ABrowserEntryShowsItsFileOrElseItsIcon) {
  QuickLookWindow& q = QuickLookWindow::Instance();
  q.DisplayFile(Variant(std::make_shared<browserItem>(ImageFile("shot.jpg", 90, 60))), false, "");
  ASSERT_EQ(q.Items().size(), 1u);
  EXPECT_EQ(q.Items()[0]->Width(), 90);
  EXPECT_EQ(q.Title(), "shot.jpg");

  for (FolderItemRef f : {makeFolder("Trips"), makeFile("readme.txt", "text")}) {
    auto entry = std::make_shared<browserItem>(f);
    q.DisplayFile(Variant(entry), false, "");
    // Checked before the branch below, so the name is required with or without an icon.
    EXPECT_EQ(q.Title(), f->Name());
    if (!entry->iconRef) {
      EXPECT_TRUE(q.Items().empty()); // no icon theme on this machine
      continue;
    }
    ASSERT_EQ(q.Items().size(), 1u) << f->Name();
    // The icon is shown as a 512 square, for the folder and the text file alike.
    EXPECT_EQ(q.Items()[0]->Width(), 512);
    EXPECT_EQ(q.Items()[0]->Height(), 512);
  }
}

// A style or border file that is a link to a device, or a FIFO, says what
// opening it says: it is no regular file; it is never read or waited on.
TEST_F(QuickLook, AStyleOrBorderThatIsNoRegularFileSaysSo) {
  QuickLookWindow& q = QuickLookWindow::Instance();
  // Neither symlink nor mkfifo creates missing parent folders, so this one has to exist first.
  makeFolder("styles");
  const struct {
    const char* name;
    // Returns void because the ASSERT macros inside the functions need that. A failing one leaves
    // only its function, not the test.
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"Warm Glow.oneClick",
       [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }},
      {"Pipe.oneClick", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"Gold Leaf.plumBorder",
       [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }},
  };
  ::alarm(60); // a read that waits on the FIFO ends the test
  // The alarm covers all the cases together. Its signal would end the whole process, later tests
  // included, so it is cancelled after the loop.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FolderItemRef file = temp(std::string("styles/") + c.name);
    c.make(file->NativePath());
    // The list gathers across calls; emptied here, it must hold exactly one dialog for each case.
    dialogs.clear();
    q.DisplayFile(Variant(std::make_shared<browserItem>(file)), false, "");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].Message,
              std::string("Plumora Duvida Was Unable To Open The File \"") + c.name + "\".");
    EXPECT_EQ(dialogs[0].Explanation, "The file couldn't be used because it is not a regular file "
                                      "(a device, pipe or socket).");
    EXPECT_EQ(q.Title(), c.name);
  }
  ::alarm(0);
}

TEST_F(QuickLook, ANewItemReplacesTheOld) {
  QuickLookWindow& q = QuickLookWindow::Instance();
  q.DisplayFile(Variant(TwoTone(10, 10)), false, "a");
  q.DisplayFile(Variant(TwoTone(30, 10)), false, "b");
  ASSERT_EQ(q.Items().size(), 1u);
  // The second picture's width: what is left is the new item, not the first one.
  EXPECT_EQ(q.Items()[0]->Width(), 30);
  q.RemoveAllItems();
  EXPECT_TRUE(q.Items().empty());
}

TEST_F(QuickLook, FOpensAndClosesTheFullScreenView) {
  for (const char* f : {"f", "F"}) {
    // The previous round closed its window, so the second round works on a new one.
    QuickLookWindow& q = showing(160, 120);
    key(q, f);
    QuickLookWindow* view = q.OpenedFullScreenView();
    ASSERT_TRUE(view) << f;
    EXPECT_TRUE(view->IsFullScreenView());
    EXPECT_TRUE(view->Visible());
    EXPECT_EQ(view->Parent, &q);
    ASSERT_EQ(view->Items().size(), 1u);
    // The same object, not a copy: the view shares the picture with the window that opened it.
    EXPECT_EQ(view->Items()[0], q.Items()[0]);
    key(*view, f);
    // The closed view can still be asked, as closing does not destroy it at once; these tests rely
    // on that.
    EXPECT_TRUE(view->IsClosed());
    EXPECT_FALSE(q.IsClosed());
    EXPECT_TRUE(app().QuickLookOpen);
    // The letter acted as a command and must not remain as text.
    EXPECT_TRUE(q.EditField1.text().isEmpty());
    q.Close();
  }
}

TEST_F(QuickLook, EscapeOnlyLeavesTheFullScreenView) {
  QuickLookWindow& q = showing(160, 120);
  // Escape is sent first as a typed character, then below as a key press; the normal window must
  // ignore both.
  key(q, "\x1b");
  EXPECT_FALSE(q.OpenedFullScreenView());
  EXPECT_FALSE(q.IsClosed());
  QTest::keyClick(&q.EditField1, Qt::Key_Escape);
  EXPECT_FALSE(q.OpenedFullScreenView());
  key(q, "f");
  QuickLookWindow* view = q.OpenedFullScreenView();
  ASSERT_TRUE(view);
  QTest::keyClick(&view->EditField1, Qt::Key_Escape);
  EXPECT_TRUE(view->IsClosed());
  EXPECT_FALSE(q.IsClosed());
}

TEST_F(QuickLook, SpaceEndsTheQuickLook) {
  QuickLookWindow& q = showing(160, 120);
  key(q, "f");
  QuickLookWindow* view = q.OpenedFullScreenView();
  ASSERT_TRUE(view);
  // Sent to the view, yet it closes the window behind it as well, unlike F and Escape, which close
  // the view alone.
  QTest::keyClick(&view->EditField1, Qt::Key_Space);
  EXPECT_TRUE(view->IsClosed());
  EXPECT_TRUE(q.IsClosed());
  EXPECT_FALSE(app().QuickLookOpen);

  QuickLookWindow& again = showing(160, 120);
  // Comparing addresses shows a new window only because the closed one still occupies its own.
  EXPECT_NE(&again, &q);
  EXPECT_TRUE(app().QuickLookOpen);
  QTest::keyClick(&again.EditField1, Qt::Key_Space);
  EXPECT_TRUE(again.IsClosed());
  EXPECT_FALSE(app().QuickLookOpen);
}

TEST_F(QuickLook, WithoutAPictureFDoesNothingAndTypingNeverFillsTheField) {
  QuickLookWindow& q = QuickLookWindow::Instance();
  q.DisplayFile(Variant(int32_t(1)), false, "");
  q.Show();
  // Besides the F keys, which need a picture, plain characters are typed to see that the field is
  // emptied of them too.
  key(q, "fFxy1");
  EXPECT_FALSE(q.OpenedFullScreenView());
  EXPECT_TRUE(q.EditField1.text().isEmpty());
  EXPECT_FALSE(q.IsClosed());
}

TEST_F(QuickLook, TheButtonsAnswerPressesOnTheirEdges) {
  QuickLookWindow& q = showing(160, 120);
  // Without this paint the button's box would still be empty and no press could hit it.
  q.grab();
  // Just outside the full-screen button: the chrome's move, no view.
  QTest::mousePress(&q, Qt::LeftButton, {}, QPoint(240, 340));
  QTest::mouseRelease(&q, Qt::LeftButton, {}, QPoint(240, 340));
  EXPECT_FALSE(q.OpenedFullScreenView());
  // Its bottom-right corner is inside.
  QTest::mouseClick(&q, Qt::LeftButton, {}, QPoint(241 + 31, 335 + 29));
  QuickLookWindow* view = q.OpenedFullScreenView();
  ASSERT_TRUE(view);
  view->grab();
  // Copied before the click, which closes the view. This time the near corner is tried.
  const CGRect close = view->iconCloseLocation;
  const QPoint corner(static_cast<int>(close.origin.x), static_cast<int>(close.origin.y));
  QTest::mouseClick(view, Qt::LeftButton, {}, corner);
  EXPECT_TRUE(view->IsClosed());
  EXPECT_TRUE(q.IsClosed());
  EXPECT_FALSE(app().QuickLookOpen);
}

TEST_F(QuickLook, TheFullScreenButtonOfTheViewReturnsToTheWindow) {
  QuickLookWindow& q = showing(160, 120);
  key(q, "f");
  QuickLookWindow* view = q.OpenedFullScreenView();
  ASSERT_TRUE(view);
  view->grab();
  // The view has its own button box, set by its own grab. Its far corner must count as well, and
  // the press closes only the view.
  const CGRect button = view->iconFullScreenLocation;
  QTest::mouseClick(view, Qt::LeftButton, {},
                    QPoint(static_cast<int>(button.origin.x + button.size.width),
                           static_cast<int>(button.origin.y + button.size.height)));
  EXPECT_TRUE(view->IsClosed());
  EXPECT_FALSE(q.IsClosed());
}

TEST_F(QuickLook, OnlyTheNormalWindowStoresItsFrameForTheNextOpening) {
  QuickLookWindow& q = showing(160, 120, 600, 450);
  key(q, "f");
  QuickLookWindow* view = q.OpenedFullScreenView();
  ASSERT_TRUE(view);
  view->Close();
  // Closing the view has stored nothing, so the default passed in comes back.
  EXPECT_EQ(Preferences::Value("QuickLookWindow.Dimensions", Variant("")).StringValue(), "");
  // Read while the window is still open, to compare with what closing stores.
  const std::string frame = q.Dimensions();
  q.Close();
  EXPECT_EQ(Preferences::Value("QuickLookWindow.Dimensions", Variant("")).StringValue(), frame);

  QuickLookWindow& next = QuickLookWindow::Instance();
  EXPECT_NE(&next, &q);
  // The frame carries over to the new window, the pictures do not.
  EXPECT_TRUE(next.Items().empty());
  EXPECT_EQ(next.Width(), 600);
  EXPECT_EQ(next.Height(), 450);
}

} // namespace

// A screen with a profile of its own (here Adobe RGB) gets the photo converted
// to it; the window's own pictures (the full-screen button) stay as they are.
TEST_F(QuickLook, ThePhotoIsDrawnInTheScreensProfileAndItsButtonIsNot) {
  PictureRef red = Picture::Create(400, 300);
  // One flat red, with 180 between red and green, lets the loop below tell the photo's pixels from
  // the rest.
  red->image().fill(qRgb(220, 40, 40));
  QuickLookWindow& q = QuickLookWindow::Instance();
  q.DisplayFile(Variant(red), false, "Photo");
  q.Show();
  q.resize(512, 384);
  // Both grabs are brought to one format so that their pixel values can be compared directly.
  const QImage plain = q.grab().toImage().convertToFormat(QImage::Format_RGB32);
  DisplayProfile::SetForTesting(IccProfile::AdobeRGB());
  q.Refresh(true);
  const QImage managed = q.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Placed ahead of the ASSERT, which can leave the test early, so that the Adobe RGB profile is
  // not left set for later tests.
  DisplayProfile::SetForTesting("");
  ASSERT_EQ(plain.size(), managed.size());
  int changed = 0, others = 0;
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x) {
      if (plain.pixel(x, y) == managed.pixel(x, y))
        continue;
      ++changed;
      // Only the photo's pixels (its red, its edges over the background) change.
      if (qRed(plain.pixel(x, y)) < qGreen(plain.pixel(x, y)) + 60)
        ++others;
    }
  // The photo covers about 341 by 256 = 87296 pixels in this window, so 60000 asks for most of it
  // to change while leaving room for some that do not.
  EXPECT_GT(changed, 300 * 200);
  EXPECT_EQ(others, 0);
}
