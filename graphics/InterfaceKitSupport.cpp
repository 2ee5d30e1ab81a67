/*
 * Draws a filled rectangle with a shadow, either in a given context or in one opened on a Graphics
 * port for the length of the call.
 */
#include "graphics/InterfaceKitSupport.h"

#include <QtGlobal>

#include "platform/carbon/QuickDraw.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Graphics.h"

namespace InterfaceKitSupport {

void DrawDropShadow(Graphics* g, float x, float y, float width, float height, float offsetX,
                    float offsetY, float blur, float) {
  if (!g)
    return;
  CGrafPtr port = GetGraphicsPort(g);
  if (!port)
    return;
  CGContextRef context = nullptr;
  const OSStatus err = QDBeginCGContext(port, &context);
  if (err != kQDNoErr || !context) {
    qWarning("ERROR converting QDContextToCGContext: %d QDContext Ref: %p", static_cast<int>(err),
             static_cast<void*>(port));
    return;
  }
  // Ends the context on the way out, also when a bound function is missing.
  struct End {
    CGrafPtr port;
    CGContextRef& context;
    ~End() { QDEndCGContext(port, &context); }
  } end{port, context};
  // Moves the origin to the top and turns y downwards. The system does not apply this transform to
  // shadow offsets, so offsetY is negated instead: 3 pixels down becomes -3.
  CGContextTranslateCTM(context, 0, g->Height());
  CGContextScaleCTM(context, 1, -1);
  DrawDropShadow(context, x, y, width, height, offsetX, -offsetY, blur);
}

void DrawDropShadow(CGContextRef context, float x, float y, float width, float height,
                    float offsetX, float offsetY, float blur) {
  // Both functions are bound before the shadow is set. The shadow then stays in the context's
  // graphics state after the return.
  auto setShadow = PD_BIND("Carbon", CGContextSetShadow);
  auto fillRect = PD_BIND("Carbon", CGContextFillRect);
  setShadow(context, CGSize{offsetX, offsetY}, blur);
  fillRect(context, CGRect{{x, y}, {width, height}});
}

} // namespace InterfaceKitSupport
