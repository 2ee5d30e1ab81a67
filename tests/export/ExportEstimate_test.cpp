/*
 * Holds the export size estimate against the bytes Save really writes, for photos and for layout
 * pages, and then checks the worker that computes it beside the dialog. The two matching tests
 * walk one table of cases: they aim the dialog, set kind, quality and size through its controls,
 * compute the estimate on the test's own thread, save, and compare. The request has to be taken
 * before Save, because a successful save closes the dialog and lets its source go. The later tests
 * cover superseded requests, a close while an estimate runs, and the estimate function called
 * directly.
 */
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ExportTestSupport.h"
#include "document/FolderitemExtensions.h"
#include "export/ExportEstimate.h"

namespace {

using ExportEstimateTest = ExportTest;

enum SizeKind { kHDTV, kHalf, kOriginal };

// One export: row is the index in the dialog's format list and extension the ending of the file
// name. The two have to agree, because the typed extension decides what Save writes while the
// estimate goes by the row.
struct Case {
  int row;
  int quality;
  SizeKind size;
  const char* extension;
};

constexpr Case kCases[] = {
    {0, 30, kHDTV, "jpg"},     {0, 75, kHDTV, "jpg"},     {0, 100, kHDTV, "jpg"},
    {0, 30, kHalf, "jpg"},     {0, 75, kHalf, "jpg"},     {0, 100, kHalf, "jpg"},
    {0, 30, kOriginal, "jpg"}, {0, 75, kOriginal, "jpg"}, {0, 100, kOriginal, "jpg"},
    {1, 75, kHDTV, "jp2"},     {2, 75, kHDTV, "png"},     {6, 75, kHDTV, "tif"},
};

// Sets the case's size through the controls.
void sizeFor(SaveAsCopy& d, SizeKind size, int sourceWidth, int sourceHeight) {
  d.imageDimensionsScaleProportionally.setChecked(true);
  if (size == kHDTV) {
    // Row 4 is the 1920 x 1080 box; a source of 3000 x 4000 fits into it as 810 x 1080.
    d.resultingsize.setCurrentIndex(4);
    return;
  }
  d.resultingsize.setCurrentIndex(ExportSizeModel::kOriginalSizeRow);
  // The halves are whole-number divisions, so an odd side of 853 is typed as 426.
  d.nWidth.setText(QString::number(size == kHalf ? sourceWidth / 2 : sourceWidth));
  d.nHeight.setText(QString::number(size == kHalf ? sourceHeight / 2 : sourceHeight));
}

// The estimate as the dialog would ask it now, and the file Save writes.
void expectEstimateMatchesFile(ExportTest& t, SaveAsCopy& d, ExportRenderCache& cache,
                               const FolderItemRef& file, const std::string& what) {
  const std::optional<int64_t> estimate = EstimateFileSize(d.EstimateRequest(), cache);
  // A failed ASSERT leaves only this helper; the calling test goes on with its next step.
  ASSERT_TRUE(estimate.has_value());
  d.saveButton_Action();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !d.Saving(); }, 60000)) << what;
  std::error_code error;
  const auto written = static_cast<double>(std::filesystem::file_size(file->path(), error));
  ASSERT_FALSE(error) << what;
  // Zero is the estimate's answer for a target that cannot be written, so it is ruled out before
  // the tolerance is applied.
  ASSERT_GT(*estimate, 0) << what;
  // The tolerance is relative to the file: one of 200000 bytes accepts estimates from 190000 to
  // 210000.
  EXPECT_NEAR(static_cast<double>(*estimate), written, written * 0.05) << what;
  (void)t;
}

TEST_F(ExportEstimateTest, PhotoModeEstimateMatchesTheWrittenFile) {
  for (const char* name : {"Dune.jpg", "Storm.jpg", "Blinds.jpg"}) {
    auto document = openPhoto(matePhoto(name));
    ASSERT_TRUE(document) << name << ": mate-backgrounds is installed by scripts/install-deps";
    threeEffectsOn();
    int n = 0;
    // One cache serves all twelve cases of a photo, so a render left by one case is there for the
    // next, as it is in the dialog's life. The next photo starts with an empty one.
    ExportRenderCache cache;
    for (const Case& c : kCases) {
      SaveAsCopy& d = dialog();
      ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
      choose(c.row, c.quality);
      sizeFor(d, c.size, document->Width(), document->Height());
      const FolderItemRef file =
          temp(std::string("photo") + std::to_string(n++) + "." + c.extension);
      // Queued before Save is pressed, since the faked file dialog takes the front of this queue
      // and treats an empty one as cancelled.
      saveAnswers.push_back(file);
      expectEstimateMatchesFile(*this, d, cache, file,
                                std::string(name) + " " + c.extension + " q" +
                                    std::to_string(c.quality) + " size " + std::to_string(c.size));
      EXPECT_TRUE(d.IsClosed());
    }
  }
}

