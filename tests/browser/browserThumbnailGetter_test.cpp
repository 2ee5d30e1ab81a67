#include <QElapsedTimer>
#include <QExposeEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <set>

#include "browser/browserThumbnailGetter.h"
#include "tests/browser/BrowserTestSupport.h"

namespace {

// Holds every decode of a test's pass until it is opened; says what came in.
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::string> made;
  bool open = false;
  // The decoder: a blue picture once the gate is open.
  browserThumbnailGetter::Result pass(const browserThumbnailGetter::Request& r) {
    std::unique_lock<std::mutex> lock(m);
    made.push_back(r.path.substr(r.path.rfind('/') + 1));
    cv.notify_all();
    cv.wait(lock, [&] { return open; });
    browserThumbnailGetter::Result result;
    result.image = QImage(8, 8, QImage::Format_RGB32);
    result.image.fill(Qt::blue);
    return result;
  }
  void waitForFirst() {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return !made.empty(); });
  }
  void set(bool on) {
    std::lock_guard<std::mutex> lock(m);
    open = on;
    cv.notify_all();
  }
};

class ThumbnailPass : public BrowserTest {
protected:
  browserItemRef entry(const FolderItemRef& f) {
    auto b = std::make_shared<browserItem>(f);
    getter.item.push_back(Variant(b));
    return b;
  }
  // Helpers whose test hook crashes on or hangs over files named for it.
  void faultyHelpers(int threads, int limitMs) {
    ::setenv("PD_THUMBNAILER_TEST_FAULTS", "1", 1);
    getter.threads = threads;
    getter.timeLimit = std::chrono::milliseconds(limitMs);
  }
  void TearDown() override {
    ::unsetenv("PD_THUMBNAILER_TEST_FAULTS");
    BrowserTest::TearDown();
  }
  browserThumbnailGetter getter;
};

TEST_F(ThumbnailPass, EmptyQueueStartsAndFinishes) {
  getter.runOnCallerThread = true;
  QSignalSpy started(&getter, &browserThumbnailGetter::Started);
  QSignalSpy added(&getter, &browserThumbnailGetter::AddedThumbnail);
  QSignalSpy finished(&getter, &browserThumbnailGetter::Finished);
  getter.Run();
  EXPECT_EQ(started.count(), 1);
  EXPECT_EQ(added.count(), 0);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_FALSE(getter.Running());
}

TEST_F(ThumbnailPass, OnlyBrowserItemsAreReported) {
  getter.runOnCallerThread = true;
  entry(file("a.txt"));
  entry(file("b.txt"));
  getter.item.push_back(Variant(std::make_shared<FakePhoto>()));
  auto volume = std::make_shared<browserItem>();
  volume->item = Variant(std::make_shared<VolumeItem>(FolderItem::FromPath("/")));
  getter.item.push_back(Variant(volume));
  getter.item.push_back(Variant(std::make_shared<FakePhoto>()));
  QSignalSpy added(&getter, &browserThumbnailGetter::AddedThumbnail);
  getter.Run();
  EXPECT_EQ(added.count(), 3);
  EXPECT_TRUE(getter.item.empty());
  EXPECT_FALSE(volume->image);
}

TEST_F(ThumbnailPass, RulesByWholeExtension) {
  struct Case {
    std::string name;
    browserThumbnailGetter::Rule rule;
  };
  const Case cases[] = {{"Notes.TXT", browserThumbnailGetter::kIconOnly},
                        {"archive.zip", browserThumbnailGetter::kIconOnly},
                        {"chat.ichat", browserThumbnailGetter::kIconOnly},
                        {"photo.c", browserThumbnailGetter::kImage},
                        {"form.do", browserThumbnailGetter::kImage},
                        {"noextension", browserThumbnailGetter::kImage},
                        {"image.jpg", browserThumbnailGetter::kImage}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(browserThumbnailGetter::RequestFor(file(c.name)).rule, c.rule);
  }
  EXPECT_EQ(browserThumbnailGetter::RequestFor(folder("dir")).rule,
            browserThumbnailGetter::kNothing);
}

