// Printing the page into a PDF file through the print dialog's test answer,
// the page setup command and the scaling options menu.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include "CombinerTestSupport.h"
#include "document/FolderitemExtensions.h"
#include "platform/framework/MenuPresenter.h"
#include "platform/framework/PageSetupDialog.h"
#include "platform/framework/PrinterDialog.h"
#include "tests/support/ScratchDisk.h"

namespace {

// What the drawings of a layout and of its copies saw.
struct Drawn {
  // Adds up over all drawings, while the other fields keep the last drawing's values.
  int applied = 0;
  int width = 0, height = 0, resolution = 0, setupWidth = 0;
  bool hiRes = false, printing = false;
};

// Two image slots side by side; records each drawing's context and options,
// its copies (which a print draws) into the same record.
class RecordingLayout : public CombinerLayout {
public:
  RecordingLayout() { PlaceSlots(*this, 2); }
  CombinerLayoutRef Clone() const override { return CloneOf(*this); }
  // Held by pointer so that a copied layout shares the record; in a plain member, what a copy drew
  // would be lost with the copy. The record has no lock: tests read it after print() has waited
  // for the printing to end.
  std::shared_ptr<Drawn> drawn = std::make_shared<Drawn>();

protected:
  bool CustomApply(Graphics& g, const Dictionary&, const CombinerRenderingOptions& o) override {
    // Only the print's drawings, not the screen's.
    if (!g.Paged())
      return false;
    Drawn& d = *drawn;
    ++d.applied;
    d.width = g.Width();
    d.height = g.Height();
    d.hiRes = o.hiRes;
    d.printing = o.isPrinting;
    d.resolution = o.PageSetup ? o.PageSetup->HorizontalResolution() : 0;
    d.setupWidth = o.PageSetup ? o.PageSetup->Width() : 0;
    return false;
  }
};

// Returns what the tool wrote to standard output, or an empty string if the tool is not found.
// pages() takes an empty answer as a failure; the pdftoppm caller checks the image file instead.
QString run(const QString& tool, const QStringList& args) {
  const QString path = QStandardPaths::findExecutable(tool);
  if (path.isEmpty())
    return {};
  QProcess p;
  p.start(path, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Prints a RecordingLayout through the editor with a prepared answer in place of the print dialog.
// A test sets target and confirm before print(), then reads asked, the layout's record, the
// messages and the PDF.
class PrintingTest : public CombinerTest {
protected:
  void SetUp() override {
    CombinerTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    pdf = dir.filePath("page.pdf");
    layout = std::make_shared<RecordingLayout>();
    editor().SelectedLayout = layout;
    // target and confirm are read when the dialog would open, so a test may change them between
    // prints. An empty target means page.pdf in the temporary folder, and returning false cancels.
    SetPrinterDialogAnswerForTesting([this](QPrinter& printer) {
      ++asked;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(target.isEmpty() ? pdf : target);
      return confirm;
    });
  }
  // The answers point to the fixture or to a test's locals, so they must be removed before the
  // next test could call them.
  void TearDown() override {
    SetPrinterDialogAnswerForTesting({});
    SetMenuPresenterFakeForTesting({});
    SetPageSetupDialogAnswerForTesting({});
    CombinerTest::TearDown();
  }
  // Print, and the events until the page is printed (drawn off the GUI thread).
  void print() {
    editor().PrintMethod();
    // The wait runs the event loop and ends as soon as Printing() is false, so a refused or
    // cancelled print need not use up the time; one still running after 60 seconds fails the test.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !editor().Printing(); }, 60000));
  }
  // The PDF's page count and whether its page lies across.
  void pages(int& count, bool& landscape) const {
    const QString info = run("pdfinfo", {pdf});
    ASSERT_FALSE(info.isEmpty()) << "pdfinfo is missing";
    count = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
    const QRegularExpressionMatch m =
        QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(info);
    landscape = m.captured(1).toDouble() > m.captured(2).toDouble();
  }
  void storedOrientation(bool landscape) {
    App::Instance().PageSetup = PrinterSetup::Create();
    App::Instance().PageSetup->Landscape(landscape);
  }

  QTemporaryDir dir;
  QString pdf, target;
  std::shared_ptr<RecordingLayout> layout;
  int asked = 0;
  bool confirm = true;
};

TEST_F(PrintingTest, OnePageTurnedToTheLayoutsOrientation) {
  struct Case {
    const char* orientation;
    bool storedLandscape;
    bool printedLandscape;
  };
  // The layout's orientation wins over the stored setup, whatever its letter case: "landscape" on
  // a stored upright page prints across. When it is empty, the stored setup decides.
  const Case cases[] = {
      {"Landscape", false, true}, {"landscape", false, true}, {"Portrait", true, false},
      {"", true, true},           {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.orientation) + (c.storedLandscape ? " on landscape" : ""));
    storedOrientation(c.storedLandscape);
    layout->PageOrientation = c.orientation;
    // Without this, a print that wrote nothing could pass on the previous case's file.
    QFile::remove(pdf);
    print();
    int count = 0;
    bool landscape = false;
    pages(count, landscape);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(landscape, c.printedLandscape);
    EXPECT_EQ(layout->drawn->height < layout->drawn->width, c.printedLandscape);
  }
}

TEST_F(PrintingTest, PrintsAt360DotsWithTheOutputsOptionsAndKeepsTheEditors) {
  const CombinerRenderingOptionsRef options = editor().myOptions;
  const PrinterSetupRef before = PrinterSetup::Create();
  // The page the screen draws on is the application's.
  App::Instance().PageSetup = before;
  options->PageSetup = before;
  print();
  // Once to make the slots' pictures, once on the paper.
  EXPECT_EQ(layout->drawn->applied, 2);
  EXPECT_EQ(layout->drawn->resolution, 360);
  EXPECT_EQ(layout->drawn->setupWidth, layout->drawn->width);
  EXPECT_TRUE(layout->drawn->hiRes);
  EXPECT_TRUE(layout->drawn->printing);
  EXPECT_EQ(editor().myOptions, options);
  EXPECT_FALSE(options->hiRes);
  EXPECT_FALSE(options->isPrinting);
  EXPECT_EQ(options->PageSetup, before);
  EXPECT_EQ(options->ScaleMode, 2);
}

TEST_F(PrintingTest, EmptySlotsPrintBlankAndAFilledSlotShowsItsPicture) {
  storedOrientation(true);
  layout->PageOrientation = "Landscape";
  // The colour 0xD02010 is red 208, green 32 and blue 16, well inside the limits used below to
  // recognise it. Slot 1 gets no picture.
  editor().items->Value(0, imageRef(300, 400, Color::FromInteger(0xD02010)));
  print();
  const QString png = dir.filePath("page");
  run("pdftoppm", {"-r", "30", "-png", "-singlefile", pdf, png});
  QImage page(png + ".png");
  ASSERT_FALSE(page.isNull()) << "pdftoppm is missing or failed";
  // The printable area's slots, measured on the whole paper give or take its margins.
  auto box = [&](int slot) {
    // Samples the inside of a slot, clear of its edges: slot 0 is read from 0.15 to 0.35 of the
    // page's width and slot 1 from 0.55 to 0.75, both from 0.3 to 0.7 of its height.
    const double left = 0.1 + 0.4 * slot;
    return QRect(static_cast<int>(page.width() * (left + 0.05)), page.height() * 3 / 10,
                 static_cast<int>(page.width() * 0.2), page.height() * 4 / 10);
  };
  int red = 0, dark = 0, total = 0;
  const QRect filled = box(0), empty = box(1);
  for (int y = filled.top(); y <= filled.bottom(); ++y)
    for (int x = filled.left(); x <= filled.right(); ++x, ++total) {
      const QColor c = page.pixelColor(x, y);
      red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
    }
  // Up to a tenth of the pixels may miss the colour, whereas in the empty slot a single dark pixel
  // fails the test.
  EXPECT_GT(red, total * 9 / 10);
  for (int y = empty.top(); y <= empty.bottom(); ++y)
    for (int x = empty.left(); x <= empty.right(); ++x)
      dark += page.pixelColor(x, y).lightness() < 235;
  EXPECT_EQ(dark, 0);
}

TEST_F(PrintingTest, NothingPrintsWithoutALayoutOrWhenCancelled) {
  editor().SelectedLayout = nullptr;
  print();
  // Without a layout the dialog is not even opened. A cancelled dialog counts as asked, but
  // nothing is drawn, written or reported.
  EXPECT_EQ(asked, 0);
  editor().SelectedLayout = layout;
  confirm = false;
  print();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(layout->drawn->applied, 0);
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_TRUE(messages.empty());
}

TEST_F(PrintingTest, APrintThePrinterRefusesIsReported) {
  // The folder does not exist, so the print fails after the slots' pictures are made, hence one
  // drawing where a good print has two.
  target = dir.filePath("missing-folder/page.pdf");
  print();
  // Only the drawing that makes the slots' pictures: nothing on paper.
  EXPECT_EQ(layout->drawn->applied, 1);
  EXPECT_FALSE(QFile::exists(target));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("The page could not be printed."), std::string::npos);
}

// A full or read-only disk, or a folder that may not be written: the message
// names the folder and why, and the folder holds what it held. Each case has
// an editor of its own, whose print thread is made on the disk's terms.
class PrintingOnABadDisk : public PrintingTest,
                           public ::testing::WithParamInterface<ScratchDisk::Case> {};

TEST_P(PrintingOnABadDisk, APrintThatCannotBeWrittenSaysWhyAndLeavesNoFile) {
  const ScratchDisk::Case& c = GetParam();
  QTemporaryDir place;
  const FolderItemRef folder = FolderItem::FromPath(place.filePath("Documents").toStdString());
  ASSERT_TRUE(folder->CreateAsFolder());
  ScratchDisk disk(folder->NativePath(), c.kind);
  if (!disk.Available())
    GTEST_SKIP() << disk.Why();
  ASSERT_TRUE(disk.Spoil());
  const QDir shown(QString::fromStdString(folder->NativePath()));
  const auto held = [&] {
    return shown.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  };
  // Listed after Spoil(), so whatever that puts in the folder belongs to the expected contents.
  // Hidden entries count too, so a leftover temporary file with a dot name would show.
  const QStringList before = held();
  target = shown.filePath("page.pdf");
  print();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "The page could not be printed. The folder \"" +
                             FolderitemExtensions::RelativePath(folder) +
                             "\" could not be written: " + c.why + ".");
  EXPECT_EQ(held(), before);
}

