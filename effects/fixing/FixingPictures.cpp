#include "effects/fixing/FixingPictures.h"

#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"

namespace FixingPictures {

void DrawOver(Picture& target, PictureRef source) {
  if (!source || source.get() == &target)
    return;
  if (source->Width() != target.Width() || source->Height() != target.Height()) {
    target.graphics().DrawPicture(*source, 0, 0);
    target.graphics().end();
    return;
  }
  QImage pixels = source->image();
  source.reset();
  target.image() = std::move(pixels);
  target.image().bits(); // copies now if the pixels are still shared, never in a worker
}

void DrawGuideGrid(Picture& picture) {
  Graphics& g = picture.graphics();
  const int a = SafeInt(picture.Width() / 5.0), b = SafeInt(picture.Height() / 5.0);
  g.UseOldRenderer = true;
  g.ForeColor = Color(0, 0, 0);
  for (int i = 1; i <= 4; ++i)
    g.DrawLine(a * i, 0, a * i, g.Height());
  for (int i = 1; i <= 4; ++i)
    g.DrawLine(0, b * i, g.Width(), b * i);
  g.UseOldRenderer = false;
  g.end();
}

} // namespace FixingPictures