TEST_F(ThumbnailPass, IconOnlyFilesGetTheirIconAndKeepAPicture) {
  getter.runOnCallerThread = true;
  browserItemRef notes = entry(file("Notes.TXT"));
  browserItemRef kept = entry(file("archive.zip"));
  auto own = std::make_shared<ExtendedPicture>(Picture::Create(3, 3));
  kept->image = own;
  getter.Run();
  ASSERT_TRUE(notes->image);
  EXPECT_EQ(notes->image->Width(), 256);
  EXPECT_EQ(kept->image, own);
}

TEST_F(ThumbnailPass, TurnedJpegGivesAnUprightThumbnail) {
  const auto result = browserThumbnailGetter::Make(
      browserThumbnailGetter::RequestFor(jpeg("turned.jpg", 4000, 3000, 6)),
      *IBrowserFilePreviews::Current());
  EXPECT_EQ(result.image.size(), QSize(192, 256));
  const auto unknown =
      browserThumbnailGetter::Make(browserThumbnailGetter::RequestFor(file("garbage.jpg", 100)),
                                   *IBrowserFilePreviews::Current());
  EXPECT_TRUE(unknown.image.isNull());
}

// Through the helper processes, one at a time: the pictures come in queue order.
TEST_F(ThumbnailPass, OneThreadDeliversInQueueOrder) {
  std::vector<browserItemRef> items;
  for (int i = 0; i < 3; ++i)
    items.push_back(entry(jpeg("w" + std::to_string(i) + ".jpg", 300 + i, 200)));
  getter.threads = 1;
  QSignalSpy finished(&getter, &browserThumbnailGetter::Finished);
  std::vector<int> order;
  QObject::connect(&getter, &browserThumbnailGetter::AddedThumbnail, &getter, [&] {
    for (int i = 0; i < 3; ++i)
      if (items[i]->image && std::find(order.begin(), order.end(), i) == order.end())
        order.push_back(i);
  });
  getter.Run();
  ASSERT_TRUE(finished.wait(10000));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(items[2]->image->Width(), 256);
}

// Entries are made on several threads at once and reach their items as they
// are made: one slow entry holds back none after it.
TEST_F(ThumbnailPass, ASlowEntryHoldsBackNoOther) {
  std::mutex m;
  std::condition_variable cv;
  bool release = false;
  getter.threads = 3;
  getter.decoderForTesting = [&](const browserThumbnailGetter::Request& r) {
    // The first entry is made only once the test lets it.
    if (r.path.find("r0.jpg") != std::string::npos) {
      std::unique_lock<std::mutex> lock(m);
      cv.wait(lock, [&] { return release; });
    }
    browserThumbnailGetter::Result result;
    result.image = QImage(8, 8, QImage::Format_RGB32);
    return result;
  };
  std::vector<browserItemRef> items;
  for (int i = 0; i < 6; ++i)
    items.push_back(entry(file("r" + std::to_string(i) + ".jpg")));
  QSignalSpy finished(&getter, &browserThumbnailGetter::Finished);
  getter.Run();
  const bool othersCame = QTest::qWaitFor(
      [&] {
        return std::all_of(items.begin() + 1, items.end(),
                           [](const browserItemRef& b) { return bool(b->image); });
      },
      10000);
  EXPECT_TRUE(othersCame) << "the entries after a slow one waited for it";
  EXPECT_FALSE(items[0]->image);
  EXPECT_EQ(finished.count(), 0);
  {
    std::lock_guard<std::mutex> lock(m);
    release = true;
    cv.notify_all();
  }
  ASSERT_TRUE(finished.wait(10000));
  EXPECT_TRUE(items[0]->image);
}

