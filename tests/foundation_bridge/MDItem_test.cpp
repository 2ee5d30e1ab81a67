#include "foundation_bridge/MDItem.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"
#include <sys/xattr.h>

#include "platform/corefoundation/SystemLibraries.h"

namespace {

class MDItemTest : public ::testing::Test {
protected:
  void SetUp() override {
    path = dir.filePath("download.png").toStdString();
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    item = FolderItem::FromPath(path);
  }
  bool tag(const char* name, const std::string& value) {
    return setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
  }
  QTemporaryDir dir;
  std::string path;
  FolderItemRef item;
};

TEST_F(MDItemTest, FromAndCommentReadTheFilesAttributes) {
  if (!tag("user.xdg.origin.url", "https://example.com/a.png")) GTEST_SKIP() << "no user xattrs here";
  ASSERT_TRUE(tag("user.xdg.referrer.url", "https://example.com/"));
  ASSERT_TRUE(tag("user.xdg.comment", "from the trip"));
  MDItemPtr md = MDItem::CreateWithFile(item);
  ASSERT_NE(md, nullptr);
  EXPECT_EQ(md->From(), "https://example.com/a.png");
  EXPECT_EQ(md->Comment(), "from the trip");
  EXPECT_GE(md->AttributeNames()->Count(), 2);
}

TEST_F(MDItemTest, AbsentAttributesGiveEmptyTexts) {
  MDItemPtr md = MDItem::CreateWithFile(item);
  ASSERT_NE(md, nullptr);
  EXPECT_EQ(md->From(), "");
  EXPECT_EQ(md->Comment(), "");
  EXPECT_EQ(md->CopyAttribute(std::make_shared<CFString>("kMDItemNoSuch")), nullptr);
  EXPECT_THROW(md->CopyAttribute(nullptr), NilObjectException);
  EXPECT_THROW(MDItem::CreateWithFile(nullptr), NilObjectException);
}

TEST_F(MDItemTest, WithoutCreateWithURLThePathRoadIsTaken) {
  if (!tag("user.xdg.comment", "by path")) GTEST_SKIP() << "no user xattrs here";
  SystemLibraries::ScopedHiddenFunction hide("Carbon", "MDItemCreateWithURL");
  MDItemPtr md = MDItem::CreateWithFile(item);
  ASSERT_NE(md, nullptr);
  EXPECT_EQ(md->Comment(), "by path");
  EXPECT_THROW(MDItem::CreateWithFile(nullptr), NilObjectException);
  EXPECT_EQ(MDItem::CreateWithFile(FolderItem::FromPath(path + ".gone")), nullptr);
}

TEST_F(MDItemTest, NeitherRoadLeftRaises) {
  SystemLibraries::ScopedHiddenFunction hideURL("Carbon", "MDItemCreateWithURL");
  SystemLibraries::ScopedHiddenFunction hidePath("Carbon", "MDItemCreate");
  EXPECT_THROW(MDItem::CreateWithFile(item), FunctionNotFoundException);
}

} // namespace
