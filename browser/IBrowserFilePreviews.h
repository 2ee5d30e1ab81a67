// The program's own style and border files as the browser shows them: their
// preview and the facts of their report. The borders' reader installs its
// own at start-up; until then borders give nothing.
#pragma once
#include "platform/framework/Date.h"
#include "platform/framework/FolderItem.h"
#include <QImage>
#include <memory>
#include <optional>
#include <string>

struct BrowserFileFacts {
  QImage preview;
  std::string Name;
  std::string Creator;
  std::string ContactLink;
  Date CreationDate;
  std::string Description;
};

class IBrowserFilePreviews {
public:
  virtual ~IBrowserFilePreviews() = default;
  // Nothing when the file does not load. GUI thread.
  virtual std::optional<BrowserFileFacts> LoadStyle(const FolderItemRef& file) = 0;
  virtual std::optional<BrowserFileFacts> LoadBorder(const FolderItemRef& file) = 0;
  // The border file's stored preview read from its bytes alone; a null image
  // when there is none. Called on the thumbnail workers, several at once.
  virtual QImage BorderPreview(const std::string& path) = 0;

  // The installed reader (the built-in one until another is installed); nil restores it.
  static std::shared_ptr<IBrowserFilePreviews> Current();
  static void Install(std::shared_ptr<IBrowserFilePreviews> previews);
};
