#include "platform/cocoa/ObjCRuntime.h"

#include <gtest/gtest.h>
#include <string>

#include "platform/corefoundation/SystemLibraries.h"

namespace {

TEST(ObjCRuntime, ClassesAreThoseRegistered) {
  EXPECT_EQ(objc_getClass("TestOnlyPanel"), nullptr);
  Class c = ObjCRuntimeRegisterClass("TestOnlyPanel");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(objc_getClass("TestOnlyPanel"), c);
  EXPECT_EQ(ObjCRuntimeRegisterClass("TestOnlyPanel"), c);
  EXPECT_EQ(std::string(class_getName(c)), "TestOnlyPanel");
}

TEST(ObjCRuntime, SelectorsAreUniquePerName) {
  SEL a = sel_registerName("orderFront:");
  EXPECT_EQ(sel_registerName("orderFront:"), a);
  EXPECT_NE(sel_registerName("setColor:"), a);
  EXPECT_EQ(std::string(sel_getName(a)), "orderFront:");
  EXPECT_EQ(sel_registerName(nullptr), nullptr);
  EXPECT_TRUE(NSApplicationLoad());
  EXPECT_TRUE(SystemLibraries::IsFunctionAvailable("objc_getClass", "Cocoa.framework"));
}

} // namespace
