#include "platform/framework/PrinterSetup.h"

#include <gtest/gtest.h>

#include <QPrinter>

namespace {

// Letter paper (612 by 792 points) at a resolution with the given margins in points.
PrinterSetupRef Letter(int resolution, QMarginsF margins) {
  auto s = PrinterSetup::Create();
  QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(),
                     QPageLayout::Point, QMarginsF());
  layout.setMargins(margins);
  s->SetPageLayout(layout, resolution);
  return s;
}

} // namespace

TEST(PrinterSetup, SizesAreDotsOfThePrintableAreaAndThePaper) {
  auto s = Letter(300, QMarginsF(18, 36, 54, 72));
  EXPECT_EQ(s->HorizontalResolution(), 300);
  EXPECT_EQ(s->VerticalResolution(), 300);
  EXPECT_EQ(s->PageWidth(), 2550);
  EXPECT_EQ(s->PageHeight(), 3300);
  EXPECT_EQ(s->PageLeft(), -75);
  EXPECT_EQ(s->PageTop(), -150);
  EXPECT_EQ(s->Width(), 2550 - 75 - 225);
  EXPECT_EQ(s->Height(), 3300 - 150 - 300);
  s->Landscape(true);
  EXPECT_EQ(s->PageWidth(), 3300);
  EXPECT_TRUE(s->Landscape());
}

TEST(PrinterSetup, TheSetupStringBringsTheSameSetupBack) {
  auto s = Letter(600, QMarginsF(10, 20, 30, 40));
  s->Landscape(true);
  auto copy = PrinterSetup::Create();
  copy->SetupString(s->SetupString());
  EXPECT_EQ(copy->SetupString(), s->SetupString());
  EXPECT_EQ(copy->Width(), s->Width());
  EXPECT_EQ(copy->PageLeft(), s->PageLeft());
  EXPECT_EQ(copy->PageHeight(), s->PageHeight());
  EXPECT_TRUE(copy->Landscape());
}

TEST(PrinterSetup, ASetupStringThatIsNotOneChangesNothing) {
  auto s = PrinterSetup::Create();
  const std::string before = s->SetupString();
  const std::string good = Letter(300, QMarginsF(18, 18, 18, 18))->SetupString();
  auto without = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  for (const std::string& bad :
       {std::string(), std::string("garbage"), without("resolution=300", "resolution=0"),
        without("resolution=300", "resolution=nan"), without("width=612", "width=-612"),
        without("width=612", "width=1e308"), without("margins=18,18,18,18", "margins=18,18"),
        without("margins=18,18,18,18", "margins=400,18,400,18"),
        without("orientation=portrait", "orientation=sideways"), good.substr(0, good.size() / 2),
        // A printable area of less than a dot at the resolution.
        std::string("PlumoraPageSetup 1;width=2;height=2;orientation=portrait;"
                    "margins=0.5,0.5,0.5,0.5;resolution=1")}) {
    s->SetupString(bad);
    EXPECT_EQ(s->SetupString(), before) << bad;
  }
}

TEST(PrinterSetup, TakesAndGivesAPrintersPage) {
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  auto s = Letter(150, QMarginsF(36, 36, 36, 36));
  s->ApplyTo(printer);
  EXPECT_EQ(printer.resolution(), 150);
  auto back = PrinterSetup::FromPrinter(printer);
  EXPECT_EQ(back->Width(), s->Width());
  EXPECT_EQ(back->PageTop(), s->PageTop());
}
