#include "platform/carbon/MacWindows.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "platform/framework/Toolbar.h"
#include "platform/framework/Window.h"

TEST(MacWindows, AlphaReadsBackAsSetWhileTheWindowShowsItLimited) {
  Window w;
  struct Case {
    float alpha;
    double shown;
  } cases[] = {{0.99f, 0.99}, {0.0f, 0.0}, {1.5f, 1.0}};
  for (const Case& c : cases) {
    ASSERT_EQ(SetWindowAlpha(&w, c.alpha), noErr);
    float back = -1;
    GetWindowAlpha(&w, &back);
    EXPECT_FLOAT_EQ(back, c.alpha);
    EXPECT_NEAR(w.windowOpacity(), c.shown, 0.01);
  }
  EXPECT_EQ(SetWindowAlpha(nullptr, 1), errInvalidWindowRef);
}

TEST(MacWindows, TheToolbarIsTheWindowsFirstFrameworkToolbar) {
  Window w;
  EXPECT_FALSE(IsWindowToolbarVisible(&w));
  Toolbar bar(&w);
  w.show();
  EXPECT_TRUE(IsWindowToolbarVisible(&w));
  ShowHideWindowToolbar(&w, false, true);
  EXPECT_FALSE(IsWindowToolbarVisible(&w));
  EXPECT_TRUE(bar.isHidden());
}

TEST(MacWindows, ATransitionStepsSixFramesToTheTarget) {
  Window w;
  w.setGeometry(100, 100, 200, 100);
  std::vector<QDRect> frames;
  SetTransitionFrameSinkForTesting([&frames](WindowRef, const QDRect& r) { frames.push_back(r); });
  const QDRect target{160, 40, 360, 340};
  EXPECT_EQ(
      TransitionWindow(&w, kWindowSlideTransitionEffect, kWindowMoveTransitionAction, &target),
      noErr);
  SetTransitionFrameSinkForTesting(nullptr);
  ASSERT_EQ(frames.size(), 6u);
  EXPECT_EQ(frames[0].left, 90);
  EXPECT_EQ(frames[0].top, 110);
  EXPECT_EQ(w.geometry(), QRect(40, 160, 300, 200));
  QDRect bounds{};
  GetWindowBounds(&w, kWindowContentRgn, &bounds);
  EXPECT_EQ(bounds.top, 160);
  EXPECT_EQ(bounds.right, 340);
}

TEST(MacWindows, AShowGrowsFromTheRectangleToTheWindowsFrame) {
  Window w;
  w.setGeometry(300, 200, 400, 300);
  const QDRect from{185, 285, 215, 315};
  std::vector<QDRect> frames;
  SetTransitionFrameSinkForTesting([&frames](WindowRef, const QDRect& r) { frames.push_back(r); });
  TransitionWindow(&w, kWindowGenieTransitionEffect, kWindowShowTransitionAction, &from);
  SetTransitionFrameSinkForTesting(nullptr);
  ASSERT_GE(frames.size(), 7u);
  EXPECT_EQ(frames.front().left, 285);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.geometry(), QRect(300, 200, 400, 300));
}

// PATH holding only the given programs (an empty folder for none), each a
// script that leaves a file named after itself in the folder when it runs.
class CharacterChoosers : public ::testing::Test {
protected:
  void SetUp() override { path_ = qgetenv("PATH"); }
  void TearDown() override { qputenv("PATH", path_); }
  void onPath(const std::vector<std::string>& programs) {
    for (const std::string& name : programs) {
      const QString file = dir.filePath(QString::fromStdString(name));
      QFile script(file);
      ASSERT_TRUE(script.open(QIODevice::WriteOnly));
      script.write(("#!/bin/sh\n: > '" +
                    dir.filePath(QString::fromStdString(name) + ".ran").toStdString() + "'\n")
                       .c_str());
      script.close();
      script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", (programs.empty() ? empty.path() : dir.path()).toLocal8Bit());
  }
  bool ran(const std::string& name) {
    const QString marker = dir.filePath(QString::fromStdString(name) + ".ran");
    for (int i = 0; i < 100 && !QFileInfo::exists(marker); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return QFileInfo::exists(marker);
  }
  QTemporaryDir dir;
  QTemporaryDir empty;

private:
  QByteArray path_;
};

TEST_F(CharacterChoosers, GnomeCharactersComesFirstThenTheCharacterMap) {
  HICommand palette{0, kHICommandShowCharacterPalette, nullptr, 0};
  onPath({"gnome-characters", "gucharmap"});
  EXPECT_EQ(ProcessHICommand(&palette), noErr);
  EXPECT_TRUE(ran("gnome-characters"));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("gucharmap.ran")));
}

TEST_F(CharacterChoosers, TheCharacterMapAloneIsStartedAndNoneIsSaid) {
  HICommand palette{0, kHICommandShowCharacterPalette, nullptr, 0};
  onPath({"gucharmap"});
  EXPECT_EQ(ProcessHICommand(&palette), noErr);
  EXPECT_TRUE(ran("gucharmap"));
  onPath({});
  EXPECT_EQ(ProcessHICommand(&palette), characterPaletteMissingErr);
}

TEST(MacWindows, OnlyTheCharacterPaletteCommandIsHandled) {
  HICommand other{0, 0x61626364, nullptr, 0};
  EXPECT_EQ(ProcessHICommand(&other), eventNotHandledErr);
  EXPECT_EQ(ProcessHICommand(nullptr), eventNotHandledErr);
}
