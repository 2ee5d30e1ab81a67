#include "engine/CIEffectModule.h"

#include "platform/framework/Exceptions.h"

void CIEffectModule::ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) {
  CIImageRef image = CIImage::FromPicture(picture);
  CIImageRef result = ApplyCIEffect(image, scale, container);
  if (!result)
    throw NilObjectException("ApplyCIEffect returned nil");
  PictureRef rendered = result->RenderPicture(0, 0, container.useSoftwareProcessing);
  if (!rendered)
    throw NilObjectException("The filtered image has no finite extent");
  container.picture = rendered;
}
