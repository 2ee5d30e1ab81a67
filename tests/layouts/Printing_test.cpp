// Whole print passes into a PDF through the printer, counted by pdfinfo.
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

// Prints the layout as the layouts editor does and answers the PDF's page count.
int PrintedPages(CombinerLayout& layout, const Dictionary& items) {
  QTemporaryDir dir;
  const QString path = dir.filePath("print.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  PrinterSetupRef setup = PrinterSetup::Create();
  setup->SetPageLayout(setup->PageLayout(), 100);
  setup->ApplyTo(printer);
  CombinerRenderingOptions o;
  o.hiRes = true;
  o.isPrinting = true;
  o.ScaleMode = 2;
  o.PageSetup = PrinterSetup::FromPrinter(printer);
  {
    QPainter painter(&printer);
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    Graphics g(painter, area.width(), area.height());
    EXPECT_EQ(g.Width(), o.PageSetup->Width());
    layout.Apply(g, items, o);
  }
  const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
  if (pdfinfo.isEmpty())
    return -1;
  QProcess p;
  p.start(pdfinfo, {path});
  if (!p.waitForFinished(30000))
    return -2;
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
