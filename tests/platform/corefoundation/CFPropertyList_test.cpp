#include "platform/corefoundation/CFPropertyList.h"

#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"

namespace {

CFPropertyListRef parse(const std::string& xml, std::string* error = nullptr,
                        CFOptionFlags options = kCFPropertyListImmutable) {
  CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(xml.data()),
                                static_cast<CFIndex>(xml.size()));
  CFErrorRef err = nullptr;
  CFPropertyListRef p = CFPropertyListCreateWithData(nullptr, data, options, nullptr, &err);
  CFRelease(data);
  if (error)
    *error = err ? err->description() : "";
  if (err)
    CFRelease(err);
  return p;
}

std::string write(CFPropertyListRef p, std::string* error = nullptr) {
  CFErrorRef err = nullptr;
  CFDataRef d = CFPropertyListCreateData(nullptr, p, kCFPropertyListXMLFormat_v1_0, 0, &err);
  if (error)
    *error = err ? err->description() : "";
  if (err)
    CFRelease(err);
  if (!d)
    return "";
  std::string s(reinterpret_cast<const char*>(CFDataGetBytePtr(d)),
                static_cast<size_t>(CFDataGetLength(d)));
  CFRelease(d);
  return s;
}

std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST "
         "1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n" +
         body + "</plist>\n";
}

CFMutableDictionaryRef sample() {
  CFMutableDictionaryRef d = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                       &kCFTypeDictionaryValueCallBacks);
  int32_t i32 = -72;
  int64_t i64 = (int64_t(1) << 40) + 3;
  double real = 0.1;
  float single = 0.25f;
  const UInt8 bytes[] = {0, 1, 2, 0xFF, 0x80};
  const UniChar odd[] = {'a', 0, '<', '&', 0xD800, 0x01, '\r', 0xFFFF};
  CFTypeRef values[] = {CFNumberCreate(nullptr, kCFNumberSInt32Type, &i32),
                        CFNumberCreate(nullptr, kCFNumberSInt64Type, &i64),
                        CFNumberCreate(nullptr, kCFNumberFloat64Type, &real),
                        CFNumberCreate(nullptr, kCFNumberFloat32Type, &single),
                        CFDataCreate(nullptr, bytes, 5),
                        CFDateCreate(nullptr, 300796200.0),
                        CFStringCreateWithCharacters(nullptr, odd, 8),
                        CFStringCreateWithUTF8String("\xF0\x9F\x98\x80 caf\xC3\xA9"),
                        CFRetain(kCFBooleanTrue),
                        CFRetain(kCFBooleanFalse),
                        CFArrayCreate(nullptr, nullptr, 0, &kCFTypeArrayCallBacks)};
  const char* keys[] = {"int", "long", "real", "single", "data", "date",
                        "odd", "text", "yes",  "no",     "empty"};
  for (size_t i = 0; i < 11; ++i) {
    CFStringRef k = CFStringCreateWithUTF8String(keys[i]);
    CFDictionarySetValue(d, k, values[i]);
    CFRelease(k);
    CFRelease(values[i]);
  }
  CFMutableArrayRef list = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
  CFArrayAppendValue(list, CFSTR("x"));
  CFArrayAppendValue(list, d);
  CFMutableDictionaryRef outer = CFDictionaryCreateMutable(
      nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  CFDictionarySetValue(outer, CFSTR("list"), list);
  CFDictionarySetValue(outer, CFSTR("inner"), d);
  CFRelease(list);
  CFRelease(d);
  return outer;
}

