// Pictures, progress recording, a fixed clock and thread counts for the
// plug-in tests.
#pragma once

#include <functional>
#include <thread>
#include <vector>

#include "platform/framework/ParallelRows.h"
#include "platform/framework/Picture.h"
#include "platform/framework/PluginInterface.h"
#include "platform/framework/System.h"
#include "platform/imagekit/IProgressHandler.h"

namespace PluginTest {

inline PictureRef Filled(int w, int h, Pixel32 p, int depth = 32) {
  auto pic = Picture::Create(w, h, depth);
  pic->image().fill(p);
  return pic;
}

// Every pixel different from its neighbours.
inline PictureRef Pattern(int w, int h, int depth = 32) {
  auto pic = Picture::Create(w, h, depth);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pic->scanLine(y)[x] =
          makePixel((x * 37 + y * 11) & 255, (y * 29 + x * 3) & 255, (x * y + 5) & 255);
  return pic;
}

inline Pixel32 RGBAt(const Picture& p, int x, int y) {
  return p.constScanLine(y)[x] & 0xFFFFFFu;
}

inline bool SameRGB(const Picture& a, const Picture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (RGBAt(a, x, y) != RGBAt(b, x, y))
        return false;
  return true;
}

inline PDObject HandleOf(const ObjectRef& o) {
  return reinterpret_cast<PDObject>(o.get());
}

struct ProgressCall {
  int done;
  int total;
  std::thread::id thread;
  bool operator==(const ProgressCall& o) const { return done == o.done && total == o.total; }
};

class RecordingProgress : public IProgressHandler {
public:
  void OnProgress(int32_t done, int32_t total) override {
    calls.push_back({done, total, std::this_thread::get_id()});
    if (onCall)
      onCall(done, total);
  }
  std::vector<ProgressCall> calls;
  std::function<void(int, int)> onCall;
};

// The clock the operations seed their random numbers from, fixed.
class FixedClock {
public:
  explicit FixedClock(double seconds) {
    System::SetMicrosecondsSourceForTesting([seconds] { return seconds * 1e6; });
  }
  ~FixedClock() { System::SetMicrosecondsSourceForTesting({}); }
};

class ThreadCount {
public:
  explicit ThreadCount(int n) : old_(ParallelThreadCount()) { SetParallelThreadCount(n); }
  ~ThreadCount() { SetParallelThreadCount(old_); }

private:
  int old_;
};

} // namespace PluginTest
