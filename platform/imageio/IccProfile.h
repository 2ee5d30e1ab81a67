// ICC profiles through Little CMS: the facts the image layer reads from one
// (its description, the profile name of an image's properties, and its
// colour space), the checks a profile from a file passes before it is used,
// and the profiles the program makes itself (sRGB, Adobe RGB (1998), and one
// from a PNG file's chromaticities and gamma, for its colour or grey pixels).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace IccProfile {

// The largest profile a file may embed that the reader uses.
inline constexpr std::size_t kMaxBytes = std::size_t(16) << 20;

// The profile's description (UTF-8); empty when the bytes are no profile Little
// CMS opens or it has no description.
std::string Description(std::string_view icc);
// Colour components of the profile's data space: 1 grey, 3 RGB or Lab, 4 CMYK; 0 unknown.
int Components(std::string_view icc);
// Why the bytes cannot serve as the colour profile of pixels, in words that
// end a sentence ("the profile is cut short"); empty when they can.
std::string Check(std::string_view icc);

// Whether the profile is sRGB (or a grey profile with its tone curve) in all but
// rounding, so that converting to the working space would change nothing.
bool IsWorkingSpace(std::string_view icc);

// The working space, written into every file that can carry a profile.
const std::string& SRGB();
// A grey profile with the sRGB tone curve: the working space of grey pixels.
const std::string& SRGBGray();
// Adobe RGB (1998), which a camera's EXIF can name without embedding it.
const std::string& AdobeRGB();

struct Chromaticity {
  double x = 0;
  double y = 0;
};
// An RGB profile of the white point and primaries and a pure power curve that
// decodes with the given gamma (2.2 for a PNG's gAMA of 1/2.2); empty when
// they make no profile (primaries on a line, a gamma out of range).
std::string FromChromaticities(Chromaticity white, Chromaticity red, Chromaticity green,
                               Chromaticity blue, double gamma, const std::string& description);
// The same colour space for grey pixels: the white point and the curve.
std::string GrayFromGamma(Chromaticity white, double gamma, const std::string& description);

} // namespace IccProfile
