// Pictures of the user's files that a window asks for and draws once they
// arrive, as the browser's thumbnails are: each is read on a thread here
// through the image reader (and so in a helper process), under the limits of
// the road its request names, and handed to the asker on the GUI thread. No
// window waits for one, nor for another window's: a read holds its lane
// (a thread and the helper it waits on) until its helper answers or its
// road's limit ends it, so each asker has lanes of its own among a bounded
// number, and the next lane free goes to the asker with the fewest reads
// under way. Asking, cancelling and the answers are the GUI thread's; the
// reads are the threads'.
#pragma once

#include <QObject>
#include <QPointer>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/framework/Picture.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/PixelBuffer.h"
#include "thumbnails/PictureRoad.h"

class PictureRequests : public QObject {
public:
  struct Request {
    std::string path;
    int index = 0;
    // 0: the image's own pixels; else a thumbnail of at most this many
    // pixels on its longer side (the file's own when it has one, unless
    // fromImageAlways).
    int maxPixelSize = 0;
    bool fromImageAlways = false;
    // Turned as the file's orientation says.
    bool upright = true;
    // Only the stored image's size, from the file's header: no pixels.
    bool headerOnly = false;
    // The answer brings the file's reader too, opened here: what a window
    // shows of the file's header that would wait for a helper on its thread.
    bool withReader = false;
    PictureRoad::Rules rules = PictureRoad::Default();

    // The header of the file at path, with its reader: what a view shows of
    // the file it reads for itself, so one that cannot be had is told by
    // nothing but its absence.
    static Request HeaderWithReader(std::string path) {
      Request r;
      r.path = std::move(path);
      r.headerOnly = true;
      r.withReader = true;
      r.rules.callerTells = true;
      return r;
    }
    // The file's first image as it is stored, unturned (FolderItem.OpenAsPicture).
    static Request AsStored(std::string path) {
      Request r;
      r.path = std::move(path);
      r.upright = false;
      return r;
    }
  };
  struct Answer {
    // Null when there is none; why then says why (empty where nothing
    // failed, as for a file with no images).
    PixelBuffer pixels;
    std::string why;
    // The stored image's size as the file states it; 0 when unknown.
    int imageWidth = 0;
    int imageHeight = 0;
    // With withReader; null when the file cannot be read. Only the asker
    // uses it once it is answered.
    std::shared_ptr<ImageReader> reader;

    // The pixels as a picture at depth 32, their transparency as its mask;
    // nil when there are none.
    PictureRef AsPicture() const;
  };
  using Done = std::function<void(Answer& answer)>;
  using Ticket = uint64_t;

  // The one the program's windows ask; made at first use.
  static PictureRequests& Shared();
  // Whether the code that wants a picture of a user's file on the calling
  // thread asks for it here rather than reads it: on the GUI thread once the
  // program (or a test) has turned asking on; off, it reads wherever it is.
  static bool Asks();
  static void SetAsking(bool on);

  // Reads under way at once, each on its own thread waiting on its own
  // helper: what bounds the helpers the windows' pictures use.
  static constexpr int kLanes = 6;
  // Reads under way at once for one asker (a window, or the layouts'
  // pictures).
  static constexpr int kLanesPerAsker = 2;

  explicit PictureRequests(int lanes = kLanes, int lanesPerAsker = kLanesPerAsker);
  ~PictureRequests() override;

  // Reads the picture; done runs on the GUI thread with the answer unless the
  // ticket is cancelled or the receiver is gone first. Never 0.
  Ticket Ask(Request request, QObject* receiver, Done done);
  // Drops the request; a read under way is given up and its helper ended.
  void Cancel(Ticket ticket);
  // Cancels every request: a read under way ends within moments.
  void CancelAll();
  // Cancels every request and ends the threads (the program's end); later
  // requests are never answered.
  void Stop();
  // Requests asked and not yet answered or cancelled.
  int Pending() const;

  // Told the file's path as each read begins, on the thread that reads it;
  // set before the first request (the program's checkpoints).
  std::function<void(const std::string& path)> reading;
  // Told on the GUI thread as an answer reaches its asker, just before the
  // asker has it: the file's path and whether the answer holds pixels.
  std::function<void(const std::string& path, bool pixels)> answered;

  // The read itself, on the calling thread, as a request's thread does it.
  static Answer Read(const Request& request, PictureRoad& road);

private:
  struct Queued {
    Ticket ticket = 0;
    // Whose lanes the read takes: the receiver, told apart by its address
    // while its request is open.
    const QObject* asker = nullptr;
    Request request;
  };
  struct Asker {
    QPointer<QObject> receiver;
    Done done;
    std::string path;
  };
  void work();
  // The queued request to read next: of the asker with the fewest reads
  // under way that has a lane left, the one asked first; end() when none.
  // Under mutex_.
  std::deque<Queued>::iterator next();
  // On the GUI thread: the answer to a job, when it is still wanted.
  void answer(Ticket ticket, Answer answer);

  mutable std::mutex mutex_;
  std::condition_variable wanted_;
  std::deque<Queued> queue_;
  // Who waits for each request not yet answered or cancelled, and the road
  // of each read under way, which a cancel reaches.
  std::map<Ticket, Asker> open_;
  std::map<Ticket, PictureRoad*> reading_;
  // The reads under way of each asker that has one.
  std::map<const QObject*, int> underWay_;
  Ticket next_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
  int lanes_;
  int lanesPerAsker_;
};