std::string diskName(const ::testing::TestParamInfo<ScratchDisk::Case>& info) {
  switch (info.param.kind) {
  case ScratchDisk::Full:
    return "Full";
  case ScratchDisk::ReadOnly:
    return "ReadOnly";
  case ScratchDisk::NoPermission:
    return "NoPermission";
  case ScratchDisk::FullToTheLastFolder:
    return "FullToTheLastFolder";
  }
  // GoogleTest needs names that are unique within the suite, so a new kind needs a case of its
  // own: two falling through to "Other" would clash.
  return "Other";
}

INSTANTIATE_TEST_SUITE_P(Disks, PrintingOnABadDisk, ::testing::ValuesIn(ScratchDisk::kCases),
                         diskName);

// A FIFO or device chosen as the file is neither drawn for nor written.
TEST_F(PrintingTest, APrintToADeviceIsRefusedBeforeItIsDrawn) {
  target = dir.filePath("page.pdf");
  ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
  print();
  // Zero, not one: the refusal comes even before the drawing that makes the slots' pictures.
  // Opening a FIFO for writing can block while it has no reader, which would leave the print
  // waiting.
  EXPECT_EQ(layout->drawn->applied, 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "The page could not be printed.\n\nThe file \"page.pdf\" cannot be saved "
                         "because it is not a regular file (a device, pipe or socket).");
  EXPECT_FALSE(editor().Printing());
}

