#include "platform/carbon/IconThemeFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

#include "platform/carbon/IconFamilies.h"

namespace {

constexpr std::initializer_list<int> kFamilySides = {16, 32, 48, 128, 256, 512};

void write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A PNG of an image of the side given, in the format given (palette images
// are written with a palette).
void png(const QString& path, int side, QImage::Format format = QImage::Format_ARGB32) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(qRgba(40, 120, 200, 180));
  QDir().mkpath(QFileInfo(path).path());
  ASSERT_TRUE(image.convertToFormat(format).save(path, "PNG"));
}

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two themes and hicolor in one search folder: "pd-test" inherits from
// "pd-parent".
class IconThemeFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const QString test = root() + "/pd-test/";
    write(test + "index.theme",
          "[Icon Theme]\nName=Test\nInherits=pd-parent\n"
          "Directories=16x16/places,32x32/places,48x48/places,512x512/places,scalable/places\n"
          "ScaledDirectories=16x16@2/places\n\n"
          "[16x16/places]\nSize=16\nType=Fixed\n\n"
          "[16x16@2/places]\nSize=16\nScale=2\nType=Fixed\n\n"
          "# no type: a threshold folder\n[32x32/places]\nSize=32\n\n"
          "[48x48/places]\nSize=48\nType=Fixed\n\n"
          "[512x512/places]\nSize=512\nMinSize=56\nMaxSize=512\nType=Scalable\n\n"
          "[scalable/places]\nSize=128\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    png(test + "16x16/places/pd-folder.png", 16);
    png(test + "32x32/places/pd-folder.png", 32);
    png(test + "48x48/places/pd-folder.png", 48, QImage::Format_Indexed8);
    png(test + "512x512/places/pd-folder.png", 512);
    png(test + "16x16@2/places/pd-doubled.png", 32);
    png(test + "16x16/places/pd-misfit.png", 24);
    png(test + "32x32/places/pd-misfit.png", 32);
    write(test + "scalable/places/pd-drawing.svg",
          "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'/>");
    const QString parent = root() + "/pd-parent/";
    write(parent + "index.theme",
          "[Icon Theme]\nName=Parent\nDirectories=16x16/places\n\n[16x16/places]\nSize=16\n");
    png(parent + "16x16/places/pd-inherited.png", 16);
    // The child's drawing is what the theme shows, not the parent's picture.
    png(parent + "16x16/places/pd-drawing.png", 16);
    const QString hicolor = root() + "/hicolor/";
    write(hicolor + "index.theme",
          "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\n");
    png(hicolor + "48x48/apps/pd-fallback.png", 48);
  }
  void TearDown() override { IconThemeFiles::Forget(); }

  QString root() const { return dir_.path(); }
  std::map<int, QString> find(const QString& name) const {
    return IconThemeFiles::Find(name, "pd-test", {root()}, kFamilySides);
  }

  QTemporaryDir dir_;
};

} // namespace

TEST_F(IconThemeFilesTest, EachIconGivesThePngsOfItsOwnSizeFromTheFirstThemeThatHasIt) {
  const struct {
    const char* icon;
    std::map<int, QString> files; // below the search folder
  } cases[] = {
      // The scalable folder's picture counts at its own size.
      {"pd-folder",
       {{16, "/pd-test/16x16/places/pd-folder.png"},
        {32, "/pd-test/32x32/places/pd-folder.png"},
        {48, "/pd-test/48x48/places/pd-folder.png"},
        {512, "/pd-test/512x512/places/pd-folder.png"}}},
      // A picture of another side than its folder's, or of a scale of 2.
      {"pd-misfit", {{32, "/pd-test/32x32/places/pd-misfit.png"}}},
      {"pd-doubled", {}},
      {"pd-drawing", {}},
      {"pd-inherited", {{16, "/pd-parent/16x16/places/pd-inherited.png"}}},
      {"pd-fallback", {{48, "/hicolor/48x48/apps/pd-fallback.png"}}},
      {"pd-nowhere", {}},
      {"../pd-test/16x16/places/pd-folder", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icon);
    std::map<int, QString> expected;
    for (const auto& [side, path] : c.files)
      expected[side] = root() + path;
    EXPECT_EQ(find(c.icon), expected);
  }
  EXPECT_TRUE(
      IconThemeFiles::Find("pd-folder", "pd-missing-theme", {root()}, kFamilySides).empty());
  EXPECT_TRUE(IconThemeFiles::Find("pd-folder", "", {root()}, kFamilySides).empty());
}

// A theme icon's family holds its theme's plain PNG files as they are (the
// palette picture at 48 is drawn); a size the theme has no file of below its
// largest is left to that one, which the family's reader scales, as the
// theme does.
TEST_F(IconThemeFilesTest, AThemeIconsFamilyHoldsItsPlainFilesAsTheyAre) {
  const QStringList paths = QIcon::themeSearchPaths();
  const QString theme = QIcon::themeName();
  QIcon::setThemeSearchPaths({root()});
  QIcon::setThemeName("pd-test");
  const QIcon icon = QIcon::fromTheme("pd-folder");
  IconRef ref = IconRefCreateWithQIcon(icon);
  IconFamilyHandle family = nullptr;
  const OSStatus made = IconRefToIconFamily(ref, kSelectorAllAvailableData, &family);
  std::string bytes;
  if (made == 0)
    bytes.assign(*family, static_cast<size_t>(GetHandleSize(family)));
  DisposeHandle(family);
  ReleaseIconRef(ref);
  QIcon::setThemeSearchPaths(paths);
  QIcon::setThemeName(theme);
  ASSERT_EQ(made, 0);
  ASSERT_EQ(bytes.substr(0, 4), "icns");

  std::map<std::string, std::string> entries;
  std::vector<std::string> types;
  for (size_t at = 8; at + 8 <= bytes.size();) {
    const size_t length = size_t(uint8_t(bytes[at + 4])) << 24 |
                          size_t(uint8_t(bytes[at + 5])) << 16 |
                          size_t(uint8_t(bytes[at + 6])) << 8 | uint8_t(bytes[at + 7]);
    ASSERT_GE(length, 8u);
    types.push_back(bytes.substr(at, 4));
    entries[types.back()] = bytes.substr(at + 8, length - 8);
    at += length;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"ic04", "ic05", "ic06", "ic09"}));
  for (const auto& [type, side] :
       {std::pair<std::string, int>{"ic04", 16}, {"ic05", 32}, {"ic09", 512}}) {
    SCOPED_TRACE(type);
    const QByteArray file =
        bytesOf(root() + QString("/pd-test/%1x%1/places/pd-folder.png").arg(side));
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(entries[type], file.toStdString());
  }
  QImage drawn;
  ASSERT_TRUE(drawn.loadFromData(reinterpret_cast<const uchar*>(entries["ic06"].data()),
                                 int(entries["ic06"].size()), "PNG"));
  EXPECT_EQ(drawn.size(), QSize(48, 48));
}
