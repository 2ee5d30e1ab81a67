// Print and layouts from the editor, the browser and print and layouts
// itself, and Export by mode.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <malloc.h>
#include <stdexcept>

#include "app/App.h"
#include "app/ProgressDialog.h"
#include "app/SharedWindow.h"
#include "app/otherSharedComponents.h"
#include "browser/IBrowserPhotoLibrary.h"
#include "browser/browserItem.h"
#include "browser/browserItemCollection.h"
#include "document/PlumoraDocument.h"
#include "export/SaveAsCopy.h"
#include "layouts/CombinerItemRef.h"
#include "layouts/LayoutPictures.h"
#include "layouts/builtin/PlumoraCubeCombinerLayout.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/PrinterDialog.h"
#include "platform/framework/SaveAsDialog.h"
#include "platform/framework/System.h"
#include "platform/framework/WaitGuard.h"
#include "tests/mainwindow/MainWindowTestSupport.h"
#include "thumbnails/HelperDecoder.h"

namespace {

// A photo of the photo library, by its file.
class LibraryPhoto : public IBrowserPhoto {
public:
  explicit LibraryPhoto(FolderItemRef file) : file_(std::move(file)) {}
  std::string PhotoCaption() const override { return file_->Name(); }
  std::string PhotoMediaType() const override { return "Image"; }
  std::string PhotoImagePath() const override { return file_->NativePath(); }
  FolderItemRef File() const override { return file_; }
  std::optional<Date> PhotoDate() const override { return std::nullopt; }
  ExtendedPictureRef DynamicPreview() override { return nullptr; }
  void DisposeDynamicPreview() override {}
  std::string PreviewPath() const override { return ""; }
  ExtendedPictureRef KeptPreview() const override { return nullptr; }
  int32_t KeptPreviewSize() const override { return 0; }
  void KeepPreview(const ExtendedPictureRef&, int32_t) override {}

private:
  FolderItemRef file_;
};

// A roll or an album of the library.
class LibraryGroup : public IBrowserPhotoGroup {
public:
  LibraryGroup(bool roll, std::vector<IBrowserPhotoRef> photos)
      : roll_(roll), photos_(std::move(photos)) {}
  bool IsRoll() const override { return roll_; }
  std::string GroupName() const override { return roll_ ? "Roll" : "Album"; }
  int32_t Count() const override { return static_cast<int32_t>(photos_.size()); }
  Variant Item(int32_t i) const override { return Variant(photos_[static_cast<size_t>(i)]); }
  IBrowserPhotoRef FirstPhoto() const override { return photos_.empty() ? nullptr : photos_[0]; }

private:
  bool roll_;
  std::vector<IBrowserPhotoRef> photos_;
};

class PrintLayouts : public MainWindowTest {
protected:
  void TearDown() override {
    System::SetMicrosecondsSourceForTesting(nullptr);
    MainWindowTest::TearDown();
  }

  EmbeddedCombiner& combiner() { return w().myCombiner(); }
  int imageCount() { return combiner().items ? combiner().items->Count() : -1; }
  CombinerItemRefRef slot(int32_t key) {
    return combiner().items ? combiner().items->Value(Variant(key)).As<CombinerItemRef>() : nullptr;
  }

  // A small PNG of w by h pixels.
  FolderItemRef png(const std::string& relative, int width = 8, int height = 6,
                    QColor colour = Qt::darkCyan) {
    FolderItemRef f = makeFile(relative);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(QString::fromStdString(f->NativePath()), "PNG"));
    return f;
  }

  // A browser entry for the file, with a thumbnail when asked.
  static browserItemRef entry(const FolderItemRef& file, bool thumbnail = true) {
    auto b = std::make_shared<browserItem>(file);
    if (thumbnail)
      b->image = std::make_shared<ExtendedPicture>(Picture::Create(32, 24, 32));
    return b;
  }

