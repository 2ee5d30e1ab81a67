/*
 * Checks the panel as a window: its geometry, the painted layout, scrolling, the frame kept
 * between windows and the colours of the picture. Layout and scroll range follow from painting the
 * canvas, so the tests paint before they read LastLayout() or the bar's Maximum(). The frame
 * travels through a single preference, which closing a panel writes and opening one reads; the
 * tests also write it directly to try unusual contents.
 */
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "foundation_bridge/CFArray.h"
#include "foundation_bridge/CFNumber.h"
#include "foundation_bridge/CFPreferences.h"
#include "foundation_bridge/CFString.h"
#include "inspectors/FileInfoWindow.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/coregraphics/DisplayProfile.h"
#include "platform/framework/Screen.h"
#include "platform/imageio/IccProfile.h"
#include "tests/inspectors/InspectorsTestSupport.h"

namespace {

class InfoPanel : public InspectorTest {
protected:
  // A panel for a small text file: five rows.
  FileInfoWindow& panel() { return FileInfoWindow::Show(makeFile("notes.txt", "hello")); }
  // Grabbing renders at once, without waiting for the event loop to deliver a paint event.
  static void paint(FileInfoWindow& w) { w.CGRectHelper1.grab(); }
  static void wheel(QWidget& target, int notches) {
    const QPointF at(20, 20);
    // Qt counts 120 units for one wheel notch, and a negative value turns the wheel towards the
    // user. Three notches therefore send -360 and should scroll down.
    QWheelEvent e(at, target.mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&target, &e);
  }
  // Takes any number of values so that incomplete frames can be stored too; a complete one is top,
  // left and height, in that order.
  static void storeFrame(const std::vector<int32_t>& values) {
    auto frame = CFArray::CreateMutable(0, nullptr);
    for (int32_t v : values)
      frame->AddValue(std::make_shared<CFNumber>(Variant(v)));
    CFPreferences::SetValue(std::make_shared<CFString>("fileInfoWindowSize"), frame->Handle());
  }
  // Gives an empty list both when nothing is stored and when the stored array has no elements.
  static std::vector<int32_t> storedFrame() {
    std::vector<int32_t> out;
    CFTypeRef v = CFPreferences::CopyAppValue(std::make_shared<CFString>("fileInfoWindowSize"));
    if (!v)
      return out;
    CFArrayPtr a = CFArray::Create(v, false);
    for (int32_t i = 0; i < a->Count(); ++i)
      out.push_back(CFNumber::ConvertToInteger(a->GetValue(i), true));
    return out;
  }
};

TEST_F(InfoPanel, TheWindowAndItsControls) {
  FileInfoWindow& w = panel();
  EXPECT_TRUE(w.windowFlags() & Qt::Tool);
  EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(w.ResizableHUD);
  EXPECT_FALSE(w.Resizeable);
  EXPECT_EQ(w.Width(), 350);
  EXPECT_EQ(w.Height(), 400);
  // Equal limits fix the width, so only the height can change.
  EXPECT_EQ(w.MinWidth(), 350);
  EXPECT_EQ(w.MaxWidth(), 350);
  EXPECT_EQ(w.MinHeight(), 366);
  // The canvas is 18 less than the window's height and the bar 61 less: 400 gives 382 and 339, and
  // 500 below gives 482 and 439.
  EXPECT_EQ(w.CGRectHelper1.geometry(), QRect(0, 19, 330, 382));
  EXPECT_EQ(w.myBar.geometry(), QRect(330, 36, 16, 339));
  EXPECT_FALSE(w.myBar.AcceptFocus());
  w.Height(500);
  EXPECT_EQ(w.CGRectHelper1.geometry(), QRect(0, 19, 330, 482));
  EXPECT_EQ(w.myBar.geometry(), QRect(330, 36, 16, 439));
}

TEST_F(InfoPanel, AnEmptyValueAddsNoRow) {
  FileInfoWindow& w = panel();
  for (const auto& [label, value] : w.Rows())
    EXPECT_FALSE(value.empty()) << label;
  // Name, kind, size, place and modification date; the count shows that the text file lacks none
  // of them.
  EXPECT_EQ(w.Rows().size(), 5u);
}

TEST_F(InfoPanel, RowsStandInTheirColumns) {
  FileInfoWindow& w = panel();
  paint(w);
  const auto& layout = w.LastLayout();
  ASSERT_EQ(layout.values.size(), 5u);
  EXPECT_TRUE(layout.picture.isEmpty());
  // Without a picture the rows begin at 0. Labels end at 41 + 80 = 121, which leaves 4 before the
  // values at 125.
  EXPECT_EQ(layout.values[0], QRectF(125, 0, 180, 14));
  EXPECT_EQ(layout.labels[0], QRectF(41, 0, 80, 14));
  // A row starts exactly where the value above it ends, so the height of one value shifts all
  // later rows.
  for (size_t i = 1; i < layout.values.size(); ++i)
    EXPECT_EQ(layout.values[i].top(), layout.values[i - 1].bottom());
}

// The picture is scaled to fit and centred in the 330 wide canvas. 256 x 128 fills the width of
// 310 and becomes 128 * 310 / 256 = 155 high. 192 x 256 is held to a height of 232, so it is 174
// wide and starts at (330 - 174) / 2 = 78.
TEST_F(InfoPanel, ThePreviewSitsAboveTheRows) {
  const struct {
    int pw, ph;
    QRectF box;
  } cases[] = {
      {256, 128, QRectF(10, 0, 310, 155)},
      {192, 256, QRectF(78, 0, 174, 232)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileInfoWindow::PreviewBounds(330, c.pw, c.ph), c.box);
    FileInfoWindow& w = panel();
    // Set directly, so the layout can be tested with an exact size and without reading an image
    // file.
    w.preview = std::make_shared<CGImage>(TwoTone(c.pw, c.ph), true);
    paint(w);
    EXPECT_EQ(w.LastLayout().picture, c.box);
    ASSERT_FALSE(w.LastLayout().values.empty());
    // The rows start 10 below the picture, at 165 and 242 in these two cases.
    EXPECT_DOUBLE_EQ(w.LastLayout().values[0].top(), c.box.height() + 10);
  }
  // A picture without width has no proportions to scale by and must give an empty box.
  EXPECT_TRUE(FileInfoWindow::PreviewBounds(330, 0, 10).isEmpty());
}

TEST_F(InfoPanel, AWrappedValueMovesTheRowsBelow) {
  FileInfoWindow& w = panel();
  paint(w);
  // Copied as a number, because the layout is renewed by the paint that follows the longer name.
  const double shortTop = w.LastLayout().values[3].top();
  w.displayFolderitem(makeFile(std::string(60, 'w') + " " + std::string(60, 'v') + ".txt", "x"));
  paint(w);
  const auto& layout = w.LastLayout();
  EXPECT_GT(layout.values[0].height(), 14);
  // Only the value wraps. The label keeps its single line, so the next row has to be placed by the
  // value's height.
  EXPECT_EQ(layout.labels[0].height(), 14);
  EXPECT_DOUBLE_EQ(layout.values[1].top(), layout.values[0].height());
  EXPECT_GT(layout.values[3].top(), shortTop);
}

TEST_F(InfoPanel, TheScrollRangeTheWheelAndATallerWindow) {
  FileInfoWindow& w = panel();
  paint(w);
  // Five rows fit: no range, and the wheel leaves the offset at 0.
  EXPECT_EQ(w.myBar.Maximum(), 0);
  wheel(w.CGRectHelper1, 3);
  EXPECT_EQ(w.myBar.Value(), 0);

  // A camera photo's rows under its preview overflow the canvas.
  w.displayFolderitem(TaggedJpeg("camera.jpg", 300, 225,
                                 {{"Exif.Image.Make", "Canon"},
                                  {"Exif.Image.Artist", "Ada"},
                                  {"Exif.Image.Software", "Camera 1.0"},
                                  {"Exif.Photo.FNumber", "28/10"},
                                  {"Exif.Photo.ISOSpeedRatings", "1600"},
                                  {"Exif.Photo.FocalLength", "50/1"},
                                  {"Exif.Photo.ExposureTime", "1/250"}}));
  // Comes after displayFolderitem, which sets a preview of its own for the new item and would
  // replace this one.
  w.preview = std::make_shared<CGImage>(TwoTone(300, 225), true);
  paint(w);
  const auto& layout = w.LastLayout();
  // The content height is the picture, the gap of 10, the span of the rows and a margin of 14 at
  // the bottom. The rows enter as a difference, so the scroll offset does not matter.
  const double total = layout.picture.height() + 10 +
                       (layout.values.back().bottom() - layout.values.front().top()) + 14;
  const int ch = w.CGRectHelper1.Height();
  ASSERT_GT(total, ch);
  // The range is the part that does not fit, cut to whole units.
  EXPECT_EQ(w.myBar.Maximum(), static_cast<int>(total - ch));

  wheel(w.CGRectHelper1, 2);
  EXPECT_EQ(w.myBar.Value(), 2);
  paint(w);
  // One notch moves the bar by 1 and the content by one pixel, so after two notches the picture's
  // top lies at -2.
  EXPECT_DOUBLE_EQ(w.LastLayout().picture.top(), -2);
  wheel(w.CGRectHelper1, 1000);
  EXPECT_EQ(w.myBar.Value(), w.myBar.Maximum());
  paint(w);
  // At the end of the range the last row plus its margin meets the canvas's lower edge; cutting
  // the range to a whole number can leave it off by less than 1.
  EXPECT_NEAR(w.LastLayout().values.back().bottom() + 14, ch, 1);

  const int before = w.myBar.Maximum();
  w.Height(w.Height() + 30);
  paint(w);
  EXPECT_EQ(w.myBar.Maximum(), before - 30);
  // Growing by 30 takes 30 off the range. The bar stood at the old maximum, so its value has to
  // come down with it, or empty space would show below the rows.
  EXPECT_EQ(w.myBar.Value(), w.myBar.Maximum());
}

TEST_F(InfoPanel, TheFrameOfTheWindowClosedLastOpensTheNext) {
  FileInfoWindow& first = panel();
  first.Top(120);
  first.Left(140);
  first.Height(420);
  FileInfoWindow& second = panel();
  second.Top(130);
  second.Left(150);
  second.Height(450);
  first.Close();
  // Each close replaces the stored frame, so the last panel to close decides where the next one
  // opens. The width is not stored.
  EXPECT_EQ(storedFrame(), (std::vector<int32_t>{120, 140, 420}));
  second.Close();
  EXPECT_EQ(storedFrame(), (std::vector<int32_t>{130, 150, 450}));

  FileInfoWindow& next = panel();
  EXPECT_EQ(next.Top(), 130);
  EXPECT_EQ(next.Left(), 150);
  EXPECT_EQ(next.Height(), 450);
  EXPECT_EQ(next.Width(), 350);
}

TEST_F(InfoPanel, AStoredFrameThatCannotBeReadIsIgnored) {
  FileInfoWindow& plain = panel();
  // Noted as the reference for the default position before any of the broken frames is stored.
  const int top = plain.Top(), left = plain.Left();
  plain.Close();
  // One frame lacks the height and the other is empty; neither may be applied in part, so even the
  // position must stay at its default.
  for (const std::vector<int32_t>& frame :
       {std::vector<int32_t>{100, 100}, std::vector<int32_t>{}}) {
    storeFrame(frame);
    FileInfoWindow& w = panel();
    EXPECT_EQ(w.Top(), top);
    EXPECT_EQ(w.Left(), left);
    EXPECT_EQ(w.Height(), 400);
    // Hidden and not closed, because closing would write this panel's own frame over the stored
    // one.
    w.Hide();
  }
  // A text where an array belongs. Its last number is 500, so a height of 400 shows that it was
  // not used.
  CFPreferences::SetValue(std::make_shared<CFString>("fileInfoWindowSize"),
                          std::make_shared<CFString>("100 100 500")->Handle());
  EXPECT_EQ(panel().Height(), 400);
}

TEST_F(InfoPanel, AFrameOffEveryScreenIsMovedOntoOne) {
  // Stands in for the real screens with one of 1440 x 900 whose top 25 rows are not available, so
  // the result does not depend on the machine.
  SetScreenProviderForTesting([] {
    Screen s;
    s.Width = s.AvailableWidth = 1440;
    s.Height = 900;
    s.AvailableTop = 25;
    s.AvailableHeight = 875;
    return std::vector<Screen>{s};
  });
  storeFrame({-4000, 9000, 500});
  FileInfoWindow& w = panel();
  // Taken away only after the panel is open, since the frame is moved onto a screen while it
  // opens.
  SetScreenProviderForTesting(nullptr);
  EXPECT_EQ(w.Height(), 500);
  EXPECT_GE(w.Top(), 25);
  // The height of 500 fits into the available 875 and is kept; only the position is moved, and the
  // lower limit is 25 + 875 = 900.
  EXPECT_LE(w.Top() + w.Height(), 900);
  EXPECT_GE(w.Left(), 0);
  EXPECT_LE(w.Left() + w.Width(), 1440);
}

// A screen's profile for the case; none again after it, however it ends.
struct ScreenProfile {
  explicit ScreenProfile(const std::string& icc) { DisplayProfile::SetForTesting(icc); }
  ~ScreenProfile() { DisplayProfile::SetForTesting(""); }
};

// A screen with a profile of its own (Adobe RGB): the panel's picture is
// drawn converted to it, as the editor's canvas draws the photo; the rows'
// text is not.
TEST_F(InfoPanel, ThePictureIsDrawnInTheScreensProfile) {
  const QRgb red = qRgb(220, 40, 40);
  PictureRef picture = Picture::Create(256, 128);
  picture->image().fill(red);
  FileInfoWindow& w = panel();
  w.preview = std::make_shared<CGImage>(picture, true);
  // Grabbed before a profile is set, as the reference. Both grabs use the same pixel format, so
  // their pixels can be compared directly.
  const QImage plain = w.CGRectHelper1.grab().toImage().convertToFormat(QImage::Format_RGB32);
  QRgb onCanvas;
  QImage managed;
  {
    // The profile lasts only for this block and is gone before the assertions below, which may
    // leave the test early.
    const ScreenProfile adobe(IccProfile::AdobeRGB());
    // Sends a single pixel of the same red through the conversion to get the expected colour,
    // instead of writing converted numbers into the test.
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(red);
    onCanvas = DisplayProfile::ForScreen(one).pixel(0, 0);
    managed = w.CGRectHelper1.grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // If the profile hardly changed the red, an unconverted picture would pass the check below as
  // well.
  ASSERT_GT(std::abs(qRed(onCanvas) - qRed(red)), 20) << "the profile converts the red";
  const QRectF box = w.LastLayout().picture;
  ASSERT_FALSE(box.isEmpty());
  const QPoint middle = box.center().toPoint();
  EXPECT_EQ(plain.pixel(middle), red);
  const QRgb shown = managed.pixel(middle);
  // The differences of the three channels together may reach 3, which leaves room for rounding in
  // scaling and conversion.
  EXPECT_LE(std::abs(qRed(shown) - qRed(onCanvas)) + std::abs(qGreen(shown) - qGreen(onCanvas)) +
                std::abs(qBlue(shown) - qBlue(onCanvas)),
            3)
      << std::hex << shown << " shown, " << onCanvas << " on the canvas";
  // Starts a little below the picture to keep clear of its edge; from there on each pixel must be
  // the same with and without the profile. ASSERT stops at the first difference instead of
  // reporting thousands.
  for (int y = int(box.bottom()) + 4; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x)
      ASSERT_EQ(plain.pixel(x, y), managed.pixel(x, y)) << "the rows changed at " << x << "," << y;
}

} // namespace
