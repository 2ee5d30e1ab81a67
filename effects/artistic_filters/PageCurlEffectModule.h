// Page Curl: the photo as a sheet with one corner turned up, by the image
// kit's page curl over a rectangle at the chosen corner. The opacity is a
// working value, not a stored setting.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class PageCurlEffectModule : public TabledModule<> {
public:
  static constexpr const char* kID = "0F37FE07-40C8-43A1-994B-95751D7748C8";
  static PD_LOCALIZED(kPageCurlEffectModuleName, "PageCurlEffectModule.kPageCurlEffectModuleName",
                      "Page Curl");
  static PD_LOCALIZED(kCorner, "PageCurlEffectModule.kCorner", "Corner");
  static PD_LOCALIZED(kHorizontalCurl, "PageCurlEffectModule.kHorizontalCurl", "Horizontal Curl");

  PageCurlEffectModule();

  // 0 or 4 top left, 1 top right, 2 bottom left, 3 bottom right.
  int32_t Corner = 0;
  // The curl rectangle's share of the picture's width and height.
  float Size = 0;
  bool Horizontal = false;
  float Alpha = 0;

protected:
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void init() override;
};
