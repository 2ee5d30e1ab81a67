#include "effects/artistic_generators/GuardedDrawing.h"

#include <QtGlobal>
#include <exception>

#include "platform/framework/Exceptions.h"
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

} // namespace GuardedDrawing
