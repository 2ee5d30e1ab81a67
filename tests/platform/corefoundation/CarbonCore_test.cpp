#include "platform/corefoundation/CarbonCore.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/framework/SystemFiles.h"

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

struct VersionCase {
  const char* osRelease;
  OSStatus status;
  SInt32 major, minor, update;
};

class SystemVersionParts : public ::testing::TestWithParam<VersionCase> {};

TEST_P(SystemVersionParts, ComeFromTheDistributionsVersion) {
  QTemporaryDir root;
  std::filesystem::create_directories(root.path().toStdString() + "/etc");
  std::ofstream(root.path().toStdString() + "/etc/os-release") << GetParam().osRelease;
  SystemFiles::SetRootForTesting(root.path().toStdString());
  SInt32 parts[3] = {-1, -1, -1};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Gestalt(0x73797331 + i, &parts[i]), GetParam().status); // 'sys1' ... 'sys3'
  SystemFiles::SetRootForTesting("");
  if (GetParam().status == noErr) {
    EXPECT_EQ(parts[0], GetParam().major);
    EXPECT_EQ(parts[1], GetParam().minor);
    EXPECT_EQ(parts[2], GetParam().update);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Releases, SystemVersionParts,
    ::testing::Values(VersionCase{"VERSION_ID=\"12\"\n", noErr, 12, 0, 0},
                      VersionCase{"VERSION_ID=22.04\n", noErr, 22, 4, 0},
                      VersionCase{"VERSION_ID=\"3.19.1\"\n", noErr, 3, 19, 1},
                      VersionCase{"NAME=Arch\n", gestaltUndefSelectorErr, 0, 0, 0},
                      VersionCase{"VERSION_ID=rolling\n", gestaltUndefSelectorErr, 0, 0, 0},
                      VersionCase{"VERSION_ID=1..2\n", gestaltUndefSelectorErr, 0, 0, 0}));

} // namespace
