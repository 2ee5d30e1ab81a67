// What the Export dialog needs of the layouts editor, which lies above it:
// the selected layout, the image set and the rendering options, the page
// display to repaint, copies of the first two that a worker may draw, and
// the leaving out of images an export could not draw.
// The layouts editor implements it. GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "layouts/CombinerItemRef.h"
#include "layouts/CombinerLayout.h"
#include "layouts/CombinerRenderingOptions.h"
#include "platform/framework/Dictionary.h"

class IExportLayoutSource {
public:
  virtual ~IExportLayoutSource() = default;

  // Nil when none is selected.
  virtual CombinerLayoutRef SelectedLayout() = 0;
  virtual const Dictionary& items() = 0;
  // The editor's own options (the dialog switches their hiRes); nil when it has none.
  virtual CombinerRenderingOptionsRef myOptions() = 0;
  // Repaints the editor's page display, erasing its background.
  virtual void InvalidateDisplayArea() = 0;

  // Copies no other code touches: the selected layout and the image set with
  // their pictures. Nil when there is nothing to copy.
  virtual CombinerLayoutRef CopySelectedLayout() = 0;
  virtual DictionaryRef CopyItems() = 0;
  // Takes these images of the set out of it, as a print leaves out an image
  // whose picture cannot be made: the list and the page follow.
  virtual void LeaveOut(const std::vector<CombinerItemRefRef>& images) = 0;
};
