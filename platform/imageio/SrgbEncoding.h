// sRGB's encoding of light, the working space's: light (0 to 1) to the
// numbers its pixels hold, and back.
#pragma once

namespace SrgbEncoding {

// The encoding of light, clipped to 0..1 first (nothing for NaN).
double Encode(double light);
// The light of an encoded number, clipped to 0..1 first.
double Decode(double encoded);

} // namespace SrgbEncoding
