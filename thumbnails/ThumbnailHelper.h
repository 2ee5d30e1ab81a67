// One thumbnail helper process: the program plumora-duvida-thumbnailer,
// started at first use, that reads the files it is sent and answers their
// thumbnails, so that a decoder that crashes or hangs ends only the helper.
// A helper that dies or passes its time limit is ended and started anew at
// the next file. One thread uses a helper at a time; Serve is the helper's
// own side.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>

class ThumbnailHelper {
public:
  // The helper program beside the running one.
  static std::string DefaultProgram();

  explicit ThumbnailHelper(std::string program = DefaultProgram());
  ~ThumbnailHelper();
  ThumbnailHelper(const ThumbnailHelper&) = delete;
  ThumbnailHelper& operator=(const ThumbnailHelper&) = delete;

  enum class Outcome {
    kMade,      // image holds the thumbnail
    kNone,      // the file gives no picture
    kFailed,    // the helper crashed, hung or could not be started; failure says which
    kCancelled, // stop was set first: the answer is dropped when it comes
  };
  // A made thumbnail comes packed (ThumbnailJob::Pack) when it is opaque and
  // packing was asked for, else as its image.
  struct Reply {
    Outcome outcome = Outcome::kNone;
    QImage image;
    QByteArray packed;
    QSize packedSize;
    std::string failure;
  };
  // What a request may ask besides the thumbnail itself.
  enum Flags : uint32_t {
    kFromImageAlways = 1, // made from the image, not from a thumbnail the file holds
    kPacked = 2,          // an opaque one packed
  };
  // The thumbnail of the file at path, of at most maxPixelSize pixels, as the
  // flags ask, within the time limit; stop is looked at every few milliseconds.
  Reply Make(const std::string& path, int maxPixelSize, std::chrono::milliseconds limit,
             const std::atomic<bool>& stop, uint32_t flags = 0);

  // Starts the process ahead of the first file, when none lives; false when
  // it cannot be started.
  bool Start();
  // Whether a helper process lives.
  bool Running() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // Ends the process at once.
  void End();

  // The helper's side: answers the requests read from `in` on `out` until its
  // input ends or the process `parent` (when given) is no longer its parent.
  static int Serve(int in, int out, pid_t parent);
  // The helper's end of the connection, in the helper.
  static constexpr int kHelperSocket = 3;

private:
  bool start(std::string& failure);
  // Waits up to the deadline for the whole answer; false when none came.
  enum class Wait { kDone, kDead, kTimedOut, kStopped };
  Wait receive(void* data, size_t size, std::chrono::steady_clock::time_point deadline,
               const std::atomic<bool>* stop);
  Reply read(std::chrono::steady_clock::time_point deadline, const std::atomic<bool>* stop,
             Wait& wait);
  void kill();

  std::string program_;
  std::atomic<pid_t> pid_{-1};
  int socket_ = -1;
  // A request whose answer has not been read yet, sent at that time.
  bool inFlight_ = false;
  std::chrono::steady_clock::time_point sentAt_;
  std::chrono::milliseconds inFlightLimit_{0};
};
