// EPS files, which have no decoder in this library, drawn by Ghostscript: a
// copy of the file's bytes in an empty temporary folder of Ghostscript's own
// is drawn on white to its bounding box at 72 pixels per inch and read back
// as PNG bytes. Ghostscript runs from an argument list (no shell) in its safe
// mode, under a time, memory and output limit, after the page size the file
// states is checked.
#pragma once

#include <cstdint>
#include <string>

#include "platform/imageio/EncodedSource.h"

namespace EncapsulatedPostScript {

// The seconds Ghostscript may take for one file.
inline constexpr int kTimeLimitSeconds = 30;
// No EPS file comes near this; a larger one is not handed to Ghostscript.
inline constexpr uint64_t kMaxFileBytes = uint64_t(256) << 20;

// Whether the file can be handed to Ghostscript: not too large, its DOS
// header (if any) inside it, and no page it states too large to draw; false
// with the reason in why, in plain words that end a sentence.
bool Check(const EncodedSource& source, std::string& why);
// Whether Ghostscript is installed.
bool Available();
// The first page as PNG bytes; "" when it cannot be drawn, with the reason
// in why.
std::string RenderPNG(const EncodedSource& source, std::string& why);

} // namespace EncapsulatedPostScript