// What is left of a running pass can be put in another order: the entries
// asked for are the next ones made.
TEST_F(ThumbnailPass, TakeFirstReordersWhatIsLeft) {
  Gate gate;
  getter.threads = 1;
  getter.decoderForTesting = [&](const browserThumbnailGetter::Request& r) { return gate.pass(r); };
  std::vector<browserItemRef> items;
  for (int i = 0; i < 6; ++i)
    items.push_back(entry(file("t" + std::to_string(i) + ".jpg")));
  QSignalSpy finished(&getter, &browserThumbnailGetter::Finished);
  getter.Run();
  gate.waitForFirst();
  getter.TakeFirst({items[4].get(), items[2].get()});
  gate.set(true);
  ASSERT_TRUE(finished.wait(10000));
  EXPECT_EQ(gate.made,
            (std::vector<std::string>{"t0.jpg", "t2.jpg", "t4.jpg", "t1.jpg", "t3.jpg", "t5.jpg"}));
}

TEST_F(ThumbnailPass, StopMidPassEndsOnceWithAnEmptyQueue) {
  std::mutex m;
  std::condition_variable cv;
  bool inHand = false, release = false;
  getter.decoderForTesting = [&](const browserThumbnailGetter::Request&) {
    std::unique_lock<std::mutex> lock(m);
    inHand = true;
    cv.notify_all();
    cv.wait(lock, [&] { return release; });
    browserThumbnailGetter::Result r;
    r.image = QImage(8, 8, QImage::Format_RGB32);
    return r;
  };
  // One entry in hand; the others not yet begun.
  getter.threads = 1;
  std::vector<browserItemRef> items;
  for (int i = 0; i < 5; ++i)
    items.push_back(entry(file("s" + std::to_string(i) + ".jpg")));
  QSignalSpy finished(&getter, &browserThumbnailGetter::Finished);
  getter.Run();
  {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return inHand; });
  }
  std::thread releaser([&] {
    std::lock_guard<std::mutex> lock(m);
    release = true;
    cv.notify_all();
  });
  getter.StopSafely();
  releaser.join();
  EXPECT_EQ(finished.count(), 1);
  EXPECT_TRUE(getter.item.empty());
  EXPECT_FALSE(getter.Running());
  EXPECT_TRUE(items[0]->image);
  EXPECT_FALSE(items[4]->image);
  QCoreApplication::processEvents();
  EXPECT_EQ(finished.count(), 1);
}

TEST_F(ThumbnailPass, StopWhileIdleLeavesTheQueue) {
  entry(file("idle.jpg"));
  getter.StopSafely();
  EXPECT_EQ(getter.item.size(), 1u);
}

TEST_F(ThumbnailPass, RedrawsAreThrottledTo120TicksAndEveryPassRedrawsAtItsFirstPicture) {
  FolderItemRef place = folder("three");
  for (const char* name : {"three/a.jpg", "three/b.jpg", "three/c.jpg"})
    jpeg(name, 40, 30);
  multiViewFileBrowser& b = browser();
  ticks = 10000;
  QSignalSpy finishedUpdating(&b, &multiViewFileBrowser::FinishedUpdatingThumbnails);
  // Each thumbnail arrives 60 ticks after the one before.
  QObject::connect(&b.imageGetter(), &browserThumbnailGetter::AddedThumbnail, &b,
                   [this] { ticks += 60; });
  b.DisplayItem(Variant(place));
  // The first redraws at once; the third, exactly 120 ticks later, does not.
  EXPECT_EQ(b.lastThumbnailUpdate, 10000);
  EXPECT_EQ(finishedUpdating.count(), 1);
  ticks = 10000 + 121;
  b.ReloadCurrentView();
  EXPECT_EQ(b.lastThumbnailUpdate, 10121);
  // A pass soon after another still shows its first picture at once.
  ticks = 10121 + 60;
  b.ReloadCurrentView();
  EXPECT_EQ(b.lastThumbnailUpdate, 10181);
}

