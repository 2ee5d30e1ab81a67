#include "platform/corefoundation/CarbonCore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/corefoundation/CFString.h"

namespace {

TEST(CarbonCore, NamesComeFromTheSystem) {
  CFStringRef shortName = CSCopyUserName(true);
  CFStringRef fullName = CSCopyUserName(false);
  CFStringRef machine = CSCopyMachineName();
  EXPECT_FALSE(CFStringGetUTF8String(shortName).empty());
  EXPECT_FALSE(CFStringGetUTF8String(fullName).empty());
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  EXPECT_EQ(CFStringGetUTF8String(machine), host);
  CFRelease(shortName);
  CFRelease(fullName);
  CFRelease(machine);
}

TEST(CarbonCore, VersionDoubleClickAndHelp) {
  SInt32 v = 0;
  EXPECT_EQ(Gestalt(0x73797376, &v), noErr);
  EXPECT_GE(v, 4192);
  EXPECT_EQ(Gestalt(0x71717171, &v), gestaltUndefSelectorErr);
  UInt32 ticks = GetDblTime();
  EXPECT_GT(ticks, 0u);
  EXPECT_LT(ticks, 300u);
  EXPECT_EQ(AHRegisterHelpBookWithURL(nullptr), kAHInternalErr);
  EXPECT_EQ(AHGotoPage(nullptr, nullptr, nullptr), kAHInternalErr);
}

} // namespace
