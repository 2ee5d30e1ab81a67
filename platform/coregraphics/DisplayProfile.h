// The screen's colour profile, as the X server publishes it for colour
// daemons and photo viewers (the _ICC_PROFILE property of the root window),
// and photos converted from the working space, sRGB, to it for drawing. The
// interface's own pictures are drawn as they are. Without a profile, or with
// an sRGB one, nothing is converted. GUI thread.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>

namespace DisplayProfile {

// The screen's profile; empty without one, off X, or when it cannot be used
// (the log says why). Read at the first call; it follows the property's
// changes from then on.
const std::string& Profile();
// Whether photos are converted for the screen.
bool Converts();
// Changes whenever the profile does, so that kept conversions are made again.
uint64_t Generation();
// A photo as the screen shows it: converted from sRGB to the screen's
// profile, or the same image when nothing is converted. Formats other than
// the 32-bit ones come back as they are.
QImage ForScreen(const QImage& photo);

// Tests stand in a profile for the screen's (empty: none); Refresh reads the
// screen's again.
void SetForTesting(const std::string& icc);
void Refresh();

} // namespace DisplayProfile
