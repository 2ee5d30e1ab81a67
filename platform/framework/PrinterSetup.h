// The framework's page setup: the paper, its orientation, the printer's
// margins and the resolution the sizes are counted in, over a QPageLayout.
// Sizes are in device dots at that resolution.
#pragma once

#include <QPageLayout>
#include <memory>
#include <string>

#include "platform/framework/Object.h"

class QPrinter;
class PrinterSetup;
using PrinterSetupRef = std::shared_ptr<PrinterSetup>;

class PrinterSetup : public Object {
public:
  // The locale's paper (Letter where it is the custom, else A4), portrait,
  // quarter-inch margins, 72 dots per inch.
  PrinterSetup();
  static PrinterSetupRef Create() { return std::make_shared<PrinterSetup>(); }
  // The page and resolution a printer is set to.
  static PrinterSetupRef FromPrinter(const QPrinter& printer);
  // Sets a printer to this page and resolution.
  void ApplyTo(QPrinter& printer) const;

  // The printable area.
  int Width() const;
  int Height() const;
  // The paper's top-left corner from the printable area's: zero or negative.
  int PageLeft() const;
  int PageTop() const;
  // The whole paper.
  int PageWidth() const;
  int PageHeight() const;
  int HorizontalResolution() const { return resolution_; }
  int VerticalResolution() const { return resolution_; }
  bool Landscape() const;
  void Landscape(bool landscape);
  // The most dots per inch a print made with this setup may use; 0 leaves
  // the printer's own resolution.
  int MaxHorizontalResolution = 0;
  int MaxVerticalResolution = 0;

  // The setup as one line of text, to keep it between runs.
  std::string SetupString() const;
  // Takes a setup from its text; text that is not a whole, sound setup
  // changes nothing.
  void SetupString(const std::string& text);

  const QPageLayout& PageLayout() const { return layout_; }
  // A layout without a valid page, or a resolution below 1, changes nothing.
  void SetPageLayout(const QPageLayout& layout, int resolution);

private:
  QPageLayout layout_;
  int resolution_ = 72;
};
