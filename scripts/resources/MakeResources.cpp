// Writes the built-in content that is made by code, from one table: each row
// is a file under resources/ and the function that makes its bytes. Layout
// files are written as text; pictures are drawn here. Every run writes the
// same bytes, and a file whose bytes are unchanged is left alone.
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>

namespace {

// ---- Layout files: the type line, then one entry per line.

QByteArray layoutFile(std::initializer_list<const char*> lines) {
  QByteArray out = "KVPLcLay\n";
  for (const char* line : lines) {
    out += line;
    out += '\n';
  }
  return out;
}

// ---- The folding guide of the photo cube.

constexpr int kStepW = 640, kStepH = 420;
const QColor kFaces[6] = {QColor(0xE5, 0x8E, 0x73), QColor(0x7F, 0xB0, 0x69),
                          QColor(0x6C, 0x9B, 0xD2), QColor(0xF2, 0xC1, 0x4E),
                          QColor(0xB3, 0x88, 0xC9), QColor(0x5C, 0xBF, 0xB5)};
const QColor kInk(0x33, 0x33, 0x33);

QImage canvas() {
  QImage img(kStepW, kStepH, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// The faces' top-left corners of the cube's net, in units of one face.
const QPointF kNet[6] = {{1, 0}, {1, 1}, {0, 1}, {2, 1}, {1, 2}, {1, 3}};

// The net with tabs; face side f, top-left corner at origin.
void drawNet(QPainter& p, QPointF origin, double f, bool tabs, bool dashedFolds) {
  const double u = f / 5;
  QPen ink(kInk, 2);
  if (tabs) {
    p.setPen(ink);
    p.setBrush(QColor(0xEE, 0xEE, 0xEE));
    auto tab = [&](QPointF a, QPointF b, QPointF out) {
      const QPointF along = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y()) * u;
      p.drawPolygon(QPolygonF({a, a + along + out * u, b - along + out * u, b}));
    };
    auto at = [&](int face, double dx, double dy) {
      return origin + QPointF((kNet[face].x() + dx) * f, (kNet[face].y() + dy) * f);
    };
    tab(at(2, 0, 0), at(2, 1, 0), {0, -1});
    tab(at(2, 0, 0), at(2, 0, 1), {-1, 0});
    tab(at(2, 0, 1), at(2, 1, 1), {0, 1});
    tab(at(3, 0, 0), at(3, 1, 0), {0, -1});
    tab(at(3, 1, 0), at(3, 1, 1), {1, 0});
    tab(at(3, 0, 1), at(3, 1, 1), {0, 1});
    tab(at(5, 0, 1), at(5, 1, 1), {0, 1});
  }
  for (int i = 0; i < 6; ++i) {
    p.setPen(dashedFolds ? QPen(kInk, 2, Qt::DashLine) : ink);
    p.setBrush(kFaces[i]);
    p.drawRect(QRectF(origin + kNet[i] * f, QSizeF(f, f)));
  }
}

void arrow(QPainter& p, QPointF from, QPointF to, QPointF bend) {
  QPainterPath path(from);
  path.quadTo(bend, to);
  p.setPen(QPen(kInk, 3));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  const QPointF d = to - bend;
  const double len = std::hypot(d.x(), d.y());
  const QPointF back = d / len * 14, side(-back.y() / 2, back.x() / 2);
  p.setBrush(kInk);
  p.drawPolygon(QPolygonF({to, to - back + side, to - back - side}));
}

// Step 1: cut the net out of the page along the dashed line.
QImage step1() {
  QImage img = canvas();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0xBB, 0xBB, 0xBB), 2));
  p.setBrush(QColor(0xFA, 0xFA, 0xF5));
  p.drawRect(QRectF(150, 10, 300, 400));
  drawNet(p, {210, 30}, 60, true, false);
  p.setPen(QPen(QColor(0xD0, 0x30, 0x30), 2, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(190, 20, 220, 270), 10, 10);
  // Scissors.
  p.setPen(QPen(kInk, 4));
  p.drawEllipse(QPointF(500, 300), 18, 18);
  p.drawEllipse(QPointF(500, 350), 18, 18);
  p.drawLine(QPointF(515, 310), QPointF(590, 345));
  p.drawLine(QPointF(515, 340), QPointF(590, 305));
  arrow(p, {560, 270}, {420, 150}, {540, 160});
  return img;
}

