// Colour profiles and tagged pictures for the colour tests, made as the test
// runs: profiles built with Little CMS (or the ones the Ghostscript package
// installs), pictures written by ImageMagick with them, and ImageMagick's
// colour-managed decode of a file (its embedded profile to sRGB).
#pragma once

#include <lcms2.h>

#include <QFile>
#include <QImage>
#include <string>
#include <vector>

#include "platform/imageio/IccProfile.h"
#include "tests/support/OtherTools.h"

namespace ColorFixtures {

inline std::string Saved(cmsHPROFILE h) {
  std::string bytes;
  cmsUInt32Number n = 0;
  if (h && cmsSaveProfileToMem(h, nullptr, &n) && n > 0) {
    bytes.resize(n);
    cmsSaveProfileToMem(h, bytes.data(), &n);
  }
  if (h)
    cmsCloseProfile(h);
  return bytes;
}

inline void Describe(cmsHPROFILE h, const char* text) {
  cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(mlu, "en", "US", text);
  cmsWriteTag(h, cmsSigProfileDescriptionTag, mlu);
  cmsMLUfree(mlu);
}

// ProPhoto (ROMM) RGB: its primaries, a D50 white and a gamma of 1.8.
inline const std::string& ProPhoto() {
  static const std::string bytes = [] {
    const cmsCIExyY white{0.3457, 0.3585, 1};
    const cmsCIExyYTRIPLE primaries{{0.7347, 0.2653, 1}, {0.1596, 0.8404, 1}, {0.0366, 0.0001, 1}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 1.8);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE h = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(gamma);
    Describe(h, "ProPhoto RGB test profile");
    return Saved(h);
  }();
  return bytes;
}

// A grey profile with a pure power curve.
inline std::string Gray(double gamma) {
  const cmsCIExyY white{0.3127, 0.3290, 1};
  cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
  cmsHPROFILE h = cmsCreateGrayProfile(&white, curve);
  cmsFreeToneCurve(curve);
  Describe(h, "Grey test profile");
  return Saved(h);
}

// A profile the Ghostscript package installs ("default_cmyk.icc"); empty without it.
inline std::string Ghostscript(const std::string& name) {
  QFile f(QString::fromStdString("/usr/share/color/icc/ghostscript/" + name));
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// The bytes in a file of this test program's folder; its path.
inline std::string Written(const std::string& name, const std::string& bytes) {
  const std::string path = OtherTools::Scratch(name);
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::WriteOnly) ||
      f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
    return {};
  return path;
}

inline const std::string& SRGBPath() {
  static const std::string path = Written("working-srgb.icc", IccProfile::SRGB());
  return path;
}

// ImageMagick's colour-managed decode: the file's embedded profile to sRGB
// (a file without one is taken as sRGB), at 8 or 16 bits.
inline QImage ManagedDecode(const std::string& path, bool sixteen = false) {
  static int made = 0;
  const std::string png = OtherTools::Scratch("managed-" + std::to_string(++made) + ".png");
  if (!OtherTools::Run("convert", {path + "[0]", "-profile", SRGBPath(), "-depth",
                                   sixteen ? "16" : "8", (sixteen ? "PNG48:" : "PNG24:") + png}))
    return {};
  return QImage(QString::fromStdString(png));
}

// Runs ImageMagick's convert; true when it wrote what it was asked to.
inline bool Magick(const std::vector<std::string>& args) {
  return OtherTools::Run("convert", args);
}

} // namespace ColorFixtures
