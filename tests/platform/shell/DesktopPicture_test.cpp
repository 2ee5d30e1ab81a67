#include "platform/shell/DesktopPicture.h"

#include <gtest/gtest.h>

#include "tests/support/StandInPrograms.h"

namespace {

using DesktopPicture::Desktop;

TEST(DesktopPicture, TheSessionsDesktopListNamesTheTool) {
  struct Case {
    const char* desktops;
    Desktop desktop;
  };
  const Case cases[] = {{"GNOME", Desktop::kGnome},         {"ubuntu:GNOME", Desktop::kGnome},
                        {"X-Cinnamon", Desktop::kCinnamon}, {"MATE", Desktop::kMate},
                        {"KDE", Desktop::kPlasma},          {"xfce", Desktop::kXfce},
                        {"LXQt", Desktop::kUnknown},        {"", Desktop::kUnknown}};
  for (const Case& c : cases)
    EXPECT_EQ(DesktopPicture::FromName(c.desktops), c.desktop) << c.desktops;
  EnvScope session("XDG_CURRENT_DESKTOP", "Unity:KDE");
  EXPECT_EQ(DesktopPicture::Current(), Desktop::kPlasma);
}

// A path whose quote and backslash must reach the tool as they are.
const std::string kPath = "/home/ana/Desktop Pictures/it's \"my\" \\ photo.jpg";

TEST(DesktopPicture, EachDesktopsToolGetsThePictureAsItsArguments) {
  const std::string uri =
      "'file:///home/ana/Desktop%20Pictures/it\\'s%20%22my%22%20%5C%20photo.jpg'";
  struct Case {
    Desktop desktop;
    const char* tool;
    std::vector<std::vector<std::string>> calls;
  };
  const std::vector<Case> cases = {
      {Desktop::kGnome,
       "gsettings",
       {{"set", "org.gnome.desktop.background", "picture-uri", uri},
        {"set", "org.gnome.desktop.background", "picture-uri-dark", uri}}},
      {Desktop::kCinnamon,
       "gsettings",
       {{"set", "org.cinnamon.desktop.background", "picture-uri", uri}}},
      {Desktop::kMate,
       "gsettings",
       {{"set", "org.mate.background", "picture-filename",
         "'/home/ana/Desktop Pictures/it\\'s \"my\" \\\\ photo.jpg'"}}},
      {Desktop::kPlasma, "plasma-apply-wallpaperimage", {{kPath}}},
  };
  for (const Case& c : cases) {
    StandInPrograms programs;
    programs.Install(c.tool);
    EXPECT_TRUE(DesktopPicture::Set(c.desktop, kPath)) << c.tool;
    EXPECT_EQ(programs.Calls(c.tool), c.calls) << c.tool;
  }
}

TEST(DesktopPicture, XfceSetsEveryMonitorsLastImage) {
  StandInPrograms programs;
  programs.Install("xfconf-query", "[ \"$3\" = -l ] && printf '%s\\n' "
                                   "/backdrop/screen0/monitor0/workspace0/last-image "
                                   "/backdrop/screen0/monitor0/workspace0/image-style "
                                   "/backdrop/screen0/monitorHDMI-1/workspace1/last-image");
  EXPECT_TRUE(DesktopPicture::Set(Desktop::kXfce, kPath));
  const std::vector<std::vector<std::string>> calls = {
      {"-c", "xfce4-desktop", "-l"},
      {"-c", "xfce4-desktop", "-p", "/backdrop/screen0/monitor0/workspace0/last-image", "-s",
       kPath},
      {"-c", "xfce4-desktop", "-p", "/backdrop/screen0/monitorHDMI-1/workspace1/last-image", "-s",
       kPath}};
  EXPECT_EQ(programs.Calls("xfconf-query"), calls);
}

TEST(DesktopPicture, AnUnknownDesktopRunsNothingAndAMissingToolIsNoFailure) {
  StandInPrograms programs;
  programs.Install("gsettings");
  EXPECT_FALSE(DesktopPicture::Set(Desktop::kUnknown, kPath));
  EXPECT_FALSE(programs.Ran("gsettings"));
  EXPECT_TRUE(DesktopPicture::Set(Desktop::kPlasma, kPath));
}

} // namespace
