// The kit's filter base class: an error code, a progress handler and the row
// dispatcher that spreads the rows of a picture over the cores.
#pragma once

#include <atomic>
#include <cstdint>

#include "plugins/imageops/common/PluginCommon.h"

struct MPImageFilterData {
  int32_t ErrorCode;
  PDObject ProgressHandler; // one reference held while set
};

extern const PDClassDefinition MPImageFilterClass;
// A filter's data; NilObjectException when it is not a filter.
MPImageFilterData& MPImageFilterDataOf(PDObject filter);

// What the row parts share; a filter derives its own job from it.
struct MPJob {
  int32_t width = 0;
  std::atomic<int32_t> finishedRows{0};
  const uint8_t* source = nullptr;
  uint8_t* destination = nullptr;
  const uint8_t* mask = nullptr;
  int32_t sourceRowBytes = 0;
  int32_t destinationRowBytes = 0;
  int32_t maskRowBytes = 0;
  int32_t maskBytesPerPixel = 0;
  int32_t bytesPerPixel = 0;
};

// One range of rows of a job: firstRow up to, not including, endRow.
struct MPParamBlock {
  MPJob* job;
  int32_t firstRow;
  int32_t endRow;
};
using MPPartProc = void (*)(const MPParamBlock& part);

// Makes a new picture of the source's size and depth, locks source, result
// and mask, fills the rest of the job and runs plainPart (no mask) or
// maskPart over row ranges, split over the cores, that together cover every
// row once; progress goes to the filter's ProgressHandler every 20 rows. Nil, with ErrorCode 2,
// when the source is not a 24- or 32-bit picture, the mask is smaller than the source or not 24 or
// 32 bits deep, or a picture cannot be made or locked.
PDObject MPImageFilterDispatch(PDObject filter, MPJob& job, MPPartProc plainPart,
                               MPPartProc maskPart, PDObject source, PDObject mask);
