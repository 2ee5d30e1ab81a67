#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"

// Outside the anonymous namespace: only names with linkage are exported.
__attribute__((noinline)) void RaiseFromHere() {
  throw NilObjectException();
}

namespace {

// Not exported: named from the program's own symbol table.
__attribute__((noinline)) void RaiseFromWithin() {
  throw OutOfBoundsException();
}

TEST(RuntimeException, AFunctionWithoutExportedNameIsNamedAllTheSame) {
  try {
    RaiseFromWithin();
    FAIL();
  } catch (const RuntimeException& e) {
    const std::vector<std::string> stack = e.Stack();
    ASSERT_GE(stack.size(), 2u);
    EXPECT_EQ(stack[0].rfind("(anonymous namespace)::RaiseFromWithin() + 0x", 0), 0u) << stack[0];
    EXPECT_NE(stack[0].find("(framework_tests)"), std::string::npos) << stack[0];
  }
}

TEST(RuntimeException, ItsStackBeginsWhereItWasRaised) {
  try {
    RaiseFromHere();
    FAIL();
  } catch (const RuntimeException& e) {
    const std::vector<std::string> stack = e.Stack();
    ASSERT_GE(stack.size(), 2u);
    // The test program exports its names, so the frame is named and demangled.
    EXPECT_EQ(stack[0].rfind("RaiseFromHere() + 0x", 0), 0u) << stack[0];
    EXPECT_NE(stack[0].find("(framework_tests)"), std::string::npos) << stack[0];
    for (const std::string& entry : stack)
      EXPECT_EQ(entry.find("Exception::"), std::string::npos) << entry;
  }
}

TEST(RuntimeException, KeepsItsMessageAndNumberWhenCopied) {
  RuntimeException e("message", 12);
  RuntimeException copy = e;
  EXPECT_EQ(copy.Message(), "message");
  EXPECT_EQ(copy.ErrorNumber, 12);
  EXPECT_EQ(copy.Stack(), e.Stack());
}

} // namespace
