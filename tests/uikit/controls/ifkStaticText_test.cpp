/*
 * Checks an ifkStaticText mostly by grabbing it as an image and looking at the ink: which colour
 * it has, which columns it spans and how many rows it fills. Clicks on a linked label end in a
 * handler that stores the address in opened. Fields such as Effect and Bold are followed by
 * Update() before the look is read again.
 */
#include "uikit/controls/ifkStaticText.h"

#include <gtest/gtest.h>

#include <QTest>

#include "platform/framework/Graphics.h"
#include "platform/framework/ShowURL.h"
#include "platform/framework/SystemColors.h"
#include "tests/uikit/UikitTestSupport.h"
#include "uikit/controls/ifkColors.h"

namespace {

class Label : public ::testing::Test {
protected:
  Label() : window(400, 200), label(&window) {
    label.setGeometry(10, 10, 300, 40);
    label.Text("Hello");
    label.TextSize = 16;
    label.show();
    (void)QTest::qWaitForWindowExposed(&window);
    SetShowURLHandlerForTesting([this](const std::string& u) { opened.push_back(u); });
  }
  // The handler is global and holds this fixture's pointer, so it must go before the fixture does.
  ~Label() override { SetShowURLHandlerForTesting(nullptr); }

  // How many pixels come close to the colour.
  int pixelsOf(const Color& c) {
    const QImage img = uikittest::Grab(label);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor p = img.pixelColor(x, y);
        // Each channel may be up to 23 off, which takes in some of the softened edges of the
        // letters.
        n += std::abs(p.red() - c.Red) < 24 && std::abs(p.green() - c.Green) < 24 &&
             std::abs(p.blue() - c.Blue) < 24;
      }
    return n;
  }
  // The inked columns: first and last.
  std::pair<int, int> inkedColumns() {
    const QImage img = uikittest::Grab(label);
    // The top right pixel stands for the background, so the text must leave it free. A blank label
    // gives {-1, -1}.
    const QRgb background = img.pixel(img.width() - 1, 0);
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x)
      for (int y = 0; y < img.height(); ++y)
        if (img.pixel(x, y) != background) {
          if (first < 0)
            first = x;
          last = x;
          break;
        }
    return {first, last};
  }

  std::vector<std::string> opened;
  uikittest::TestWindow window;
  ifkStaticText label;
};

TEST_F(Label, AnAddressMakesALinkForGood) {
  label.URL("https://example.org/a");
  EXPECT_EQ(label.Effect, 1);
  EXPECT_EQ(label.HelpTag(), "Links to \"https://example.org/a\"");
  label.URL("");
  EXPECT_EQ(label.URL(), "https://example.org/a");
  EXPECT_EQ(label.HelpTag(), "Links to \"https://example.org/a\"");
  EXPECT_GT(pixelsOf(RGB(0, 0, 255)), 10);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&label, &enter);
  EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/a"});
}

TEST_F(Label, APlainLookAfterTheAddressStillOpensIt) {
  label.URL("u");
  label.Effect = 0;
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&label, &enter);
  EXPECT_NE(label.cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(opened.size(), 1u);
  // An owner that claims the press keeps the address from being opened, so the count stays at 1.
  label.MouseDown = [](int, int) { return true; };
  QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(Label, ABoldLabelIsCentredByItsBoldWidth) {
  label.Bold = true;
  label.Alignment = 1;
  label.Update();
  // A picture of one pixel is enough, as it only lends its Graphics to measure the bold text.
  // Centring by the plain width would put the wider bold text off the middle.
  PictureRef probe = Picture::Create(1, 1, 32);
  Graphics& g = probe->graphics();
  g.TextSize = 16;
  g.Bold = true;
  const double w = g.StringWidth("Hello");
  const auto [first, last] = inkedColumns();
  // last is itself inked, hence the + 1: columns 140 to 159 have their middle at 150.
  const double middle = (first + last + 1) / 2.0;
  EXPECT_NEAR(middle, 150, 2);
  EXPECT_NEAR(last + 1 - first, w, 3);
  label.Alignment = 2;
  label.Update();
  EXPECT_NEAR(inkedColumns().second + 1, 300, 2);
}

TEST_F(Label, MultiLineWrapsFromTheTopLeftWhateverTheAlignment) {
  label.MultiLine = true;
  label.Alignment = 2;
  label.Text("one two three four five six seven eight nine ten eleven twelve thirteen");
  const auto [first, last] = inkedColumns();
  EXPECT_LE(first, 2);
  const QImage img = uikittest::Grab(label);
  // A second line below the first.
  int inkedRows = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != img.pixel(img.width() - 1, 0)) {
        ++inkedRows;
        break;
      }
  // More rows than one line of size 16 is expected to ink, so the text must have wrapped.
  EXPECT_GT(inkedRows, 20);
}

TEST_F(Label, ColoursByLookAndState) {
  label.TextColor = RGB(200, 0, 0);
  label.Update();
  EXPECT_GT(pixelsOf(RGB(200, 0, 0)), 10);
  label.Enabled(false);
  EXPECT_EQ(pixelsOf(RGB(200, 0, 0)), 0);
  EXPECT_GT(pixelsOf(ifkColors::TextDisabled()), 10);
  // The label is still disabled here: Effect 2 keeps TextColor and Effect 1 keeps the link blue,
  // while Effect 0 gave the disabled colour.
  label.Effect = 2;
  label.Update();
  EXPECT_GT(pixelsOf(RGB(200, 0, 0)), 10);
  label.Effect = 1;
  label.Update();
  EXPECT_GT(pixelsOf(RGB(0, 0, 255)), 10);
  label.Effect = 0;
  label.Enabled(true);
  QWidget other;
  other.show();
  // Takes the activation from the label's window; an enabled label there no longer uses TextColor.
  QApplication::setActiveWindow(&other);
  label.Update();
  EXPECT_EQ(pixelsOf(RGB(200, 0, 0)), 0);
}

} // namespace
