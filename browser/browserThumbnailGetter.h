// The browser's thumbnail worker: makes a picture for each queued entry (a
// document's stored preview, a border's preview, the icon of a few non-image
// types, else the image reader's upright thumbnail of at most pixelSize; for
// a library photo, the thumbnail of its library thumbnail file) on
// several threads at once and hands each to the GUI thread as it is made,
// with Started before and Finished after. The threads take the entries in
// queue order, which the GUI thread may change during a pass (TakeFirst).
// Files are read by thumbnail helper processes, one per thread, so that a
// decoder's crash or hang costs only that file its picture; the helpers end
// once the browser is idle. The queue, Run and StopSafely
// belong to the GUI thread; the threads read only copies.
#pragma once
#include "browser/IBrowserFilePreviews.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Variant.h"
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unordered_set>
#include <vector>

class browserItem;
class IBrowserPhoto;
class Object;
class ThumbnailHelper;

class browserThumbnailGetter : public QObject {
  Q_OBJECT
public:
  explicit browserThumbnailGetter(QObject* parent = nullptr);
  ~browserThumbnailGetter() override;

  // The work queue; appended to only while no pass runs.
  std::vector<Variant> item;
  // The largest side of the pictures a pass makes: the size the views show
  // them at, so that a folder of many thousand keeps no more than it shows.
  static constexpr int kDefaultSize = 256;
  int pixelSize = kDefaultSize;

  // Starts one pass over the queue.
  void Run();
  // Starts the first helpers while a place is being listed, so that its
  // first thumbnail does not wait for them (GUI thread, no pass running).
  void WarmUp();
  // Ends a running pass after the entry in hand, waits for it without
  // handling events, then delivers what it made and Finished.
  void StopSafely();
  bool Running() const { return running_; }
  // Delivers now what the pass has made and not delivered yet (GUI thread).
  void DeliverMade();
  // While AddedThumbnail is raised: whether the entry got a picture, and the
  // entry (GUI thread).
  bool AddedPicture() const { return addedPicture_; }
  const Variant& AddedEntry() const { return addedEntry_; }
  // Moves the entries that are these objects to the front of what is left to
  // make, keeping their order and the others' (GUI thread; also before Run).
  void TakeFirst(const std::unordered_set<const Object*>& entries);

  // What a pass does with one file.
  enum Rule { kNothing, kDocument, kBorder, kIconOnly, kImage };
  struct Request {
    Rule rule = kNothing;
    std::string path;
    int size = kDefaultSize; // the largest side of the picture
  };
  struct Result {
    QImage image;
    bool icon = false; // the file's system icon is wanted (drawn on the GUI thread)
    // An opaque image packed for keeping (browserThumbnail); image is then null.
    QByteArray packed;
    QSize packedSize;
  };
  // Packs an opaque image of the result; any other result stays as it is.
  static void Pack(Result& result);
  // The rule for a file item (GUI thread: it looks at the file's type).
  static Request RequestFor(const FolderItemRef& file);
  // The job on the caller's thread: any thread; reads only the file.
  static Result Make(const Request& request, IBrowserFilePreviews& previews);
  // The same with the files read by a helper process, within the time limit;
  // a file that crashes or hangs the helper gives no picture, and is not read
  // again for it while it is unchanged.
  static Result MakeContained(const Request& request, IBrowserFilePreviews& previews,
                              ThumbnailHelper& helper, std::chrono::milliseconds limit,
                              const std::atomic<bool>& stop);
  // Makes the entry's picture at once on the caller's (GUI) thread, by the
  // rules of a pass; an entry the rules give nothing keeps none.
  static void MakeNow(browserItem& entry);
  // Whether the whole extension is one whose files are shown by their icon.
  static bool IconOnlyExtension(const std::string& extension);

  // How many entries are made at once, each by a thread and its helper.
  static int DefaultThreads();
  int threads = DefaultThreads();
  // How long a helper may take over one file before it is ended.
  std::chrono::milliseconds timeLimit{15000};
  // How long the helpers outlive a pass with no pass after it: none, as an
  // idle helper holds memory of its own and starting one again is quick; a
  // place shown at once after another keeps them.
  std::chrono::milliseconds helpersIdle{0};
  // A larger picture of one file made from its image, by a helper of its own
  // on a thread of its own within previewLimit, for the column preview (GUI
  // thread): PreviewMade tells it, null when the file gives none, crashes or
  // hangs its helper. A newer request gives up the one in hand; a file whose
  // preview failed is not read again for it while it is unchanged.
  void RequestPreview(const std::string& path, int maxPixelSize);
  std::chrono::milliseconds previewLimit{5000};
  // The helper processes that live now.
  int HelpersRunning() const;
  std::vector<pid_t> HelperPids() const;

  // Tests: a pass made on the caller's thread (one entry at a time), and a
  // decoder in place of the helpers.
  bool runOnCallerThread = false;
  std::function<Result(const Request&)> decoderForTesting;

Q_SIGNALS:
  void Started();
  void AddedThumbnail();
  void Finished();
  // The picture RequestPreview asked for the file at path.
  void PreviewMade(const QString& path, const QImage& image);

private:
  struct Message {
    enum Kind { kStarted, kThumbnail, kFinished } kind = kStarted;
    size_t entry = 0;
    Result result;
    int size = 0; // the request's; -1 for an entry a stop gave up on
  };
  struct Job {
    size_t entry;
    Request request;
  };
  // One thread's share of the pass, with its helper.
  void work(ThumbnailHelper& helper);
  Result make(const Request& request, ThumbnailHelper& helper) const;
  void post(Message m);
  void endHelpers();
  // The preview thread: reads the newest request while there is one.
  void previews();
  void deliver();
  void apply(const Message& m);
  // Gives the entry the picture a pass made for it at that size; whether it got one.
  static bool attach(browserItem& entry, const Result& result, int size);
  static bool attach(IBrowserPhoto& photo, const Result& result, int size);

  std::vector<std::thread> threads_;
  std::vector<std::unique_ptr<ThumbnailHelper>> helpers_;
  std::unique_ptr<ThumbnailHelper> previewHelper_;
  std::thread previewThread_;
  std::condition_variable previewWanted_;
  // Under mutex_: the newest preview asked for and not begun.
  std::optional<std::pair<std::string, int>> nextPreview_;
  std::atomic<bool> previewStop_{false};
  QTimer idle_;
  std::atomic<bool> terminate_{false};
  bool running_ = false;
  bool addedPicture_ = false;
  Variant addedEntry_;
  std::shared_ptr<IBrowserFilePreviews> previews_;
  // The pass's jobs; read by the threads, fixed while it runs.
  std::vector<Job> jobs_;
  mutable std::mutex mutex_;
  // Under mutex_: the jobs left to take, in the order they are taken, and
  // the threads still at work.
  std::deque<size_t> left_;
  int working_ = 0;
  std::deque<Message> posted_;
};
