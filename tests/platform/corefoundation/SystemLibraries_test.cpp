#include "platform/corefoundation/SystemLibraries.h"

#include <gtest/gtest.h>

#include "platform/corefoundation/CFString.h"

// Two functions of one type that the tests register under one name.
int32_t TestAnswer() {
  return 1;
}
int32_t OtherAnswer() {
  return 2;
}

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

TEST(SystemLibraries, ACallSiteFollowsFunctionsHiddenOrRegisteredAfterItsFirstCall) {
  // One call site, asked again and again.
  auto answer = [](const std::string& library) { return PD_BIND(library, TestAnswer)(); };
  SystemLibraries::Register("PlumoraTest", "TestAnswer", &TestAnswer);
  EXPECT_EQ(answer("PlumoraTest"), 1);
  EXPECT_THROW(answer("Carbon"), FunctionNotFoundException);
  EXPECT_EQ(answer("PlumoraTest"), 1);
  {
    SystemLibraries::ScopedHiddenFunction hide("PlumoraTest", "TestAnswer");
    EXPECT_THROW(answer("PlumoraTest"), FunctionNotFoundException);
  }
  EXPECT_EQ(answer("PlumoraTest"), 1);
  SystemLibraries::Register("PlumoraTest", "TestAnswer", &OtherAnswer);
  EXPECT_EQ(answer("PlumoraTest"), 2);
}

} // namespace