// Entries that give no picture (two folders) come first: the first photo's
// picture is still painted as soon as it is made, long before the pass ends.
TEST_F(ThumbnailPass, TheFirstPictureIsPaintedWhileThePassGoesOn) {
  FolderItemRef place = folder("mixed");
  folder("mixed/Album A");
  folder("mixed/Album B");
  for (const char* name : {"mixed/IMG_1.jpg", "mixed/IMG_2.jpg", "mixed/IMG_3.jpg"})
    file(name);
  multiViewFileBrowser& b = browser();
  browserThumbnailGetter& pass = b.imageGetter();
  pass.runOnCallerThread = false;
  pass.threads = 1;
  ticks = 10000;
  // Photos are made one at a time, each when the test lets it.
  std::mutex m;
  std::condition_variable cv;
  int allowed = 0;
  pass.decoderForTesting = [&](const browserThumbnailGetter::Request& r) {
    browserThumbnailGetter::Result result;
    if (r.rule != browserThumbnailGetter::kImage)
      return result;
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return allowed > 0; });
    --allowed;
    result.image = QImage(40, 30, QImage::Format_RGB32);
    result.image.fill(Qt::red);
    return result;
  };
  auto allow = [&] {
    std::lock_guard<std::mutex> lock(m);
    ++allowed;
    cv.notify_all();
  };
  // Paints of the icon view, and whether the first photo had its picture then.
  struct PaintSpy : QObject {
    int paints = 0, withPicture = 0;
    multiViewFileBrowser* browser = nullptr;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) {
        ++paints;
        for (int32_t i = 0; i < browser->Count(); ++i)
          if (auto entry = browser->item(i).As<browserItem>(); entry && entry->image) {
            ++withPicture;
            break;
          }
      }
      return false;
    }
  } spy;
  spy.browser = &b;
  b.iconView().installEventFilter(&spy);
  QSignalSpy added(&pass, &browserThumbnailGetter::AddedThumbnail);
  QSignalSpy finished(&b, &multiViewFileBrowser::FinishedUpdatingThumbnails);
  b.DisplayItem(Variant(place));
  ASSERT_EQ(b.Count(), 5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return added.count() == 2; }, 10000));
  // A paint now takes in every redraw asked for so far: none is left waiting.
  const int before = spy.paints;
  b.iconView().update();
  ASSERT_TRUE(QTest::qWaitFor([&] { return spy.paints > before; }, 10000));
  EXPECT_EQ(spy.withPicture, 0);
  allow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return added.count() == 3; }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return spy.withPicture > 0; }, 10000))
      << "no paint showed the first picture while the pass went on";
  EXPECT_EQ(finished.count(), 0);
  allow();
  allow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 10000));
  b.iconView().removeEventFilter(&spy);
}

// A window's exposure paints all of it: with every thumbnail made by then,
// though the event loop has not delivered them yet.
TEST_F(ThumbnailPass, AnExposureShowsTheThumbnailsMadeByThen) {
  FolderItemRef place = folder("exposed");
  for (const char* name : {"exposed/IMG_1.jpg", "exposed/IMG_2.jpg"})
    file(name);
  multiViewFileBrowser& b = browser();
  ASSERT_TRUE(b.windowHandle());
  browserThumbnailGetter& pass = b.imageGetter();
  pass.runOnCallerThread = false;
  pass.threads = 1;
  // The second photo is made when the gate opens: by then the first one's
  // picture is handed to the event loop.
  Gate gate;
  pass.decoderForTesting = [&](const browserThumbnailGetter::Request& r) {
    if (r.path.find("IMG_2") != std::string::npos)
      return gate.pass(r);
    browserThumbnailGetter::Result result;
    result.image = QImage(8, 8, QImage::Format_RGB32);
    result.image.fill(Qt::red);
    return result;
  };
  QSignalSpy finished(&b, &multiViewFileBrowser::FinishedUpdatingThumbnails);
  b.DisplayItem(Variant(place));
  ASSERT_EQ(b.Count(), 2);
  gate.waitForFirst();
  auto picture = [&](const char* name) {
    for (int32_t i = 0; i < b.Count(); ++i)
      if (auto entry = b.item(i).As<browserItem>(); entry && entry->Name == name)
        return bool(entry->image);
    return false;
  };
  EXPECT_FALSE(picture("IMG_1.jpg"));
  QExposeEvent exposed{QRegion(b.rect())};
  QCoreApplication::sendEvent(b.windowHandle(), &exposed);
  EXPECT_TRUE(picture("IMG_1.jpg"));
  EXPECT_FALSE(picture("IMG_2.jpg"));
  gate.set(true);
  ASSERT_TRUE(finished.count() == 1 || finished.wait(10000));
  EXPECT_TRUE(picture("IMG_2.jpg"));
}

