// One border: a frame picture drawn over any photo, the window of the frame
// in which the photo sits, the frame kind and the border's details and small
// preview, kept in a border file of its own. The frame picture is read from
// the file only when it is needed and can be let go again. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "graphics/CGImage.h"
#include "platform/framework/Color.h"
#include "platform/framework/Date.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Picture.h"

class BinaryStream;
class BorderModuleItem;
using BorderModuleItemRef = std::shared_ptr<BorderModuleItem>;

class BorderModuleItem {
public:
  static PD_LOCALIZED(kErrorMessageEncodingFailed, "BorderModuleItem.kErrorMessageEncodingFailed",
                      "The file \"<filename>\" cannot be saved because its frame picture could not "
                      "be encoded.");

  // The file's version byte as Save writes it.
  static constexpr uint8_t kVersion = 2;
  // The strip of the pieced kinds is the frame picture at this factor.
  static constexpr double kStripFactor = 0.15625;
  // A frame picture may be at most this many pixels on a side; the size a
  // file claims for it is checked before any of its pixels is made.
  static constexpr int32_t kMaxFrameSide = 8192;

  // The current date, the running program's CreatedWith and a new ID.
  BorderModuleItem();
  virtual ~BorderModuleItem() = default;

  std::string Name;
  // The frame kind, 0 to 8 (the file keeps the low 8 bits).
  int32_t Type = 0;
  // The photo's window, as fractions of the framed picture.
  float ImageLeft = 0.0f;
  float ImageTop = 0.0f;
  float ImageWidth = 1.0f;
  float ImageHeight = 1.0f;
  // 0 to 4 name the library's categories (the file keeps the low 8 bits).
  int32_t Category = 0;
  FolderItemRef File;
  Date CreationDate;
  std::string Creator;
  std::string CreatedWith;
  std::string ContactLink;
  std::string ID;
  // Why the last Save failed; empty after one that wrote its file.
  std::string LastErrorMessage;
  // Why the last Load, LoadBytes, LoadDrawable or Image failed, in plain
  // words that end a sentence.
  std::string LastFailure;
  CGImagePtr Preview;
  // The version of the file last read or written; decides how the frame
  // picture's bytes decode.
  int32_t DataVersion = 0;

  // Reads a border file into this border, all of it checked before anything
  // changes; false when it is no border file, cannot be read or is damaged.
  // The frame picture is not read.
  virtual bool Load(const FolderItemRef& file);
  // Reads border file bytes as Load does; file is what File becomes.
  bool LoadBytes(const std::string& bytes, const FolderItemRef& file);
  // Load, then the frame picture read once to see that it can be drawn and
  // let go again: false also for a border whose frame cannot be drawn.
  bool LoadDrawable(const FolderItemRef& file);
  // Why a frame picture of this size is refused; empty when it is not.
  static std::string FrameSizeRefusal(int64_t width, int64_t height);
  // Draws this border into picture in place (the frame renderer).
  virtual void Apply(PictureRef& picture, const Color& background, int32_t rotation, double scale);
  // Writes this border as a version-2 border file to file (File when nil),
  // replacing the old file only once the new one is whole. False when the
  // write check refused the target (it showed its dialog) or, with
  // LastErrorMessage saying why, when it could not be written. File is not
  // changed.
  virtual bool Save(const FolderItemRef& file = nullptr);
  // Gives a new border a free File in the user's border folder; creates nothing.
  virtual void GenerateFile();
  // The frame picture, read from File on first use; nil when there is none,
  // and, with why in LastFailure, when it cannot be read or claims a side
  // longer than kMaxFrameSide.
  virtual PictureRef Image();
  virtual void Image(const PictureRef& picture) { mImage = picture; }
  virtual void DischargeHighRes() { mImage = nullptr; }
  virtual bool hasHighRes() const { return static_cast<bool>(mImage); }
  // Whether the file read last holds frame picture bytes for Image to read.
  bool HasFrameBytes() const { return iDataLength > 0; }

  // One drawing step of a pieced frame, for tests: the piece with the turns
  // and mirrors made of it ("G x r90"), its source rectangle and where it went.
  struct FrameStep {
    std::string piece;
    int sx, sy, sw, sh;
    int x, y, w, h;
  };
  using FrameRecorder = std::function<void(const FrameStep&)>;
  // Draws a pieced frame kind (1, 5, 6, 7) of frame picture frame over
  // picture, its pieces at scale.
  static void DrawPiecedFrame(Picture& picture, const PictureRef& frame, int32_t kind, double scale,
                              const FrameRecorder& record = {});

private:
  bool read(BinaryStream& in, const FolderItemRef& file);
  // The frame picture's bytes in File, checked against the file; nothing when
  // they cannot be read.
  std::optional<std::string> frameBytes() const;

  PictureRef mImage;
  // Where the frame picture's bytes begin in File, and how many there are.
  uint64_t iDataPos = 0;
  uint32_t iDataLength = 0;
};
