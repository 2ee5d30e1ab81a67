// The preview of the source at the target's proportions and the background
// file-size estimate.
#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "document/PlumoraDocument.h"
#include "engine/SharedZevevadOzevaru.h"
#include "engine/plumoraProcessorLite.h"
#include "export/IExportLayoutSource.h"
#include "export/SaveAsCopy.h"
#include "foundation_bridge/CoreFoundation.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"
#include "uikit/controls/ifkColors.h"

namespace {

// The margin the preview keeps free around the picture on each constraining side.
constexpr int kMargin = 20;

} // namespace

SaveAsCopy::Placement SaveAsCopy::PreviewPlacement(int32_t canvasWidth, int32_t canvasHeight,
                                                   double targetWidth, double targetHeight) {
  Placement p;
  const int32_t tw = ExportSizeModel::Whole(targetWidth);
  const int32_t th = ExportSizeModel::Whole(targetHeight);
  // An unusable target returns the zeroed Placement before anything is divided by tw or th;
  // callers see it as a width and height of 0.
  if (!ExportSizeModel::Usable(tw, th))
    return p;
  p.s = static_cast<double>(canvasWidth - 2 * kMargin) / tw;
  if (canvasHeight - 2 * kMargin < th * p.s)
    p.s = static_cast<double>(canvasHeight - 2 * kMargin) / th;
  p.width = ExportSizeModel::Whole(tw * p.s);
  p.height = ExportSizeModel::Whole(th * p.s);
  p.x = (canvasWidth - p.width) / 2;
  p.y = (canvasHeight - p.height) / 2;
  return p;
}

// Must follow each change of the target or source. The old picture is dropped first, so a missing
// source or a placement below one pixel, as in a canvas only 40 wide, leaves nothing to draw.
void SaveAsCopy::updatePreview() {
  const Placement p = PreviewPlacement(PreviewArea.width(), PreviewArea.height(),
                                       Size.TargetWidth(), Size.TargetHeight());
  tempFrame = nullptr;
  if (source_ && p.width >= 1 && p.height >= 1)
    tempFrame = source_->Preview(p.width, p.height, Size.TargetWidth(), Size.TargetHeight());
  PreviewArea.Invalidate(true);
}

void SaveAsCopy::PreviewArea_Paint(::Graphics& g) {
  const int w = PreviewArea.width(), h = PreviewArea.height();
  g.ForeColor = ifkColors::DocumentWindowBackground();
  g.FillRect(0, 0, w, h);
  g.ForeColor = ifkColors::FrameActive();
  g.DrawLine(w - 1, 0, w - 1, h);
  // Computed from the present canvas and target rather than stored, so that comparing it with the
  // picture's size shows when the picture is out of date.
  const Placement p = PreviewPlacement(w, h, Size.TargetWidth(), Size.TargetHeight());
  // A canvas resized since the picture was made gets a new one.
  if (tempFrame && (tempFrame->Width() != p.width || tempFrame->Height() != p.height)) {
    updatePreview();
    return;
  }
  if (!tempFrame)
    return;
  g.DrawPicture(*tempFrame, p.x, p.y);
  g.ForeColor = ifkColors::FrameInactive();
  g.DrawRect(p.x, p.y, p.width, p.height);
}

// The order matters: updatenewInfo reads the fields into Size, and both the preview and the
// estimate take their target from Size.
void SaveAsCopy::FullUpdate() {
  Filesize = kCalculating();
  updatenewInfo();
  updatePreview();
  updateFilesize();
}

ExportEstimateRequest SaveAsCopy::EstimateRequest() const {
  ExportEstimateRequest request;
  request.generation = generation_;
  request.source = source_;
  request.width = Size.TargetWidth();
  request.height = Size.TargetHeight();
  request.resolution =
      ExportSizeModel::Whole(ExportSizeModel::ReadNumber(nRes.text().toStdString()));
  request.quality = static_cast<float>(Quality.value()) / 100.0f;
  request.properties = encodeProperties_;
  if (FileTypeRef type = chosenType(); type && !type->ExtensionList().empty()) {
    const std::string extension = type->ExtensionList().front();
    // For the document format request.type keeps its initial value; the other formats get the type
    // found through a file name carrying their extension.
    if (!TextEquals(extension, InternalFileTypes::PlumoraDuvidaDocument()->Extensions)) {
      FolderItemRef probe = App::Instance().DataFolder();
      probe = probe ? probe->Child("PlumoraDuvidaTest." + extension) : nullptr;
      request.type = probe ? CoreFoundation::UTType(probe) : "";
    }
  }
  return request;
}

void SaveAsCopy::updateFilesize() {
  Filesize = kCalculating();
  updateDisplayInfo();
  // Raised before EstimateRequest copies it, and even without a source, so that an answer to an
  // earlier request no longer matches.
  ++generation_;
  // Before a source is set (the preferences read at the open) there is
  // nothing to estimate: the entry point's FullUpdate asks for the first one.
  if (source_)
    filesizeThread.Request(EstimateRequest());
}

void SaveAsCopy::EstimateReady(quint64 generation, qint64 bytes) {
  // Settings can change while the worker encodes: if request 7 is answered after request 8 was
  // made, its size belongs to old settings and is dropped, and the text stays at "Calculating...".
  if (generation != generation_)
    return;
  Filesize = FolderitemExtensions::AsFileSize(static_cast<double>(bytes), ".00");
  updateDisplayInfo();
}
