// sRGB's encoding of light, the working space's: light (0 to 1) to the
// numbers its pixels hold and back, and CIE L*a*b* colours to them.
#pragma once

namespace SrgbEncoding {

// The encoding of light, clipped to 0..1 first (nothing for NaN).
double Encode(double light);
// The light of an encoded number, clipped to 0..1 first.
double Decode(double encoded);
// L* (0 to 100), a* and b* of a D65 white to sRGB's numbers, each 0 to 1.
void FromLab(double L, double a, double b, double rgb[3]);

} // namespace SrgbEncoding
