#include "platform/framework/SystemLibrary.h"

#include <gtest/gtest.h>

#include <zlib.h>

extern "C" int pd_no_such_function(void);

namespace {

#define PD_ZLIB_CALLS(X) X(adler32) X(zlibVersion)
struct Zlib {
  PD_ZLIB_CALLS(PD_SYSTEM_FUNCTION)
};

const Zlib* zlib(const char* soname, std::string* why) {
  return PD_SYSTEM_TABLE(Zlib, PD_ZLIB_CALLS, soname, why);
}

#define PD_ODD_CALLS(X) X(adler32) X(pd_no_such_function)
struct Odd {
  PD_ODD_CALLS(PD_SYSTEM_FUNCTION)
};

} // namespace

TEST(SystemLibrary, ALibraryIsLoadedOnceAndItsFunctionsCalled) {
  std::string why;
  const Zlib* lib = zlib("libz.so.1", &why);
  ASSERT_NE(lib, nullptr) << why;
  EXPECT_EQ(lib->adler32(1, reinterpret_cast<const Bytef*>("abc"), 3), 0x024d0127u);
  EXPECT_NE(std::string(lib->zlibVersion()), "");
  EXPECT_EQ(zlib("libz.so.1", &why), lib);
}

TEST(SystemLibrary, AMissingLibraryOrFunctionSaysWhich) {
  std::string why;
  EXPECT_EQ(PD_SYSTEM_TABLE(Zlib, PD_ZLIB_CALLS, "libpd-no-such-library.so.1", &why), nullptr);
  EXPECT_EQ(why.rfind("libpd-no-such-library.so.1 cannot be loaded: ", 0), 0u) << why;
  why.clear();
  EXPECT_EQ(PD_SYSTEM_TABLE(Odd, PD_ODD_CALLS, "libz.so.1", &why), nullptr);
  EXPECT_EQ(why, "libz.so.1 cannot be loaded: it has no function pd_no_such_function");
}
