#include "export/ExportSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/App.h"
#include "app/otherSharedComponents.h"
#include "document/PlumoraDocument.h"
#include "engine/SharedZevevadOzevaru.h"
#include "engine/plumoraProcessorLite.h"
#include "export/ExportSizeModel.h"
#include "export/IExportLayoutSource.h"
#include "graphics/CGImage.h"
#include "graphics/CGImageDestination.h"
#include "layouts/CombinerItemRef.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"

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

// The largest side of a photo's preview made without the editor's preview.
constexpr int32_t kLargestPhotoPreview = 1024;

// The most pixels of a page drawn to be reduced to the preview.
constexpr double kLargestPreviewedPage = 16e6;

// Copies that draw from their mid-size pictures where a print would take the
// full-size ones: for a preview, whose pixels are fewer still. A mid-size
// picture on its way (asked for by the reference it comes to) has the
// thumbnail stand in for it.
DictionaryRef draftCopiesOf(const Dictionary& items) {
  DictionaryRef copy = PageRender::CopyOfItems(items);
  for (const Variant& key : copy->Keys())
    if (auto draft = copy->Value(key).As<CombinerItemRef>()) {
      auto ref = items.Value(key).As<CombinerItemRef>();
      PictureRef mid = ref ? ref->MidRes() : nullptr;
      draft->File = nullptr;
      draft->HiRes(mid ? mid : draft->Preview);
      draft->MidRes(mid ? mid : draft->Preview);
    }
  return copy;
}

std::string text(const PairRef& pair) {
  return pair ? pair->Left.StringValue() + "," + pair->Right.StringValue() : "-";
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
  source->Name = document->Name;
  source->Width = document->Width();
  source->Height = document->Height();
  source->image_ = image;
  source->original_ = document->ImageOriginal();
  source->styleData_ = processor.StyleData();
  source->document_ = std::make_shared<DocumentCopy>(*document);
  source->processor_ = std::make_unique<plumoraProcessorLite>();
  source->processor_->Startup();
  source->processor_->StyleData(source->styleData_);
  source->processor_->Document = source->document_;
  // The preview is the whole photo as the render makes it, both stacks
  // blended, whatever layer the editor shows: the editor's preview-sized
  // input through the copied stacks.
  PictureRef base =
      document->PreviewBase
          ? SharedZevevadOzevaru::Clone(document->PreviewBase)
          : SharedZevevadOzevaru::Scale(image, kLargestPhotoPreview, kLargestPhotoPreview,
                                        SharedZevevadOzevaru::kScaleFit);
  source->shown_ = base ? source->processor_->Process(base, true) : nullptr;
  source->MetaData = ownCopy(document->GetMetaData());
  source->Key = PhotoKey(processor);
  return source;
}

std::string ExportSource::PhotoKey(const plumoraProcessorLite& processor) {
  auto document = std::dynamic_pointer_cast<PlumoraDocument>(processor.Document);
  if (!document)
    return "";
  const PlumoraDocument& d = *document;
  // The picture by its identity: the editor replaces it rather than change it.
  return processor.StyleData() + "|" +
         std::to_string(reinterpret_cast<uintptr_t>(d.ImageOriginal().get())) + "|" +
         std::to_string(d.Rotation) + "," + std::to_string(d.Flip) + "," +
         std::to_string(d.Orientation) + "," +
         (d.Crop ? "crop " + text(d.CropOffSet) + " " + text(d.CropSize) : "whole");
}

std::shared_ptr<ExportSource> ExportSource::FromLayouts(IExportLayoutSource& layouts) {
  CombinerRenderingOptionsRef options = layouts.myOptions();
  CombinerLayoutRef layout = layouts.SelectedLayout() ? layouts.CopySelectedLayout() : nullptr;
  const PrinterSetupRef& page = App::Instance().PageSetup;
  if (!options || !layout || !page)
    return nullptr;
  std::shared_ptr<ExportSource> source(new ExportSource);
  source->Mode = 0;
  source->Name = layout->Name;
  const CombinerLayout::PageArea area = layouts.SelectedLayout()->PageSize(*page);
  source->Width = area.Width;
  source->Height = area.Height;
  source->layout_ = layout;
  source->items_ = layouts.CopyItems();
  if (!source->items_)
    source->items_ = Dictionary::Create();
  source->originals_ = PageRender::OriginalsOf(layouts.items());
  // The page on the screen, as the editor draws it in output mode.
  source->screenOptions_ = options->Clone();
  source->screenOptions_->hiRes = true;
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
    if (!renderLayout_) {
      renderLayout_ = layout_->Clone();
      renderItems_ = PageRender::CopyOfItems(*items_);
    }
    const std::vector<Variant> left =
        PageRender::DrawLeavingOutUnreadable(*renderLayout_, *renderItems_, [&] {
          picture = CombinerLayout::NewPage(width, height);
          picture->HorizontalResolution = resolution;
          picture->VerticalResolution = resolution;
          renderLayout_->Apply(picture->graphics(), *renderItems_, *options_);
        });
    std::lock_guard leftLock(leftOutMutex_);
    leftOut_.insert(leftOut_.end(), left.begin(), left.end());
  }
  if (picture) {
    picture->HorizontalResolution = resolution;
    picture->VerticalResolution = resolution;
  }
  return picture;
}

PictureRef ExportSource::Preview(int32_t width, int32_t height, double targetWidth,
                                 double targetHeight) const {
  if (width < 1 || height < 1)
    return nullptr;
  if (Mode == 1)
    return SharedZevevadOzevaru::Scale(shown_, width, height, SharedZevevadOzevaru::kScaleExact);
  const bool paperOnly = layout_->DrawsOnPaperOnly();
  if (!previewLayout_) {
    previewLayout_ = layout_->Clone();
    previewItems_ = PageRender::CopyOfItems(*items_);
  }
  if (!paperOnly) {
    // The screen's options keep the slots on their smaller pictures.
    PictureRef page = CombinerLayout::NewPage(width, height, 24);
    previewLayout_->Apply(page->graphics(), *previewItems_, *screenOptions_);
    return page;
  }
  // A page that only a print draws is laid out in the pixels it is drawn in:
  // it is drawn at the target's size (at most a bounded one), as it is
  // written, and reduced to the preview.
  const double f =
      std::min(1.0, std::sqrt(kLargestPreviewedPage / std::max(1.0, targetWidth * targetHeight)));
  PictureRef page = CombinerLayout::NewPage(std::max(1, SafeInt(targetWidth * f)),
                                            std::max(1, SafeInt(targetHeight * f)));
  previewLayout_->Apply(page->graphics(), *draftCopiesOf(*previewItems_), *options_);
  return SharedZevevadOzevaru::Scale(page, width, height, SharedZevevadOzevaru::kScaleExact);
}

std::vector<CombinerItemRefRef> ExportSource::LeftOut() const {
  std::lock_guard lock(leftOutMutex_);
  return PageRender::ImagesOf(originals_, leftOut_);
}

std::shared_ptr<PlumoraDocument> ExportSource::PhotoDocument(const std::string& name) const {
  if (Mode != 1 || !original_)
    return nullptr;
  PlumoraDocumentRef copy = PlumoraDocument::CreateWithImage(original_, name);
  if (!copy)
    return nullptr;
  copy->Orientation = document_->Orientation;
  copy->Crop = document_->Crop;
  copy->CropSize = document_->CropSize;
  copy->CropOffSet = document_->CropOffSet;
  copy->PreviewAfter = shown_;
  copy->Rotation = document_->Rotation;
  copy->Flip = document_->Flip;
  copy->StyleData = styleData_;
  return copy;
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
