#include "engine/PictureExtensions.h"

#include "platform/framework/Exceptions.h"
#include "platform/framework/PopupMenu.h"

namespace PictureExtensions {

std::string BlendModeName(int mode) {
  using Name = std::string (*)(const std::string&);
  static constexpr Name names[] = {
      kBlendNameNormal,    kBlendNameMultiply,   kBlendNameScreen,     kBlendNameOverlay,
      kBlendNameDarken,    kBlendNameLighten,    kBlendNameColorDodge, kBlendNameColorBurn,
      kBlendNameSoftLight, kBlendNamehardLight,  kBlendNameDifference, kBlendNameExclusion,
      kBlendNameHue,       kBlendNameSaturation, kBlendNameColor,      kBlendNameLuminosity};
  if (mode < 0 || mode > 15)
    return "";
  return names[mode]("");
}

void PopulatePopupMenuWithAvailableBlendModes(PopupMenu* menu) {
  Deref(menu);
  for (int mode = 0; mode < 16; ++mode)
    menu->AddRow(BlendModeName(mode));
}

} // namespace PictureExtensions