TEST(CFPropertyList, EveryValueTypeSurvivesAWriteAndARead) {
  CFMutableDictionaryRef original = sample();
  std::string xml = write(original);
  ASSERT_FALSE(xml.empty());
  std::string error;
  CFPropertyListRef back = parse(xml, &error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_TRUE(CFEqual(back, original));
  auto inner = static_cast<CFDictionaryRef>(
      CFDictionaryGetValue(static_cast<CFDictionaryRef>(back), CFSTR("inner")));
  EXPECT_EQ(CFNumberGetType(static_cast<CFNumberRef>(CFDictionaryGetValue(inner, CFSTR("int")))),
            kCFNumberSInt32Type);
  EXPECT_EQ(CFNumberGetType(static_cast<CFNumberRef>(CFDictionaryGetValue(inner, CFSTR("long")))),
            kCFNumberSInt64Type);
  EXPECT_EQ(CFStringGetLength(static_cast<CFStringRef>(CFDictionaryGetValue(inner, CFSTR("odd")))),
            8);
  EXPECT_EQ(CFGetTypeID(CFDictionaryGetValue(inner, CFSTR("data"))), CFDataGetTypeID());
  // Keys keep their order.
  EXPECT_EQ(xml.find("<key>list</key>") < xml.find("<key>inner</key>"), true);
  CFRelease(back);
  CFRelease(original);
}

TEST(CFPropertyList, ReadsWhatOtherWritersWrite) {
  std::string error;
  CFPropertyListRef p =
      parse("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- a comment -->\n<!DOCTYPE plist [ <!ELEMENT "
            "plist ANY> ]>\n"
            "<plist version=\"1.0\"><dict>\n"
            "  <key>a &amp; b</key><string><![CDATA[<raw>]]> &#x41;&#66;</string>\n"
            "  <key>hex</key><integer> 0x1F </integer>\n"
            "  <key>empty</key><string/>\n"
            "  <key>t</key><true></true>\n"
            "  <key>inf</key><real>-infinity</real>\n"
            "  <key>b64</key><data>\n  SGVs\n  bG8=\n</data>\n"
            "</dict></plist>",
            &error);
  ASSERT_NE(p, nullptr) << error;
  auto d = static_cast<CFDictionaryRef>(p);
  EXPECT_EQ(
      CFStringGetUTF8String(static_cast<CFStringRef>(CFDictionaryGetValue(d, CFSTR("a & b")))),
      "<raw> AB");
  int32_t hex = 0;
  CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(d, CFSTR("hex"))),
                   kCFNumberSInt32Type, &hex);
  EXPECT_EQ(hex, 31);
  EXPECT_EQ(CFStringGetLength(static_cast<CFStringRef>(CFDictionaryGetValue(d, CFSTR("empty")))),
            0);
  EXPECT_EQ(CFDictionaryGetValue(d, CFSTR("t")), kCFBooleanTrue);
  double inf = 0;
  CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(d, CFSTR("inf"))),
                   kCFNumberFloat64Type, &inf);
  EXPECT_TRUE(std::isinf(inf) && inf < 0);
  auto data = static_cast<CFDataRef>(CFDictionaryGetValue(d, CFSTR("b64")));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(data)), 5), "Hello");
  CFRelease(p);
}

TEST(CFPropertyList, BadInputIsRefusedWithTheLine) {
  struct Case {
    std::string xml;
    const char* message;
  } cases[] = {{plist("<dict>\n<key>a</key>\n<strin>x</strin>\n</dict>\n"), "line 6"},
               {plist("<integer>12x</integer>\n"), "malformed integer"},
               {plist("<integer>9223372036854775808</integer>\n"), "out of range"},
               {plist("<real>1.5.2</real>\n"), "malformed real"},
               {plist("<date>2010-02-30T00:00:00Z</date>\n"), "malformed date"},
               {plist("<data>SGVsbG8*</data>\n"), "base64"},
               {plist("<string>&nbsp;</string>\n"), "unknown entity"},
               {plist("<string>\xC3</string>\n"), "not UTF-8"},
               {plist("<dict><key>a</key></dict>\n"), "an end tag"},
               {plist("<array><key>a</key></array>\n"), "<key> inside <array>"},
               {plist("<dict><string>a</string></dict>\n"), "<key> was expected"},
               {plist("<string>a</string><string>b</string>\n"), "</plist> was expected"},
               {"<plist version=\"1.0\"><string>open", "unterminated <string>"},
               {"", "element was expected"},
               {"bplist00\x01", "Binary"}};
  for (const Case& c : cases) {
    std::string error;
    CFPropertyListRef p = parse(c.xml, &error);
    EXPECT_EQ(p, nullptr) << c.xml;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    if (p)
      CFRelease(p);
  }
}