  // Print from the browser with the selection given.
  void printFromBrowser(const std::vector<Variant>& entries) {
    if (w().DisplayPane != 0) {
      w().SwapDisplay(0);
      finishSlides();
    }
    selectInBrowser(entries);
    EXPECT_TRUE(w()._FilePrint_Action());
    finishSlides();
    // The files join as their thumbnails come.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !combiner().Adding(); }, 60000));
  }

  // The print command, the print dialog answered with a print to the PDF file.
  void printCommandTo(const QString& pdf) {
    SetPrinterDialogAnswerForTesting([&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    });
    EXPECT_TRUE(w()._FilePrint_Action());
    SetPrinterDialogAnswerForTesting(nullptr);
  }

  // A document package beside its photo; without its stored mid-size preview when asked.
  FolderItemRef package(const std::string& name, bool withMidSize = true,
                        QColor colour = Qt::darkCyan) {
    FolderItemRef photo = png("docs/" + name + ".png", 40, 30, colour);
    PlumoraDocumentRef doc = PlumoraDocument::CreateFromImageFile(photo);
    EXPECT_NE(doc, nullptr);
    EXPECT_TRUE(doc->Save(temp("docs/" + name + ".plumPhoto")));
    FolderItemRef made = temp("docs/" + name + ".plumPhoto");
    if (!withMidSize)
      std::filesystem::remove(made->NativePath() + "/MidSizePreview.jpg");
    return made;
  }
};

TEST_F(PrintLayouts, TheEditedPhotoBecomesTheOnlyImageAtItsThreeSizes) {
  giveDocument(2000, 1000);
  w().SwapDisplay(1);
  finishSlides();
  for (int round = 0; round < 2; ++round) {
    activate();
    EXPECT_TRUE(MenuBar::Choose(*w().MenuBarItem("FilePrint")));
    finishSlides();
    EXPECT_EQ(w().DisplayPane, 2);
    EXPECT_EQ(combiner().PreviousDisplayPane, 1);
    ASSERT_EQ(imageCount(), 1) << "round " << round;
    CombinerItemRefRef ref = slot(0);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->HiRes()->Width(), 2000);
    EXPECT_EQ(ref->MidRes()->Width(), 512);
    EXPECT_EQ(ref->MidRes()->Height(), 256);
    EXPECT_EQ(ref->Preview->Width(), 160);
    EXPECT_EQ(ref->Preview->Height(), 80);
    EXPECT_EQ(ref->File, nullptr);
    ASSERT_FALSE(processor().renders.empty());
    EXPECT_EQ(processor().renders.back().width, 2000);
    EXPECT_TRUE(processor().renders.back().soft) << "rendered in software";
    EXPECT_FALSE(ProgressDialog::Instance().isVisible());
    w().SwapDisplay(1);
    finishSlides();
  }
}

TEST_F(PrintLayouts, NothingSelectedShowsTheProgressAddsNothingAndOpensPrintAndLayouts) {
  std::vector<std::string> shown;
  System::SetMicrosecondsSourceForTesting([&shown] {
    shown.push_back(ProgressDialog::Instance().StatusMessage);
    return 0.0;
  });
  printFromBrowser({});
  EXPECT_EQ(w().DisplayPane, 2);
  EXPECT_EQ(imageCount(), 0);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "Adding Images...");
  EXPECT_FALSE(ProgressDialog::Instance().isVisible());
}

