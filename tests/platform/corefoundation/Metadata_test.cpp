#include "platform/corefoundation/Metadata.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/xattr.h>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFString.h"

namespace {

class MetadataTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath("photo.jpg").toStdString();
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  bool tag(const char* name, const std::string& value) {
    return setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
  }
  MDItemRef item() {
    CFStringRef p = CFStringCreateWithUTF8String(path);
    MDItemRef i = MDItemCreate(nullptr, p);
    CFRelease(p);
    return i;
  }
  QTemporaryDir dir;
  std::string path;
};

TEST_F(MetadataTest, WhereFromsAndCommentComeFromExtendedAttributes) {
  if (!tag("user.xdg.origin.url", "https://example.com/photo.jpg")) GTEST_SKIP() << "no user xattrs here";
  ASSERT_TRUE(tag("user.xdg.referrer.url", "https://example.com/"));
  ASSERT_TRUE(tag("user.xdg.comment", "Holiday \xC3\xA9t\xC3\xA9"));
  MDItemRef i = item();
  ASSERT_NE(i, nullptr);
  auto froms = static_cast<CFArrayRef>(MDItemCopyAttribute(i, CFSTR("kMDItemWhereFroms")));
  ASSERT_EQ(CFArrayGetCount(froms), 2);
  EXPECT_EQ(CFStringGetUTF8String(static_cast<CFStringRef>(CFArrayGetValueAtIndex(froms, 0))), "https://example.com/photo.jpg");
  CFRelease(froms);
  auto comment = static_cast<CFStringRef>(MDItemCopyAttribute(i, CFSTR("kMDItemFinderComment")));
  EXPECT_EQ(CFStringGetUTF8String(comment), "Holiday \xC3\xA9t\xC3\xA9");
  CFRelease(comment);
  CFArrayRef names = MDItemCopyAttributeNames(i);
  EXPECT_TRUE(CFArrayContainsValue(names, CFRangeMake(0, CFArrayGetCount(names)), CFSTR("kMDItemWhereFroms")));
  CFRelease(names);
  CFRelease(i);
}

TEST_F(MetadataTest, AbsentAttributesAreNull) {
  MDItemRef i = item();
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(MDItemCopyAttribute(i, CFSTR("kMDItemWhereFroms")), nullptr);
  EXPECT_EQ(MDItemCopyAttribute(i, CFSTR("kMDItemFinderComment")), nullptr);
  EXPECT_EQ(MDItemCopyAttribute(i, CFSTR("kMDItemNoSuchThing")), nullptr);
  auto kind = static_cast<CFStringRef>(MDItemCopyAttribute(i, CFSTR("kMDItemKind")));
  EXPECT_EQ(CFStringGetUTF8String(kind), "JPEG image");
  CFRelease(kind);
  CFRelease(i);
  CFStringRef gone = CFStringCreateWithUTF8String(path + ".gone");
  EXPECT_EQ(MDItemCreate(nullptr, gone), nullptr);
  CFRelease(gone);
}

TEST_F(MetadataTest, InvalidTextInAnAttributeReadsAsAbsent) {
  if (!tag("user.xdg.comment", "bad \xFF bytes")) GTEST_SKIP() << "no user xattrs here";
  MDItemRef i = item();
  EXPECT_EQ(MDItemCopyAttribute(i, CFSTR("kMDItemFinderComment")), nullptr);
  CFRelease(i);
}

} // namespace
