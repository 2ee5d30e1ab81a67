// The drawing, path, colour, gradient and Core Text functions of this folder
// as the umbrella library "Carbon" exports them to calls bound by name.
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/coregraphics/CGBitmapContext.h"
#include "platform/coregraphics/CTFont.h"
#include "platform/coregraphics/CTFramesetter.h"

namespace {

#define PD_CARBON(fn) SystemLibraries::Register("Carbon", #fn, &::fn)

struct DrawingLibrary {
  DrawingLibrary() {
    PD_CARBON(CGAffineTransformMakeRotation);
    PD_CARBON(CGAffineTransformMakeScale);
    PD_CARBON(CGAffineTransformMakeTranslation);
    PD_CARBON(CGAffineTransformConcat);
    PD_CARBON(CGAffineTransformInvert);

    PD_CARBON(CGPathCreateMutable);
    PD_CARBON(CGPathCreateMutableCopy);
    PD_CARBON(CGPathRelease);
    PD_CARBON(CGPathMoveToPoint);
    PD_CARBON(CGPathAddLineToPoint);
    PD_CARBON(CGPathAddQuadCurveToPoint);
    PD_CARBON(CGPathAddCurveToPoint);
    PD_CARBON(CGPathAddRect);
    PD_CARBON(CGPathAddEllipseInRect);
    PD_CARBON(CGPathAddPath);
    PD_CARBON(CGPathCloseSubpath);
    PD_CARBON(CGPathContainsPoint);
    PD_CARBON(CGPathGetBoundingBox);

    PD_CARBON(CGColorCreate);
    PD_CARBON(CGColorGetComponents);
    PD_CARBON(CGColorGetAlpha);
    PD_CARBON(CGColorGetTypeID);
    PD_CARBON(CGGradientCreateWithColorComponents);
    PD_CARBON(CGGradientCreateWithColors);
    PD_CARBON(CGGradientRelease);

    PD_CARBON(CGContextSaveGState);
    PD_CARBON(CGContextRestoreGState);
    PD_CARBON(CGContextScaleCTM);
    PD_CARBON(CGContextTranslateCTM);
    PD_CARBON(CGContextRotateCTM);
    PD_CARBON(CGContextConcatCTM);
    PD_CARBON(CGContextSetAlpha);
    PD_CARBON(CGContextSetBlendMode);
    PD_CARBON(CGContextSetLineWidth);
    PD_CARBON(CGContextSetLineDash);
    PD_CARBON(CGContextSetShouldAntialias);
    PD_CARBON(CGContextSetRGBFillColor);
    PD_CARBON(CGContextSetRGBStrokeColor);
    PD_CARBON(CGContextBeginPath);
    PD_CARBON(CGContextClosePath);
    PD_CARBON(CGContextMoveToPoint);
    PD_CARBON(CGContextAddLineToPoint);
    PD_CARBON(CGContextAddPath);
    PD_CARBON(CGContextClip);
    PD_CARBON(CGContextDrawPath);
    PD_CARBON(CGContextFillRect);
    PD_CARBON(CGContextStrokeRect);
    PD_CARBON(CGContextClearRect);
    PD_CARBON(CGContextFillEllipseInRect);
    PD_CARBON(CGContextStrokeEllipseInRect);
    PD_CARBON(CGContextFlush);
    PD_CARBON(CGContextSynchronize);
    PD_CARBON(CGContextDrawImage);
    PD_CARBON(CGContextSetShadow);
    PD_CARBON(CGContextSetShadowWithColor);
    PD_CARBON(CGContextBeginTransparencyLayer);
    PD_CARBON(CGContextEndTransparencyLayer);
    PD_CARBON(CGContextDrawLinearGradient);
    PD_CARBON(CGContextDrawRadialGradient);
    PD_CARBON(CGContextSelectFont);
    PD_CARBON(CGContextShowTextAtPoint);
    PD_CARBON(CGContextSetTextDrawingMode);
    PD_CARBON(CGContextGetTextPosition);
    PD_CARBON(CGBitmapContextCreate);
    PD_CARBON(CGBitmapContextCreateImage);

    PD_CARBON(CTFontCreateWithName);
    PD_CARBON(CTFontCreateUIFontForLanguage);
    PD_CARBON(CTFontGetTypeID);
    PD_CARBON(CFAttributedStringCreate);
    PD_CARBON(CTFramesetterCreateWithAttributedString);
    PD_CARBON(CTFramesetterCreateFrame);
    PD_CARBON(CTFrameDraw);
  }
};

const DrawingLibrary kRegistered;

} // namespace