// Step 2: fold the tabs back, then fold along the lines between the pictures.
QImage step2() {
  QImage img = canvas();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawNet(p, {200, 20}, 75, true, true);
  arrow(p, {170, 130}, {170, 40}, {110, 80});
  arrow(p, {470, 130}, {470, 40}, {530, 80});
  arrow(p, {360, 330}, {460, 260}, {470, 330});
  return img;
}

// Step 3: glue the tabs to the matching sides: the finished cube.
QImage step3() {
  QImage img = canvas();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(320, 220);
  const double s = 130;
  const QPointF up(0, -s), left(-s * 0.87, s * 0.5), right(s * 0.87, s * 0.5);
  p.setPen(QPen(kInk, 3));
  p.setBrush(kFaces[0]);
  p.drawPolygon(QPolygonF({c, c - right, c - right - left, c - left}));
  p.setBrush(kFaces[2]);
  p.drawPolygon(QPolygonF({c, c - right, c - right - up, c - up}));
  p.setBrush(kFaces[3]);
  p.drawPolygon(QPolygonF({c, c - left, c - left - up, c - up}));
  // Glue along the edges that close the cube last.
  p.setPen(QPen(QColor(0x99, 0x99, 0x99), 1));
  p.setBrush(QColor(0xFF, 0xFF, 0xF0));
  for (int i = 1; i <= 5; ++i) {
    p.drawEllipse(c - left * (i / 6.0), 6, 6);
    p.drawEllipse(c - right * (i / 6.0), 6, 6);
  }
  return img;
}

QByteArray jpeg(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 90);
  return bytes;
}

// ---- The table: a file under resources/ and what makes it.

struct Resource {
  const char* path;
  std::function<QByteArray()> make;
};

