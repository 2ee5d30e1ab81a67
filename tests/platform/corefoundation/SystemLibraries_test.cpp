#include "platform/corefoundation/SystemLibraries.h"

#include <gtest/gtest.h>

#include "platform/corefoundation/CFString.h"

namespace {

TEST(SystemLibraries, BindsRegisteredFunctionsByName) {
  auto* length = PD_BIND("Carbon", CFStringGetLength);
  EXPECT_EQ(length(CFSTR("abc")), 3);
  EXPECT_TRUE(SystemLibraries::IsFunctionAvailable("CFStringGetLength", "Carbon"));
  EXPECT_FALSE(SystemLibraries::IsFunctionAvailable("CFStringGetLength", "Cocoa.framework"));
}

TEST(SystemLibraries, AMissingFunctionRaisesWithItsNameAndLibrary) {
  try {
    SystemLibraries::Bind<void()>("Carbon", "NoSuchFunction");
    FAIL();
  } catch (const FunctionNotFoundException& e) {
    EXPECT_NE(e.Message().find("NoSuchFunction"), std::string::npos);
    EXPECT_NE(e.Message().find("Carbon"), std::string::npos);
  }
}

TEST(SystemLibraries, HiddenFunctionsComeBack) {
  {
    SystemLibraries::ScopedHiddenFunction hide("Carbon", "CFStringGetLength");
    EXPECT_FALSE(SystemLibraries::IsFunctionAvailable("CFStringGetLength", "Carbon"));
    EXPECT_THROW(PD_BIND("Carbon", CFStringGetLength), FunctionNotFoundException);
  }
  EXPECT_TRUE(SystemLibraries::IsFunctionAvailable("CFStringGetLength", "Carbon"));
}

} // namespace