TEST_F(ExportEstimateTest, LayoutModeEstimateMatchesTheWrittenFile) {
  auto photo = PlumoraDocument::CreateFromImageFile(FolderItem::FromPath(matePhoto("Storm.jpg")));
  ASSERT_TRUE(photo);
  FakeLayouts layouts(photo->Image());
  int n = 0;
  ExportRenderCache cache;
  for (const Case& c : kCases) {
    // A page at its original size is written once, at quality 75, which leaves ten of the twelve
    // cases.
    if (c.size == kOriginal && c.quality != 75)
      continue;
    SaveAsCopy& d = dialog();
    ASSERT_TRUE(d.ShowFromLayouts(layouts));
    choose(c.row, c.quality);
    // The source size of a page is that of the page setup, not of the photo on it.
    sizeFor(d, c.size, app().PageSetup->Width(), app().PageSetup->Height());
    const FolderItemRef file = temp(std::string("page") + std::to_string(n++) + "." + c.extension);
    saveAnswers.push_back(file);
    expectEstimateMatchesFile(*this, d, cache, file,
                              std::string("page ") + c.extension + " q" +
                                  std::to_string(c.quality));
  }
}

TEST_F(ExportEstimateTest, TheWorkerAnswersTheDialogWithTheLastRequest) {
  ASSERT_TRUE(openPhoto(matePhoto("Dune.jpg")));
  threeEffectsOn();
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  d.resultingsize.setCurrentIndex(1);
  QSignalSpy answers(&d.filesizeThread, &ExportEstimate::EstimateReady);
  // Three changes follow each other without a return to the event loop, so the text must still say
  // that it is calculating after the last of them.
  d.Quality.value(20);
  d.Quality.value(50);
  d.format.setCurrentIndex(2);
  EXPECT_EQ(d.Filesize, "Calculating...");
  const ExportEstimateRequest last = d.EstimateRequest();
  // A cache of the test's own keeps this reference computation apart from the one the worker is
  // running.
  ExportRenderCache cache;
  const int64_t expected = *EstimateFileSize(last, cache);
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.Filesize != "Calculating..."; }, 60000));
  EXPECT_EQ(d.Filesize, FolderitemExtensions::AsFileSize(static_cast<double>(expected), ".00"));
  EXPECT_NE(d.newINfo.text().indexOf(QString::fromStdString("File Size: " + d.Filesize)), -1);
  // Stale answers may have come back; none of them is shown.
  d.filesizeThread.Cancel();
  QCoreApplication::processEvents();
  EXPECT_EQ(d.Filesize, FolderitemExtensions::AsFileSize(static_cast<double>(expected), ".00"));
  // Each answer carries its generation and then the bytes. Answers to earlier requests may have
  // been sent, so only those of the last generation are held to the expected size.
  for (const QList<QVariant>& answer : answers) {
    if (answer[0].toULongLong() == last.generation) {
      EXPECT_EQ(answer[1].toLongLong(), expected);
    }
  }
}

TEST_F(ExportEstimateTest, ClosingDuringAnEstimateWaitsForItAndNothingArrivesAfter) {
  ASSERT_TRUE(openPhoto(matePhoto("Blinds.jpg")));
  threeEffectsOn();
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  d.format.setCurrentIndex(1);
  QSignalSpy answers(&d.filesizeThread, &ExportEstimate::EstimateReady);
  d.Close();
  EXPECT_TRUE(d.IsClosed());
  // The thread has to be finished by the time Close returns, not merely told to stop.
  EXPECT_FALSE(d.filesizeThread.isRunning());
  // Taken after the close and compared once pending events are delivered, so a late answer would
  // show as a changed text.
  const std::string shown = d.Filesize;
  QCoreApplication::processEvents();
  EXPECT_EQ(d.Filesize, shown);
  // A request after the close starts nothing.
  d.filesizeThread.Request(d.EstimateRequest());
  EXPECT_FALSE(d.filesizeThread.isRunning());
}

TEST_F(ExportEstimateTest, TheJobAlone) {
  ASSERT_TRUE(openPhoto(matePhoto("Dune.jpg")));
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  d.resultingsize.setCurrentIndex(0);
  ExportEstimateRequest r = d.EstimateRequest();
  ExportRenderCache cache;
  const int64_t jpeg = *EstimateFileSize(r, cache);
  EXPECT_GT(jpeg, 0);
  const PictureRef render = cache.picture;
  ASSERT_TRUE(render);
  // Row 0 is the 480 x 320 box, and the cached render has the target's size.
  EXPECT_EQ(render->Width(), 480);
  // Another quality re-encodes the same render.
  r.quality = 0.1f;
  EXPECT_LT(*EstimateFileSize(r, cache), jpeg);
  // Compares the pointers: the very same picture is still in the cache, so nothing was rendered
  // again.
  EXPECT_EQ(cache.picture, render);
  // The document format, a target under a pixel or past the limits: zero bytes.
  ExportEstimateRequest document = r;
  document.type.clear();
  EXPECT_EQ(*EstimateFileSize(document, cache), 0);
  // No width, a side past 30000, and two permitted sides whose 400 million pixels together are too
  // many.
  for (auto [w, h] : {std::pair{0, 100}, std::pair{40000, 10}, std::pair{20000, 20000}}) {
    ExportEstimateRequest huge = r;
    huge.width = w;
    huge.height = h;
    EXPECT_EQ(*EstimateFileSize(huge, cache), 0);
  }
  // Set before the call starts. A stopped estimate has no value at all, which keeps it apart from
  // the zero of an unusable target; the fresh cache offers no finished render to answer from.
  std::atomic<bool> stop{true};
  ExportRenderCache fresh;
  EXPECT_FALSE(EstimateFileSize(r, fresh, &stop).has_value());
}

} // namespace
