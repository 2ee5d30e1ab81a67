/*
 * Hands drawing over to DrawSelf, whose default here draws nothing.
 */
#include "layouts/layoutObject.h"

void layoutObject::Draw(Graphics& g, double pixelsPerPoint) {
  DrawSelf(g, pixelsPerPoint);
}

void layoutObject::DrawSelf(Graphics&, double) {}
