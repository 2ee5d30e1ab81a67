#include "effects/artistic_generators/GuardedDrawing.h"

#include <QtGlobal>
#include <algorithm>
#include <exception>

#include "graphics/AdvancedGraphicsModule.h"
#include "graphics/CoreGraphics.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitPictures.h"

namespace GuardedDrawing {

bool Run(const char* module, const std::function<void()>& draw) {
  try {
    draw();
    return true;
  } catch (const std::exception& e) {
    qWarning("%s: drawing failed, the picture is left unchanged: %s", module, e.what());
  }
  return false;
}

bool DrawOnCopy(Picture& picture, const char* module,
                const std::function<void(Picture& work)>& draw) {
  return Run(module, [&] {
    PictureRef work = Picture::Adopt(ImageKit::CopyPixels(picture)->image(), picture.Depth());
    draw(Deref(work));
    // Shares the finished pixels; the copy itself goes away with this scope.
    picture.image() = work->image();
  });
}

bool DrawBandsOnCopy(Picture& picture, const char* module, int minimumRows,
                     const std::function<void(AdvancedGraphics& ag, int top, int bottom)>& draw) {
  return DrawOnCopy(picture, module, [&](Picture& work) {
    const int w = work.Width(), h = work.Height();
    const int bands = std::clamp(h / std::max(1, minimumRows), 1, ParallelThreadCount());
    if (bands == 1) {
      AdvancedGraphicsRef ag = AdvancedGraphicsModule::AdvancedGraphics(work.graphics());
      draw(*ag, 0, h);
      ag->Close();
      return;
    }
    uchar* bits = work.image().bits();
    const qsizetype stride = work.image().bytesPerLine();
    ParallelRows(
        bands,
        [&](int begin, int end) {
          for (int band = begin; band < end; ++band) {
            const int top = band * h / bands, bottom = (band + 1) * h / bands;
            // A picture of its own over the same pixels: a drawing object
            // draws on one thread, and the clip keeps each band to its rows.
            PictureRef view =
                Picture::Adopt(QImage(bits, w, h, stride, QImage::Format_RGB32), work.Depth());
            AdvancedGraphicsRef ag = AdvancedGraphicsModule::AdvancedGraphics(view->graphics());
            CGContextClipToRect(ag->Handle,
                                CoreGraphics::CGRectMake(0, h - bottom, w, bottom - top));
            draw(*ag, top, bottom);
            ag->Close();
          }
        },
        1);
  });
}

} // namespace GuardedDrawing
