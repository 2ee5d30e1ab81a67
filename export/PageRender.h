// The page renders of a print and of Export's Save, off the GUI thread: the
// export estimate's job, over copies of the layout, the image set and the
// options, which read their full-size pictures themselves (in the helpers,
// one at a time) on a road that a stop cancels. One job at a time; what it
// made is the GUI thread's once done runs there. The thread and Run, Stop
// and Busy are the GUI thread's.
#pragma once

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "layouts/CombinerItemRef.h"
#include "layouts/CombinerLayout.h"
#include "layouts/CombinerRenderingOptions.h"
#include "platform/framework/Dictionary.h"

class PictureRoad;
class PrinterGraphics;

class PageRender : public QThread {
  Q_OBJECT
public:
  explicit PageRender(QObject* parent = nullptr);
  // Stops the job under way and ends the thread.
  ~PageRender() override;

  // A job: runs on the thread; stop turns true once it is given up.
  using Job = std::function<void(const std::atomic<bool>& stop)>;
  // Runs job; done runs on the GUI thread once it is over, unless it was
  // stopped first. False, and nothing runs, while another job is under way.
  bool Run(Job job, std::function<void()> done);
  bool Busy() const { return busy_; }
  // Gives up the job under way (its reads end at once, their helpers too)
  // and waits for it to return; its done never runs.
  void Stop();

  // What a page render draws: copies no other code touches.
  struct Page {
    CombinerLayoutRef layout;
    DictionaryRef items;
    CombinerRenderingOptionsRef options;
  };
  // Copies of the layout, of each reference of the set (with the pictures
  // it holds) and of the options (a page setup of their own), made on the
  // GUI thread.
  static Page CopyOf(const CombinerLayout& layout, const Dictionary& items,
                     const CombinerRenderingOptions& options);
  // The copies of the set's references.
  static DictionaryRef CopyOfItems(const Dictionary& items);
  // The set's references by the keys their copies have, so that what a
  // drawing of the copies left out is found in the set once it is over
  // (one the set dropped meanwhile is not). GUI thread.
  using Originals = std::map<std::string, std::weak_ptr<CombinerItemRef>>;
  static Originals OriginalsOf(const Dictionary& items);
  static std::vector<CombinerItemRefRef> ImagesOf(const Originals& originals,
                                                  const std::vector<Variant>& keys);

  // Draws the page (draw draws layout with items) until every image of it
  // gave its picture: an image whose picture cannot be made is taken out of
  // items and the page laid out again without it, so that what is drawn
  // holds what the page and the list will once the editor leaves it out
  // too. The keys taken out, in order. A stop ends it after a drawing. Any
  // thread, on copies no other code touches.
  static std::vector<Variant> DrawLeavingOutUnreadable(CombinerLayout& layout, Dictionary& items,
                                                       const std::function<void()>& draw,
                                                       const std::atomic<bool>* stop = nullptr);

  // What a print did.
  struct Printed {
    // The printer took the page.
    bool printed = false;
    // Why the printer refused the job; empty when it did not.
    std::string refused;
    // A print to a file: the file, and the system's error that kept it from
    // being made or written whole (0 when none did).
    std::string file;
    int fileError = 0;
    // The keys of the images whose pictures could not be made: the page left them out.
    std::vector<Variant> unreadable;
  };
  // The print's job, any thread: the page drawn once where nothing is sent
  // (each slot's picture made and kept on its copy, each full-size picture
  // read and let go in turn; an image whose picture cannot be made taken
  // out of the copies and the page laid out again), then, unless stopped
  // meanwhile, drawn into the opened job from what was kept, and the job
  // closed. A print stopped
  // before the job opened sends nothing and writes no file.
  static Printed PrintPage(const Page& page, PrinterGraphics& job, const std::atomic<bool>& stop);

protected:
  void run() override;

private:
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  Job job_;
  std::function<void()> done_;
  // The generation of the job under way; a stopped one's done is dropped.
  uint64_t generation_ = 0;
  bool running_ = false;
  bool quit_ = false;
  PictureRoad* road_ = nullptr;
  std::atomic<bool> stop_{false};
  // GUI thread.
  bool busy_ = false;
};
