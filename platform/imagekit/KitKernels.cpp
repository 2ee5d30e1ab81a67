#include "platform/imagekit/KitKernels.h"

namespace ImageKit {

void ApplyTables(const Picture& source, Picture& target, const ChannelTables& t,
                 const Picture* mask) {
  MapPixels(source, target, mask, [&t](Pixel32 p) {
    return makePixel(t.red[red(p)], t.green[green(p)], t.blue[blue(p)]);
  });
}

} // namespace ImageKit
