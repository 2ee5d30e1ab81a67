#include "plugins/imageops/common/MPImageFilter.h"

#include <cstddef>
#include <iterator>

#include "plugins/imageops/common/Declarations.h"
#include "plugins/imageops/common/PictureOperation.h"

namespace {

constexpr int kProgressRows = 20;

PDObject getProgressHandler(PDObject self) {
  PDObject handler = MPImageFilterDataOf(self).ProgressHandler;
  RetainObject(handler); // the getter's result belongs to the caller
  return handler;
}

void setProgressHandler(PDObject self, PDObject handler) {
  MPImageFilterData& d = MPImageFilterDataOf(self);
  RetainObject(handler);
  ReleaseObject(d.ProgressHandler);
  d.ProgressHandler = handler;
}

void destroy(PDObject self) {
  MPImageFilterData& d = MPImageFilterDataOf(self);
  ReleaseObject(d.ProgressHandler);
  d.ProgressHandler = nullptr;
}

const PDProperty kProperties[] = {
    {"ErrorCode", "Integer", nullptr, nullptr,
     static_cast<int32_t>(offsetof(MPImageFilterData, ErrorCode))},
    {"ProgressHandler", "IProgressHandler", Entry<&getProgressHandler>(),
     Entry<&setProgressHandler>(), -1},
};

} // namespace

const PDClassDefinition MPImageFilterClass = {PD_CLASS_DEFINITION_VERSION,
                                              Declarations::kMPImageFilter,
                                              nullptr,
                                              sizeof(MPImageFilterData),
                                              nullptr,
                                              &GuardedEntry<&destroy>::Call,
                                              kProperties,
                                              static_cast<int32_t>(std::size(kProperties)),
                                              nullptr,
                                              0};

MPImageFilterData& MPImageFilterDataOf(PDObject filter) {
  return InstanceData<MPImageFilterData>(filter, MPImageFilterClass);
}

PDObject MPImageFilterDispatch(PDObject filter, MPJob& job, MPPartProc plainPart,
                               MPPartProc maskPart, PDObject source, PDObject mask) {
  MPImageFilterData& data = MPImageFilterDataOf(filter);
  PictureOperation op(data.ProgressHandler);
  if (!op.Begin(source)) {
    data.ErrorCode = 2;
    return nullptr;
  }
  if (!op.LockMask(mask)) {
    data.ErrorCode = 2;
    return nullptr;
  }
  job.width = op.Width();
  job.finishedRows = 0;
  job.source = op.source.baseAddress;
  job.sourceRowBytes = op.source.pixelMap.rowBytes;
  job.destination = op.result.baseAddress;
  job.destinationRowBytes = op.result.pixelMap.rowBytes;
  job.bytesPerPixel = op.source.pixelMap.bytesPerPixel;
  job.mask = mask ? op.mask.baseAddress : nullptr;
  job.maskRowBytes = mask ? op.mask.pixelMap.rowBytes : 0;
  job.maskBytesPerPixel = mask ? op.mask.pixelMap.bytesPerPixel : 0;
  MPPartProc part = mask ? maskPart : plainPart;
  int height = op.Height();
  RunRows(height, kProgressRows, op.progress, 0, height, [&](int begin, int end) {
    part({&job, begin, end});
  });
  if (job.finishedRows.load() != height) {
    data.ErrorCode = 2;
    return nullptr;
  }
  return op.Finish(height);
}
