// What the benchmarks that work on files share: photographs encoded as JPEG
// files, the peers' command-line tools found on the search path, and whole
// processes run to their end.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/imageio/PropertyValue.h"

namespace BenchFiles {
// 4-byte pixels (blue, green, red, pad) as a JPEG at quality 90 with the
// properties given (a null value for none); aborts when it cannot be written.
std::string EncodeJpeg(const std::vector<uint8_t>& bgrx, int w, int h, const PropertyValue& props);
// The tool's path on the search path; empty when it is not there.
std::string Which(const char* tool);
// Runs a program to its end, its output to outputFile; false unless it exits with 0.
bool Run(const std::vector<std::string>& argv, const char* outputFile = "/dev/null");
// The path of a program beside the running one.
std::string Beside(const char* tool);
// A folder of that name in the run's temporary folder, made on first use.
std::string WorkFolder(const std::string& name);
} // namespace BenchFiles