TEST(CFPropertyList, NestingIsLimited) {
  std::string deep;
  for (int i = 0; i < kCFPropertyListMaxDepth; ++i)
    deep += "<array>";
  for (int i = 0; i < kCFPropertyListMaxDepth; ++i)
    deep += "</array>";
  CFPropertyListRef ok = parse(plist(deep));
  ASSERT_NE(ok, nullptr);
  EXPECT_FALSE(write(ok).empty());
  CFRelease(ok);
  std::string error;
  EXPECT_EQ(parse(plist("<array>" + deep + "</array>"), &error), nullptr);
  EXPECT_NE(error.find("nested too deeply"), std::string::npos);
}

TEST(CFPropertyList, OnlyPropertyListValuesAreWritten) {
  CFMutableDictionaryRef d = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                       &kCFTypeDictionaryValueCallBacks);
  CFDictionarySetValue(d, CFSTR("null"), kCFNull);
  std::string error;
  EXPECT_EQ(write(d, &error), "");
  EXPECT_NE(error.find("CFNull"), std::string::npos);
  EXPECT_FALSE(CFPropertyListIsValid(d, kCFPropertyListXMLFormat_v1_0));
  CFDictionaryRemoveValue(d, CFSTR("null"));
  int32_t one = 1;
  CFNumberRef key = CFNumberCreate(nullptr, kCFNumberSInt32Type, &one);
  CFDictionarySetValue(d, key, kCFBooleanTrue);
  EXPECT_EQ(write(d, &error), "");
  EXPECT_NE(error.find("not a string"), std::string::npos);
  CFRelease(key);
  CFRelease(d);
}

TEST(CFPropertyList, MutabilityOptionsAndDeepCopies) {
  CFPropertyListRef p = parse(plist("<dict><key>a</key><array><data>AA==</data></array></dict>\n"),
                              nullptr, kCFPropertyListMutableContainersAndLeaves);
  auto d = static_cast<CFMutableDictionaryRef>(const_cast<void*>(p));
  CFDictionarySetValue(d, CFSTR("b"), kCFBooleanTrue);
  EXPECT_EQ(CFDictionaryGetCount(d), 2);
  auto a = static_cast<CFArrayRef>(CFDictionaryGetValue(d, CFSTR("a")));
  auto data = static_cast<CFMutableDataRef>(const_cast<void*>(CFArrayGetValueAtIndex(a, 0)));
  EXPECT_NE(CFDataGetMutableBytePtr(data), nullptr);
  CFPropertyListRef frozen = CFPropertyListCreateDeepCopy(nullptr, p, kCFPropertyListImmutable);
  EXPECT_TRUE(CFEqual(frozen, p));
  EXPECT_NE(CFDictionaryGetValue(static_cast<CFDictionaryRef>(frozen), CFSTR("a")), a);
  CFDictionarySetValue(static_cast<CFMutableDictionaryRef>(const_cast<void*>(frozen)), CFSTR("c"),
                       kCFBooleanTrue);
  EXPECT_EQ(CFDictionaryGetCount(static_cast<CFDictionaryRef>(frozen)), 2);
  CFRelease(frozen);
  CFRelease(p);
}