// The same place shown again keeps its scroll position: the cells then on
// screen get their pictures first, the others after them in row order.
TEST_F(ThumbnailPass, CellsOnScreenAreMadeFirst) {
  FolderItemRef place = numberedPhotos("long", 60);
  multiViewFileBrowser& b = browser();
  std::vector<std::string> made;
  b.imageGetter().decoderForTesting = [&](const browserThumbnailGetter::Request& r) {
    made.push_back(r.path.substr(r.path.rfind('/') + 1));
    browserThumbnailGetter::Result result;
    result.image = QImage(8, 8, QImage::Format_RGB32);
    result.image.fill(Qt::blue);
    return result;
  };
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    b.Mode(mode);
    b.DisplayItem(Variant(place));
    ASSERT_EQ(made.size(), 60u);
    EXPECT_EQ(made.front(), "p00.jpg");
    // Scrolled to the bottom, the same place again.
    b.ScrollPosition(1 << 20);
    const int32_t top =
        mode == 1 ? b.listView().indexAt(QPoint(1, 1)).row() : b.itemInIconViewAtXY(20, 0);
    ASSERT_GT(top, 10);
    made.clear();
    b.ReloadCurrentView();
    ASSERT_EQ(made.size(), 60u);
    char first[32];
    std::snprintf(first, sizeof first, "p%02d.jpg", int(top));
    EXPECT_EQ(made.front(), first);
    char last[32];
    std::snprintf(last, sizeof last, "p%02d.jpg", int(top - 1));
    EXPECT_EQ(made.back(), last);
    EXPECT_EQ(std::set<std::string>(made.begin(), made.end()).size(), 60u);
    made.clear();
  }
}

// A library album's photos and an event's first photo get their previews
// from the pass, made from their library thumbnails at the cells' size, and
// every view draws them without reading a file; another icon size makes them
// again, a kept one of the size is not read twice.
TEST_F(ThumbnailPass, LibraryPhotosGetTheirPreviewsFromThePass) {
  multiViewFileBrowser& b = browser();
  b.thumbnailRemakeDelayMs = 0;
  std::vector<std::pair<std::string, int>> asked;
  b.imageGetter().decoderForTesting = [&](const browserThumbnailGetter::Request& r) {
    asked.emplace_back(r.path, r.size);
    browserThumbnailGetter::Result result;
    if (r.path != "/library/unreadable.jpg") {
      result.image = QImage(r.size, r.size * 3 / 4, QImage::Format_RGB32);
      result.image.fill(Qt::red);
    }
    return result;
  };
  auto album = std::make_shared<FakePhotoGroup>();
  album->roll = false;
  for (const char* name : {"a", "b", "unreadable"}) {
    album->photos.push_back(std::make_shared<FakePhoto>());
    album->photos.back()->imagePath = std::string("/library/originals/") + name + ".jpg";
    album->photos.back()->previewPath = std::string("/library/") + name + ".jpg";
  }
  b.IconSize(64);
  b.DisplayItem(Variant(album));
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0], std::make_pair(std::string("/library/a.jpg"), 64));
  ASSERT_TRUE(album->photos[0]->kept);
  EXPECT_EQ(album->photos[0]->keptSize, 64);
  EXPECT_FALSE(album->photos[2]->kept) << "an unreadable thumbnail gives no preview";
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    b.Mode(mode);
    const QImage shown = (mode == 1 ? b.listView().viewport() : &b.iconView())->grab().toImage();
    int red = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        red += qRed(shown.pixel(x, y)) > 200 && qGreen(shown.pixel(x, y)) < 60 &&
               qBlue(shown.pixel(x, y)) < 60;
    EXPECT_GT(red, 40) << "the previews are drawn";
  }
  for (const auto& photo : album->photos)
    EXPECT_EQ(photo->previewReads, 0) << "a paint read a file";

  asked.clear();
  b.Mode(0);
  b.ReloadCurrentView();
  EXPECT_EQ(asked.size(), 1u) << "only the photo without a preview is read again";
  asked.clear();
  b.IconSize(128);
  ASSERT_TRUE(QTest::qWaitFor([&] { return asked.size() == 2u; }, 10000));
  EXPECT_EQ(album->photos[1]->keptSize, 128);

  // An event is drawn with its first photo's preview.
  auto roll = std::make_shared<FakePhotoGroup>();
  roll->photos = {album->photos[1], album->photos[0]};
  roll->photos[0]->KeepPreview(nullptr, 0);
  auto events = std::make_shared<browserItemCollection>();
  events->AddItem(Variant(roll));
  asked.clear();
  b.DisplayItem(Variant(events));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, "/library/b.jpg");
  EXPECT_TRUE(roll->photos[0]->kept);
}

} // namespace

