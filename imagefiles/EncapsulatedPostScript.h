// EPS files, which the system image reader does not read here, rendered to
// PNG bytes by Ghostscript: run with an argument list (no shell), in its safe
// mode with a temporary folder of its own, and under a time limit.
#pragma once

#include <string>

namespace EncapsulatedPostScript {

// Whether the bytes begin as a PostScript or DOS EPS file does.
bool IsEPS(const std::string& head);
// The first page as PNG bytes with transparency; "" when Ghostscript is
// missing, fails or runs out of time.
std::string RenderPNG(const std::string& path);
// The seconds Ghostscript may run.
inline constexpr int kTimeLimitSeconds = 30;

} // namespace EncapsulatedPostScript
