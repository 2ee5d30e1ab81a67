// A small iPhoto library of our own, written where a test asks: three events
// of two photos each, the "Library" album of all six and the "Best of" album
// of two, as "iPhoto Library/AlbumData.xml" with an original and a thumbnail
// file per photo. Originals and thumbnails differ in size and colour, so that
// a test tells which one was drawn or opened.
#pragma once

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QString>
#include <string>
#include <vector>

struct PhotoLibraryPhoto {
  const char* key;
  const char* caption; // as shown; the file holds "&" as "&amp;"
  const char* event;
  QRgb thumbnail;
  QRgb original;
};

inline const std::vector<PhotoLibraryPhoto>& PhotoLibraryPhotos() {
  static const std::vector<PhotoLibraryPhoto> photos = {
      {"11", "Sand & Sea", "Beach Day", qRgb(230, 190, 60), qRgb(20, 40, 120)},
      {"12", "Dunes", "Beach Day", qRgb(200, 120, 40), qRgb(30, 90, 160)},
      {"21", "Summit", "Mountains", qRgb(90, 140, 200), qRgb(150, 60, 30)},
      {"22", "Lake", "Mountains", qRgb(40, 160, 150), qRgb(180, 40, 90)},
      {"31", "Bridge", "City", qRgb(170, 60, 170), qRgb(60, 170, 60)},
      {"32", "Market", "City", qRgb(220, 80, 80), qRgb(70, 200, 200)},
  };
  return photos;
}

// Original and thumbnail sizes, landscape.
inline constexpr int kPhotoLibraryOriginalWidth = 320;
inline constexpr int kPhotoLibraryOriginalHeight = 240;
inline constexpr int kPhotoLibraryThumbWidth = 120;
inline constexpr int kPhotoLibraryThumbHeight = 90;

namespace photo_library_detail {

inline QString escaped(const QString& text) {
  return text.toHtmlEscaped();
}

// A picture of one colour with a lighter band across its middle, as a JPEG.
inline bool writePicture(const QString& path, int w, int h, QRgb colour) {
  QDir().mkpath(QFileInfo(path).path());
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  QPainter p(&image);
  p.fillRect(0, h * 2 / 5, w, h / 5, QColor(colour).lighter(130));
  p.end();
  return image.save(path, "JPG", 95);
}

} // namespace photo_library_detail

// Writes the library into pictures (a Pictures folder); the path of its
// "AlbumData.xml", or "" when something could not be written. The photos'
// "DateAsTimerInterval" values are seconds, in the order of the photos, where
// given.
inline std::string WritePhotoLibrary(const std::string& pictures,
                                     const std::vector<double>& seconds = {}) {
  using namespace photo_library_detail;
  const QString library = QString::fromStdString(pictures) + "/iPhoto Library";
  QString images;
  size_t index = 0;
  for (const PhotoLibraryPhoto& photo : PhotoLibraryPhotos()) {
    const double date = index < seconds.size() ? seconds[index]
                                               : 400000000.0 + QString(photo.key).toInt() * 86400.0;
    ++index;
    const QString name = QString("IMG_%1.jpg").arg(photo.key);
    const QString original = library + "/Originals/2013/" + photo.event + "/" + name;
    const QString thumb = library + "/Data/2013/" + photo.event + "/" + name;
    if (!writePicture(original, kPhotoLibraryOriginalWidth, kPhotoLibraryOriginalHeight,
                      photo.original) ||
        !writePicture(thumb, kPhotoLibraryThumbWidth, kPhotoLibraryThumbHeight, photo.thumbnail))
      return "";
    images += QString("<key>%1</key><dict>"
                      "<key>MediaType</key><string>Image</string>"
                      "<key>Caption</key><string>%2</string>"
                      "<key>GUID</key><string>G%1</string>"
                      "<key>DateAsTimerInterval</key><real>%3</real>"
                      "<key>ImagePath</key><string>%4</string>"
                      "<key>ThumbPath</key><string>%5</string></dict>\n")
                  .arg(photo.key, escaped(photo.caption))
                  .arg(date, 0, 'f', 0)
                  .arg(escaped(original), escaped(thumb));
  }
  auto keyList = [](const std::vector<const char*>& keys) {
    QString list = "<key>KeyList</key><array>";
    for (const char* key : keys)
      list += QString("<string>%1</string>").arg(key);
    return list + "</array>";
  };
  const QString xml =
      QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
              "<plist version=\"1.0\"><dict>\n"
              "<key>Application Version</key><string>8.1.2 (424)</string>\n"
              "<key>List of Albums</key><array>\n"
              "<dict><key>AlbumId</key><integer>1</integer>"
              "<key>AlbumName</key><string>Library</string>"
              "<key>Master</key><true/>%1</dict>\n"
              "<dict><key>AlbumId</key><integer>2</integer>"
              "<key>AlbumName</key><string>Best of</string>"
              "<key>Album Type</key><string>Regular</string>%2</dict>\n"
              "</array>\n<key>List of Rolls</key><array>\n"
              "<dict><key>RollID</key><integer>10</integer>"
              "<key>RollName</key><string>Beach Day</string>%3</dict>\n"
              "<dict><key>RollID</key><integer>20</integer>"
              "<key>RollName</key><string>Mountains</string>%4</dict>\n"
              "<dict><key>RollID</key><integer>30</integer>"
              "<key>RollName</key><string>City</string>%5</dict>\n"
              "</array>\n<key>Master Image List</key><dict>\n%6</dict>\n</dict></plist>\n")
          .arg(keyList({"11", "12", "21", "22", "31", "32"}), keyList({"21", "32"}),
               keyList({"11", "12"}), keyList({"21", "22"}), keyList({"31", "32"}), images);
  const QString path = library + "/AlbumData.xml";
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(xml.toUtf8()) < 0)
    return "";
  return path.toStdString();
}