namespace {

// Files that crash or hang the helper reading them (a test hook of the
// helper) cost only their own pictures: the pass goes on and ends, the
// photos around them get theirs.
TEST_F(ThumbnailPass, AFileThatCrashesOrHangsItsHelperGetsNoPicture) {
  faultyHelpers(2, 800);
  std::vector<browserItemRef> good;
  good.push_back(entry(jpeg("before.jpg", 320, 240)));
  browserItemRef crashed = entry(jpeg("crash-here.jpg", 320, 240));
  browserItemRef hung = entry(jpeg("hang-here.jpg", 320, 240));
  for (int i = 0; i < 4; ++i)
    good.push_back(entry(jpeg("after" + std::to_string(i) + ".jpg", 240, 320)));
  QSignalSpy added(&getter, &browserThumbnailGetter::AddedThumbnail);
  QSignalSpy finished(&getter, &browserThumbnailGetter::Finished);
  getter.Run();
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_EQ(added.count(), 7);
  EXPECT_FALSE(crashed->image);
  EXPECT_FALSE(hung->image);
  // Not read again when the pictures are made at another size.
  EXPECT_EQ(crashed->thumbnailSize, 0);
  EXPECT_EQ(hung->thumbnailSize, 0);
  for (const browserItemRef& b : good) {
    ASSERT_TRUE(b->image) << b->Name;
    EXPECT_EQ(std::max(b->image->Width(), b->image->Height()), 256);
    EXPECT_EQ(b->thumbnailSize, 256);
  }
}

// Helpers outlive a pass by a little, so that the next place starts at once,
// and end when the browser stays idle.
TEST_F(ThumbnailPass, HelpersEndOnceThePassesStop) {
  getter.threads = 2;
  getter.helpersIdle = std::chrono::milliseconds(100);
  browserItemRef photo = entry(jpeg("one.jpg", 320, 240));
  entry(jpeg("two.jpg", 320, 240));
  QSignalSpy finished(&getter, &browserThumbnailGetter::Finished);
  getter.Run();
  ASSERT_TRUE(finished.wait(10000));
  ASSERT_TRUE(photo->image);
  const std::vector<pid_t> pids = getter.HelperPids();
  EXPECT_EQ(pids.size(), 2u);
  ASSERT_TRUE(QTest::qWaitFor([&] { return getter.HelpersRunning() == 0; }, 10000));
  for (pid_t pid : pids)
    EXPECT_TRUE(::kill(pid, 0) != 0 && errno == ESRCH) << pid;
}

// A stop does not wait for a file that hangs its helper.
TEST_F(ThumbnailPass, AStopDoesNotWaitForAHungFile) {
  faultyHelpers(1, 60000);
  browserItemRef hung = entry(jpeg("hang-here.jpg", 320, 240));
  entry(jpeg("next.jpg", 320, 240));
  getter.Run();
  ASSERT_TRUE(QTest::qWaitFor([&] { return getter.HelpersRunning() == 1; }, 10000));
  const auto before = std::chrono::steady_clock::now();
  getter.StopSafely();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(30));
  EXPECT_FALSE(getter.Running());
  EXPECT_FALSE(hung->image);
  EXPECT_EQ(hung->thumbnailSize, -1); // given up by the stop: made by a later pass
  // The next pass replaces the helper still busy with it.
  browserItemRef photo = entry(jpeg("later.jpg", 320, 240));
  QSignalSpy finished(&getter, &browserThumbnailGetter::Finished);
  getter.Run();
  ASSERT_TRUE(finished.wait(10000));
  EXPECT_TRUE(photo->image);
}

