// What one export writes, copied on the GUI thread when the Export dialog is
// aimed at it: the photo with its own processor over copied modules, or the
// page with copies of the layout, the image set and the options. The
// preview, the size estimate and Save all draw from one source, so that what
// the dialog shows is what it writes; the editor going on changes none of it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "export/PageRender.h"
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
  // The Key a copy of the processor's photo would have now; empty without a photo.
  static std::string PhotoKey(const plumoraProcessorLite& processor);

  ~ExportSource();

  // 0 the page of a layout, 1 a photo.
  int32_t Mode = 1;
  // The photo's or the layout's name, for the name Save proposes.
  std::string Name;
  // The source's own size: the photo as shown (turned, cropped), or the
  // page in the dots of the page setup.
  double Width = 0;
  double Height = 0;
  // The photo's edits and picture as text: two sources of one key export
  // alike. Empty for a page, whose changes the layouts editor tells.
  std::string Key;

  // The picture written at width x height and resolution (pixels per inch):
  // the photo as the document shows it stretched to the size and run through
  // both stacks, or the page drawn at that size. Nil for a size that
  // ExportSizeModel::Usable refuses. Any thread; one render at a time.
  PictureRef Render(int32_t width, int32_t height, int32_t resolution) const;
  // The preview of a target of targetWidth x targetHeight at width x height:
  // the whole photo rendered from the editor's preview-sized picture (both
  // stacks, whatever layer the editor shows) stretched to it, or the page drawn for the
  // screen (a page that only a print draws: drawn at the target's size, at
  // most a bounded one, from the mid-size pictures, and reduced). The
  // pictures of the page's files are asked for there and the thumbnails
  // stand in meanwhile (LayoutPictures tells when one arrives). Nil when
  // none can be made. GUI thread only.
  PictureRef Preview(int32_t width, int32_t height, double targetWidth, double targetHeight) const;
  // The photo as a document of its own named name: its original picture
  // with the copied edits and both stacks. Nil for a page or without a picture.
  std::shared_ptr<PlumoraDocument> PhotoDocument(const std::string& name) const;
  // The metadata written with the render (a copy of its own).
  CGImagePropertiesPtr MetaData;
  // The images of the layouts editor's set that the page's renders left
  // out, their pictures not to be made, for the editor to leave out too.
  // GUI thread.
  std::vector<CombinerItemRefRef> LeftOut() const;

  // The bytes the writer makes of picture in the type at quality 0 to 1,
  // with properties; 0 when it makes none.
  static int64_t EncodedSize(const PictureRef& picture, const std::string& type, float quality,
                             const CGImagePropertiesPtr& properties);

private:
  ExportSource() = default;
  // Photo.
  PictureRef image_;
  PictureRef original_;
  PictureRef shown_;
  std::string styleData_;
  std::shared_ptr<PlumoraDocument> document_;
  std::unique_ptr<plumoraProcessorLite> processor_;
  // Page: what was copied, never drawn from itself; the render and the
  // preview each draw from copies of their own, which keep the pictures
  // their slots were drawn from.
  CombinerLayoutRef layout_;
  DictionaryRef items_;
  CombinerRenderingOptionsRef options_;
  CombinerRenderingOptionsRef screenOptions_;
  mutable CombinerLayoutRef renderLayout_;
  mutable DictionaryRef renderItems_;
  // The set's images by the keys of the copies, and the keys the renders
  // left out.
  PageRender::Originals originals_;
  mutable std::vector<Variant> leftOut_;
  mutable std::mutex leftOutMutex_;
  mutable CombinerLayoutRef previewLayout_;
  mutable DictionaryRef previewItems_;
  mutable std::mutex rendering_;
};

using ExportSourceRef = std::shared_ptr<const ExportSource>;
