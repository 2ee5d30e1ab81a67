// One helper process: the program plumora-duvida-thumbnailer, started at
// first use, that reads the files it is sent with the program's own image
// reader and answers their thumbnails or pictures, so that a decoder that
// crashes, hangs or runs away with memory ends only the helper. Pictures come
// back in memory files the program maps (SharedPixels), never copied. A
// helper that dies or passes its time limit is ended and started anew at the
// next file. One thread uses a helper at a time; Serve is the helper's own
// side.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/imageio/ImageReader.h"
#include "platform/imageio/PixelBuffer.h"
#include "platform/imageio/SharedPixels.h"

class ThumbnailHelper {
public:
  using Clock = std::chrono::steady_clock;

  // The helper program beside the running one.
  static std::string DefaultProgram();

  explicit ThumbnailHelper(std::string program = DefaultProgram());
  ~ThumbnailHelper();
  ThumbnailHelper(const ThumbnailHelper&) = delete;
  ThumbnailHelper& operator=(const ThumbnailHelper&) = delete;

  enum class Outcome {
    kMade,      // image (or pixels) holds the answer
    kNone,      // the file gives no picture
    kFailed,    // the helper crashed, hung, ran out of memory, answered nonsense or could
                // not be started: fault and failure say which
    kCancelled, // the wait was given up first: the answer is dropped when it comes
  };
  // kEndedFromOutside: by SIGKILL (the system's end of a process when it runs
  // short of memory does that) or by a signal another process sent;
  // kShortOfMemory: refused the memory for it while the machine had less
  // free than the helper may take. Neither is the file's doing.
  enum class Fault {
    kNone,
    kCrashed,
    kTimedOut,
    kOutOfMemory,
    kGarbled,
    kNotStarted,
    kEndedFromOutside,
    kShortOfMemory,
  };
  // Whether the failure says something of the file, which another read of it
  // would meet again.
  static bool FileCaused(Fault fault);
  // A made thumbnail comes packed (ThumbnailJob::Pack) when it is opaque and
  // packing was asked for, else as its image.
  struct Reply {
    Outcome outcome = Outcome::kNone;
    QImage image;
    QByteArray packed;
    QSize packedSize;
    Fault fault = Fault::kNone;
    // What happened to the helper, in plain words that end a sentence.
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
  // What the helper may take for one thumbnail (0: no bound).
  uint64_t memoryBytes = 0;
  // The memory the machine has free now, in bytes (what /proc/meminfo calls
  // available); tests put their own in.
  std::function<uint64_t()> machineAvailable = MachineAvailable;
  static uint64_t MachineAvailable();
  // Whether the process yields to the program's GUI (thumbnails, which many
  // helpers make at once), or runs at its priority (a picture the user waits
  // for); set before it starts.
  bool yieldsToTheGui = true;

  // How a caller waits for the helper: until the socket has something to
  // read (kDone), the deadline passes (kTimedOut) or it gives up (kStopped).
  enum class Wait { kDone, kDead, kTimedOut, kStopped };
  using Waiter = std::function<Wait(int socket, Clock::time_point deadline)>;
  // Waits in poll, looking at stop (when given) every few milliseconds.
  static Waiter Polling(const std::atomic<bool>* stop);

  // A picture of a file the caller has open, read in the helper by a reader
  // opened on the same file: the image's decode, or with thumbnail its
  // thumbnail. The helper may take memoryBytes for it (0: no bound).
  struct PictureRequest {
    int fd = -1;      // the file; the helper is handed a descriptor of its own
    std::string name; // its path, which the reader recognises formats by
    int index = 0;
    const ImageReader::ThumbnailOptions* thumbnail = nullptr;
    uint64_t memoryBytes = 0;
  };
  struct Picture {
    Outcome outcome = Outcome::kNone;
    PixelBuffer pixels;
    // For none: the reader's status and reason (empty when nothing failed,
    // as for a thumbnail the file does not hold); for a failure, what
    // happened to the helper.
    ImageReader::Status status = ImageReader::StatusComplete;
    Fault fault = Fault::kNone;
    std::string failure;
    // A listing's images (List).
    std::vector<ImageReader::ContainedDecoder::Listed> images;
  };
  // Within the limit (none when zero), waiting as wait does.
  Picture Read(const PictureRequest& request, std::chrono::milliseconds limit, const Waiter& wait);
  // The images a reader opened on the file lists (the request's index and
  // thumbnail are not used): made with their headers and statuses in images,
  // none with the file's status and reason when it lists none.
  Picture List(const PictureRequest& request, std::chrono::milliseconds limit, const Waiter& wait);

  // Has the helper make a memory file of bytes, its pages taken, and maps it
  // here, both ahead of the next picture of about that size, which is then
  // decoded into it and costs neither side a page fault (nothing else of the
  // helper changes: a fresh one stays as fresh). Waits for it within the
  // limit; false when it cannot.
  bool Reserve(std::size_t bytes, std::chrono::milliseconds limit);

  // Starts the process ahead of the first file, when none lives; false when
  // it cannot be started.
  bool Start();
  // Whether a helper process lives.
  bool Running() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // Ends the process at once.
  void End();

  // The helper's side: answers the requests read from `in` on `out` until its
  // input ends or the process `parent` (when given) is no longer its parent;
  // one that yields runs at a lower priority than the program.
  static int Serve(int in, int out, pid_t parent, bool yield);
  // The helper's end of the connection, in the helper.
  static constexpr int kHelperSocket = 3;
  // Where the helper notes the signal that ends it: whether another process
  // sent it (the program reads the note once the helper has gone).
  static constexpr int kHelperNote = 4;
  // The helper's side: every signal that would end the process is noted on
  // fd before it does.
  static void NoteEndingSignals(int fd);
  // The helper's own count of an allocation refused for its memory bound.
  static void NoteAllocationRefused();

private:
  struct ReplyHeader;
  struct Answer;
  // A picture (Read) or a listing (List) of a file the caller has open.
  Picture ask(bool list, const PictureRequest& request, std::chrono::milliseconds limit,
              const Waiter& wait);
  bool start(std::string& failure);
  // Sends a request, starting the helper first when none lives; false with
  // the failure filled in when none can be sent.
  bool send(const void* header, size_t headerSize, const std::string& path, int fd,
            std::string& failure);
  // Reads size bytes as they come; the first descriptor with them goes to fd.
  Wait receive(void* data, size_t size, Clock::time_point deadline, const Waiter& wait,
               int* fd = nullptr);
  // A whole answer, checked; kDead for one that makes no sense.
  Wait answer(Answer& a, Clock::time_point deadline, const Waiter& wait);
  // Reads and drops the answer to a request given up on when it comes soon,
  // else replaces the helper; false when the wait was given up again.
  bool settle(const Waiter& wait);
  // After a wait that did not end in an answer: the failure, the helper ended.
  void failed(Wait wait, std::chrono::milliseconds limit, Fault& fault, std::string& failure);
  void kill();

  std::string program_;
  std::atomic<pid_t> pid_{-1};
  int socket_ = -1;
  // The read end of the helper's note of the signal that ended it.
  int note_ = -1;
  // A request whose answer has not been read yet, sent at that time.
  bool inFlight_ = false;
  // Whether the last answer read made no sense (rather than not coming).
  bool garbled_ = false;
  Clock::time_point sentAt_;
  std::chrono::milliseconds inFlightLimit_{0};
  // The memory file made ahead of the next picture, mapped here.
  SharedPixels::Mapping reserved_;
};
