// Any bytes as an update feed: evaluated without a crash, into a state the
// window knows, with nothing set when nothing applied.
#include <cstddef>
#include <cstdint>
#include <string>

#include "update/UpdateFeed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20)
    return 0;
  UpdateFeed::Computer c;
  c.build = 100;
  c.systemVersion = 12;
  c.platform = "Linux";
  c.processor = "X86";
  const UpdateFeed::Result r =
      UpdateFeed::Evaluate(std::string(reinterpret_cast<const char*>(data), size), c);
  const bool known = r.state == UpdateFeed::kNothingApplied || r.state == UpdateFeed::kDownload ||
                     r.state == UpdateFeed::kUnprocessable || r.state == UpdateFeed::kMoreInfo;
  if (!known)
    __builtin_trap();
  if (!r.applied && (r.state == UpdateFeed::kDownload || r.state == UpdateFeed::kMoreInfo ||
                     !r.DownloadURL.empty() || !r.Changes.empty()))
    __builtin_trap();
  return 0;
}
