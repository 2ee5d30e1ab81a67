// The header boxes of a JP2 file that OpenJPEG here neither writes nor reads:
// the resolution ('res ', holding the capture resolution 'resc' or the
// display resolution 'resd') and the ICC profile of the colour box ('colr').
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

// The ICC profile of the header's first colour box; empty when that box
// names an enumerated space (sRGB, grey), or there is none.
std::string ReadProfile(const uint8_t* data, std::size_t size);
// The header's first colour box replaced by one holding the profile (one is
// added when there is none); false when the file has no header box.
bool SetProfile(std::string& jp2, const std::string& icc);

} // namespace Jp2Resolution
