// Captions and menu entries that several effect modules share.
#pragma once

#include "platform/framework/Localization.h"

namespace EffectModuleSharedConstants {
PD_LOCALIZED(kbackColor, "EffectModuleSharedConstants.kbackColor", "Back Color:");
PD_LOCALIZED(kColor, "EffectModuleSharedConstants.kColor", "Color:");
PD_LOCALIZED(kDropShadow, "EffectModuleSharedConstants.kDropShadow", "Drop Shadow");
PD_LOCALIZED(kShape, "EffectModuleSharedConstants.kShape", "Shape:");
PD_LOCALIZED(kOpacity, "EffectModuleSharedConstants.kOpacity", "Opacity:");
PD_LOCALIZED(kAngle, "EffectModuleSharedConstants.kAngle", "Angle:");
PD_LOCALIZED(kRadius, "EffectModuleSharedConstants.kRadius", "Radius:");
PD_LOCALIZED(kBlur, "EffectModuleSharedConstants.kBlur", "Blur:");
PD_LOCALIZED(kDiameter, "EffectModuleSharedConstants.kDiameter", "Diameter:");
PD_LOCALIZED(kStrength, "EffectModuleSharedConstants.kStrength", "Strength:");
PD_LOCALIZED(kThreshold, "EffectModuleSharedConstants.kThreshold", "Threshold:");
PD_LOCALIZED(kRandom, "EffectModuleSharedConstants.kRandom", "Random");
PD_LOCALIZED(kShapeNameSquares, "EffectModuleSharedConstants.kShapeNameSquares", "Square");
PD_LOCALIZED(kShapeNameRoundedSquares, "EffectModuleSharedConstants.kShapeNameRoundedSquares",
             "Rounded Square");
PD_LOCALIZED(kShapeNameCircles, "EffectModuleSharedConstants.kShapeNameCircles", "Oval");
PD_LOCALIZED(kShapeNameFlower, "EffectModuleSharedConstants.kShapeNameFlower", "Flower");
PD_LOCALIZED(kShapeNameHeart, "EffectModuleSharedConstants.kShapeNameHeart", "Heart");
PD_LOCALIZED(kEffect, "EffectModuleSharedConstants.kEffect", "Effect:");
PD_LOCALIZED(kNone, "EffectModuleSharedConstants.kNone", "None");
PD_LOCALIZED(kQuantity, "EffectModuleSharedConstants.kQuantity", "Quantity:");
PD_LOCALIZED(kMaxSize, "EffectModuleSharedConstants.kMaxSize", "Max Size:");
PD_LOCALIZED(kuseFocalPoint, "EffectModuleSharedConstants.kuseFocalPoint", "Use a Focal Point");
} // namespace EffectModuleSharedConstants
