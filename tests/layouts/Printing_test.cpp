// Whole print passes into a PDF through the printer, read back by poppler's tools.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "LayoutTestSupport.h"
#include "layouts/CombinerRenderingOptions.h"
#include "layouts/builtin/BannerCombinerLayout.h"
#include "layouts/builtin/PlumoraCubeCombinerLayout.h"

namespace {

// Prints the layout as the layouts editor does into path, on the setup's
// paper at its resolution.
void Print(CombinerLayout& layout, const Dictionary& items, const PrinterSetupRef& setup,
           const QString& path) {
  // The printer is set up fully before anything is read back from it: the output format and file
  // first, then the setup's paper and resolution through ApplyTo.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  setup->ApplyTo(printer);
  CombinerRenderingOptions o;
  o.hiRes = true;
  o.isPrinting = true;
  o.ScaleMode = 2;
  // Taken from the printer after ApplyTo, so the layout works with the page as the printer
  // accepted it, not as the setup asked for it.
  o.PageSetup = PrinterSetup::FromPrinter(printer);
  {
    // The PDF is complete only once the painter has ended, which closing this inner block does.
    // Callers can therefore open the file as soon as Print returns.
    QPainter painter(&printer);
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    Graphics g(painter, area.width(), area.height());
    // Layout sizes depend on both the context and the page setup, so the two must count the same
    // number of dots across.
    EXPECT_EQ(g.Width(), o.PageSetup->Width());
    layout.Apply(g, items, o);
  }
}

// Runs a command-line tool and answers its standard output. An empty string can mean that the tool
// was not found, that it ran longer than 30 seconds or that it printed nothing; callers cannot
// tell these apart.
QString Output(const QString& tool, const QStringList& arguments) {
  const QString path = QStandardPaths::findExecutable(tool);
  if (path.isEmpty())
    return {};
  QProcess p;
  p.start(path, arguments);
  if (!p.waitForFinished(30000))
    return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Prints the layout as the layouts editor does and answers the PDF's page count.
int PrintedPages(CombinerLayout& layout, const Dictionary& items) {
  // The directory is deleted with this object, so the PDF has to be read before the function
  // returns.
  QTemporaryDir dir;
  const QString path = dir.filePath("print.pdf");
  PrinterSetupRef setup = PrinterSetup::Create();
  // Hands the setup its own page layout back, so that only the resolution changes, to 100 dots per
  // inch.
  setup->SetPageLayout(setup->PageLayout(), 100);
  Print(layout, items, setup, path);
  const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
  // Failures are negative so that none can pass for a page count: -1 for no pdfinfo, -2 for a run
  // that did not finish, -3 for output without a page count.
  if (pdfinfo.isEmpty())
    return -1;
  QProcess p;
  p.start(pdfinfo, {path});
  if (!p.waitForFinished(30000))
    return -2;
  // A line such as "Pages:   3" matches, and its captured digits become 3.
  const QRegularExpressionMatch m =
      QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(p.readAllStandardOutput()));
  return m.hasMatch() ? m.captured(1).toInt() : -3;
}

} // namespace

TEST(Printing, TheCubeIsOnePage) {
  HostScope scope;
  PlumoraCubeCombinerLayout cube;
  cube.RebuildDynamicLayout(Dictionary());
  EXPECT_EQ(PrintedPages(cube, ItemsOf({{0, FlatRef(300, 200, 0xCC3300)}})), 1);
}

TEST(Printing, ABannerThreePagesAcrossIsThreePages) {
  BannerCombinerLayout banner;
  banner.PagesHorizontally = 3;
  EXPECT_EQ(PrintedPages(banner, ItemsOf({{0, FlatRef(900, 300, 0x3366CC)}})), 3);
}

TEST(Printing, EveryLineOfTheCubesGuideIsOnThePage) {
  HostScope scope;
  PlumoraCubeCombinerLayout cube;
  cube.RebuildDynamicLayout(Dictionary());
  const Dictionary items = ItemsOf({{0, FlatRef(300, 200, 0xCC3300)}});
  for (QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter, QPageSize::A5}) {
    SCOPED_TRACE(QPageSize::name(paper).toStdString());
    QTemporaryDir dir;
    const QString path = dir.filePath("cube.pdf");
    PrinterSetupRef setup = PrinterSetup::Create();
    // A quarter inch around, at the editor's 360 dots per inch.
    setup->SetPageLayout(
        QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18)), 360);
    Print(cube, items, setup, path);
    // With -bbox each word comes with its box, in the same units as the page size, and the final
    // "-" sends the result to standard output instead of a file.
    const QString words = Output("pdftotext", {"-bbox", path, "-"});
    ASSERT_FALSE(words.isEmpty()) << "pdftotext is missing (poppler-utils)";
    const QRegularExpressionMatch page =
        QRegularExpression("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"").match(words);
    ASSERT_TRUE(page.hasMatch());
    const double width = page.captured(1).toDouble(), height = page.captured(2).toDouble();
    QString text;
    // The coordinates may carry a minus sign, so a word that starts left of or above the page
    // still matches and fails the bounds check instead of being passed over.
    const QRegularExpression word("<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" "
                                  "xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">([^<]*)</word>");
    for (auto it = word.globalMatch(words); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      SCOPED_TRACE(m.captured(5).toStdString());
      EXPECT_GE(m.captured(1).toDouble(), 0);
      EXPECT_GE(m.captured(2).toDouble(), 0);
      EXPECT_LE(m.captured(3).toDouble(), width);
      EXPECT_LE(m.captured(4).toDouble(), height);
      // Words arrive one by one, so a guide line is never found as a whole. The loop below looks
      // for its last word only, the one lost first if a line is cut short.
      text += m.captured(5) + " ";
    }
    // Every text of the guide is there, the last lines included.
    for (const std::string& line :
         {PlumoraCubeCombinerLayout::kSimpleFoldingGuideTitle(),
          PlumoraCubeCombinerLayout::kSimpleFoldingGuideStep1(),
          PlumoraCubeCombinerLayout::kSimpleFoldingGuideStep3(),
          PlumoraCubeCombinerLayout::kSimpleFoldingGuideMoreInfo(),
          PlumoraCubeCombinerLayout::kNoticeLine(), PlumoraCubeCombinerLayout::kCreditLine()})
      EXPECT_TRUE(text.contains(QString::fromStdString(line).split(' ').last())) << line;
  }
}
