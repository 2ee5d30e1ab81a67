/*
 * Builds a chain of Core Image filters: random noise is cropped, scaled to the rendered picture if
 * the document size is known, made grey on request and blended over the photo. ApplyCIEffect
 * returns the resulting image and only reads the container for the document's size. The strength
 * comes last, as a mix of the blended image with the untouched one.
 */
#include "effects/artistic_filters/NoiseGeneratorModule.h"

#include "engine/CITools.h"
#include "engine/EffectModuleSharedConstants.h"
#include "platform/coreimage/CIFilter.h"
#include "platform/coreimage/CIVector.h"
#include "platform/coreimage/NSAffineTransform.h"
#include "platform/framework/Exceptions.h"

namespace {

// Throws with the filter's name instead of handing back null, so callers chain on the result
// unchecked. The defaults fill the inputs that a caller does not set.
CIFilterRef filter(const char* name) {
  CIFilterRef f = CIFilter::FilterWithName(name);
  if (!f)
    throw NilObjectException(std::string("No Core Image filter ") + name);
  f->SetDefaults();
  return f;
}

} // namespace

NoiseGeneratorModule::NoiseGeneratorModule() {
  settings.Add("01", &GreyScale, false, false);
  settings.Add("02", &Strength, 1.0, 1.0f);
  settings.CheckBox("GreyScale", SettingsTable::Direct(&GreyScale));
  settings.Slider(EffectModuleSharedConstants::kStrength, SettingsTable::Scaled(&Strength, 100));
}

void NoiseGeneratorModule::init() {
  TabledModule::init();
  ID = kID;
  Name = kNoiseGeneratorName();
}

CIImageRef NoiseGeneratorModule::ApplyCIEffect(CIImageRef image, double,
                                               ProcessorContainer& container) {
  if (Strength <= 0)
    return image;
  const CGRect extent = Deref(image).Extent();
  const double docWidth = container.originalSize.width, docHeight = container.originalSize.height;
  CIFilterRef crop = filter("CICrop");
  // The random generator's image has no bounds, so it must be cropped before use.
  crop->SetValue("inputImage", filter("CIRandomGenerator")->outputImage());
  CIImageRef noise;
  if (docWidth > 0) {
    // One noise pixel per document pixel, reduced to the picture being rendered.
    crop->SetValue("inputRectangle", CIVector::Create(0, 0, static_cast<float>(docWidth),
                                                      static_cast<float>(docHeight)));
    // A document 4000 wide rendered at 1000 gives k = 0.25. The width alone sets k for both
    // directions, which relies on the rendered picture keeping the document's proportions.
    const double k = extent.size.width / docWidth;
    auto transform = NSAffineTransform::Create();
    transform->Matrix.a = transform->Matrix.d = static_cast<float>(k);
    CIFilterRef scale = filter("CIAffineTransform");
    scale->SetValue("inputTransform", transform);
    scale->SetValue("inputImage", crop->outputImage());
    noise = scale->outputImage();
  } else {
    // Without a document size there is nothing to scale from, so the noise gets one pixel per
    // rendered pixel.
    crop->SetValue("inputRectangle", CIVector::Create(0, 0, extent.size.width, extent.size.height));
    noise = crop->outputImage();
  }
  if (GreyScale) {
    CIFilterRef grey = filter("CIColorControls");
    grey->SetValue("inputSaturation", 0.0);
    grey->SetValue("inputImage", noise);
    noise = grey->outputImage();
  }
  CIFilterRef blend = filter("CISoftLightBlendMode");
  blend->SetValue("inputBackgroundImage", image);
  blend->SetValue("inputImage", noise);
  CIImageRef lit = blend->outputImage();
  return Strength < 1 ? CITools::CIBlend(lit, image, Strength) : lit;
}
