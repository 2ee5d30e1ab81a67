// The hue, saturation and lightness adjustment of the GIMP's Hue-Saturation
// tool: channel 0 acts on every hue, channels 1..6 on the red, yellow, green,
// cyan, blue and magenta ranges, each adding to channel 0.
#pragma once

#include <array>
#include <cstdint>

#include "platform/framework/Picture.h"

namespace ImageKit {

constexpr int kHueChannels = 7;

// The amounts of six hue ranges, each the sum of channel 0 and the range's channel.
struct HueSaturationAmounts {
  std::array<double, 6> hueShift, lightness, saturation;
};

// On the pixel's HLS components, each 0..255 (computed in double precision):
// hue h -> h + hue * 255 / 360, wrapped; lightness l -> l * (255 + k) / 255 for k < 0,
// else l + (255 - l) * k / 255, k = lightness * 127 / 100 (so 100 goes half-way to white);
// saturation s -> s * (255 + k) / 255 limited to 255, k = saturation * 255 / 100 (-100
// removes the colour, 100 doubles it; k is clamped to -255..255, so values beyond +-100
// act as +-100). The range of a pixel is chosen by its hue before the turn.
HueSaturationAmounts MakeHueSaturationAmounts(const std::array<double, kHueChannels>& hue,
                                              const std::array<double, kHueChannels>& saturation,
                                              const std::array<double, kHueChannels>& lightness);
void HueSaturationInPlace(Picture& picture, const HueSaturationAmounts& amounts,
                          const Picture* mask = nullptr);

} // namespace ImageKit

class HueSaturation {
public:
  // Every channel value 0.
  HueSaturation();
  // Channel 0 set to these values, the amounts calculated.
  HueSaturation(double hue, double saturation, double lightness);

  // Channel 0..6; a read of another channel gives 0 and a write to it is ignored.
  double Hue(int channel) const;
  void Hue(int channel, double value);
  double Saturation(int channel) const;
  void Saturation(int channel, double value);
  double Lightness(int channel) const;
  void Lightness(int channel, double value);

  // Sums the channel values into the amounts of each range; ApplyInPlace uses the last sums.
  void Calculate();
  // Nothing for a nil source, a depth other than 24 or 32, or a mask of another size.
  void ApplyInPlace(const PictureRef& source, const PictureRef& mask) const;

private:
  std::array<double, ImageKit::kHueChannels> hue_{}, saturation_{}, lightness_{};
  ImageKit::HueSaturationAmounts amounts_;
};
