// Bitmap drawing contexts: pixels in memory of a caller's buffer or of the
// context's own, in the layouts the painter reads and writes directly.
#pragma once

#include "platform/coregraphics/CGContext.h"

// 8 bits: RGB with alpha premultiplied or skipped, first (with the 32-bit
// little-endian byte order) or last; RGB without alpha (3 bytes a pixel);
// grey without alpha; alpha alone (a null space). 16 bits: RGB with alpha
// last (premultiplied, straight or skipped) in host-order words, and grey.
// 32-bit float RGB with alpha last. Anything else gives null. bytesPerRow 0
// takes the smallest; a smaller one than the pixels need gives null. data
// null: the context allocates zeroed pixels of its own; otherwise data must
// hold height * bytesPerRow bytes and outlive the context.
CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                                   size_t bytesPerRow, CGColorSpaceRef space,
                                   CGBitmapInfo bitmapInfo);
// The bytes per row CGBitmapContextCreate takes for bytesPerRow 0; 0 when it
// would refuse the layout.
size_t CGBitmapContextMinimumBytesPerRow(size_t width, size_t bitsPerComponent,
                                         CGColorSpaceRef space, CGBitmapInfo bitmapInfo);

// 0 or null for contexts that are no bitmap.
void* CGBitmapContextGetData(CGContextRef c);
size_t CGBitmapContextGetWidth(CGContextRef c);
size_t CGBitmapContextGetHeight(CGContextRef c);
size_t CGBitmapContextGetBitsPerComponent(CGContextRef c);
size_t CGBitmapContextGetBitsPerPixel(CGContextRef c);
size_t CGBitmapContextGetBytesPerRow(CGContextRef c);
// Borrowed.
CGColorSpaceRef CGBitmapContextGetColorSpace(CGContextRef c);
CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef c);
CGImageAlphaInfo CGBitmapContextGetAlphaInfo(CGContextRef c);
// A new image of the pixels as they stand: of a bitmap, or of the image
// under a painter context; null for contexts whose pixels go elsewhere.
CGImageRef CGBitmapContextCreateImage(CGContextRef c);
