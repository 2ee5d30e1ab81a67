/*
 * Finds programs, makes work folders and encodes JPEGs for the file benchmarks. Run does not
 * search for a program itself, so a tool's path has to come from Which or Beside first.
 */
#include "bench/BenchFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "bench/BenchReport.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageWriter.h"

namespace BenchFiles {

namespace fs = std::filesystem;

std::string Which(const char* tool) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  // start may equal the length, so that an empty last entry is tried too: "/bin:" gives "/bin" and
  // then "", which means the current folder.
  for (size_t start = 0; start <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / tool;
    if (access(candidate.c_str(), X_OK) == 0)
      return candidate.string();
    start = end + 1;
  }
  return {};
}

std::string Beside(const char* tool) {
  char self[4096];
  // readlink adds no terminating zero, so one byte is left free for it.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0)
    return tool;
  self[n] = 0;
  return (fs::path(self).parent_path() / tool).string();
}

std::string WorkFolder(const std::string& name) {
  const fs::path d = SpecialFolder::Temporary()->path() / name;
  fs::create_directories(d);
  return d.string();
}

bool Run(const std::vector<std::string>& argv, const char* outputFile) {
  // RunProcess gives the peak memory, or -1 when the program did not start or failed.
  return BenchReport::RunProcess(argv, outputFile) >= 0;
}

std::string EncodeJpeg(const std::vector<uint8_t>& bgrx, int w, int h, const PropertyValue& props) {
  auto writer = ImageWriter::Create("public.jpeg", 1);
  PropertyValue p = props.isDict() ? props : PropertyValue::MakeDict();
  // Set last, so that 0.9 holds whatever quality the caller's properties name.
  p.set(ImagePropertyKeys::LossyCompressionQuality, PropertyValue::Float32(0.9f));
  writer->addImage(PixelBuffer::Wrap(w, h, PixelBuffer::Layout::BGRX8, w * 4, bgrx.data(), nullptr),
                   p);
  std::string out;
  if (!writer->finalize(out))
    std::abort();
  return out;
}

} // namespace BenchFiles
