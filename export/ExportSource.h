// What one export renders, copied on the GUI thread so that a worker can
// render it while the editor goes on: the photo with its own processor over
// copied modules, or the page with copies of the layout, the image set and
// the options. The render and the encoding that Save and the estimate share.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "layouts/CombinerLayout.h"
#include "layouts/CombinerRenderingOptions.h"
#include "metadata/CGImageProperties.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Picture.h"

class PlumoraDocument;
class plumoraProcessorLite;
class IExportLayoutSource;

class ExportSource {
public:
  // Nil when the processor has no document or its original cannot be read.
  static std::shared_ptr<ExportSource> FromProcessor(const plumoraProcessorLite& processor);
  // Nil without a selected layout or options; the copied options print.
  static std::shared_ptr<ExportSource> FromLayouts(IExportLayoutSource& layouts);

  ~ExportSource();

  // 0 the page of a layout, 1 a photo.
  int32_t Mode = 1;

  // The picture written at width x height and resolution (pixels per inch):
  // the photo as the document shows it stretched to the size and run through
  // both stacks, or the page drawn at that size. Nil for a size that
  // ExportSizeModel::Usable refuses. Any thread; one render at a time (the
  // copies keep the pictures they were drawn from).
  PictureRef Render(int32_t width, int32_t height, int32_t resolution) const;
  // The metadata written with the render (a copy of its own).
  CGImagePropertiesPtr MetaData;

  // The bytes the writer makes of picture in the type at quality 0 to 1,
  // with properties; 0 when it makes none.
  static int64_t EncodedSize(const PictureRef& picture, const std::string& type, float quality,
                             const CGImagePropertiesPtr& properties);

private:
  ExportSource() = default;
  // Photo.
  PictureRef image_;
  std::shared_ptr<PlumoraDocument> document_;
  std::unique_ptr<plumoraProcessorLite> processor_;
  // Page.
  CombinerLayoutRef layout_;
  DictionaryRef items_;
  CombinerRenderingOptionsRef options_;
  mutable std::mutex rendering_;
};

using ExportSourceRef = std::shared_ptr<const ExportSource>;
