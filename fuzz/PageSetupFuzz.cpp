// Any bytes as the text of a stored page setup: a setup that is not whole and
// sound leaves the default as it is; one that is read describes a page and
// writes back to a text that reads to the same setup.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/framework/PrinterSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16)
    return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  PrinterSetup setup;
  const std::string before = setup.SetupString();
  setup.SetupString(text);
  const std::string after = setup.SetupString();
  if (after == before)
    return 0;
  if (setup.Width() <= 0 || setup.Height() <= 0 || setup.PageWidth() < setup.Width())
    __builtin_trap();
  PrinterSetup again;
  again.SetupString(after);
  if (again.SetupString() != after)
    __builtin_trap();
  return 0;
}
