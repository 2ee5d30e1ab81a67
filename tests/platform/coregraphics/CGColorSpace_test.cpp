#include <gtest/gtest.h>

#include "platform/coregraphics/CGColorSpace.h"

namespace {

struct Device {
  CGColorSpaceRef (*make)();
  size_t components;
  CGColorSpaceModel model;
};

TEST(CGColorSpace, DeviceSpacesHaveTheirComponentsAndNoName) {
  for (const Device& d : {Device{CGColorSpaceCreateDeviceRGB, 3, kCGColorSpaceModelRGB},
                          Device{CGColorSpaceCreateDeviceGray, 1, kCGColorSpaceModelMonochrome},
                          Device{CGColorSpaceCreateDeviceCMYK, 4, kCGColorSpaceModelCMYK}}) {
    CGColorSpaceRef s = d.make();
    EXPECT_EQ(CGColorSpaceGetNumberOfComponents(s), d.components);
    EXPECT_EQ(CGColorSpaceGetModel(s), d.model);
    EXPECT_EQ(CGColorSpaceCopyName(s), nullptr);
    EXPECT_EQ(CFGetRetainCount(s), 1);
    CGColorSpaceRelease(s);
  }
}

TEST(CGColorSpace, NamedSpacesAreMadeOnceAndKeepTheirName) {
  CFStringRef name = CFStringCreateWithUTF8String("kCGColorSpaceSRGB");
  CGColorSpaceRef a = CGColorSpaceCreateWithName(name);
  CGColorSpaceRef b = CGColorSpaceCreateWithName(name);
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(CGColorSpaceGetNumberOfComponents(a), 3u);
  CFStringRef copied = CGColorSpaceCopyName(a);
  EXPECT_EQ(CFStringGetUTF8String(copied), "kCGColorSpaceSRGB");
  CFRelease(copied);
  CGColorSpaceRelease(a);
  CGColorSpaceRelease(b);
  EXPECT_EQ(CGColorSpaceGetNumberOfComponents(a), 3u); // still alive
  CFRelease(name);
  CFStringRef gray = CFStringCreateWithUTF8String("kCGColorSpaceGenericGray");
  EXPECT_EQ(CGColorSpaceGetNumberOfComponents(CGColorSpaceCreateWithName(gray)), 1u);
  CFRelease(gray);
  CFStringRef unknown = CFStringCreateWithUTF8String("kCGColorSpaceNoSuchSpace");
  EXPECT_EQ(CGColorSpaceCreateWithName(unknown), nullptr);
  CFRelease(unknown);
  EXPECT_EQ(CGColorSpaceCreateWithName(nullptr), nullptr);
}

TEST(CGColorSpace, IccProfilesGiveTheirDataSpace) {
  std::string icc(132, '\0');
  icc.replace(16, 4, "CMYK");
  icc.replace(36, 4, "acsp");
  CFDataRef data =
      CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(icc.data()), CFIndex(icc.size()));
  CGColorSpaceRef s = CGColorSpaceCreateWithICCProfile(data);
  ASSERT_TRUE(s);
  EXPECT_EQ(CGColorSpaceGetNumberOfComponents(s), 4u);
  CFDataRef back = CGColorSpaceCopyICCProfile(s);
  EXPECT_EQ(CFDataGetLength(back), 132);
  CFRelease(back);
  CGColorSpaceRelease(s);
  CFRelease(data);
  CFDataRef junk = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>("nope"), 4);
  EXPECT_EQ(CGColorSpaceCreateWithICCProfile(junk), nullptr);
  CFRelease(junk);
}

} // namespace

#include <thread>
#include <vector>

namespace {

TEST(CGColorSpace, NamedSpacesAreMadeOnceFromManyThreads) {
  CFStringRef name = CFStringCreateWithUTF8String("kCGColorSpaceGenericCMYK");
  std::vector<CGColorSpaceRef> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&, i] { seen[i] = CGColorSpaceCreateWithName(name); });
  for (auto& t : threads)
    t.join();
  for (CGColorSpaceRef s : seen)
    EXPECT_EQ(s, seen[0]);
  EXPECT_EQ(CGColorSpaceGetNumberOfComponents(seen[0]), 4u);
  CFRelease(name);
}

} // namespace
