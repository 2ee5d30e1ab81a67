#include <gtest/gtest.h>

#include <algorithm>
#include <dlfcn.h>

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

// The stack of an exception made inside a call that went through the fixture
// library's local function (ElfSymbolsFixture.cpp).
std::vector<std::string> gStack;
void RecordStack() {
  gStack = RuntimeException("inside").Stack();
}

TEST(RuntimeException, AFrameOfAStrippedLibraryShowsTheLibraryAndOffsetAlone) {
  struct Case {
    const char* path;
    const char* library;
    const char* starts; // the frame of the library's local function
  } cases[] = {
      {PD_ELF_FIXTURE, "libpd_elf_fixture.so", "pd_fixture_hidden + 0x"},
      // No name covers it: not the exported symbol before it, which has no size.
      {PD_ELF_FIXTURE_STRIPPED, "libpd_elf_fixture_stripped.so",
       "libpd_elf_fixture_stripped.so + 0x"},
  };
  for (const Case& c : cases) {
    void* lib = dlopen(c.path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(lib) << dlerror();
    auto call = reinterpret_cast<void (*)(void (*)())>(dlsym(lib, "pd_fixture_call"));
    ASSERT_TRUE(call);
    gStack.clear();
    call(&RecordStack);
    dlclose(lib);
    auto frame = std::find_if(gStack.begin(), gStack.end(), [&](const std::string& entry) {
      return entry.find(c.library) != std::string::npos;
    });
    ASSERT_NE(frame, gStack.end()) << c.library;
    EXPECT_EQ(frame->rfind(c.starts, 0), 0u) << *frame;
    EXPECT_EQ(frame->find("pd_fixture_mark"), std::string::npos) << *frame;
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
