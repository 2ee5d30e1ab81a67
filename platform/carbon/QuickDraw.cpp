#include "platform/carbon/QuickDraw.h"

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <mutex>

#include "platform/coregraphics/CGPainterContext.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Window.h"

struct GrafPort {
  Graphics* graphics = nullptr;
  QPointer<QWidget> window;
};

namespace {

// One port per target, kept for the run: a port is only the target's address.
std::mutex gPortsMutex;
std::map<const void*, std::unique_ptr<GrafPort>> gPorts;

CGrafPtr portOf(const void* key, Graphics* graphics, QWidget* window) {
  std::lock_guard<std::mutex> lock(gPortsMutex);
  auto& port = gPorts[key];
  if (!port)
    port = std::make_unique<GrafPort>();
  port->graphics = graphics;
  port->window = window;
  return port.get();
}

std::function<void(CGContextRef)>& contextObserver() {
  static std::function<void(CGContextRef)> observer;
  return observer;
}

} // namespace

CGrafPtr GetGraphicsPort(Graphics* graphics) {
  return graphics ? portOf(graphics, graphics, nullptr) : nullptr;
}

CGrafPtr GetWindowPort(WindowRef window) {
  return window ? portOf(window, nullptr, window) : nullptr;
}

OSStatus QDBeginCGContext(CGrafPtr port, CGContextRef* context) {
  if (!port || !context)
    return kQDParamErr;
  *context = nullptr;
  CGContextRef c = nullptr;
  Graphics* graphics = port->graphics;
  // A framework window lends the Graphics it paints with, so that the
  // context and that Graphics draw into the same pixels in call order.
  if (auto* w = qobject_cast<Window*>(port->window.data()); !graphics && w)
    graphics = w->Graphics();
  if (graphics) {
    Graphics& g = *graphics;
    const QPoint origin = g.DeviceOrigin().toPoint();
    // The Graphics may end its painter (to let its picture be read) and open
    // a new one: the context asks for it at each use.
    c = CGContextCreateWithPainterOf([&g] { return g.Handle(); },
                                     QRect(origin, QSize(g.Width(), g.Height())));
  } else if (port->window) {
    c = CGContextCreateWithWidget(port->window);
  }
  if (!c)
    return kQDNoContextErr;
  *context = c;
  if (contextObserver())
    contextObserver()(c);
  return kQDNoErr;
}

OSStatus QDEndCGContext(CGrafPtr port, CGContextRef* context) {
  if (!port || !context || !*context)
    return kQDParamErr;
  CGContextEndPainting(*context);
  CGContextRelease(*context);
  *context = nullptr;
  return kQDNoErr;
}

void SetQDContextObserverForTesting(std::function<void(CGContextRef)> observer) {
  contextObserver() = std::move(observer);
}
