// The image reader's decoding in helper processes: every picture and
// thumbnail of a file the program reads (apart from its own resources) is
// made by a reader in a helper, under the limits of the road it is read on
// (PictureRoad), its pixels mapped from the memory file the helper made. A
// helper that fails costs that one picture: the reason names what happened,
// the file is not read again for it while it is unchanged (ReadFailures), and
// on a road whose caller does not say so a message tells the user. On the
// GUI thread the windows go on painting while a helper reads; user input
// waits, but the Cancel of a cancellable road (its panel, Escape, Ctrl+.).
// Helpers are kept for the next read while idle. Any thread.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/imageio/ImageReader.h"
#include "thumbnails/ThumbnailHelper.h"

class HelperDecoder : public ImageReader::ContainedDecoder {
public:
  explicit HelperDecoder(std::string program = ThumbnailHelper::DefaultProgram());
  ~HelperDecoder() override;

  // Installs a decoder of this program's files as the image reader's and
  // answers it; files under the trusted folders are read in the program.
  static std::shared_ptr<HelperDecoder> Install(std::vector<std::string> trustedFolders);
  // Reads in the program again.
  static void Uninstall();

  // What tells the user of a helper's failure on a road whose caller does
  // not: the file's path and the reason, on the GUI thread.
  std::function<void(const std::string& path, const std::string& why)> tell;
  // A window that takes the mouse while a cancellable read waits on the GUI
  // thread (the panel with its Cancel).
  static constexpr const char* kTakesInputWhileReading = "pdTakesInputWhileReading";

  // Starts a helper ahead of the first read, off the caller's thread.
  void Prepare();
  // The helper processes that live now, busy or idle.
  std::vector<pid_t> HelperPids() const;

  bool Contains(const ImageReader& reader) const override;
  PixelBuffer Decode(const ImageReader& reader, int index,
                     const ImageReader::ThumbnailOptions* thumbnail, ImageReader::Status& status,
                     std::string& why) override;

private:
  std::unique_ptr<ThumbnailHelper> take();
  void giveBack(std::unique_ptr<ThumbnailHelper> helper);

  std::string program_;
  std::vector<std::string> trusted_;
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<ThumbnailHelper>> idle_;
  std::vector<ThumbnailHelper*> busy_;
};
