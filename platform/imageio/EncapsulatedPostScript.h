// EPS files, which have no decoder in this library, drawn by Ghostscript: a
// copy of the file's bytes in an empty temporary folder of Ghostscript's own
// is drawn on white to its bounding box at 72 pixels per inch and read back
// as PNG bytes. A file whose first line names no EPS version (older
// PostScript headers) is handed over as EPS all the same, so that Ghostscript
// crops it and shows its page without a showpage of its own. Ghostscript runs from an argument list
// (no shell) in its safe mode, under a time, memory and output limit, after the page size the file
// states is checked.
#pragma once

#include <cstdint>
#include <string>

#include "platform/imageio/EncodedSource.h"

namespace EncapsulatedPostScript {

// The seconds Ghostscript may take for one file (30; tests shorten it).
int TimeLimitSeconds();
void SetTimeLimitSecondsForTesting(int seconds);
// No EPS file comes near this; a larger one is not handed to Ghostscript.
inline constexpr uint64_t kMaxFileBytes = uint64_t(256) << 20;

// Whether the file can be handed to Ghostscript: not too large, its DOS
// header (if any) inside it, and no page it states too large to draw; false
// with the reason in why, in plain words that end a sentence.
bool Check(const EncodedSource& source, std::string& why);
// The size in pixels of the page Ghostscript draws, read from the header's
// comments without drawing it: its bounding box (the one in fractions when
// there is one) rounded as Ghostscript rounds it, an A4 page without one;
// false with the reason in why when the box states an empty page.
bool PageSize(const EncodedSource& source, int& width, int& height, std::string& why);
// Whether Ghostscript is installed.
bool Available();
// The first page as PNG bytes, drawn on the page PageSize states; "" when it
// cannot be drawn, with the reason in why. What the last few files gave is given again for the same
// bytes without drawing them again (a file is opened for its size and then for its pixels); a
// failure only for the rest of the same open (the same thread, within seconds). On the GUI thread
// its windows go on painting while Ghostscript draws.
std::string RenderPNG(const EncodedSource& source, std::string& why);

} // namespace EncapsulatedPostScript
