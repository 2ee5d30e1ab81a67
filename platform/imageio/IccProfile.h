// The few facts the image layer reads from an ICC profile: its description
// (the profile name of an image's properties) and its colour space.
#pragma once

#include <string>
#include <string_view>

namespace IccProfile {

// The 'desc' tag's text (ASCII or the first Unicode record); empty when the
// bytes are no profile or have no description.
std::string Description(std::string_view icc);
// Colour components of the profile's data space: 1 grey, 3 RGB or Lab, 4 CMYK; 0 unknown.
int Components(std::string_view icc);

} // namespace IccProfile