// Thumbnails are made at the size the icon view shows them. Another icon
// size, once it stays, makes the files' pictures again at it, the cells on
// screen first; what gave no picture (a folder, a file no reader takes) is
// not read again.
TEST_F(ThumbnailPass, ThumbnailsAreMadeAtTheSizeTheCellsShow) {
  FolderItemRef place = folder("sizes");
  for (int i = 0; i < 30; ++i)
    jpeg("sizes/p" + std::to_string(10 + i) + ".jpg", 400, 300);
  file("sizes/zz-garbage.jpg", 100);
  folder("sizes/zz-inner");
  multiViewFileBrowser& b = browser();
  b.thumbnailRemakeDelayMs = 0;
  std::vector<std::pair<std::string, int>> asked;
  b.imageGetter().decoderForTesting = [&](const browserThumbnailGetter::Request& r) {
    const std::string leaf = r.path.substr(r.path.rfind('/') + 1);
    asked.emplace_back(leaf, r.size);
    browserThumbnailGetter::Result result;
    if (leaf[0] == 'p') {
      result.image = QImage(r.size, r.size * 3 / 4, QImage::Format_RGB32);
      result.image.fill(Qt::blue);
    }
    return result;
  };
  QSignalSpy finished(&b, &multiViewFileBrowser::FinishedUpdatingThumbnails);
  b.IconSize(64);
  b.DisplayItem(Variant(place));
  ASSERT_EQ(asked.size(), 32u);
  for (const auto& [leaf, size] : asked)
    EXPECT_EQ(size, 64) << leaf;
  auto entry = [&](int i) { return b.item(i).As<browserItem>(); };
  EXPECT_EQ(entry(0)->image->Width(), 64);
  EXPECT_EQ(entry(0)->thumbnailSize, 64);
  QCoreApplication::processEvents(); // the size set before the place: nothing to make again
  ASSERT_EQ(asked.size(), 32u);

  asked.clear();
  finished.clear();
  b.iconView().grab();
  b.IconSize(100);
  b.IconSize(128); // a drag of the slider: one pass, at the size it stays at
  b.ScrollPosition(1 << 20);
  const int32_t top = b.itemInIconViewAtXY(20, 0);
  ASSERT_GT(top, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 10000));
  ASSERT_EQ(asked.size(), 30u);
  EXPECT_EQ(asked.front().first, "p" + std::to_string(10 + top) + ".jpg");
  for (const auto& [leaf, size] : asked) {
    EXPECT_EQ(size, 128) << leaf;
    EXPECT_EQ(leaf[0], 'p');
  }
  EXPECT_EQ(entry(0)->image->Width(), 128);

  asked.clear();
  b.IconSize(128);
  QCoreApplication::processEvents();
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(b.imageGetter().Running());
}

// Shown anew at its top and then scrolled, as the path bar's Back puts a
// place back: the cells on screen once the view has moved are made next.
TEST_F(ThumbnailPass, CellsOnScreenAfterAMoveAreMadeNext) {
  FolderItemRef place = numberedPhotos("moved", 60);
  multiViewFileBrowser& b = browser();
  browserThumbnailGetter& pass = b.imageGetter();
  pass.runOnCallerThread = false;
  pass.threads = 1;
  Gate gate;
  pass.decoderForTesting = [&](const browserThumbnailGetter::Request& r) { return gate.pass(r); };
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    b.Mode(mode);
    QSignalSpy finished(&b, &multiViewFileBrowser::FinishedUpdatingThumbnails);
    gate.set(true);
    b.DisplayItem(Variant(folder("moved/..")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 10000));
    finished.clear();
    gate.set(false);
    gate.made.clear();
    b.DisplayItem(Variant(place));
    gate.waitForFirst();
    b.ScrollPosition(1 << 20);
    const int32_t top =
        mode == 1 ? b.listView().indexAt(QPoint(1, 1)).row() : b.itemInIconViewAtXY(20, 0);
    ASSERT_GT(top, 10);
    QCoreApplication::processEvents(); // the move is over
    gate.set(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 10000));
    ASSERT_EQ(gate.made.size(), 60u);
    // The one in hand at the move, those on screen, then the rest in row order.
    std::vector<std::string> expected;
    auto add = [&](int i) {
      char name[32];
      std::snprintf(name, sizeof name, "p%02d.jpg", i);
      expected.push_back(name);
    };
    add(0);
    for (int i = top; i < 60; ++i)
      add(i);
    for (int i = 1; i < top; ++i)
      add(i);
    EXPECT_EQ(gate.made, expected);
  }
}

} // namespace

