#include "layouts/layoutObject.h"

void layoutObject::Draw(Graphics& g) {
  DrawSelf(g);
}

void layoutObject::DrawSelf(Graphics&) {}
