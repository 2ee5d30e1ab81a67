// Photos the thumbnail and helper tests read: JPEGs written by Qt's own writer.
#pragma once

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

// A JPEG of w x h in the folder: a gradient with a red square.
inline std::string GradientPhoto(const QTemporaryDir& in, const std::string& name, int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 90));
  QPainter(&image).fillRect(w / 4, h / 4, w / 4, h / 4, Qt::red);
  const std::string path = in.filePath(QString::fromStdString(name)).toStdString();
  EXPECT_TRUE(image.save(QString::fromStdString(path), "JPEG", 90));
  return path;
}
