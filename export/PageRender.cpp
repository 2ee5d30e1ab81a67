/*
 * Runs one page-drawing job at a time on its own thread and hands the result back to the thread
 * that owns the object. Run leaves a job and its done callback under the mutex, run() takes them,
 * and a queued call delivers done unless the generation has moved on. The static functions work on
 * copies: CopyOf makes them, PrintPage draws them through DrawLeavingOutUnreadable, and ImagesOf
 * leads from the removed keys back to the original references.
 */
#include "export/PageRender.h"

#include <QImage>
#include <QMetaObject>
#include <QPainter>

#include "layouts/CombinerItemRef.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/PrinterDialog.h"
#include "thumbnails/PictureRoad.h"

PageRender::PageRender(QObject* parent) : QThread(parent) {}

// Stop comes first because it waits for the job under way. quit_ is then raised under the mutex,
// so that run() cannot miss it between testing its condition and going to sleep, and wait() keeps
// the members alive until the thread has left them.
PageRender::~PageRender() {
  Stop();
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  wait();
}

bool PageRender::Run(Job job, std::function<void()> done) {
  if (busy_ || !job)
    return false;
  busy_ = true;
  {
    std::lock_guard lock(mutex_);
    job_ = std::move(job);
    done_ = std::move(done);
    // The new number makes a done queued for an earlier job stale. Clearing stop_ cannot revive a
    // stopped job, since busy_ turns false only after that job has returned.
    ++generation_;
    stop_ = false;
  }
  wake_.notify_all();
  if (!isRunning())
    start();
  return true;
}

void PageRender::Stop() {
  if (!busy_)
    return;
  // Holding the mutex keeps road_ valid during Cancel: run() clears the pointer under the same
  // mutex before its road is destroyed.
  std::unique_lock lock(mutex_);
  stop_ = true;
  if (road_)
    road_->Cancel();
  // A job not taken yet is dropped; a done already on its way is not run.
  job_ = nullptr;
  done_ = nullptr;
  ++generation_;
  wake_.wait(lock, [this] { return !running_; });
  busy_ = false;
}

void PageRender::run() {
  for (;;) {
    Job job;
    std::function<void()> done;
    uint64_t generation = 0;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return quit_ || job_; });
      if (quit_)
        return;
      job = std::move(job_);
      job_ = nullptr;
      done = std::move(done_);
      done_ = nullptr;
      generation = generation_;
      running_ = true;
    }
    {
      PictureRoad road(PictureRoad::Default());
      {
        std::lock_guard lock(mutex_);
        road_ = &road;
        // A stop that came after the job was taken but before road_ was set found no road to
        // cancel, so it is carried out here.
        if (stop_)
          road.Cancel();
      }
      job(stop_);
      std::lock_guard lock(mutex_);
      road_ = nullptr;
    }
    // What the job holds (its copies and their pictures) goes here.
    job = nullptr;
    bool stopped = false;
    {
      std::lock_guard lock(mutex_);
      running_ = false;
      stopped = stop_ || generation != generation_;
    }
    wake_.notify_all();
    if (stopped)
      continue;
    QMetaObject::invokeMethod(
        this,
        [this, generation, done = std::move(done)] {
          {
            std::lock_guard lock(mutex_);
            // Stop may have come while this call was queued; the changed generation then drops it.
            if (generation != generation_)
              return;
          }
          // Cleared before done runs, so that done may itself start the next job with Run.
          busy_ = false;
          if (done)
            done();
        },
        Qt::QueuedConnection);
  }
}

DictionaryRef PageRender::CopyOfItems(const Dictionary& items) {
  DictionaryRef copy = Dictionary::Create();
  for (const Variant& key : items.Keys())
    if (auto ref = items.Value(key).As<CombinerItemRef>())
      copy->Value(key, Variant(std::make_shared<CombinerItemRef>(*ref)));
  return copy;
}

PageRender::Page PageRender::CopyOf(const CombinerLayout& layout, const Dictionary& items,
                                    const CombinerRenderingOptions& options) {
  Page page;
  page.layout = layout.Clone();
  page.items = CopyOfItems(items);
  page.options = options.Clone();
  return page;
}

PageRender::Originals PageRender::OriginalsOf(const Dictionary& items) {
  Originals originals;
  for (const Variant& key : items.Keys())
    if (auto ref = items.Value(key).As<CombinerItemRef>())
      originals[key.StringValue()] = ref;
  return originals;
}

std::vector<CombinerItemRefRef> PageRender::ImagesOf(const Originals& originals,
                                                     const std::vector<Variant>& keys) {
  std::vector<CombinerItemRefRef> images;
  // Keys without an entry and references that have expired are skipped, so the result can be
  // shorter than keys.
  for (const Variant& key : keys)
    if (auto it = originals.find(key.StringValue()); it != originals.end())
      if (CombinerItemRefRef ref = it->second.lock())
        images.push_back(ref);
  return images;
}

std::vector<Variant> PageRender::DrawLeavingOutUnreadable(CombinerLayout& layout, Dictionary& items,
                                                          const std::function<void()>& draw,
                                                          const std::atomic<bool>* stop) {
  std::vector<Variant> left;
  for (;;) {
    draw();
    if (stop && *stop)
      return left;
    std::vector<Variant> gone;
    for (const Variant& key : items.Keys())
      if (auto ref = items.Value(key).As<CombinerItemRef>(); ref && ref->Unreadable())
        gone.push_back(key);
    // Each further pass follows the removal of at least one item, so the loop ends. With five
    // images of which two are unreadable, the first pass removes both and the second draws the
    // other three and returns the two keys.
    if (gone.empty())
      return left;
    for (const Variant& key : gone) {
      items.Remove(key);
      left.push_back(key);
    }
    layout.RebuildDynamicLayout(items);
  }
}

PageRender::Printed PageRender::PrintPage(const Page& page, PrinterGraphics& job,
                                          const std::atomic<bool>& stop) {
  Printed out;
  const QSize area = job.Area();
  // The slots' pictures are made (and kept) where nothing is sent, so that
  // the paper holds what the page and the list will.
  out.unreadable = DrawLeavingOutUnreadable(
      *page.layout, *page.items,
      [&] {
        // A context of the page's size whose drawing goes nowhere.
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter(&scratch);
        ::Graphics g(painter, area.width(), area.height(), true);
        page.layout->Apply(g, *page.items, *page.options);
      },
      &stop);
  if (stop)
    return out;
  if (job.Begin(&out.refused)) {
    page.layout->Apply(job.graphics(), *page.items, *page.options);
    out.printed = job.Close();
    if (!out.printed)
      out.refused = "The printer did not accept the job.";
  }
  out.file = job.OutputFile();
  out.fileError = job.FileError();
  return out;
}
