#include "foundation_bridge/CFURL.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/SystemLibraries.h"

namespace {

class CFURLTest : public ::testing::Test {
protected:
  void SetUp() override {
    path = dir.filePath("Caf\xC3\xA9 photos 1.jpg").toStdString();
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QTemporaryDir dir;
  std::string path;
};

TEST_F(CFURLTest, FileItemsAndPathsBothWays) {
  CFURLPtr url = CFURL::CreateWithFolderitem(FolderItem::FromPath(path));
  ASSERT_NE(url, nullptr);
  EXPECT_EQ(url->POSIXPath(), path);
  EXPECT_NE(url->GetString()->StringValue().find("Caf%C3%A9%20photos%201.jpg"), std::string::npos);
  FolderItemRef back = url->FolderitemValue();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->NativePath(), path);
  CFURLPtr byPath = CFURL::CreateWithPath(path, 0, false);
  EXPECT_EQ(byPath->POSIXPath(), path);
  EXPECT_EQ(CFURL::CreateWithPath(path + ".gone", 0, false)->FolderitemValue(), nullptr);
  EXPECT_EQ(CFURL::CreateWithFolderitem(nullptr), nullptr);
}

TEST_F(CFURLTest, KindsAndReachability) {
  CFURLPtr url = CFURL::CreateWithPath(path, 0, false);
  EXPECT_EQ(url->Kind()->StringValue(), "JPEG image");
  EXPECT_TRUE(url->Reachable());
  CFURLPtr gone = CFURL::CreateWithPath(path + ".gone.jpg", 0, false);
  EXPECT_EQ(gone->Kind(), nullptr);
  EXPECT_FALSE(gone->Reachable());
}

TEST_F(CFURLTest, WithoutTheReachabilityTestNothingIsReachable) {
  SystemLibraries::ScopedHiddenFunction hide("Carbon", "CFURLResourceIsReachable");
  EXPECT_FALSE(CFURL::CreateWithPath(path, 0, false)->Reachable());
}

TEST_F(CFURLTest, ConvertToStringTakesOrKeepsTheCount) {
  CFURLPtr url = CFURL::CreateWithPath(path, 0, false);
  CFTypeRef r = url->Handle();
  std::string text = url->GetString()->StringValue();
  EXPECT_EQ(CFURL::ConvertToString(r, true), text);
  EXPECT_EQ(CFGetRetainCount(r), 1);
  CFRetain(r);
  EXPECT_EQ(CFURL::ConvertToString(r, false), text);
  EXPECT_EQ(CFGetRetainCount(r), 1);
  EXPECT_EQ(CFURL::ConvertToString(nullptr, true), "");
}

} // namespace
