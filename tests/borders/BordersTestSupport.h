// What the border tests share: the styles' fake host over temporary
// resources and user elements folders, a borders host over a processor that
// records what the selector asks of the main window, an emptied library, and
// frame pictures coloured by quadrant so that turns and mirrors show.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "borders/BorderModuleItem.h"
#include "borders/IBordersHost.h"
#include "engine/plumoraProcessorLite.h"
#include "platform/framework/Picture.h"
#include "tests/styles/StylesTestSupport.h"

// The quadrants' colours: top left, top right, bottom left, bottom right.
inline constexpr Pixel32 kTopLeft = 0xFFC00000;
inline constexpr Pixel32 kTopRight = 0xFF00C000;
inline constexpr Pixel32 kBottomLeft = 0xFF0000C0;
inline constexpr Pixel32 kBottomRight = 0xFFC0C000;

// A processor whose preview renders are counted.
class CountingProcessor : public plumoraProcessorLite {
public:
  int previewUpdates = 0;
  void UpdatePreview(bool) override { ++previewUpdates; }
};

class FakeBordersHost : public IBordersHost {
public:
  CountingProcessor processor;
  int dirtied = 0;
  plumoraProcessorLite* Processor() override { return &processor; }
  void SetDirty(bool dirty) override { dirtied += dirty ? 1 : 0; }
};

// Installs fresh hosts and empties the library for one test.
class BordersFixture {
public:
  BordersFixture();
  ~BordersFixture();
  BordersFixture(const BordersFixture&) = delete;
  BordersFixture& operator=(const BordersFixture&) = delete;
  StylesFixture styles;
  std::shared_ptr<FakeBordersHost> host;
  // The resources' and the user's "Borders", made on first use.
  FolderItemRef builtInBorders();
  FolderItemRef userBorders();
};

// A width x height picture in the four quadrant colours; with a window
// (fractions left, top, width, height) its mask is white inside it.
PictureRef QuadrantPicture(int width, int height, double left = 0, double top = 0,
                           double windowWidth = 0, double windowHeight = 0);
// A border of the picture in memory with the window fractions and kind.
BorderModuleItemRef MakeBorder(const std::string& name, const PictureRef& frame, int32_t type,
                               float left = 0, float top = 0, float width = 1, float height = 1);
// The pixel's colour without alpha.
Pixel32 At(const Picture& p, int x, int y);

// Border file bytes: a PUT8 text, a little-endian 32-bit number, and a whole
// file of the signature and version with the frame and preview bytes given
// (the border "Sea" of kind 6 in category 3, by "Ada").
std::string PUT8(const std::string& text);
std::string u32(uint32_t v);
std::string BorderFileBytes(const std::string& signature, int version, const std::string& frame,
                            const std::string& preview = "");