TEST_F(PrintingTest, PageSetupRedrawsThePageConfirmedOrNot) {
  // renders gets one entry per redraw, so cancelling the dialog must cause exactly one, with the
  // flag true, just as confirming it does.
  for (bool confirmed : {false, true}) {
    SetPageSetupDialogAnswerForTesting([&](PrinterSetup&) { return confirmed; });
    editor().renders.clear();
    editor().PageSetupMethod();
    EXPECT_EQ(editor().renders, (std::vector<bool>{true}));
  }
}

TEST_F(PrintingTest, TheOptionsMenuSwitchesScalingAndRotation) {
  std::vector<std::tuple<std::string, std::string, bool>> shown;
  std::string pick;
  // Takes the place of the popup: it notes the rows as they stand before the choice takes effect,
  // and returns the row whose tag is pick, or null as if the menu were closed without a choice.
  SetMenuPresenterFakeForTesting([&](MenuItem& menu, int, int) -> MenuItemRef {
    shown.clear();
    MenuItemRef chosen;
    for (int i = 0; i < menu.Count(); ++i) {
      MenuItemRef item = menu.Item(i);
      shown.emplace_back(item->Text, item->Tag.StringValue(), item->Checked);
      if (item->Tag.StringValue() == pick)
        chosen = item;
    }
    return chosen;
  });
  pick = "TOFIT";
  editor().OptionsMethod();
  using Row = std::tuple<std::string, std::string, bool>;
  EXPECT_EQ(shown, (std::vector<Row>{Row{"Scale Images To Fill Area", "toFILL", true},
                                     Row{"Scale Images To Fit Area", "TOFIT", false},
                                     Row{"Auto Rotate Images For Best Fit", "autoRotate", false}}));
  EXPECT_EQ(editor().myOptions->ScaleMode, 1);
  EXPECT_EQ(editor().renders, (std::vector<bool>{false}));

  pick = "autoRotate";
  editor().OptionsMethod();
  // The Fit row is checked now because the earlier pick set ScaleMode to 1. Picking the rotation
  // row a second time turns rotation off again.
  EXPECT_TRUE(std::get<2>(shown[1]));
  EXPECT_TRUE(editor().myOptions->AutoRotateForBestFit);
  editor().OptionsMethod();
  EXPECT_FALSE(editor().myOptions->AutoRotateForBestFit);

  pick = "toFILL";
  editor().OptionsMethod();
  EXPECT_EQ(editor().myOptions->ScaleMode, 2);

  pick = "none";
  editor().renders.clear();
  editor().OptionsMethod();
  EXPECT_EQ(editor().myOptions->ScaleMode, 2);
  EXPECT_TRUE(editor().renders.empty());
}
