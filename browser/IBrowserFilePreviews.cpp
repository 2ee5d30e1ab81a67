/*
 * Holds the reader that the browser asks for file previews, starting with a built-in one that
 * knows styles only. Current and Install share a mutex, so worker threads may ask while the reader
 * is being changed.
 */
#include "browser/IBrowserFilePreviews.h"

#include <mutex>

#include "styles/RuzUvozoRididi.h"

namespace {

// Styles through their own reader; borders give nothing until their reader is installed.
class BuiltInPreviews : public IBrowserFilePreviews {
public:
  std::optional<BrowserFileFacts> LoadStyle(const FolderItemRef& file) override {
    RuzUvozoRididi style;
    if (!style.Load(file))
      return std::nullopt;
    BrowserFileFacts facts;
    // A deep copy, so that the facts own their pixels once the local style is gone.
    if (PictureRef p = style.Preview())
      facts.preview = p->image().copy();
    facts.Name = style.Name;
    facts.Creator = style.Creator;
    facts.ContactLink = style.ContactLink;
    facts.CreationDate = style.CreationDate;
    facts.Description = style.Description;
    return facts;
  }
  std::optional<BrowserFileFacts> LoadBorder(const FolderItemRef&) override { return std::nullopt; }
  QImage BorderPreview(const std::string&) override { return {}; }
};

std::mutex& installMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<IBrowserFilePreviews>& installed() {
  static std::shared_ptr<IBrowserFilePreviews> p = std::make_shared<BuiltInPreviews>();
  return p;
}

} // namespace

std::shared_ptr<IBrowserFilePreviews> IBrowserFilePreviews::Current() {
  std::lock_guard<std::mutex> lock(installMutex());
  // The caller gets its own share of the reader, which keeps it alive through a later Install.
  return installed();
}

void IBrowserFilePreviews::Install(std::shared_ptr<IBrowserFilePreviews> previews) {
  std::lock_guard<std::mutex> lock(installMutex());
  installed() = previews ? std::move(previews) : std::make_shared<BuiltInPreviews>();
}
