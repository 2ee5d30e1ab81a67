#include "platform/corefoundation/UniformTypes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFString.h"

namespace {

std::string take(CFStringRef s) {
  std::string t = CFStringGetUTF8String(s);
  if (s) CFRelease(s);
  return t;
}

std::string idForExtension(const char* ext, CFStringRef conformingTo = CFSTR("public.data")) {
  CFStringRef tag = CFStringCreateWithUTF8String(ext);
  std::string id = take(UTTypeCreatePreferredIdentifierForTag(CFSTR("public.filename-extension"), tag, conformingTo));
  CFRelease(tag);
  return id;
}

TEST(UniformTypes, ExtensionsFindTheirTypes) {
  struct Case {
    const char *ext, *id;
  } cases[] = {{"jpg", "public.jpeg"},          {"JPEG", "public.jpeg"},
               {"png", "public.png"},           {"tif", "public.tiff"},
               {"jp2", "public.jpeg-2000"},     {"gif", "com.compuserve.gif"},
               {"bmp", "com.microsoft.bmp"},    {"pdf", "com.adobe.pdf"},
               {"psd", "com.adobe.photoshop-image"}, {"pict", "com.apple.pict"},
               {"sgi", "com.sgi.sgi-image"},    {"tga", "com.truevision.tga-image"},
               {"exr", "com.ilm.openexr-image"}, {"hdr", "public.radiance"},
               {"cr2", "com.canon.cr2-raw-image"}, {"dng", "com.adobe.raw-image"},
               {"icns", "com.apple.icns"},      {"ico", "com.microsoft.ico"},
               {"fpx", "com.kodak.flashpix-image"}, {"eps", "com.adobe.encapsulated-postscript"},
               {"pntg", "com.apple.macpaint-image"}, {"xbm", "public.xbitmap-image"},
               {"oneClick", "com.kelvanto.plumoraduvida.oneclick-style"},
               {"plumBorder", "com.kelvanto.plumoraduvida.border"},
               {"plumEffects", "com.kelvanto.plumoraduvida.text-effects"},
               {"cLay", "com.kelvanto.plumoraduvida.combiner-layouts"},
               {"sbit", "com.kelvanto.plumoraduvida.sidebar-items"},
               {"plumhlnk", "com.kelvanto.plumoraduvida.help-link"}};
  for (const Case& c : cases) EXPECT_EQ(idForExtension(c.ext), c.id) << c.ext;
  // The document is a package, not data.
  EXPECT_EQ(idForExtension("plumPhoto", CFSTR("com.apple.package")), "com.kelvanto.plumoraduvida.document");
  EXPECT_TRUE(UTTypeConformsTo(CFSTR("com.nikon.raw-image"), CFSTR("public.image")));
  EXPECT_TRUE(UTTypeConformsTo(CFSTR("public.jpeg"), CFSTR("public.item")));
  EXPECT_FALSE(UTTypeConformsTo(CFSTR("public.jpeg"), CFSTR("public.text")));
}

TEST(UniformTypes, TagsDescriptionsAndTypeCodes) {
  EXPECT_EQ(take(UTTypeCopyDescription(CFSTR("public.jpeg"))), "JPEG image");
  EXPECT_EQ(take(UTTypeCopyPreferredTagWithClass(CFSTR("public.tiff"), CFSTR("public.filename-extension"))), "tiff");
  EXPECT_EQ(take(UTTypeCopyPreferredTagWithClass(CFSTR("public.png"), CFSTR("com.apple.ostype"))), "PNGf");
  EXPECT_EQ(take(UTTypeCopyPreferredTagWithClass(CFSTR("com.adobe.pdf"), CFSTR("com.apple.ostype"))), "PDF ");
  EXPECT_EQ(take(UTTypeCopyPreferredTagWithClass(CFSTR("public.jpeg"), CFSTR("public.mime-type"))), "image/jpeg");
  EXPECT_EQ(UTTypeCopyPreferredTagWithClass(CFSTR("public.radiance"), CFSTR("com.apple.ostype")), nullptr);
  CFStringRef tag = CFStringCreateWithUTF8String("TEXT");
  EXPECT_EQ(take(UTTypeCreatePreferredIdentifierForTag(CFSTR("com.apple.ostype"), tag, CFSTR("public.data"))), "public.plain-text");
  CFRelease(tag);
}

TEST(UniformTypes, UnknownTagsGetDynamicTypesThatKeepTheTag) {
  std::string dyn = idForExtension("qqq");
  EXPECT_EQ(dyn.rfind("dyn.", 0), 0u);
  CFStringRef d = CFStringCreateWithUTF8String(dyn);
  EXPECT_EQ(UTTypeCopyDescription(d), nullptr);
  EXPECT_EQ(take(UTTypeCopyPreferredTagWithClass(d, CFSTR("public.filename-extension"))), "qqq");
  EXPECT_TRUE(UTTypeConformsTo(d, CFSTR("public.data")));
  CFRelease(d);
  EXPECT_EQ(idForExtension(""), "");
  EXPECT_EQ(idForExtension("jpg", CFSTR("public.text")), "");
  CFArrayRef all = UTTypeCreateAllIdentifiersForTag(CFSTR("public.filename-extension"), CFSTR("jpg"), nullptr);
  EXPECT_EQ(CFArrayGetCount(all), 1);
  CFRelease(all);
}

TEST(UniformTypes, FinderKindsComeFromTheTable) {
  QTemporaryDir dir;
  auto touch = [&](const char* name) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  };
  touch("a.jpg");
  touch("notes.qqq");
  QDir(dir.path()).mkdir("sub");
  QDir(dir.path()).mkdir("doc.plumPhoto");
  struct Case {
    const char* name;
    bool dir;
    OSStatus status;
    const char* kind;
  } cases[] = {{"a.jpg", false, 0, "JPEG image"},
               {"notes.qqq", false, 0, "Document"},
               {"sub", true, 0, "Folder"},
               {"doc.plumPhoto", true, 0, "Plumora Duvida Document"},
               {"missing.jpg", false, -43, ""}};
  for (const Case& c : cases) {
    CFStringRef p = CFStringCreateWithUTF8String(dir.filePath(c.name).toStdString());
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, p, kCFURLPOSIXPathStyle, c.dir);
    CFStringRef kind = nullptr;
    EXPECT_EQ(LSCopyKindStringForURL(url, &kind), c.status) << c.name;
    EXPECT_EQ(take(kind), c.kind) << c.name;
    CFRelease(url);
    CFRelease(p);
  }
}

} // namespace