const Resource kResources[] = {
    {"CombinerLayouts/TwoOfAKind.cLay",
     [] {
       return layoutFile({
           "Name: Two of a Kind",
           "Description: Two photos side by side with a caption",
           "Creator: Plumora Duvida",
           "CreatedBy: Plumora Duvida",
           "CreatedDate: 2024-5-1-10-0-0",
           "ID: 6E1F2A40-7C3B-4D1E-9A52-0B8C3D4E5F61",
           "PageOrientation: Landscape",
           "Rect: 0,0,100,100\tF5F0E6\tF5F0E6\t0\t0\t100\t0",
           "Shadow: 5,8,40,70\t1\t1.2\t1.5",
           "Shadow: 55,8,40,70\t1\t1.2\t1.5",
           "Image: 5,8,40,70\t\tFFFFFF\t1\t0\t100",
           "Image: 55,8,40,70\t\tFFFFFF\t1\t0\t100",
           "Text: 5,82,90,12\t333333\tHelvetica\t0\tSummer: the coast\t0\t100",
       });
     }},
    {"CombinerLayouts/GalleryMat.cLay",
     [] {
       return layoutFile({
           "Name: Gallery Mat",
           "Description: One photo in a wide mat with a rounded frame and a title",
           "Creator: Plumora Duvida",
           "CreatedBy: Plumora Duvida",
           "CreatedDate: 2024-5-1-10-5-0",
           "ID: 1A2B3C4D-5E6F-4701-8293-A4B5C6D7E8F9",
           "PageOrientation: Portrait",
           "Rect: 0,0,100,100\tFFFFFF\tFFFFFF\t0\t0\t100\t0",
           "Rect: 7,5,86,74\tE8E2D6\t8C7B5E\t300\t0\t100\t3",
           "Shadow: 13,9,74,60\t1\t1.2\t1.5",
           "Image: 13,9,74,60\t\tFFFFFF\t0.5\t0\t100",
           "Text: 10,82,80,6\t3A3A3A\tVerdana\t36\tOur Favourite Moment\t0\t100",
           "Text: 25,90,50,4\t8C7B5E\tHelvetica\t0\tframed with Plumora Duvida\t0\t100",
       });
     }},
    {"CombinerLayouts/Triptych.cLay",
     [] {
       return layoutFile({
           "Name: Triptych",
           "Description: Three tall photos on a night-blue page with soft circles",
           "Creator: Plumora Duvida",
           "CreatedBy: Plumora Duvida",
           "CreatedDate: 2024-5-1-10-10-0",
           "ID: 2B3C4D5E-6F70-4812-93A4-B5C6D7E8F901",
           "PageOrientation: Landscape",
           "Rect: 0,0,100,100\t1E2A38\t1E2A38\t0\t0\t100\t0",
           "Oval: -12,-25,45,70\t2C3E50\t2C3E50\t0\t0\t100",
           "Oval: 70,55,40,70\t2C3E50\t34495E\t200\t0\t100",
           "Shadow: 4,12,28,66\t1\t1.2\t1.5",
           "Shadow: 36,12,28,66\t1\t1.2\t1.5",
           "Shadow: 68,12,28,66\t1\t1.2\t1.5",
           "Image: 4,12,28,66\t\tF2F2F2\t0.4\t0\t100",
           "Image: 36,12,28,66\t\tF2F2F2\t0.4\t0\t100",
           "Image: 68,12,28,66\t\tF2F2F2\t0.4\t0\t100",
           "Text: 20,83,60,9\tF2F2F2\tHelvetica\t0\tMorning, Noon and Night\t0\t100",
       });
     }},
    {"CombinerLayouts/FourSeasons.cLay",
     [] {
       return layoutFile({
           "Name: Four Seasons",
           "Description: Four photos pinned slightly askew, with a title",
           "Creator: Plumora Duvida",
           "CreatedBy: Plumora Duvida",
           "CreatedDate: 2024-5-1-10-15-0",
           "ID: 3C4D5E6F-7081-4923-A4B5-C6D7E8F90112",
           "PageOrientation: Portrait",
           "Rect: 0,0,100,100\tFBF7EE\tFBF7EE\t0\t0\t100\t0",
           "Rect: 4,3,92,10\tC8553D\tC8553D\t0\t0\t100\t1.5",
           "Text: 6,4,88,8\tFFFFFF\tVerdana\t0\tThe Year Around Us\t0\t100",
           "Shadow: 6,16,40,36\t1\t1.2\t1.5",
           "Shadow: 52,16,40,36\t1\t1.2\t1.5",
           "Shadow: 6,57,40,36\t1\t1.2\t1.5",
           "Shadow: 52,57,40,36\t1\t1.2\t1.5",
           "Image: 6,16,40,36\t\tFFFFFF\t0\t-3\t100",
           "Image: 52,16,40,36\t\tFFFFFF\t0\t2\t100",
           "Image: 6,57,40,36\t\tFFFFFF\t0\t3\t100",
           "Image: 52,57,40,36\t\tFFFFFF\t0\t-2\t100",
           "Oval: 45,52,10,6\tC8553D\t8E3B2A\t200\t0\t100",
       });
     }},
    {"CombinerLayouts/Scrapbook.cLay",
     [] {
       return layoutFile({
           "Name: Scrapbook",
           "Description: Five photos scattered on a page with notes and stickers",
           "Creator: Plumora Duvida",
           "CreatedBy: Plumora Duvida",
           "CreatedDate: 2024-5-1-10-20-0",
           "ID: 4D5E6F70-8192-4A34-B5C6-D7E8F9011223",
           "PageOrientation: Landscape",
           "Rect: 0,0,100,100\tEFE6D2\tEFE6D2\t0\t0\t100\t0",
           "Rect: 62,6,34,16\tFFF59D\tE0C341\t100\t4\t100\t1",
           "Text: 63,9,32,10\t5D4037\tHelvetica\t0\tWhat a trip!\t4\t100",
           "Shadow: 4,7,30,38\t1\t1.2\t1.5",
           "Image: 4,7,30,38\t\tFFFFFF\t0\t-6\t100",
           "Shadow: 36,11,22,30\t1\t1.2\t1.5",
           "Image: 36,11,22,30\t\tFFFFFF\t0\t5\t100",
           "Shadow: 7,53,26,38\t1\t1.2\t1.5",
           "Image: 7,53,26,38\t\tFFFFFF\t0\t4\t100",
           "Shadow: 37,49,32,40\t1\t1.2\t1.5",
           "Image: 37,49,32,40\t\tFFFFFF\t0\t-3\t100",
           "Shadow: 73,31,22,34\t1\t1.2\t1.5",
           "Image: 73,31,22,34\t\tFFFFFF\t0\t7\t100",
           "Oval: 72,72,12,16\tE57373\tC62828\t200\t0\t100",
           "Oval: 86,80,8,11\t81C784\t388E3C\t200\t0\t100",
           "Text: 72,92,26,5\t5D4037\tVerdana\t24\tsummer 2024\t-8\t100",
       });
     }},
    {"CombinerLayouts/ContactSheet.cLay",
     [] {
       return layoutFile({
           "Name: Contact Sheet",
           "Description: Nine photos in three rows under a title",
           "Creator: Plumora Duvida",
           "CreatedBy: Plumora Duvida",
           "CreatedDate: 2024-5-1-10-25-0",
           "ID: 5E6F7081-92A3-4B45-C6D7-E8F901122334",
           "PageOrientation: Portrait",
           "Rect: 0,0,100,100\t202020\t202020\t0\t0\t100\t0",
           "Text: 5,2,90,6\tEEEEEE\tMonaco\t0\tCONTACT SHEET\t0\t100",
           "Image: 5,10,28,28\t\tEEEEEE\t0.3\t0\t100",
           "Image: 36,10,28,28\t\tEEEEEE\t0.3\t0\t100",
           "Image: 67,10,28,28\t\tEEEEEE\t0.3\t0\t100",
           "Image: 5,40,28,28\t\tEEEEEE\t0.3\t0\t100",
           "Image: 36,40,28,28\t\tEEEEEE\t0.3\t0\t100",
           "Image: 67,40,28,28\t\tEEEEEE\t0.3\t0\t100",
           "Image: 5,70,28,28\t\tEEEEEE\t0.3\t0\t100",
           "Image: 36,70,28,28\t\tEEEEEE\t0.3\t0\t100",
           "Image: 67,70,28,28\t\tEEEEEE\t0.3\t0\t100",
           "Rect: 88,1.5,7,7\tD32F2F\tD32F2F\t0\t0\t100\t3.5",
       });
     }},
    {"PlumoraCube/Step1.jpg", [] { return jpeg(step1()); }},
    {"PlumoraCube/Step2.jpg", [] { return jpeg(step2()); }},
    {"PlumoraCube/Step3.jpg", [] { return jpeg(step3()); }},
};

bool write(const QString& path, const QByteArray& bytes) {
  QFile existing(path);
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
    return true;
  existing.close();
  QDir().mkpath(QFileInfo(path).path());
  QFile out(path);
  return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-resources <resources folder>\n");
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]);
  int failed = 0;
  for (const Resource& r : kResources) {
    const QString path = root + "/" + r.path;
    if (!write(path, r.make())) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ++failed;
    } else {
      std::printf("%s\n", r.path);
    }
  }
  return failed ? 1 : 0;
}