TEST_F(PrintLayouts, EachKindOfEntryAddsWhatItHolds) {
  FolderItemRef photo = png("shots/a.png");
  FolderItemRef unthumbed = png("shots/b.png");
  png("folder/c.png");
  png("folder/inner/d.png");
  makeFile("folder/notes.txt", "words");
  FolderItemRef folder = temp("folder");
  FolderItemRef target = png("shots/target.png");
  std::filesystem::create_symlink(target->NativePath(), temp("shots/link.png")->NativePath());
  FolderItemRef doc = package("Sea");
  FolderItemRef bare = package("Bare", false);
  auto iphoto = std::make_shared<LibraryPhoto>(png("library/e.png"));
  auto roll = std::make_shared<LibraryGroup>(
      true, std::vector<IBrowserPhotoRef>{std::make_shared<LibraryPhoto>(png("library/f.png")),
                                          std::make_shared<LibraryPhoto>(png("library/g.png"))});
  auto album = std::make_shared<LibraryGroup>(
      false, std::vector<IBrowserPhotoRef>{std::make_shared<LibraryPhoto>(png("library/h.png"))});
  auto noFile = std::make_shared<browserItem>();
  noFile->item = Variant(std::make_shared<browserItemCollection>());
  noFile->image = std::make_shared<ExtendedPicture>(Picture::Create(4, 4, 32));

  // Folders and documents bring their own pictures: no thumbnail is waited for.
  printFromBrowser({Variant(entry(photo)), Variant(entry(unthumbed, false)),
                    Variant(entry(folder, false)), Variant(entry(temp("shots/link.png"))),
                    Variant(entry(doc, false)), Variant(entry(bare)), Variant(iphoto),
                    Variant(roll), Variant(album), Variant(noFile)});
  EXPECT_EQ(w().DisplayPane, 2);
  EXPECT_EQ(w().imageBrowser().SelectedCount(), 0) << "the selection is cleared";
  // a, b, c and d of the folder, the link's target, Sea, e, f, g; not Bare, the album or
  // the entry that holds no file.
  ASSERT_EQ(imageCount(), 9);
  std::vector<std::string> files;
  for (int32_t key = 0; key < 9; ++key) {
    CombinerItemRefRef ref = slot(key);
    ASSERT_NE(ref, nullptr) << key;
    EXPECT_TRUE(ref->Preview) << key;
    files.push_back(ref->File ? ref->File->Name() : "");
  }
  const std::vector<std::string> expected = {"a.png", "b.png", "c.png", "d.png", "target.png",
                                             "",      "e.png", "f.png", "g.png"};
  std::vector<std::string> sorted = files;
  std::sort(sorted.begin() + 2, sorted.begin() + 4);
  EXPECT_EQ(sorted, expected);
  // The document comes with its stored pictures (fitted in 1024 and 256 pixels
  // as saving makes them), its thumbnail as the preview.
  CombinerItemRefRef sea = slot(5);
  EXPECT_EQ(sea->HiRes()->Width(), 1024);
  EXPECT_EQ(sea->Preview->Width(), 256);
}

// As the program reads them: the user's files in the helpers, the page asking
// for its pictures, and no wait for a helper on the GUI thread. A package and
// a photo printed from the browser both join, in the order chosen, and both
// are drawn on the page; a package whose stored preview is damaged stays out.
class PrintLayoutsReading : public PrintLayouts {
protected:
  void SetUp() override {
    PrintLayouts::SetUp();
    const FolderItemRef resources = otherSharedComponents::ResourcesFolder();
    decoder = HelperDecoder::Install({resources ? resources->NativePath() : std::string()});
    PictureRequests::SetAsking(true);
    WaitGuard::SetFailureForTesting([](const std::string& message) { throw Waited(message); });
  }
  void TearDown() override {
    WaitGuard::SetFailureForTesting(nullptr);
    WaitGuard::SetOnForTesting(false);
    PictureRequests::SetAsking(false);
    PrintLayouts::TearDown();
    HelperDecoder::Uninstall();
    decoder.reset();
  }
  // What the guard, on while the road runs (the fixtures are made without
  // it), said; empty when nothing waited.
  static std::string waitsOf(const std::function<void()>& road) {
    std::string said;
    WaitGuard::SetOnForTesting(true);
    try {
      road();
    } catch (const Waited& w) {
      said = w.what();
    }
    WaitGuard::SetOnForTesting(false);
    return said;
  }
  // Whether the page shows a pixel near the colour.
  bool pageShows(QColor colour) {
    const QImage page = combiner().displayArea.grab().toImage();
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QColor c = page.pixelColor(x, y);
        if (std::abs(c.red() - colour.red()) < 24 && std::abs(c.green() - colour.green()) < 24 &&
            std::abs(c.blue() - colour.blue()) < 24)
          return true;
      }
    return false;
  }

  struct Waited : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  std::shared_ptr<HelperDecoder> decoder;
};

