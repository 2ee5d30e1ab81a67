/*
 * Keeps, for each thread, a chain of nested roads whose innermost one gives the rules for reads
 * made there. The chain follows scope: a road must end on the thread that made it, before those
 * outside it. A wait leaves its event loop with the road, which lets Cancel end it early.
 */
#include "thumbnails/PictureRoad.h"

#include <QEventLoop>
#include <algorithm>
#include <unistd.h>

#include "platform/imageio/PixelBuffer.h"

namespace {

thread_local PictureRoad* tInnermost = nullptr;

uint64_t machineMemory() {
  const long pages = ::sysconf(_SC_PHYS_PAGES), page = ::sysconf(_SC_PAGESIZE);
  return pages > 0 && page > 0 ? uint64_t(pages) * uint64_t(page) : uint64_t(8) << 30;
}

} // namespace

uint64_t PictureRoad::PictureMemory() {
  const uint64_t wanted = 2 * uint64_t(PixelBuffer::MaxBytes) + (uint64_t(1) << 30);
  // Half the machine's memory, within bounds: with 1 GiB installed, the half is raised to 1 GiB.
  // wanted includes 1 GiB itself, so the bounds cannot cross.
  return std::clamp<uint64_t>(machineMemory() / 2, uint64_t(1) << 30, wanted);
}

uint64_t PictureRoad::ThumbnailMemory() {
  return PictureMemory() / 4;
}

PictureRoad::Rules PictureRoad::Default() {
  return {std::chrono::seconds(60), PictureMemory(), false, false, false, false, "a picture"};
}

PictureRoad::Rules PictureRoad::Showing() {
  return {std::chrono::seconds(60), PictureMemory(), false, false, true, false, "a picture shown alone"};
}

PictureRoad::Rules PictureRoad::Thumbnail() {
  return {std::chrono::seconds(15), ThumbnailMemory(), false, false, false, false, "a thumbnail"};
}

PictureRoad::Rules PictureRoad::Unscoped(int thumbnailSide) {
  // A side of 0 or less counts as the full picture.
  return thumbnailSide > 0 && thumbnailSide <= kThumbnailSide ? Thumbnail() : Default();
}

PictureRoad::Rules PictureRoad::Opening() {
  return {std::chrono::milliseconds(0), PictureMemory(), true, true, true, true, "the editor's open"};
}

PictureRoad::PictureRoad(const Rules& rules) : rules_(rules), outer_(tInnermost) {
  tInnermost = this;
}

PictureRoad::~PictureRoad() {
  tInnermost = outer_;
}

PictureRoad::Rules PictureRoad::Current() {
  return tInnermost ? tInnermost->rules_ : Default();
}

PictureRoad* PictureRoad::Innermost() {
  return tInnermost;
}

bool PictureRoad::CancelWaiting() {
  // Goes outward, since the road that waits may enclose a newer one that does not.
  for (PictureRoad* r = tInnermost; r; r = r->outer_)
    if (r->waiting_ && r->rules_.cancellable) {
      r->Cancel();
      return true;
    }
  return false;
}

void PictureRoad::WaitBegan(void* loop) {
  waiting_ = loop;
}

void PictureRoad::WaitEnded() {
  waiting_ = nullptr;
}

void PictureRoad::Cancel() {
  // Set before the loop is told to quit, and kept when nothing waits yet, so a later check of the
  // road still sees it.
  cancelled_ = true;
  if (waiting_)
    static_cast<QEventLoop*>(waiting_)->quit();
}
