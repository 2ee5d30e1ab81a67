// Any bytes read as a crash log: cleaned into a report, never a crash or a
// hang; the report always begins with its heading and ends with "END".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "errorreport/StreamlinedErrorReporter.h"

namespace {

class Cleaner : public StreamlinedErrorReporter {
public:
  using StreamlinedErrorReporter::CleanReport;
};

const std::string& logPath() {
  static const std::string path = "/tmp/fuzz_clean_report_" + std::to_string(getpid()) + ".crash";
  return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(logPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::string report = Cleaner().CleanReport(FolderItem::FromPath(logPath()));
  const std::string heading = "Report: fuzz_clean_report_";
  if (report.compare(0, heading.size(), heading) != 0 || report.size() < 3 ||
      report.compare(report.size() - 3, 3, "END") != 0)
    std::abort();
  return 0;
}
