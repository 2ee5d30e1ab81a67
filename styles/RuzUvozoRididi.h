// One 1-Click style: a whole effect stack (the processor's style data) saved
// under a name, with its author, category, creation date and preview, read
// from and written to a style file. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/framework/Date.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Object.h"
#include "platform/framework/Picture.h"

class RuzUvozoRididi;
using RuzUvozoRididiRef = std::shared_ptr<RuzUvozoRididi>;

class RuzUvozoRididi : public Object {
public:
  // The current date, the running program's CreatedWith and a new ID.
  RuzUvozoRididi();
  ~RuzUvozoRididi() override = default;
  RuzUvozoRididi(const RuzUvozoRididi&) = default;
  RuzUvozoRididi& operator=(const RuzUvozoRididi&) = default;

  static PD_LOCALIZED(kDefaultName, "RuzUvozoRididi.kDefaultName", "Untitled");
  static PD_LOCALIZED(kErrorMessageTextTooLong, "RuzUvozoRididi.kErrorMessageTextTooLong",
                      "The file \"<filename>\" cannot be saved because one of the style's texts is "
                      "longer than 65535 bytes. Please shorten it before trying again.");

  std::string Creator;
  Date CreationDate;
  std::string ContactLink;
  // The processor's style data of the saved stack, kept as opaque bytes.
  std::string StyleData;
  // Identity within one run; never written, so every read gives a new one.
  std::string ID;
  std::string CreatedWith;
  // 0 to 5 name the catalogue's categories; the file keeps the low 8 bits.
  int32_t Category = 0;
  FolderItemRef File;
  std::string LastErrorMessage;
  // Why the last Load or LoadBytes failed, in plain words that end a
  // sentence; empty when the file check showed its dialog instead.
  std::string LastFailure;
  std::string Name;
  std::string Description;

  // Reads the style file into this style. False when the check of the file
  // refused it (it showed the standard file error dialog) or, with
  // LastErrorMessage saying why, when it cannot be read or is not a whole
  // style file; nothing but LastErrorMessage changes then.
  virtual bool Load(const FolderItemRef& file);
  // Writes this style to file, or to File when none is given, and answers
  // whether it did. The new bytes replace the old file only once they are
  // all written, so a failure leaves it whole. File is not changed.
  virtual bool Save(const FolderItemRef& file = nullptr);
  // Sets File to a free name in the user's styles folder; creates nothing.
  virtual void GenerateFile();
  // A new style (new ID, today's date, this program's CreatedWith) with this
  // style's content, its preview the same picture and File the same file.
  virtual RuzUvozoRididiRef Clone();

  // The bytes of a style file, as Load reads them from a file; displayName
  // names the file in LastErrorMessage. File is not changed.
  bool LoadBytes(const std::string& bytes, const std::string& displayName);
  // The bytes Save writes; nothing, with LastErrorMessage set, when a text
  // is too long for the file (displayName names the file in the message).
  std::optional<std::string> FileBytes(const std::string& displayName);

  PictureRef Preview() const { return mPreview; }
  // A new preview: the next Save encodes it anew.
  void Preview(const PictureRef& picture);

  // Whether File may not be written (its owner's write permission is off,
  // or the user lacks it); false without a File or while it does not exist.
  bool Locked() const;
  // Clears or restores the owner's write permission of File; nothing
  // without a File that exists.
  void Locked(bool locked);

private:
  PictureRef mPreview;
  // The JPEG bytes of the preview as last read or written.
  std::string rawPictureData;
};
