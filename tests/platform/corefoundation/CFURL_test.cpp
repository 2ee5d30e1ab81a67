#include "platform/corefoundation/CFURL.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/corefoundation/CFString.h"

namespace {

CFURLRef pathURL(const std::string& path, bool dir) {
  CFStringRef p = CFStringCreateWithUTF8String(path);
  CFURLRef u = CFURLCreateWithFileSystemPath(nullptr, p, kCFURLPOSIXPathStyle, dir);
  CFRelease(p);
  return u;
}

std::string fsPath(CFURLRef u) {
  CFStringRef p = CFURLCopyFileSystemPath(u, kCFURLPOSIXPathStyle);
  std::string s = CFStringGetUTF8String(p);
  if (p) CFRelease(p);
  return s;
}

TEST(CFURL, FilePathsBecomeEscapedURLsAndComeBackUnescaped) {
  CFURLRef u = pathURL("/tmp/My Photos/\xC3\xA9t\xC3\xA9 #1.jpg", false);
  EXPECT_EQ(CFStringGetUTF8String(CFURLGetString(u)), "file:///tmp/My%20Photos/%C3%A9t%C3%A9%20%231.jpg");
  EXPECT_EQ(fsPath(u), "/tmp/My Photos/\xC3\xA9t\xC3\xA9 #1.jpg");
  CFStringRef ext = CFURLCopyPathExtension(u);
  EXPECT_EQ(CFStringGetUTF8String(ext), "jpg");
  CFRelease(ext);
  EXPECT_FALSE(CFURLHasDirectoryPath(u));
  // The same text parses back to the same URL.
  CFURLRef v = CFURLCreateWithString(nullptr, CFURLGetString(u), nullptr);
  EXPECT_TRUE(CFEqual(u, v));
  EXPECT_EQ(fsPath(v), fsPath(u));
  CFRelease(v);
  CFRelease(u);
}

TEST(CFURL, DirectoriesEndInASlashButTheirPathsDoNot) {
  CFURLRef d = pathURL("/tmp/folder", true);
  EXPECT_EQ(CFStringGetUTF8String(CFURLGetString(d)), "file:///tmp/folder/");
  EXPECT_TRUE(CFURLHasDirectoryPath(d));
  EXPECT_EQ(fsPath(d), "/tmp/folder");
  CFRelease(d);
  CFURLRef root = pathURL("/", true);
  EXPECT_EQ(fsPath(root), "/");
  CFRelease(root);
}

TEST(CFURL, RelativePathsStartAtTheCurrentFolder) {
  CFURLRef u = pathURL("a.txt", false);
  EXPECT_EQ(fsPath(u), QDir::current().absoluteFilePath("a.txt").toStdString());
  CFRelease(u);
}

TEST(CFURL, RefusesWhatIsNoURL) {
  for (const char* bad : {"", "http://exa mple.com/", "file:///%zz"}) {
    CFStringRef s = CFStringCreateWithUTF8String(bad);
    EXPECT_EQ(CFURLCreateWithString(nullptr, s, nullptr), nullptr) << bad;
    CFRelease(s);
  }
  CFStringRef p = CFStringCreateWithUTF8String("Macintosh HD:Users");
  EXPECT_EQ(CFURLCreateWithFileSystemPath(nullptr, p, kCFURLHFSPathStyle, false), nullptr);
  CFRelease(p);
  CFStringRef web = CFStringCreateWithUTF8String("https://example.com/a/b.png");
  CFURLRef w = CFURLCreateWithString(nullptr, web, nullptr);
  EXPECT_EQ(CFURLCopyFileSystemPath(w, kCFURLPOSIXPathStyle), nullptr);
  EXPECT_FALSE(CFURLResourceIsReachable(w, nullptr));
  CFRelease(w);
  CFRelease(web);
}

TEST(CFURL, ReachableFilesExist) {
  QTemporaryDir dir;
  std::string file = dir.filePath("here.txt").toStdString();
  QFile f(QString::fromStdString(file));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  CFURLRef here = pathURL(file, false), gone = pathURL(file + ".gone", false);
  EXPECT_TRUE(CFURLResourceIsReachable(here, nullptr));
  EXPECT_FALSE(CFURLResourceIsReachable(gone, nullptr));
  UInt8 buf[4096];
  ASSERT_TRUE(CFURLGetFileSystemRepresentation(here, true, buf, sizeof buf));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf)), file);
  EXPECT_FALSE(CFURLGetFileSystemRepresentation(here, true, buf, 4));
  CFRelease(here);
  CFRelease(gone);
}

} // namespace