TEST_F(PrintLayoutsReading, APackageAndAPhotoJoinWithoutAWaitAndAreDrawnOnThePage) {
  const QColor red(200, 30, 30), blue(30, 30, 200);
  FolderItemRef doc = package("Sea", true, red);
  FolderItemRef damaged = package("Torn");
  {
    std::ofstream torn(damaged->NativePath() + "/MidSizePreview.jpg", std::ios::trunc);
    torn << "no longer a picture";
  }
  FolderItemRef photo = png("shots/a.png", 40, 30, blue);
  EXPECT_EQ(waitsOf([&] {
              printFromBrowser(
                  {Variant(entry(doc, false)), Variant(entry(damaged)), Variant(entry(photo))});
            }),
            "");
  ASSERT_EQ(imageCount(), 2);
  CombinerItemRefRef sea = slot(0);
  ASSERT_NE(sea, nullptr);
  EXPECT_EQ(sea->File, nullptr);
  ASSERT_TRUE(sea->Preview);
  EXPECT_EQ(sea->Preview->Width(), 256);
  EXPECT_EQ(sea->HiRes()->Width(), 1024);
  ASSERT_NE(slot(1), nullptr);
  ASSERT_TRUE(slot(1)->File);
  EXPECT_EQ(slot(1)->File->Name(), "a.png");
  EXPECT_EQ(combiner().imageList.ListCount(), 2);

  ASSERT_TRUE(QTest::qWaitFor([this] { return !combiner().PicturesAwaited(); }, 60000));
  std::string waited = waitsOf([&] {
    EXPECT_TRUE(QTest::qWaitFor([&] { return pageShows(red) && pageShows(blue); }, 60000));
  });
  EXPECT_EQ(waited, "");

  const QString pdf = QString::fromStdString(temp("page.pdf")->NativePath());
  waited = waitsOf([&] {
    printCommandTo(pdf);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !combiner().Printing(); }, 60000));
  });
  EXPECT_EQ(waited, "");
  EXPECT_TRUE(QFileInfo::exists(pdf));
  EXPECT_EQ(imageCount(), 2);
}

// The browser keeps its thumbnails at the size of its cells; the page is
// drawn from the size a file added to a layout gets, made again for it.
TEST_F(PrintLayouts, AThumbnailKeptAtTheCellsSizeIsMadeAgainForThePage) {
  browserItemRef small = entry(png("cells/small.png", 600, 400));
  small->image = std::make_shared<ExtendedPicture>(Picture::Create(64, 43, 32));
  small->thumbnailSize = 64;
  browserItemRef full = entry(png("cells/full.png", 600, 400));
  full->thumbnailSize = 256;
  const ExtendedPictureRef kept = full->image;
  printFromBrowser({Variant(small), Variant(full)});
  ASSERT_EQ(imageCount(), 2);
  EXPECT_EQ(slot(0)->Preview->Width(), 256);
  EXPECT_EQ(slot(0)->Preview->Height(), 171);
  EXPECT_EQ(full->image, kept) << "a thumbnail of that size is taken as it is";
  EXPECT_EQ(slot(1)->Preview->Width(), 32);
}

TEST_F(PrintLayouts, TheSelectionJoinsTheSetInTheLowestFreeSlotsAndAFolderCountsOnce) {
  FolderItemRef a = png("a.png"), b = png("b.png"), c = png("c.png");
  png("folder/d.png");
  printFromBrowser({Variant(entry(a)), Variant(entry(b)), Variant(entry(temp("folder")))});
  ASSERT_EQ(imageCount(), 3);
  combiner().items->Remove(Variant(0));
  printFromBrowser({Variant(entry(c)), Variant(entry(temp("folder")))});
  ASSERT_EQ(imageCount(), 3) << "the folder was read before";
  EXPECT_EQ(slot(0)->File->Name(), "c.png");
  EXPECT_EQ(slot(1)->File->Name(), "b.png");
}

