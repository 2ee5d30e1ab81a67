// The plug-in libraries' global operations as the program calls them. Each
// returns a new picture that the caller owns, or nil for input it refuses;
// a mask is black where the operation acts in full.
#pragma once

#include <cstdint>

#include "platform/framework/Color.h"
#include "platform/framework/Picture.h"
#include "platform/imagekit/IProgressHandler.h"

// A system image (CGImageRef) of a copy of the picture as an integer handle
// that carries one reference for the caller; 0 when none can be made.
intptr_t PictureToCGImage(const PictureRef& inPicture);

PictureRef RedEyeReduction(const PictureRef& p, int32_t threshold, const PictureRef& mask,
                           const IProgressHandlerRef& progress = nullptr);
PictureRef OilPaintFilter(const PictureRef& p, int32_t brushSize, int32_t smoothness,
                          const PictureRef& mask = nullptr,
                          const IProgressHandlerRef& progress = nullptr);
PictureRef WaterDrops(const PictureRef& src, int32_t largestDropSize, int32_t density,
                      const PictureRef& mask = nullptr,
                      const IProgressHandlerRef& progress = nullptr);
PictureRef Diffuse(const PictureRef& src, int32_t radius, bool blur,
                   const PictureRef& mask = nullptr, const IProgressHandlerRef& progress = nullptr);
PictureRef Wave(const PictureRef& src, double waves, const Color& backColor,
                const PictureRef& mask = nullptr, const IProgressHandlerRef& progress = nullptr);