TEST(CFPropertyList, ReportsEachFinishedContainerChildrenFirstWithItsKeysAndEnd) {
  const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x.dtd\">\n"
                          "<plist><dict><key>a &amp; b</key><array><dict/><array/></array>"
                          "<key>n</key><integer>1</integer></dict></plist>";
  std::vector<std::string> seen;
  std::vector<size_t> ends;
  std::string version, encoding, name, afterPublic;
  CFPropertyListReadReports reports;
  reports.Declaration = [&](const std::string& v, const std::string& e) {
    version = v;
    encoding = e;
  };
  reports.DocumentType = [&](const std::string& n, const std::string& rest) {
    name = n;
    afterPublic = rest;
  };
  reports.Finished = [&](CFTypeRef c, size_t end, const std::vector<std::string>& keys) {
    std::string path = CFGetTypeID(c) == CFDictionaryGetTypeID() ? "dict" : "array";
    for (const std::string& k : keys)
      path += "/" + k;
    seen.push_back(path);
    ends.push_back(end);
    return true;
  };
  const auto* bytes = reinterpret_cast<const UInt8*>(xml.data());
  const auto length = static_cast<CFIndex>(xml.size());
  CFPropertyListRef p = CFPropertyListCreateWithBytesReporting(bytes, length, 0, reports, nullptr);
  ASSERT_TRUE(p);
  EXPECT_EQ(seen, (std::vector<std::string>{"dict/a & b/", "array/a & b/", "array/a & b", "dict"}));
  EXPECT_TRUE(std::is_sorted(ends.begin(), ends.end()));
  EXPECT_EQ(xml.substr(ends.back() - 7, 7), "</dict>");
  EXPECT_EQ(version, "1.0");
  EXPECT_EQ(encoding, "UTF-8");
  EXPECT_EQ(name, "plist");
  EXPECT_EQ(afterPublic, " \"-//Apple//DTD PLIST 1.0//EN\" \"x.dtd\"");
  CFRelease(p);
  // A report that answers false stops the read.
  reports.Finished = [](CFTypeRef, size_t, const std::vector<std::string>&) { return false; };
  EXPECT_EQ(CFPropertyListCreateWithBytesReporting(bytes, length, 0, reports, nullptr), nullptr);
}

TEST(CFPropertyList, EntityDeclarationsAreRefused) {
  std::string error;
  EXPECT_EQ(parse("<!DOCTYPE plist [<!ENTITY e \"x\">]><plist><string>a</string></plist>", &error),
            nullptr);
  EXPECT_NE(error.find("entity declaration"), std::string::npos);
  CFPropertyListRef ok = parse("<!DOCTYPE plist [<!-- none -->]><plist><string>a</string></plist>");
  EXPECT_TRUE(ok);
  if (ok)
    CFRelease(ok);
}

TEST(CFPropertyList, AFileThatCannotBeWrittenWholeKeepsTheOldOne) {
  const std::string path = testing::TempDir() + "/cut.plist";
  CFStringRef small = CFStringCreateWithUTF8String("old");
  ASSERT_TRUE(CFPropertyListWriteToFile(small, path, nullptr));
  CFRelease(small);
  CFStringRef large = CFStringCreateWithUTF8String(std::string(4000, 'x'));
  // Files may not grow past 300 bytes (root too).
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto handler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = saved;
  limit.rlim_cur = 300;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  std::string error;
  const bool written = CFPropertyListWriteToFile(large, path, &error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, handler);
  CFRelease(large);
  EXPECT_FALSE(written);
  EXPECT_FALSE(error.empty());
  CFPropertyListRef back = CFPropertyListCreateFromFile(path, 0, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(CFStringGetUTF8String(static_cast<CFStringRef>(back)), "old");
  CFRelease(back);
}

// A FIFO in the file's place is neither replaced nor written: the write says why.
TEST(CFPropertyList, AFifoInTheFilesPlaceIsNotWritten) {
  const std::string path = testing::TempDir() + "/pipe.plist";
  ::unlink(path.c_str());
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  CFStringRef value = CFStringCreateWithUTF8String("kept");
  std::string error;
  EXPECT_FALSE(CFPropertyListWriteToFile(value, path, &error));
  CFRelease(value);
  EXPECT_EQ(error,
            "Cannot write " + path + ": it is not a regular file (a device, pipe or socket)");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ::unlink(path.c_str());
}

} // namespace