TEST_F(PrintLayouts, TheCounterNamesTheEntryJustHandledAtMostTwiceASecond) {
  std::vector<Variant> entries;
  for (int i = 0; i < 7; ++i)
    entries.push_back(Variant(entry(png("many/" + std::to_string(i) + ".png"))));
  std::vector<std::string> texts;
  double now = 0;
  // Every reading of the clock is a quarter of a second after the one before.
  System::SetMicrosecondsSourceForTesting([&] {
    const std::string& text = ProgressDialog::Instance().StatusMessage;
    if (texts.empty() || texts.back() != text)
      texts.push_back(text);
    now += 250000;
    return now;
  });
  printFromBrowser(entries);
  const std::vector<std::string> expected = {"Adding Images...", "Adding Images... 3 of 7",
                                             "Adding Images... 6 of 7"};
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(imageCount(), 7);
}

TEST_F(PrintLayouts, InPrintAndLayoutsThePrintCommandPrintsAndChangesNothing) {
  FolderItemRef a = png("a.png");
  printFromBrowser({Variant(entry(a))});
  ASSERT_EQ(w().DisplayPane, 2);
  int dialogs = 0;
  SetPrinterDialogAnswerForTesting([&](QPrinter&) {
    ++dialogs;
    return false;
  });
  EXPECT_TRUE(w()._FilePrint_Action());
  SetPrinterDialogAnswerForTesting(nullptr);
  EXPECT_EQ(dialogs, 1) << "the layout goes to the print dialog";
  EXPECT_EQ(w().DisplayPane, 2);
  EXPECT_EQ(imageCount(), 1);
}

// A quit while a confirmed print is on its way: the print goes on to its
// end, the window open meanwhile, and the quit follows once the file is whole.
TEST_F(PrintLayouts, AQuitDuringAPrintFinishesThePrintFirst) {
  printFromBrowser(
      {Variant(entry(png("a.png", 600, 400))), Variant(entry(png("b.png", 600, 400)))});
  ASSERT_EQ(w().DisplayPane, 2);
  const QString pdf = QString::fromStdString(temp("page.pdf")->NativePath());
  printCommandTo(pdf);
  // The page's end is told on this thread, which has run no event since.
  ASSERT_TRUE(combiner().Printing());
  App::Instance().FileQuit_Action();
  EXPECT_LT(App::Instance().QuitCode(), 0) << "the quit waits for the print";
  EXPECT_FALSE(w().IsClosed());
  EXPECT_TRUE(App::Instance().progressWindowOpen) << "the print's progress stays";
  ASSERT_TRUE(QTest::qWaitFor([] { return App::Instance().QuitCode() >= 0; }, 60000));
  EXPECT_EQ(App::Instance().QuitCode(), 0);
  EXPECT_FALSE(combiner().Printing());
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().trimmed().endsWith("%%EOF")) << "the file is whole";
  EXPECT_TRUE(messages.empty());
}

TEST_F(PrintLayouts, InPrintAndLayoutsSaveExportsThePage) {
  FolderItemRef a = png("a.png");
  printFromBrowser({Variant(entry(a))});
  ASSERT_EQ(w().DisplayPane, 2);
  // The progress panel of the adding was the front window.
  activate();
  MenuBar::Update();
  MenuItemRef save = w().MenuBarItem("FileSave");
  ASSERT_TRUE(save);
  EXPECT_TRUE(save->Enabled);
  MenuBar::Choose(*save);
  ASSERT_TRUE(SharedWindow<SaveAsCopy>::Exists());
  EXPECT_EQ(SaveAsCopy::Instance().Mode, 0);
  EXPECT_NE(SaveAsCopy::Instance().myCombiner, nullptr);
  SaveAsCopy::Instance().Close();
}

TEST_F(PrintLayouts, ExportInTheBrowserDoesNothing) {
  EXPECT_FALSE(w()._FileSaveACopyAs_Action());
  EXPECT_FALSE(SharedWindow<SaveAsCopy>::Exists());
}

} // namespace

