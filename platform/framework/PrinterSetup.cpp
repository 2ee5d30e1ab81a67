#include "platform/framework/PrinterSetup.h"

#include <QLocale>
#include <QPrinter>
#include <QStringList>
#include <cmath>

namespace {

// Bounds a setup read back must keep: a page up to 200 inches a side, a
// resolution a printer can have.
constexpr double kMaxPoints = 200 * 72.0;
constexpr int kMaxResolution = 9600;
constexpr const char* kTag = "PlumoraPageSetup 1";

int dots(double points, int resolution) {
  return static_cast<int>(std::lround(points * resolution / 72.0));
}

bool number(const QString& text, double& out) {
  bool ok = false;
  out = text.toDouble(&ok);
  return ok && std::isfinite(out);
}

} // namespace

PrinterSetup::PrinterSetup() {
  const QLocale::Territory t = QLocale::system().territory();
  const bool letter = t == QLocale::UnitedStates || t == QLocale::Canada || t == QLocale::Mexico;
  layout_ = QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4),
                        QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point);
}

PrinterSetupRef PrinterSetup::FromPrinter(const QPrinter& printer) {
  auto setup = Create();
  setup->SetPageLayout(printer.pageLayout(), printer.resolution());
  return setup;
}

void PrinterSetup::ApplyTo(QPrinter& printer) const {
  printer.setResolution(resolution_);
  printer.setPageLayout(layout_);
}

int PrinterSetup::Width() const {
  return dots(layout_.paintRect(QPageLayout::Point).width(), resolution_);
}

int PrinterSetup::Height() const {
  return dots(layout_.paintRect(QPageLayout::Point).height(), resolution_);
}

int PrinterSetup::PageLeft() const {
  return -dots(layout_.paintRect(QPageLayout::Point).left(), resolution_);
}

int PrinterSetup::PageTop() const {
  return -dots(layout_.paintRect(QPageLayout::Point).top(), resolution_);
}

int PrinterSetup::PageWidth() const {
  return dots(layout_.fullRect(QPageLayout::Point).width(), resolution_);
}

int PrinterSetup::PageHeight() const {
  return dots(layout_.fullRect(QPageLayout::Point).height(), resolution_);
}

bool PrinterSetup::Landscape() const {
  return layout_.orientation() == QPageLayout::Landscape;
}

void PrinterSetup::Landscape(bool landscape) {
  layout_.setOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

std::string PrinterSetup::SetupString() const {
  const QSizeF paper = layout_.pageSize().size(QPageSize::Point);
  const QMarginsF m = layout_.margins(QPageLayout::Point);
  const QString text = QString("%1;width=%2;height=%3;orientation=%4;margins=%5,%6,%7,%8;"
                               "resolution=%9")
                           .arg(kTag)
                           .arg(paper.width(), 0, 'g', 10)
                           .arg(paper.height(), 0, 'g', 10)
                           .arg(Landscape() ? "landscape" : "portrait")
                           .arg(m.left(), 0, 'g', 10)
                           .arg(m.top(), 0, 'g', 10)
                           .arg(m.right(), 0, 'g', 10)
                           .arg(m.bottom(), 0, 'g', 10)
                           .arg(resolution_);
  return text.toStdString();
}

void PrinterSetup::SetupString(const std::string& text) {
  const QStringList fields =
      QString::fromUtf8(text.data(), static_cast<int>(text.size())).split(';');
  if (fields.isEmpty() || fields.front() != kTag)
    return;
  double width = 0, height = 0, resolution = 0;
  QMarginsF margins;
  QString orientation;
  bool haveMargins = false;
  for (qsizetype i = 1; i < fields.size(); ++i) {
    const qsizetype eq = fields[i].indexOf('=');
    if (eq < 0)
      return;
    const QString key = fields[i].left(eq), value = fields[i].mid(eq + 1);
    if (key == "width" && !number(value, width))
      return;
    if (key == "height" && !number(value, height))
      return;
    if (key == "resolution" && !number(value, resolution))
      return;
    if (key == "orientation")
      orientation = value;
    if (key == "margins") {
      const QStringList parts = value.split(',');
      double m[4];
      if (parts.size() != 4)
        return;
      for (int k = 0; k < 4; ++k)
        if (!number(parts[k], m[k]) || m[k] < 0)
          return;
      margins = QMarginsF(m[0], m[1], m[2], m[3]);
      haveMargins = true;
    }
  }
  if (!(width >= 1 && width <= kMaxPoints && height >= 1 && height <= kMaxPoints) ||
      !(resolution >= 1 && resolution <= kMaxResolution) || !haveMargins ||
      (orientation != "portrait" && orientation != "landscape"))
    return;
  const bool landscape = orientation == "landscape";
  // The margins leave some of the paper to print on, whichever way it lies.
  const double across = landscape ? height : width, down = landscape ? width : height;
  if (margins.left() + margins.right() >= across || margins.top() + margins.bottom() >= down)
    return;
  QPageLayout layout(
      QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::FuzzyMatch),
      landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
  layout.setMinimumMargins(QMarginsF());
  if (!layout.setMargins(margins))
    return;
  // The page as laid out (its size matched to a named paper, counted in
  // whole dots) must still hold a printable area of at least a dot a side.
  const QPageLayout oldLayout = layout_;
  const int oldResolution = resolution_;
  SetPageLayout(layout, static_cast<int>(resolution));
  if (Width() <= 0 || Height() <= 0 || PageWidth() < Width() || PageHeight() < Height()) {
    layout_ = oldLayout;
    resolution_ = oldResolution;
  }
}

void PrinterSetup::SetPageLayout(const QPageLayout& layout, int resolution) {
  if (!layout.isValid() || resolution < 1)
    return;
  layout_ = layout;
  resolution_ = resolution;
}
