/*
 * Checks the single About window in its two uses, as the About box and as the opening screen. The
 * tests reach it through AboutBox::Instance() and read its public controls directly, comparing
 * places and texts with literal values. The version line is checked against the application
 * object's fields, which one test changes before it asks for the window.
 */
#include "app/AboutBox.h"

#include <gtest/gtest.h>

#include "app/otherSharedComponents.h"
#include "tests/app/AppTestSupport.h"

namespace {

class About : public AppTest {};

TEST_F(About, TheAboutWindowShowsItsFourControlsAtTheirPlaces) {
  AboutBox& box = AboutBox::Instance();
  box.ShowAbout();
  EXPECT_EQ(box.Width(), 602);
  EXPECT_EQ(box.Height(), 277);
  EXPECT_EQ(box.Title(), "About Plumora Duvida");
  ASSERT_TRUE(box.myWindowMenuItem);
  EXPECT_EQ(box.myWindowMenuItem->Text, "About Plumora Duvida") << "its Window-menu row";
  EXPECT_TRUE(box.CloseButton());
  EXPECT_FALSE(box.MinimizeButton());
  EXPECT_TRUE(box.TitleBar());
  struct Place {
    QWidget* control;
    QRect bounds;
  };
  // The bounds are written out as numbers, so moving a control in the window means changing its
  // row here too.
  for (const Place& p : {Place{&box.appName, QRect(305, 80, 277, 23)},
                         Place{&box.appVersion, QRect(306, 111, 276, 20)},
                         Place{&box.StaticText1, QRect(305, 143, 259, 93)},
                         Place{&box.ClickableLink, QRect(305, 238, 277, 19)}}) {
    EXPECT_EQ(p.control->geometry(), p.bounds);
    EXPECT_TRUE(p.control->isVisible());
  }
  EXPECT_EQ(box.appName.text().toStdString(), "Plumora Duvida");
  EXPECT_EQ(box.appVersion.text().toStdString(),
            "version " + app().ShortVersion + " (" + std::to_string(app().Build()) + ")");
  EXPECT_EQ(box.ClickableLink.URL(), "https://www.plumoraduvida.com/");
  EXPECT_EQ(box.ClickableLink.Text(), box.ClickableLink.URL());
  // Four line breaks, so the text has five lines.
  EXPECT_EQ(box.StaticText1.text().count('\n'), 4);
}

TEST_F(About, TheVersionLineNamesTheShortVersionAndTheBuild) {
  app().ShortVersion = "7.1.3";
  app().NonReleaseVersion = 364;
  EXPECT_EQ(AboutBox::Instance().appVersion.text().toStdString(), "version 7.1.3 (364)");
  // The window is closed before the fields change, and Instance() is asked again afterwards. With
  // NonReleaseVersion at 0 the number in brackets comes from MajorVersion, hence 7 in place of
  // 364.
  AboutBox::Instance().Close();
  app().NonReleaseVersion = 0;
  app().MajorVersion = 7;
  EXPECT_EQ(AboutBox::Instance().appVersion.text().toStdString(), "version 7.1.3 (7)");
}

TEST_F(About, TheOpeningScreenShowsTheLoadingPictureAndOnlyTheVersionLine) {
  AboutBox& box = AboutBox::Instance();
  box.UseAsOpeningScreen();
  EXPECT_TRUE(box.Visible());
  EXPECT_FALSE(box.TitleBar());
  EXPECT_FALSE(box.CloseButton());
  EXPECT_FALSE(box.appName.isVisible());
  EXPECT_FALSE(box.StaticText1.isVisible());
  EXPECT_FALSE(box.ClickableLink.isVisible());
  EXPECT_EQ(box.appVersion.pos(), QPoint(40, 178));
  EXPECT_TRUE(box.appVersion.font().bold());
  ASSERT_TRUE(box.loadingImage);
  EXPECT_EQ(box.loadingImage->Width(), 602);
  // The picture fills the window.
  const QImage shot = box.grab().toImage();
  // A pixel near the corner that differs from the palette's window colour shows that the picture
  // was painted, not merely loaded.
  EXPECT_NE(shot.pixelColor(5, 5), box.palette().color(QPalette::Window));
}

TEST_F(About, AMissingLoadingPictureLeavesThePlainWindow) {
  // The resources are pointed at a path this test puts nothing in. The folders are reset after the
  // variable is set and before the window is first asked for, so that the picture is looked for
  // there.
  setenv("PD_RESOURCES_DIR", temp("empty")->NativePath().c_str(), 1);
  otherSharedComponents::ResetFoldersForTesting();
  AboutBox& box = AboutBox::Instance();
  box.UseAsOpeningScreen();
  EXPECT_FALSE(box.loadingImage);
  EXPECT_TRUE(box.Visible());
}

} // namespace
