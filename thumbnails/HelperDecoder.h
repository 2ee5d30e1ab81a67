// The image reader's decoding in helper processes: every picture and
// thumbnail of a file the program reads (apart from its own resources) is
// made by a reader in a helper, under the limits of the road it is read on
// (PictureRoad), its pixels mapped from the memory file the helper made; an
// icon's pictures are listed there too. A helper that fails costs that one
// picture: the reason names what happened, the file is not read again for it
// while it is unchanged (ReadFailures) but by the user's own open, and on a
// road whose caller does not say so a message tells the user. On the GUI
// thread only the editor's open waits for a helper (every window asks
// PictureRequests instead): the windows go on painting meanwhile, and the
// user's input goes nowhere but to its Cancel (its panel, Escape, Ctrl+.)
// and to the commands that leave or quit, which cancel it first.
// Helpers are kept for the next read while idle; a road that asks for a fresh
// one (the editor's open) gets a process no other file has used, started
// ahead, so that nothing a file left in a helper changes how the next reads.
// Any thread.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
  // Told after each read a helper answered (on the thread that read): the
  // file's path and the helper's resident peak so far in bytes, as /proc has
  // it (a fresh helper's is the read's own). For the program's checkpoints.
  std::function<void(const std::string& path, uint64_t peakBytes)> readPeak;
  // A window that takes the mouse while a cancellable read waits on the GUI
  // thread (the panel with its Cancel).
  static constexpr const char* kTakesInputWhileReading = "pdTakesInputWhileReading";
  // The menu commands (by item name) that leave or quit: their keys during
  // a cancellable read cancel it and then run the command. Set at start-up.
  static inline std::vector<std::string> leavingCommands;

  // Starts a fresh helper ahead of the next read that asks for one (the
  // process starts beside the caller, which does not wait for it); once an
  // open has read a picture, the helper makes the memory for the next of its
  // size meanwhile, on a thread of its own.
  void Prepare();
  // The helper processes that live now, busy or idle.
  std::vector<pid_t> HelperPids() const;

  bool Contains(const ImageReader& reader) const override;
  PixelBuffer Decode(const ImageReader& reader, int index,
                     const ImageReader::ThumbnailOptions* thumbnail, ImageReader::Status& status,
                     std::string& why) override;
  bool List(const ImageReader& reader, std::vector<Listed>& images, ImageReader::Status& status,
            std::string& why) override;

private:
  // A helper for one read: one no file has used yet when asked (a fresh
  // process, started ahead where one waits), else preferably one that has.
  std::unique_ptr<ThumbnailHelper> take(bool fresh);
  // Keeps a helper after a read for the next, or ends it (retire) and starts
  // a fresh one ahead of the next read that asks for one.
  void giveBack(std::unique_ptr<ThumbnailHelper> helper, bool retire);
  // Prepare, ending the retired helper (when given) on its thread.
  void prepare(std::unique_ptr<ThumbnailHelper> retired);
  // Tells tell of a failed read of the file at path once the command that
  // read it is over.
  void tellLater(const std::string& path, const std::string& why) const;
  // Tells readPeak the peak of the helper that read the named file, when
  // its read ended with its answer.
  void tellPeak(ThumbnailHelper& helper, ThumbnailHelper::Outcome outcome,
                const std::string& name) const;

  struct Kept {
    std::unique_ptr<ThumbnailHelper> helper;
    bool used = false;
  };
  std::string program_;
  std::vector<std::string> trusted_;
  mutable std::mutex mutex_;
  std::vector<Kept> idle_;
  std::vector<ThumbnailHelper*> busy_;
  // The bytes of the last picture an open read, which the next fresh helper
  // makes room for ahead, and the thread that has it do so (reads that ask
  // for a fresh helper come from the GUI thread and from PictureRequests'
  // threads: preparingMutex_ keeps the thread, and is never taken by it).
  std::size_t lastOpenBytes_ = 0;
  std::mutex preparingMutex_;
  std::thread preparing_;
};
