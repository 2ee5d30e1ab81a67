#include "bench/MagickPeers.h"

#include <Magick++.h>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

std::unique_ptr<Magick::Image>& input() {
  static std::unique_ptr<Magick::Image> image;
  return image;
}
std::unique_ptr<Magick::Image>& workCopy() {
  static std::unique_ptr<Magick::Image> image;
  return image;
}

// The settings the module benchmarks give their modules, in ImageMagick's terms.
constexpr double kFullScale = 6000.0 / 640; // the consistency scale of a 6000-wide render
constexpr double kDistortion = 0.5;         // Barrel Distortion's slider at 75

} // namespace

namespace MagickPeers {

void Start(int threads) {
  static bool started = false;
  if (started)
    return;
  started = true;
  // The policy's ceilings bound what the limits below may be set to.
  setenv("MAGICK_CONFIGURE_PATH", PD_BENCH_DIR, 1);
  Magick::InitializeMagick(nullptr);
  using MagickCore::MagickSizeType;
  const MagickSizeType most = std::numeric_limits<MagickSizeType>::max() / 2;
  Magick::ResourceLimits::memory(most);
  Magick::ResourceLimits::map(most);
  Magick::ResourceLimits::area(most);
  Magick::ResourceLimits::disk(most);
  Magick::ResourceLimits::width(1u << 20);
  Magick::ResourceLimits::height(1u << 20);
  if (threads > 0)
    Magick::ResourceLimits::thread(static_cast<MagickSizeType>(threads));
}

void Load(const uint8_t* bgra, int width, int height) {
  input() = std::make_unique<Magick::Image>(static_cast<size_t>(width), static_cast<size_t>(height),
                                            "BGRP", Magick::CharPixel, bgra);
}

void Copy() {
  workCopy() = std::make_unique<Magick::Image>(*input());
  workCopy()->modifyImage(); // the pixels themselves, not a shared reference
}

bool Run(const std::string& op) {
  Magick::Image& work = *workCopy();
  using MagickCore::Quantum;
  const double q = QuantumRange;
  if (op == "modulate") // hue +30 degrees, saturation +50 %
    work.modulate(100, 150, 100 + 30 / 1.8);
  else if (op == "vignette") // a soft oval edge a tenth of the picture in from its sides
    work.vignette(0, 20, static_cast<ssize_t>(work.columns() / 10),
                  static_cast<ssize_t>(work.rows() / 10));
  else if (op == "colorize") // Colorize's reset tint
    work.colorize(50, Magick::ColorRGB(1, 0, 128 / 255.0));
  else if (op == "gamma")
    work.gamma(1.5, 1.2, 0.8);
  else if (op == "posterize") // Posterize's reset: two tones a channel
    work.posterize(2);
  else if (op == "negate")
    work.negate();
  else if (op == "grayscale")
    work.type(Magick::GrayscaleType);
  else if (op == "sepia")
    work.sepiaTone(0.8 * 65535.0);
  else if (op == "ordered-dither") // an 8 x 8 halftone at 45 degrees
    work.orderedDither("h8x8a");
  else if (op == "channel-contrast") // every channel stretched by 1.5 around mid-grey
    work.brightnessContrast(0, std::atan(1.5) * 400 / std::acos(-1.0) - 100);
  else if (op == "brightness-contrast")
    work.brightnessContrast(20, 20);
  else if (op == "level")
    work.level(0.2 * q, 0.8 * q, 1.0);
  else if (op == "auto-level")
    work.autoLevel();
  else if (op == "sharpen")
    work.sharpen(0, 1);
  else if (op == "unsharp") // radius 25 of a 640-pixel render, intensity 0.5
    work.unsharpmask(0, 25 * kFullScale, 0.5, 0);
  else if (op == "exposure-gamma")
    work.gamma(1.2);
  else if (op == "color-matrix") { // White Balance's gains at 10000
    const double gains[9] = {1.2, 0, 0, 0, 1.02, 0, 0, 0, 0.75};
    work.colorMatrix(3, gains);
  } else if (op == "rotate")
    work.rotate(10);
  else if (op == "barrel") {
    const double args[] = {0, kDistortion / (kDistortion + 1), 0, 1 / (kDistortion + 1)};
    work.distort(Magick::BarrelDistortion, 4, args);
  }
  // The artistic filters at the settings their benchmarks give them.
  else if (op == "blur")
    work.blur(0, 5 * kFullScale); // the separable form: gaussianBlur convolves in 2-D
  else if (op == "motion-blur")
    work.motionBlur(25, 25 / 3.0, 30);
  else if (op == "wave")
    work.wave(25, 128);
  else if (op == "spread")
    work.spread(static_cast<size_t>(10 * kFullScale));
  else if (op == "paint")
    work.oilPaint(3);
  else if (op == "distort DePolar")
    work.distort(Magick::DePolarDistortion, 0, nullptr);
  else if (op == "emboss")
    work.emboss(1, 1);
  else if (op == "flop")
    work.flop();
  else if (op == "noise")
    work.addNoise(Magick::GaussianNoise);
  // The plug-in operations at the arguments their benchmarks give them.
  else if (op == "oil paint 3")
    work.oilPaint(3);
  else if (op == "spread 5")
    work.spread(5);
  else if (op == "wave 15")
    work.wave(15, 128);
  else if (op == "barrel 0.3") {
    const double args[] = {0, 0, 0.3, 0.7};
    work.distort(Magick::BarrelDistortion, 4, args);
  } else
    return false;
  return true;
}

void Time(benchmark::State& state, const std::string& operation) {
  Copy();
  if (!Run(operation))
    return state.SkipWithError("no such ImageMagick operation");
  for (auto _ : state) {
    state.PauseTiming();
    Copy();
    state.ResumeTiming();
    Run(operation);
  }
}

} // namespace MagickPeers