namespace {

// The column preview's picture comes from its helper on a thread of its own:
// the GUI loop goes on meanwhile; a newer request gives up an older one that
// hangs; a file whose preview failed is not read again while it is unchanged.
TEST_F(ThumbnailPass, APreviewComesLaterAndAFailedOneIsNotReadAgain) {
  ::setenv("PD_THUMBNAILER_TEST_FAULTS", "1", 1);
  getter.previewLimit = std::chrono::milliseconds(600);
  QSignalSpy made(&getter, &browserThumbnailGetter::PreviewMade);
  const std::string hung = jpeg("hang-here.jpg", 320, 240)->NativePath();
  const std::string photo = jpeg("photo.jpg", 640, 480)->NativePath();
  // Asked for at once, one after another: only the newer one is answered.
  getter.RequestPreview(hung, 300);
  getter.RequestPreview(photo, 300);
  ASSERT_TRUE(made.wait(10000));
  ASSERT_EQ(made.count(), 1);
  EXPECT_EQ(made[0][0].toString().toStdString(), photo);
  EXPECT_EQ(made[0][1].value<QImage>().size(), QSize(300, 225));

  getter.RequestPreview(hung, 300);
  QElapsedTimer clock;
  clock.start();
  int ticks = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
  tick.start(20);
  ASSERT_TRUE(QTest::qWaitFor([&] { return made.count() == 2; }, 10000));
  EXPECT_GE(clock.elapsed(), 600) << "answered before its limit";
  EXPECT_GE(ticks, 10) << "the GUI loop waited for the preview";
  EXPECT_TRUE(made[1][1].value<QImage>().isNull());
  // Again: answered from what failed, without reading it for its limit.
  clock.restart();
  getter.RequestPreview(hung, 300);
  ASSERT_TRUE(QTest::qWaitFor([&] { return made.count() == 3; }, 10000));
  EXPECT_TRUE(made[2][1].value<QImage>().isNull());
  EXPECT_LT(clock.elapsed(), 600) << "read again";
}

} // namespace

namespace {

// A file that hung its helper is not read again by the next pass while it is
// unchanged (the pass is over before the limit it would wait again); once it
// changes it is.
TEST_F(ThumbnailPass, AFileThatFailedItsHelperIsNotReadAgainUntilItChanges) {
  faultyHelpers(1, 3000);
  const FolderItemRef hung = jpeg("hang-here.jpg", 320, 240);
  const FolderItemRef fine = jpeg("fine.jpg", 320, 240);
  QSignalSpy finished(&getter, &browserThumbnailGetter::Finished);
  const auto pass = [&] {
    getter.item.clear();
    entry(hung);
    browserItemRef good = entry(fine);
    QElapsedTimer clock;
    clock.start();
    getter.Run();
    EXPECT_TRUE(finished.wait(20000));
    EXPECT_TRUE(good->image);
    return clock.elapsed();
  };
  EXPECT_GE(pass(), 3000) << "the hung file was not waited for";
  EXPECT_LT(pass(), 3000) << "the hung file was read again";
  jpeg("hang-here.jpg", 240, 320);
  EXPECT_GE(pass(), 3000) << "the changed file was not read again";
}

} // namespace
