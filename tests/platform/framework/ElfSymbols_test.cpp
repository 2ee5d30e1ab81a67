#include "platform/framework/ElfSymbols.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>

namespace {

// Offsets from pd_fixture_sized in the fixture library (ElfSymbolsFixture.cpp).
constexpr uintptr_t kLastSizedByte = 31;
constexpr uintptr_t kPastSized = 32;
constexpr uintptr_t kHidden = 48;

// One of the fixture libraries, loaded.
class Library {
public:
  explicit Library(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
    Dl_info info{};
    if (!handle_ || !dladdr(dlsym(handle_, "pd_fixture_sized"), &info))
      return;
    sized = reinterpret_cast<uintptr_t>(info.dli_saddr);
    mark = reinterpret_cast<uintptr_t>(dlsym(handle_, "pd_fixture_mark"));
    start_ = reinterpret_cast<uintptr_t>(info.dli_fbase);
    file_ = info.dli_fname;
  }
  ~Library() {
    if (handle_)
      dlclose(handle_);
  }
  bool Loaded() const { return sized != 0 && mark != 0; }

  // "name + offset" of the function the reader names at address; "" for none.
  std::string Named(uintptr_t address) const {
    ElfSymbols::Scratch scratch;
    char name[64];
    uint64_t offset = 0;
    if (!ElfSymbols::Find(file_.c_str(), start_, address, name, sizeof name, offset, scratch))
      return "";
    return std::string(name) + " + " + std::to_string(offset);
  }

  uintptr_t sized = 0, mark = 0;

private:
  void* handle_;
  uintptr_t start_ = 0;
  std::string file_;
};

struct Case {
  const char* what;
  bool stripped;
  bool fromMark; // else from pd_fixture_sized
  uintptr_t offset;
  const char* named;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

class ElfSymbolsFind : public ::testing::TestWithParam<Case> {};

TEST_P(ElfSymbolsFind, NamesAFrameOnlyInsideAFunctionsSize) {
  const Case& c = GetParam();
  const Library lib(c.stripped ? PD_ELF_FIXTURE_STRIPPED : PD_ELF_FIXTURE);
  ASSERT_TRUE(lib.Loaded()) << dlerror();
  EXPECT_EQ(lib.Named((c.fromMark ? lib.mark : lib.sized) + c.offset), c.named);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ElfSymbolsFind,
    ::testing::Values(Case{"FirstByte", false, false, 0, "pd_fixture_sized + 0"},
                      Case{"LastByte", false, false, kLastSizedByte, "pd_fixture_sized + 31"},
                      Case{"JustPast", false, false, kPastSized, ""},
                      Case{"LocalFunction", false, false, kHidden + 2, "pd_fixture_hidden + 2"},
                      Case{"SymbolWithoutSize", false, true, 0, ""},
                      Case{"AfterSymbolWithoutSize", false, true, 5, ""},
                      Case{"StrippedLastByte", true, false, kLastSizedByte,
                           "pd_fixture_sized + 31"},
                      Case{"StrippedJustPast", true, false, kPastSized, ""},
                      Case{"StrippedLocalFunction", true, false, kHidden + 2, ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ElfSymbolsFind, NoImageNoName) {
  ElfSymbols::Scratch scratch;
  char name[16];
  uint64_t offset = 0;
  EXPECT_FALSE(ElfSymbols::Find("/nonexistent", 0, 0x1000, name, sizeof name, offset, scratch));
  EXPECT_FALSE(
      ElfSymbols::Find(PD_ELF_FIXTURE, 0x2000, 0x1000, name, sizeof name, offset, scratch));
}

} // namespace
