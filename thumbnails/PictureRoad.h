// What the pictures decoded on a thread are for while a road is in scope
// there: how long the helper process may take over one (the editor's open
// takes as long as it takes, and the user may cancel it), what memory it may
// use, and who tells the user when a helper fails (the caller, or a message
// of its own). Roads nest; without one a thread decodes by Unscoped's rules.
// A road lives on the stack of one thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

class PictureRoad {
public:
  struct Rules {
    std::chrono::milliseconds timeLimit{0}; // none when zero
    uint64_t memoryBytes = 0;
    bool cancellable = false;
    bool callerTells = false;
    // Read by a helper no other file has used.
    bool freshHelper = false;
    // The user's own open: a file whose reading failed before is read again
    // all the same (other roads pass over it while it is unchanged).
    bool readsAgain = false;
    // What the road reads, for messages ("a thumbnail").
    const char* name = "a picture";
  };
  // A minute, the memory of a large picture, a message of its own.
  static Rules Default();
  // The editor's open: no time limit, a Cancel, the open tells, a fresh
  // helper, and a file read again whatever failed before.
  static Rules Opening();
  // One picture shown on its own (Quick Look): as Default, in a fresh helper.
  static Rules Showing();
  // A thumbnail of no more than kThumbnailSide pixels read with no road in
  // scope (Get Info's, a layout slot's): the browser's thumbnails' time limit
  // and memory, a message of its own.
  static Rules Thumbnail();
  static constexpr int kThumbnailSide = 1024;
  // The rules of a read with no road in scope: Thumbnail's for a thumbnail
  // of that size at most, else Default's.
  static Rules Unscoped(int thumbnailSide);
  // What one decode may use at most: twice the largest decoded picture and
  // some, but no more than half of the machine's memory.
  static uint64_t PictureMemory();
  // What one thumbnail may use: a quarter of that.
  static uint64_t ThumbnailMemory();

  explicit PictureRoad(const Rules& rules);
  ~PictureRoad();
  PictureRoad(const PictureRoad&) = delete;
  PictureRoad& operator=(const PictureRoad&) = delete;

  // Whether the user cancelled a decode of this road: every later one on it
  // is given up at once.
  bool Cancelled() const { return cancelled_; }
  // The flag Cancelled reads, for a wait on another thread to look at.
  const std::atomic<bool>& CancelFlag() const { return cancelled_; }

  // The innermost road's rules on this thread; Default's without one.
  static Rules Current();
  // The innermost road on this thread; null without one.
  static PictureRoad* Innermost();
  // The Cancel of the decode that waits now on the GUI thread, when its road
  // is cancellable; false when none waits.
  static bool CancelWaiting();

  // The decoder's side: a wait of a cancellable road has begun or ended.
  void WaitBegan(void* loop);
  void WaitEnded();
  // Any thread; a wait's nested loop is left only from the GUI thread.
  void Cancel();

private:
  Rules rules_;
  PictureRoad* outer_;
  std::atomic<bool> cancelled_{false};
  // The wait's nested loop while one runs (a QEventLoop).
  void* waiting_ = nullptr;
};
