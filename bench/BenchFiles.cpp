#include "bench/BenchFiles.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageWriter.h"

extern char** environ;

namespace BenchFiles {

namespace fs = std::filesystem;

std::string Which(const char* tool) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (size_t start = 0; start <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / tool;
    if (access(candidate.c_str(), X_OK) == 0)
      return candidate.string();
    start = end + 1;
  }
  return {};
}

bool Run(const std::vector<std::string>& argv, const char* outputFile) {
  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outputFile, O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, args[0], &files, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (started != 0)
    return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid)
    return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string EncodeJpeg(const std::vector<uint8_t>& bgrx, int w, int h, const PropertyValue& props) {
  auto writer = ImageWriter::Create("public.jpeg", 1);
  PropertyValue p = props.isDict() ? props : PropertyValue::MakeDict();
  p.set(ImagePropertyKeys::LossyCompressionQuality, PropertyValue::Float32(0.9f));
  writer->addImage(PixelBuffer::Wrap(w, h, PixelBuffer::Layout::BGRX8, w * 4, bgrx.data(), nullptr),
                   p);
  std::string out;
  if (!writer->finalize(out))
    std::abort();
  return out;
}

} // namespace BenchFiles
