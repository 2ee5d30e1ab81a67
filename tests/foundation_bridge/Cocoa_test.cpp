#include "foundation_bridge/Cocoa.h"

#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"

#include "platform/corefoundation/SystemLibraries.h"

namespace {

TEST(Cocoa, ClassesAndSelectorsByName) {
  Cocoa::Initialize();
  Class panel = ObjCRuntimeRegisterClass("BridgeTestPanel");
  EXPECT_EQ(Cocoa::ClassRef("BridgeTestPanel"), panel);
  try {
    Cocoa::ClassRef("NoSuchClass");
    FAIL();
  } catch (const CocoaUnregisteredClassException& e) {
    EXPECT_EQ(e.Message(), "NoSuchClass");
  }
  EXPECT_EQ(Cocoa::Selector("orderFront:"), Cocoa::Selector("orderFront:"));
  EXPECT_NE(Cocoa::Selector("orderFront:"), nullptr);
}

// Nothing registers these in the test: the platform library has them from its start.
TEST(Cocoa, TheSystemClassesTheProgramLooksUpAreThereFromTheStart) {
  for (const char* name : {"NSColorPanel", "NSColor", "NSNotificationCenter", "NSObject",
                           "NSAutoreleasePool", "NSURL"}) {
    Class c = Cocoa::ClassRef(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_STREQ(class_getName(c), name);
  }
  EXPECT_THROW(Cocoa::ClassRef("NSColorPanelObserverBridge"), CocoaUnregisteredClassException)
      << "the program makes that class itself";
}

TEST(Cocoa, AMissingRunTimeFunctionNamesItsLibrary) {
  SystemLibraries::ScopedHiddenFunction hide("Cocoa.framework", "objc_getClass");
  try {
    Cocoa::ClassRef("BridgeTestPanel");
    FAIL();
  } catch (const FunctionNotFoundException& e) {
    EXPECT_NE(e.Message().find("Cocoa.framework"), std::string::npos);
  }
}

} // namespace
