// What the effect engine needs of the photo document: its preview pictures,
// its size at full resolution and its stored style data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/framework/FolderItem.h"
#include "platform/framework/Object.h"
#include "platform/framework/Picture.h"

class CGImageProperties;
class IDocument;
using IDocumentRef = std::shared_ptr<IDocument>;

class IDocument : public Object {
public:
  // The original photo fitted to the preview size; written by GeneratePreviews.
  PictureRef PreviewBefore;
  // PreviewBefore turned to the document's orientation: the input of both stacks.
  PictureRef PreviewBase;
  // The rendered preview, replaced by the processor.
  PictureRef PreviewAfter;
  std::string StyleData;

  // Fits the original inside width x height into PreviewBefore, turns it into
  // PreviewBase and copies that into PreviewAfter.
  virtual void GeneratePreviews(int32_t width, int32_t height) = 0;
  // Drops the three previews.
  virtual void ResetPreviews() = 0;
  // Whether the document holds its image data.
  virtual bool isValid() const = 0;
  // The photo's size at full resolution after rotation and crop.
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;

  // Pictures the document keeps beside the photo under plain file names (the
  // Overlay module's chosen pictures). The stored file of name, or nil.
  virtual FolderItemRef PastedImage(const std::string& /*name*/) const { return nullptr; }
  // Keeps a copy of file under name, replacing an earlier copy; false when it
  // cannot be kept. Nil releases name: its copy stays (an undo can bring back
  // the settings that use it) and goes when the document is next saved,
  // unless a module stores it again first; storing the stored file itself
  // only withdraws the release.
  virtual bool PastedImage(const std::string& /*name*/, const FolderItemRef& /*file*/) {
    return false;
  }

  // The image properties of the original photo's first image, read once and
  // kept (the date stamp reads its date there); nil when the original cannot
  // be opened as an image source.
  virtual std::shared_ptr<CGImageProperties> OriginalMetaData() { return nullptr; }
};
