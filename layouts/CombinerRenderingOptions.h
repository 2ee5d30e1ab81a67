// The switches of one rendering pass of a layout: output or screen, how
// pictures meet their slots, printing, and the page setup of the pass.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/framework/Object.h"
#include "platform/framework/PrinterSetup.h"

class CombinerRenderingOptions;
using CombinerRenderingOptionsRef = std::shared_ptr<CombinerRenderingOptions>;

class CombinerRenderingOptions : public Object {
public:
  static CombinerRenderingOptionsRef Create() {
    return std::make_shared<CombinerRenderingOptions>();
  }

  // An output pass (export or print): no placeholders, no selection frames.
  bool hiRes = false;
  // 1 fit, 2 fill, anything else stretch.
  int32_t ScaleMode = 0;
  // Turn a picture a quarter turn when its orientation differs from its slot's.
  bool AutoRotateForBestFit = false;
  // A printer pass: full-size pictures; the layouts that draw only on paper draw.
  bool isPrinting = false;
  PrinterSetupRef PageSetup;

  // An independent copy with a page setup of its own made from the source's
  // setup string (none when the source has none).
  CombinerRenderingOptionsRef Clone() const;
};
