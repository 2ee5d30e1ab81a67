#include "scripts/resources/BuiltInBorders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "borders/BorderModuleItem.h"
#include "borders/FrameMaker.h"
#include "platform/framework/Date.h"
#include "platform/framework/Picture.h"

namespace {

const QColor kWood(96, 62, 36);
const QColor kWoodLight(150, 104, 64);
const QColor kGold(201, 162, 74);
const QColor kGoldDark(128, 96, 34);
const QColor kMat(244, 240, 230);
const QColor kSlate(58, 66, 82);
const QColor kIvory(250, 246, 236);

QImage clear(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// The photo's window cut out of a full frame picture.
void cutWindow(QPainter& p, const QRectF& window) {
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  p.fillRect(window, Qt::transparent);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Kind 0: a wooden frame around an ivory mat, the window bevelled.
QImage galleryMat() {
  const int w = 1200, h = 800;
  QImage image = clear(w, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient wood(0, 0, w, h);
  wood.setColorAt(0, kWoodLight);
  wood.setColorAt(1, kWood);
  p.fillRect(image.rect(), wood);
  p.fillRect(QRectF(60, 60, w - 120, h - 120), kMat);
  p.setPen(QPen(QColor(0, 0, 0, 60), 4));
  p.drawRect(QRectF(62, 62, w - 124, h - 124));
  const QRectF window(w * 0.12, h * 0.15, w * 0.76, h * 0.70);
  p.setPen(QPen(QColor(205, 198, 182), 10));
  p.drawRect(window.adjusted(-5, -5, 5, 5));
  cutWindow(p, window);
  return image;
}

// Kinds 1 and 5: a strip of a square corner and one segment of the top edge,
// opaque in its top two thirds.
QImage cornerStrip(bool symmetricCorner) {
  const int w = 896, h = 256, band = 176;
  QImage image = clear(w, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient gold(0, 0, 0, band);
  gold.setColorAt(0, kGoldDark);
  gold.setColorAt(0.5, kGold);
  gold.setColorAt(1, kGoldDark);
  p.fillRect(QRectF(0, 0, w, band), gold);
  // The segment: a twisted rope along the band.
  p.setPen(QPen(kGoldDark, 10, Qt::SolidLine, Qt::RoundCap));
  for (int x = h; x < w; x += 64)
    p.drawLine(QPointF(x, band - 30), QPointF(x + 64, 30));
  p.setPen(QPen(QColor(90, 60, 20), 6));
  p.drawLine(QPointF(h, band - 2), QPointF(w, band - 2));
  // The corner: a square block with a rosette (or a diamond, the same from every side).
  p.fillRect(QRectF(0, 0, h, h), kGoldDark);
  p.setPen(Qt::NoPen);
  if (symmetricCorner) {
    QPainterPath diamond;
    diamond.moveTo(h / 2.0, 24);
    diamond.lineTo(h - 24, h / 2.0);
    diamond.lineTo(h / 2.0, h - 24);
    diamond.lineTo(24, h / 2.0);
    diamond.closeSubpath();
    p.setBrush(kGold);
    p.drawPath(diamond);
  } else {
    QRadialGradient rose(QPointF(h * 0.4, h * 0.4), h * 0.42);
    rose.setColorAt(0, QColor(250, 220, 140));
    rose.setColorAt(1, kGold);
    p.setBrush(rose);
    for (int i = 0; i < 8; ++i) {
      const double a = i * M_PI / 4;
      p.drawEllipse(QPointF(h * 0.4 + std::cos(a) * 50, h * 0.4 + std::sin(a) * 50), 34, 34);
    }
    p.setBrush(kGoldDark);
    p.drawEllipse(QPointF(h * 0.4, h * 0.4), 30, 30);
  }
  return image;
}

// Kind 2: a flourish in the top-left corner of a quarter, mirrored into the others.
QImage cornerFlourish() {
  const int w = 600, h = 400;
  QImage image = clear(w, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kIvory, 18, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(30, 30), QPointF(w * 0.55, 30));
  p.drawLine(QPointF(30, 30), QPointF(30, h * 0.55));
  p.setPen(QPen(kIvory, 8, Qt::SolidLine, Qt::RoundCap));
  QPainterPath curl;
  curl.moveTo(60, h * 0.45);
  curl.cubicTo(60, 60, 60, 60, w * 0.45, 60);
  p.drawPath(curl);
  p.setBrush(kIvory);
  p.drawEllipse(QPointF(95, 95), 22, 22);
  return image;
}

// Kinds 3 and 4: the left half of a frame; its band 16 % of the half wide
// (8 % of the whole) and 8 % high at top and bottom.
QImage leftHalf(bool striped) {
  const int w = 500, h = 800;
  QImage image = clear(w, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient shade(0, 0, w, h);
  shade.setColorAt(0, striped ? kSlate.lighter(140) : QColor(30, 30, 30));
  shade.setColorAt(1, striped ? kSlate : QColor(90, 90, 90));
  p.fillRect(image.rect(), shade);
  if (striped) {
    p.setPen(QPen(QColor(255, 255, 255, 70), 6));
    for (int x = -h; x < w; x += 28)
      p.drawLine(QPointF(x, h), QPointF(x + h, 0));
  } else {
    // A light at the top left, which the half turn puts at the bottom right.
    QRadialGradient light(QPointF(40, 40), 260);
    light.setColorAt(0, QColor(255, 255, 255, 120));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(image.rect(), light);
  }
  cutWindow(p, QRectF(w * 0.16, h * 0.08, w, h * 0.84));
  p.setPen(QPen(kIvory, 4));
  p.drawLine(QPointF(w * 0.16 - 2, h * 0.08 - 2), QPointF(w, h * 0.08 - 2));
  p.drawLine(QPointF(w * 0.16 - 2, h * 0.08 - 2), QPointF(w * 0.16 - 2, h * 0.92 + 2));
  p.drawLine(QPointF(w * 0.16 - 2, h * 0.92 + 2), QPointF(w, h * 0.92 + 2));
  return image;
}

// Kind 6: one segment of the top edge, chevrons flowing to the right; opaque
// over its whole height, since its last square also makes the corners.
QImage repeatedSegment() {
  const int w = 1920, h = 256, band = h;
  QImage image = clear(w, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRectF(0, 0, w, band), QColor(32, 90, 120));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 200, 220));
  for (int x = 0; x < w; x += 160) {
    QPainterPath chevron;
    chevron.moveTo(x + 20, 30);
    chevron.lineTo(x + 90, band / 2.0);
    chevron.lineTo(x + 20, band - 30);
    chevron.lineTo(x + 60, band - 30);
    chevron.lineTo(x + 130, band / 2.0);
    chevron.lineTo(x + 60, 30);
    chevron.closeSubpath();
    p.drawPath(chevron);
  }
  p.fillRect(QRectF(0, band - 10, w, 10), QColor(16, 50, 70));
  return image;
}

// Kind 7: a square tile repeated unturned: one mosaic stone.
QImage mosaicTile() {
  const int w = 256, h = 256;
  QImage image = clear(w, h);
  QPainter p(&image);
  p.fillRect(QRectF(0, 0, w, h), QColor(236, 228, 210));
  p.fillRect(QRectF(16, 16, w - 32, h - 32), QColor(186, 74, 60));
  p.fillRect(QRectF(72, 72, w - 144, h - 144), QColor(230, 180, 70));
  return image;
}

// Kind 8: the top half of a frame: a band 20 % of the half high (10 % of the
// whole) with 8 % at each side, mirrored into the bottom half.
QImage topHalf() {
  const int w = 1000, h = 400;
  QImage image = clear(w, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, QColor(110, 40, 90));
  sky.setColorAt(1, QColor(200, 90, 120));
  p.fillRect(image.rect(), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 230, 240, 150));
  for (int x = 40; x < w; x += 80)
    p.drawEllipse(QPointF(x, h * 0.1), 14, 14);
  cutWindow(p, QRectF(w * 0.08, h * 0.2, w * 0.84, h));
  return image;
}

struct BuiltIn {
  const char* file;
  const char* name;
  int kind;
  float left, top, width, height;
  std::function<QImage()> draw;
};

const BuiltIn kBorders[] = {
    {"01_Gallery_Mat", "Gallery Mat", 0, 0.12f, 0.15f, 0.76f, 0.70f, galleryMat},
    {"02_Gilded_Rope", "Gilded Rope", 1, 0, 0.6f, 1, 1, [] { return cornerStrip(false); }},
    {"03_Ivory_Flourish", "Ivory Flourish", 2, 0, 0, 1, 1, cornerFlourish},
    {"04_Charcoal_Light", "Charcoal Light", 3, 0.08f, 0.08f, 0.84f, 0.84f,
     [] { return leftHalf(false); }},
    {"05_Slate_Stripes", "Slate Stripes", 4, 0.08f, 0.08f, 0.84f, 0.84f,
     [] { return leftHalf(true); }},
    {"06_Gold_Diamonds", "Gold Diamonds", 5, 0, 0.6f, 1, 1, [] { return cornerStrip(true); }},
    {"07_Blue_Chevrons", "Blue Chevrons", 6, 0, 0.8f, 1, 1, repeatedSegment},
    {"08_Mosaic", "Mosaic", 7, 0, 0.9f, 1, 1, mosaicTile},
    {"09_Plum_Pearls", "Plum Pearls", 8, 0.08f, 0.1f, 0.84f, 0.8f, topHalf},
};

} // namespace

std::vector<std::pair<std::string, QByteArray>> BuiltInBorders() {
  std::vector<std::pair<std::string, QByteArray>> out;
  QTemporaryDir scratch;
  int index = 0;
  for (const BuiltIn& b : kBorders) {
    BorderModuleItem border;
    border.Name = b.name;
    border.Type = b.kind;
    border.Category = 0;
    border.ImageLeft = b.left;
    border.ImageTop = b.top;
    border.ImageWidth = b.width;
    border.ImageHeight = b.height;
    border.Creator = "Plumora Duvida";
    border.CreatedWith = "Plumora Duvida";
    // A fixed date and identity per border, so that every run writes the same bytes.
    border.CreationDate = Date(2024, 6, 1, 10, index, 0);
    char id[40];
    std::snprintf(id, sizeof id, "B0DE2D00-0000-4000-8000-%012d", index + 1);
    border.ID = id;
    border.Image(Picture::FromQImage(b.draw()));
    border.Preview = FrameMaker::RenderPreview(border);
    const std::string file = std::string(b.file) + ".plumBorder";
    const FolderItemRef target = FolderItem::FromPath(
        QDir(scratch.path()).filePath(QString::fromStdString(file)).toStdString());
    if (!border.Save(target)) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), border.LastErrorMessage.c_str());
      std::exit(1);
    }
    QFile written(QString::fromStdString(target->NativePath()));
    written.open(QIODevice::ReadOnly);
    out.emplace_back(file, written.readAll());
    ++index;
  }
  return out;
}
