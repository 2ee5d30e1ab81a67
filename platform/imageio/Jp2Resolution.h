// The resolution boxes of a JP2 file ('res ' in the header box, holding the
// capture resolution 'resc' or the display resolution 'resd'), which
// OpenJPEG neither writes nor reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Jp2Resolution {

// Adds the capture resolution, in pixels per inch, to the file's header box
// (replacing none that is there); false when the file has no header box.
bool Add(std::string& jp2, double dpiX, double dpiY);
// The capture resolution, else the display resolution, in pixels per inch;
// false when the file states neither.
bool Read(const uint8_t* data, std::size_t size, double& dpiX, double& dpiY);

} // namespace Jp2Resolution
