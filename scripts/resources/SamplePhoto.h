// The sample photo the 1-Click styles' previews are rendered on, drawn here:
// a lake under a sky with a sun and clouds, mountains, a tree, grass with
// flowers, a fence, a checked blanket and a person, so that every effect has
// sky, foliage, water, skin and fine detail to show itself on.
#pragma once

#include <QImage>

QImage DrawSamplePhoto();
