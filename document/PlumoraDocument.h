// One photo being edited. The original image file stays untouched; beside it
// the document keeps the effect stacks as style data, the crop, rotation,
// flip and orientation, the author details, the upload texts and two
// previews, on disk as a package folder with the extension "plumPhoto".
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/IDocument.h"
#include "imagefiles/ExtendedPicture.h"
#include "platform/framework/Date.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Pair.h"

class IFFData;
class PlumoraDocument;
using PlumoraDocumentRef = std::shared_ptr<PlumoraDocument>;

class PlumoraDocument : public IDocument {
public:
  static PD_LOCALIZED(kErrorUnableToCreateFolderStructure,
                      "PlumoraDocument.kErrorUnableToCreateFolderStructure",
                      "Unable to create the content file, please make sure you are saving to a "
                      "location where you have permission and there is enough free disk space,");
  static PD_LOCALIZED(kErrorUnableToCreatePkgInfoFile,
                      "PlumoraDocument.kErrorUnableToCreatePkgInfoFile",
                      "Unable to create the PkgInfo file, please make sure you are saving to a "
                      "location where you have permission and there is enough free disk space.");
  static PD_LOCALIZED(kErrorReasonNameTaken, "PlumoraDocument.kErrorReasonNameTaken",
                      "a file that is not a Plumora Duvida document already has that name, "
                      "either move that file or choose a different name before trying again");
  static PD_LOCALIZED(kErrorOriginalMissing, "PlumoraDocument.kErrorOriginalMissing",
                      "The original image of the document is missing.");
  static PD_LOCALIZED(kErrorOriginalUnreadable, "PlumoraDocument.kErrorOriginalUnreadable",
                      "The original image of the document cannot be read.");

  // Author details from the application's user details, CreatedDate now.
  PlumoraDocument();

  std::string Name;
  std::string Creator;
  std::string ContactLink;
  std::string CreatedWith;
  // StyleData, PreviewBefore, PreviewBase and PreviewAfter are IDocument's.
  bool Dirty = false;
  // The package on disk; nil until the document is saved where the user chose.
  FolderItemRef File;
  Date CreatedDate;
  int32_t Rotation = 0; // quarter turns: 0 none, 1 90, 2 180, 3 270 degrees
  int32_t Flip = 0;     // 0 none, 1 left to right, 2 top to bottom
  // Left and top (CropOffSet), width and height (CropSize) as fractions of the
  // original's width and height; nil until made or read.
  PairRef CropOffSet;
  PairRef CropSize;
  std::string Copyright;
  // Why the last Load failed.
  std::string lastErrorMessage;
  bool Crop = false;
  // The file name of the original image inside the package.
  std::string OriginalImageID;
  // The temporary package of a new document until it is saved elsewhere.
  FolderItemRef tFile;
  // The "Settings" version Load read; 4 after a Save.
  int32_t FileDataVersion = 0;
  int32_t Orientation = 0; // 1: the picture turned into the other shape
  std::string uploadCaption;
  std::string uploadDescription;
  std::string uploadTags;
  // Whether a save hands the package it replaces to the Trash (else deletes it).
  bool TrashReplaced = false;

  // Writes the package at target, or at File without one. The new package is
  // built beside its place and moved there only once every part of it is
  // written; a failure is shown, leaves what was there whole and answers false.
  virtual bool Save(const FolderItemRef& target = nullptr);
  // A new picture: the original as the document shows it.
  virtual PictureRef Image();
  // Reads a package into this (new) document; false with the reason in
  // lastErrorMessage, or after the file check has shown its dialog.
  virtual bool Load(const FolderItemRef& file);
  // Load's checks and settings without its pictures, none of which is read
  // (the original must be there as a file, its pixels are not looked at):
  // what a preview of the package needs, read on the GUI thread.
  bool LoadWithoutPictures(const FolderItemRef& file);
  // The package's stored previews that exist: "MidSizePreview.jpg", then the
  // smaller "Thumbnail.jpg" (PreviewAfter as Load reads it).
  std::vector<FolderItemRef> StoredPreviews() const;
  // picture with crop, orientation switch, rotation and flip applied; the
  // picture itself when none applies; nil for nil.
  virtual PictureRef SetOrientation(const PictureRef& picture) const;
  void GeneratePreviews(int32_t width, int32_t height) override;
  // The original picture at full size, loaded once; nil when it cannot be had.
  virtual PictureRef ImageOriginal() const;
  // Drops the three previews: the processor calls it before a full render
  // and then generates them again.
  void ResetPreviews() override;
  // The package's stored "MidSizePreview.jpg"; nil while there is none.
  virtual ExtendedPictureRef MidSizePreview();
  FolderItemRef PastedImage(const std::string& name) const override;
  bool PastedImage(const std::string& name, const FolderItemRef& file) override;
  // Deletes the stored copies of the names released since the last save and
  // not stored again since; part of saving in place.
  void RemoveReleasedPastedImages();
  // The size of what Image gives, worked out without making it.
  int32_t Width() const override;
  int32_t Height() const override;
  // The original's first image's properties, read once and kept; nil when the
  // original cannot be opened as an image source.
  std::shared_ptr<CGImageProperties> OriginalMetaData() override;
  // The same read anew on each call.
  virtual std::shared_ptr<CGImageProperties> GetMetaData() const;
  // The first missing part of the document in memory, or "Passed".
  virtual std::string IntegritityCheck() const;
  // The original image's file: in the package, or the file itself.
  FolderItemRef ImageFileOriginalImage() const;
  bool isValid() const override { return static_cast<bool>(tempImageStorage); }

  // A new document of picture, saved once into a temporary package; it starts dirty.
  static PlumoraDocumentRef CreateWithImage(const PictureRef& picture, const std::string& name);
  // A new document whose original is file (read as picture), saved once into a
  // temporary package; nil when the file is nil or missing.
  static PlumoraDocumentRef CreateFromImageAndFile(const PictureRef& picture,
                                                   const FolderItemRef& file);
  // Reads file upright and makes a document of it; nil when it cannot be
  // read, with why in failure when one is given.
  static PlumoraDocumentRef CreateFromImageFile(const FolderItemRef& file,
                                                std::string* failure = nullptr);

  // The version word and record block of a "Settings" file; false for bytes
  // that are not a whole one.
  static bool ReadSettings(const std::string& bytes, uint16_t& version, IFFData& records);

protected:
  // The original picture in memory, at full size.
  mutable PictureRef tempImageStorage;

private:
  void processNIF(const IFFData& records);
  std::pair<int32_t, int32_t> shownSize() const;
  // Shows message (with why folder could not be written, for the system
  // error errnum, when there is one), removes staging and keeps Dirty set.
  bool fail(const std::string& message, const FolderItemRef& staging,
            const FolderItemRef& folder = nullptr, int errnum = 0);

  FolderItemRef originalImageFile;
  ExtendedPictureRef mMidSizePreview;
  std::shared_ptr<CGImageProperties> mMetaData;
  // Stored pictures that modules let go of since the last save; a save leaves
  // out those that nothing stored again.
  std::set<std::string> released_;
};
