// The framework's Clipboard over the system clipboard. Raw data is filed
// under four-character types; the known ones travel as the desktop's MIME
// types ("furl" as a URI list, "TIFF" and "PNGf" as images), every other
// under a type private to the program.
#pragma once

#include <QImage>
#include <map>
#include <memory>
#include <string>

#include "platform/framework/Object.h"
#include "platform/framework/Picture.h"

class Clipboard;
using ClipboardRef = std::shared_ptr<Clipboard>;

class Clipboard : public Object {
public:
  bool RawDataAvailable(const std::string& type) const;
  // "" when the clipboard holds nothing of the type.
  std::string RawData(const std::string& type) const;
  // Adds to what this object has put on the clipboard so far.
  void AddRawData(const std::string& data, const std::string& type);
  // A picture of any type Qt reads.
  bool PictureAvailable() const;
  // The clipboard's picture; nil when it holds none.
  PictureRef Picture() const;
  // Adds the picture to what this object has put on the clipboard.
  void Picture(const PictureRef& picture);
  bool TextAvailable() const;
  std::string Text() const;
  void SetText(const std::string& text);

  // The MIME type that carries a four-character type.
  static std::string MimeType(const std::string& type);

private:
  void publish();
  std::map<std::string, std::string> added_;
  QImage image_;
};