namespace {

// AddressSanitizer's allocator keeps what is freed in its quarantine, so
// what the process gives back is measured in the plain build only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kGivesBack = false;
#else
constexpr bool kGivesBack = true;
#endif

// What the process holds once the heap has given back what it can, in bytes.
int64_t resident() {
  QCoreApplication::processEvents();
  malloc_trim(0);
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0)
      return std::stoll(line.substr(6)) * 1024;
  return -1;
}

} // namespace

// Leaving print and layouts takes its page away: the page's Export closes
// rather than save nothing.
TEST_F(PrintLayouts, LeavingPrintAndLayoutsClosesThePagesExport) {
  printFromBrowser({Variant(entry(png("a.png")))});
  ASSERT_EQ(w().DisplayPane, 2);
  // The page drawn once, on the page setup of the start.
  activate();
  EXPECT_FALSE(w()._FileSaveACopyAs_Action());
  SaveAsCopy& d = SaveAsCopy::Instance();
  ASSERT_TRUE(d.Visible());
  w().SwapDisplay(0);
  finishSlides();
  EXPECT_TRUE(d.IsClosed());
}

// The photo cube of six large photos, exported and printed: once Export has
// closed, and once print and layouts is left, what the page took is given
// back.
TEST_F(PrintLayouts, ThePhotoCubeGivesBackWhatItTookOnceExportClosesAndTheModeIsLeft) {
  constexpr int64_t kMargin = int64_t(50) << 20;
  std::vector<Variant> photos;
  for (int i = 0; i < 6; ++i) {
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient ramp(0, 0, 4000, 3000);
    ramp.setColorAt(0, QColor::fromHsv(i * 60, 200, 220));
    ramp.setColorAt(1, Qt::white);
    painter.fillRect(image.rect(), ramp);
    painter.end();
    const FolderItemRef file = makeFile("cube/" + std::to_string(i) + ".jpg");
    ASSERT_TRUE(image.save(QString::fromStdString(file->NativePath()), "JPEG", 90));
    photos.push_back(Variant(entry(file)));
  }
  for (const bool exported : {true, false}) {
    SCOPED_TRACE(exported ? "exported" : "printed");
    printFromBrowser(photos);
    ASSERT_EQ(w().DisplayPane, 2);
    bool selected = false;
    for (size_t i = 0; i < combiner().layoutSelector.item.size(); ++i)
      if (combiner().layoutSelector.item[i].Caption == PlumoraCubeCombinerLayout::kName())
        selected = (combiner().layoutSelector_ItemSelected(static_cast<int32_t>(i)), true);
    ASSERT_TRUE(selected);
    const int64_t before = resident();
    if (exported) {
      EXPECT_FALSE(w()._FileSaveACopyAs_Action());
      SaveAsCopy& d = SaveAsCopy::Instance();
      ASSERT_TRUE(QTest::qWaitFor([&] { return d.Filesize != SaveAsCopy::kCalculating(); }, 60000));
      const FolderItemRef file = temp("cube.jpg");
      SaveAsDialog::SetAnswerForTesting([&](const SaveAsDialog&) { return file; });
      d.format.setCurrentIndex(0);
      d.saveButton_Action();
      ASSERT_TRUE(QTest::qWaitFor([&] { return !d.Saving(); }, 60000));
      SaveAsDialog::SetAnswerForTesting(nullptr);
      ASSERT_TRUE(d.IsClosed());
      ASSERT_TRUE(file->Exists());
      if (kGivesBack) {
        EXPECT_LT(resident(), before + kMargin) << "once Export has closed";
      }
    } else {
      const QString pdf = QString::fromStdString(temp("cube.pdf")->NativePath());
      printCommandTo(pdf);
      ASSERT_TRUE(QTest::qWaitFor([this] { return !combiner().Printing(); }, 60000));
      ASSERT_TRUE(QFileInfo::exists(pdf));
    }
    w().SwapDisplay(0);
    finishSlides();
    if (kGivesBack) {
      EXPECT_LT(resident(), before + kMargin) << "once print and layouts is left";
    }
  }
}
