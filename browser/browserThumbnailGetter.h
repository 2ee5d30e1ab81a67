// The browser's thumbnail worker: one QThread per browser that makes a
// picture for each queued entry (a document's stored preview, a border's
// preview, the icon of a few non-image types, else the image reader's upright
// thumbnail of at most 256 pixels) and hands them to the GUI thread in queue
// order, with Started before and Finished after. Helper threads make the next
// entries ahead of their turn; the worker still takes them one by one in
// queue order. The queue, Run and StopSafely belong to the GUI thread; the
// workers read only copies.
#pragma once
#include "browser/IBrowserFilePreviews.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Variant.h"
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QThread>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class browserItem;

class browserThumbnailGetter : public QObject {
  Q_OBJECT
public:
  explicit browserThumbnailGetter(QObject* parent = nullptr);
  ~browserThumbnailGetter() override;

  // The work queue; appended to only while no pass runs.
  std::vector<Variant> item;

  // Starts one pass over the queue.
  void Run();
  // Ends a running pass after the entry in hand, waits for it without
  // handling events, then delivers what it made and Finished.
  void StopSafely();
  bool Running() const { return running_; }
  // While AddedThumbnail is raised: whether the entry got a picture (GUI thread).
  bool AddedPicture() const { return addedPicture_; }

  // What a pass does with one file.
  enum Rule { kNothing, kDocument, kBorder, kIconOnly, kImage };
  struct Request {
    Rule rule = kNothing;
    std::string path;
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
  // The job: any thread; reads only the file.
  static Result Make(const Request& request, IBrowserFilePreviews& previews);
  // Makes the entry's picture at once on the caller's (GUI) thread, by the
  // rules of a pass; an entry the rules give nothing keeps none.
  static void MakeNow(browserItem& entry);
  // Whether the whole extension is one whose files are shown by their icon.
  static bool IconOnlyExtension(const std::string& extension);

  // How many threads make entries ahead of the pass, besides the pass itself.
  static int DefaultReadAheadThreads();
  int readAheadThreads = DefaultReadAheadThreads();

  // Tests: a pass made on the caller's thread, and a decoder in place of Make.
  bool runOnCallerThread = false;
  std::function<Result(const Request&)> decoderForTesting;

Q_SIGNALS:
  void Started();
  void AddedThumbnail();
  void Finished();

private:
  struct Message {
    enum Kind { kStarted, kThumbnail, kFinished } kind = kStarted;
    size_t entry = 0;
    Result result;
  };
  struct Job {
    size_t entry;
    Request request;
  };
  void work(std::vector<Job> jobs);
  Result make(const Request& request) const;
  void post(Message m);
  void deliver();
  void apply(const Message& m);
  // Gives the entry the picture a pass made for it; whether it got one.
  static bool attach(browserItem& entry, const Result& result);

  std::unique_ptr<QThread> thread_;
  std::atomic<bool> terminate_{false};
  bool running_ = false;
  bool addedPicture_ = false;
  std::shared_ptr<IBrowserFilePreviews> previews_;
  std::mutex mutex_;
  std::deque<Message> posted_;
};
