// What the system profiler tool reports, made from Linux's own descriptions
// of the computer (DMI, /proc, os-release, the kernel, /sys/class/drm and the
// PCI name list), all read through SystemFiles. Lines are the tool's "key:
// value" lines, indented as it indents them. A fact that cannot be found
// leaves its line out; the hardware serial number is never read.
#pragma once

#include <string>

namespace SystemProfiler {

// "SPHardwareDataType": Model Name, Model Identifier, Processor Name,
// Processor Speed, Memory. "SPSoftwareDataType": System Version (the
// distribution's name and " (kernel release)"), 64-bit Kernel and
// Extensions. "SPDisplaysDataType": one block, for the first graphics card
// with a connected output, of Chipset Model, VRAM (Total) where the driver
// tells it, and "Main Display: Yes". Any other type gives "".
std::string Report(const std::string& dataType);

} // namespace SystemProfiler
