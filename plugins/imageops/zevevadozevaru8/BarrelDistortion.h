// The barrel distortion class as the library registers it: lens distortion
// by a radial term and a 3 x 3 projective matrix, sampled backwards.
#pragma once

#include "platform/framework/PluginInterface.h"

struct BarrelDistortionData {
  double matrix[9]; // row by row: entries 00, 01, 02, 10, 11, 12, 20, 21, 22
  double Distortion;
  PDBoolean Interpolate;
  uint8_t pad[3];
  PDColor BackColor;
};
static_assert(sizeof(BarrelDistortionData) == 88);

extern const PDClassDefinition BarrelDistortionClass;

// The result of the distortion of src, or nil.
PDObject BarrelDistort_ApplyEffect(const BarrelDistortionData& data, PDObject src,
                                   PDObject progress);
void BarrelDistort_Reset(BarrelDistortionData& data);
