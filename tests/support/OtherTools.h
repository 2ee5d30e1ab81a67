// Image files made by other projects' tools (ImageMagick, libtiff's tools,
// Ghostscript) through scripts/make-odd-images, and those tools' own decodes,
// for tests that hold the program's readers to them.
#pragma once

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/imageio/ImageReader.h"

namespace OtherTools {

// Runs a program found on PATH; true when it ended by itself with status 0,
// with what it printed on its standard output in output.
inline bool Run(const std::string& program, const std::vector<std::string>& args,
                std::string* output = nullptr) {
  QProcess p;
  QStringList list;
  for (const std::string& a : args)
    list << QString::fromStdString(a);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(QString::fromStdString(program), list);
  const bool ok =
      p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (ok && output)
    *output = p.readAllStandardOutput().toStdString();
  return ok;
}

// Runs shell commands in the folder; true when they ended with status 0,
// with what they printed (both streams) in printed.
inline bool Shell(const QString& folder, const std::string& commands, std::string& printed) {
  QProcess p;
  p.setWorkingDirectory(folder);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("bash"), {QStringLiteral("-c"), QString::fromStdString(commands)});
  const bool ok =
      p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  printed = p.readAll().toStdString();
  return ok;
}

// A folder for the whole test program, outside the temporary folders that
// test fixtures make and remove.
inline QTemporaryDir& ProgramFolder() {
  static QTemporaryDir dir(QStringLiteral("/tmp/pd-other-tools-XXXXXX"));
  return dir;
}

// The folder scripts/make-odd-images made (without its huge EPS pages), once
// per test program; empty when the script failed.
inline const std::string& OddImages() {
  QTemporaryDir& dir = ProgramFolder();
  static const std::string made = [&dir] {
    const char* fixtures = std::getenv("PD_TEST_FIXTURES");
    const std::string script =
        std::string(fixtures ? fixtures : ".") + "/../../scripts/make-odd-images";
    const std::string folder = dir.path().toStdString() + "/odd";
    return dir.isValid() && Run(script, {folder, "--small"}) ? folder : std::string();
  }();
  return made;
}

inline std::string OddImage(const std::string& name) {
  return OddImages() + "/" + name;
}

// A file of the tools' own in a folder of this program's.
inline std::string Scratch(const std::string& name) {
  return ProgramFolder().path().toStdString() + "/" + name;
}

// ImageMagick's decode of the first image of a file (or the one a "[n]"
// after its path names), turned as the file says (RGBA, straight alpha, or
// opaque when ImageMagick finds no alpha in it, whatever an unused alpha
// held); null when it cannot read it.
inline QImage ImageMagickDecode(const std::string& path) {
  static int made = 0;
  const std::string png = Scratch("magick-" + std::to_string(++made) + ".png");
  const std::string image = !path.empty() && path.back() == ']' ? path : path + "[0]";
  std::string alpha;
  if (!Run("convert", {image, "-format", "%A", "info:"}, &alpha))
    return {};
  const std::string kind = alpha == "False" || alpha == "Undefined" ? "PNG24:" : "PNG32:";
  if (!Run("convert", {image, "-auto-orient", "-depth", "8", kind + png}))
    return {};
  return QImage(QString::fromStdString(png));
}

// libtiff's own decode of a TIFF: what its RGBA interface gives (tiff2rgba).
inline QImage LibtiffDecode(const std::string& path) {
  static int made = 0;
  const std::string tiff = Scratch("libtiff-" + std::to_string(++made) + ".tif");
  if (!Run("tiff2rgba", {"-c", "none", path, tiff}))
    return {};
  return ImageMagickDecode(tiff);
}

// How the pixels show over black: each colour times its alpha, opaque.
inline QImage OverBlack(const QImage& image) {
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const int a = qAlpha(row[x]);
      auto times = [a](int c) { return (c * a + 127) / 255; };
      row[x] = qRgb(times(qRed(row[x])), times(qGreen(row[x])), times(qBlue(row[x])));
    }
  }
  return out;
}

// The one image of the file's bytes, wholly read by the program's reader;
// null, with why, when they hold another count of images or the reader fails.
inline PixelBuffer ReadOnlyImage(std::shared_ptr<EncodedSource> source, std::string* why) {
  auto r = ImageReader::Open(std::move(source));
  if (!r || r->count() != 1) {
    *why = "the reader found " + std::to_string(r ? r->count() : 0) + " images";
    return {};
  }
  PixelBuffer px = r->decode(0);
  if (r->statusAt(0) != ImageReader::StatusComplete || px.isNull()) {
    *why = r->failureAt(0);
    return {};
  }
  return px;
}

} // namespace OtherTools
