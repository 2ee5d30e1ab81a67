// Icon files (icns, ico) as images, one per picture of the icon, the largest
// first. Their readers belong to the program's icon object, above this
// library, and start-up installs them here; until then an icon file is
// recognised and gives no image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/imageio/EncodedSource.h"
#include "platform/imageio/PixelBuffer.h"

namespace IconFiles {

// Every picture of the icon in the bytes, the largest first, BGRA8 where it
// has transparency, else BGRX8; false when it reads none. Called on any
// thread.
using Reader = bool (*)(const std::string& bytes, std::vector<PixelBuffer>& pictures);

// No icon file comes near this; a larger one is refused unread.
inline constexpr uint64_t kMaxFileBytes = uint64_t(64) << 20;

void Install(Reader reader);
bool Installed();
// The pictures of the icon file; false with the reason in why (plain words
// that end a sentence) when there are none.
bool Read(const EncodedSource& source, const char* kind, std::vector<PixelBuffer>& pictures,
          std::string& why);

} // namespace IconFiles
