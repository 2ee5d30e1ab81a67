// Large pictures with alpha that ImageMagick writes at test time, for tests
// of what reading them costs: a photo's colours over an alpha that runs from
// opaque at the top to clear at the bottom, in the kinds the readers take.
#pragma once

#include <QFile>
#include <string>
#include <vector>

#include "tests/support/OtherTools.h"

namespace AlphaPictures {

// One kind of file: ImageMagick's options for it (an "PNG32:"-like prefix
// last, where the kind needs one) and the bytes a pixel of its decode takes.
struct Kind {
  const char* name;
  std::vector<std::string> options;
  int decodedBytes;
};

// The kinds with alpha the readers take, each by its road: PNG at 8 and 16
// bits and grey with alpha, TIFF straight and premultiplied and through
// libtiff's RGBA interface (JPEG coded), Photoshop, TGA, BMP, SGI, OpenEXR
// (decoded to floats) and GIF (clear where alpha is below half).
inline const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"rgba8.png", {"-depth", "8", "PNG32:"}, 4},
      {"rgba16.png", {"-depth", "16", "PNG64:"}, 8},
      {"graya8.png", {"-colorspace", "Gray", "-depth", "8"}, 4},
      {"graya16.png", {"-colorspace", "Gray", "-depth", "16"}, 8},
      {"rgba8.tif", {"-depth", "8", "-compress", "Zip"}, 4},
      {"rgba16.tif", {"-depth", "16", "-compress", "Zip"}, 8},
      {"premultiplied8.tif",
       {"-depth", "8", "-compress", "Zip", "-define", "tiff:alpha=associated"},
       4},
      {"jpeg8.tif", {"-depth", "8", "-compress", "JPEG"}, 4},
      {"rgba8.psd", {"-depth", "8", "-compress", "RLE"}, 4},
      {"rgba16.psd", {"-depth", "16"}, 8},
      {"rgba8.tga", {"-depth", "8", "-compress", "RLE"}, 4},
      {"rgba8.bmp", {"-depth", "8", "-define", "bmp:format=bmp4"}, 4},
      {"rgba8.sgi", {"-depth", "8", "-compress", "RLE"}, 4},
      {"rgba.exr", {}, 16},
      {"clear.gif", {}, 4},
  };
  return kinds;
}

// The kind of that name.
inline const Kind& Named(const std::string& name) {
  for (const Kind& k : Kinds())
    if (name == k.name)
      return k;
  return Kinds().front();
}

// The picture of that kind at the size, made once in the test program's
// folder; empty when ImageMagick fails.
inline std::string Made(const Kind& kind, int width, int height) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const std::string path = OtherTools::Scratch(size + "-" + kind.name);
  if (QFile::exists(QString::fromStdString(path)))
    return path;
  const std::string base = OtherTools::Scratch("alpha-" + size + ".miff");
  if (!QFile::exists(QString::fromStdString(base)) &&
      !OtherTools::Run("convert", {"-size", size, "gradient:rgb(230,40,20)-rgb(20,60,220)", "(",
                                   "-size", size, "gradient:white-black", ")", "-alpha", "off",
                                   "-compose", "CopyOpacity", "-composite", "-depth", "16", base}))
    return {};
  std::vector<std::string> args = {base};
  std::string prefix;
  for (const std::string& o : kind.options)
    if (!o.empty() && o.back() == ':')
      prefix = o;
    else
      args.push_back(o);
  args.push_back(prefix + path);
  return OtherTools::Run("convert", args) ? path : std::string();
}

// A small picture of the kind, for a reader to load what it reads it with.
inline std::string Small(const Kind& kind) {
  return Made(kind, 64, 48);
}

} // namespace AlphaPictures
