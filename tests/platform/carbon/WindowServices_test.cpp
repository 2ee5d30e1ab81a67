#include "platform/carbon/WindowServices.h"

#include <gtest/gtest.h>

#include <QMenuBar>
#include <QWidget>

#include "platform/framework/Screen.h"

namespace {

// Two screens side by side; the second one's usable area starts below a panel.
struct TwoScreens {
  TwoScreens() {
    SetScreenProviderForTesting([] {
      return std::vector<Screen>{{0, 0, 1000, 800, 0, 0, 1000, 800},
                                 {1000, 0, 800, 600, 1000, 30, 800, 570}};
    });
  }
  ~TwoScreens() { SetScreenProviderForTesting(nullptr); }
};

TEST(WindowServices, GreatestAreaDeviceIsTheScreenHoldingMostOfTheWindow) {
  TwoScreens screens;
  QWidget w;
  w.setGeometry(900, 100, 300, 200); // 100 wide on the first screen, 200 on the second
  GDHandle device = nullptr;
  QDRect r;
  ASSERT_EQ(GetWindowGreatestAreaDevice(&w, kWindowContentRgn, &device, &r), 0);
  EXPECT_EQ(device->index, 1);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.left, 1000);
  EXPECT_EQ(r.bottom, 600);
  EXPECT_EQ(r.right, 1800);
  w.setGeometry(5000, 5000, 100, 100);
  EXPECT_EQ(GetWindowGreatestAreaDevice(&w, kWindowContentRgn, &device, &r), kWindowNoScreenErr);
}

TEST(WindowServices, AttributeBitsTenAndTwentyTwoAreWindowHints) {
  QWidget w;
  EXPECT_FALSE(HIWindowTestAttribute(&w, 22));
  ASSERT_EQ(ChangeWindowAttributes(&w, 1u << 21 | 1u << 9 | 1u << 6, 0), 0);
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(HIWindowTestAttribute(&w, 7));
  WindowAttributes word = 0;
  ASSERT_EQ(GetWindowAttributes(&w, &word), 0);
  EXPECT_EQ(word, 1u << 21 | 1u << 9 | 1u << 6);
  ChangeWindowAttributes(&w, 0, 1u << 21);
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
  EXPECT_FALSE(HIWindowTestAttribute(&w, 22));
  EXPECT_FALSE(HIWindowTestAttribute(&w, 33));
}

TEST(WindowServices, MenuBarsShowAndHide) {
  QWidget top;
  auto* bar = new QMenuBar(&top);
  top.show();
  HideMenuBar();
  EXPECT_FALSE(IsMenuBarVisible());
  EXPECT_FALSE(bar->isVisible());
  ShowMenuBar();
  EXPECT_TRUE(bar->isVisible());
}

} // namespace
