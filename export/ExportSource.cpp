#include "export/ExportSource.h"

#include "app/otherSharedComponents.h"
#include "document/PlumoraDocument.h"
#include "engine/SharedZevevadOzevaru.h"
#include "engine/plumoraProcessorLite.h"
#include "export/ExportSizeModel.h"
#include "export/IExportLayoutSource.h"
#include "graphics/CGImage.h"
#include "graphics/CGImageDestination.h"
#include "platform/framework/Graphics.h"

namespace {

FolderItemRef copyOf(const FolderItemRef& item) {
  return item ? std::make_shared<FolderItem>(item->path()) : nullptr;
}

// The document as the modules of the copied processor see it: the same
// fields and file items of its own, its size kept, without the pixels (no
// module reads them; the render has its own copy of the photo).
class DocumentCopy : public PlumoraDocument {
public:
  explicit DocumentCopy(const PlumoraDocument& document)
      : PlumoraDocument(document), width_(document.Width()), height_(document.Height()) {
    tempImageStorage = nullptr;
    PreviewBefore = nullptr;
    PreviewBase = nullptr;
    PreviewAfter = nullptr;
    File = copyOf(File);
    tFile = copyOf(tFile);
  }
  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }

private:
  int32_t width_;
  int32_t height_;
};

CGImagePropertiesPtr ownCopy(const CGImagePropertiesPtr& properties) {
  return properties ? std::make_shared<CGImageProperties>(properties->CreateMutableCopy(), false)
                    : nullptr;
}

} // namespace

ExportSource::~ExportSource() = default;

std::shared_ptr<ExportSource> ExportSource::FromProcessor(const plumoraProcessorLite& processor) {
  auto document = std::dynamic_pointer_cast<PlumoraDocument>(processor.Document);
  if (!document || !document->ImageOriginal())
    return nullptr;
  PictureRef image = document->Image();
  if (!image)
    return nullptr;
  std::shared_ptr<ExportSource> source(new ExportSource);
  source->Mode = 1;
  source->image_ = image;
  source->document_ = std::make_shared<DocumentCopy>(*document);
  source->processor_ = std::make_unique<plumoraProcessorLite>();
  source->processor_->Startup();
  source->processor_->StyleData(processor.StyleData());
  source->processor_->Document = source->document_;
  source->MetaData = ownCopy(document->GetMetaData());
  return source;
}

std::shared_ptr<ExportSource> ExportSource::FromLayouts(IExportLayoutSource& layouts) {
  CombinerRenderingOptionsRef options = layouts.myOptions();
  CombinerLayoutRef layout = layouts.SelectedLayout() ? layouts.CopySelectedLayout() : nullptr;
  if (!options || !layout)
    return nullptr;
  std::shared_ptr<ExportSource> source(new ExportSource);
  source->Mode = 0;
  source->layout_ = layout;
  source->items_ = layouts.CopyItems();
  if (!source->items_)
    source->items_ = std::make_shared<Dictionary>();
  // The page as it prints (the photo cube's net and guide, every slot from
  // its full-size picture), drawn into a picture of its own size.
  source->options_ = options->Clone();
  source->options_->hiRes = true;
  source->options_->isPrinting = true;
  return source;
}

PictureRef ExportSource::Render(int32_t width, int32_t height, int32_t resolution) const {
  if (!ExportSizeModel::Usable(width, height))
    return nullptr;
  std::lock_guard lock(rendering_);
  PictureRef picture;
  if (Mode == 1) {
    // The stacks leave their input as it is: at the photo's own size it goes in unscaled.
    picture =
        width == image_->Width() && height == image_->Height()
            ? image_
            : SharedZevevadOzevaru::Scale(image_, width, height, SharedZevevadOzevaru::kScaleExact);
    if (!picture)
      return nullptr;
    picture->HorizontalResolution = resolution;
    picture->VerticalResolution = resolution;
    picture = processor_->Process(picture, true);
  } else {
    picture = CombinerLayout::NewPage(width, height);
    picture->HorizontalResolution = resolution;
    picture->VerticalResolution = resolution;
    layout_->Apply(picture->graphics(), *items_, *options_);
  }
  if (picture) {
    picture->HorizontalResolution = resolution;
    picture->VerticalResolution = resolution;
  }
  return picture;
}

int64_t ExportSource::EncodedSize(const PictureRef& picture, const std::string& type, float quality,
                                  const CGImagePropertiesPtr& properties) {
  if (!picture || type.empty())
    return 0;
  CGImagePtr image = otherSharedComponents::ImageToWrite(picture, properties);
  if (!image)
    return 0;
  CGImageDestination destination;
  destination.Add(image);
  CFDataPtr data = destination.GetCFData(type, quality);
  return data ? data->Length() : 0;
}
