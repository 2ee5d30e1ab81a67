// One photo being edited. For now it holds what the effect modules need of
// it: the package folders and the pictures stored beside the photo.
#pragma once

#include <set>
#include <string>

#include "engine/IDocument.h"
#include "platform/framework/FolderItem.h"

class PlumoraDocument;
using PlumoraDocumentRef = std::shared_ptr<PlumoraDocument>;

class PlumoraDocument : public IDocument {
public:
  // The package folder once the document has been saved.
  FolderItemRef File;
  // The package folder of a document made from a picture, until the user saves it.
  FolderItemRef tFile;

  void GeneratePreviews(int32_t width, int32_t height) override;
  void ResetPreviews() override;
  bool isValid() const override { return false; }
  int32_t Width() const override { return 0; }
  int32_t Height() const override { return 0; }

  // The file of name in tFile when that holds it, else in File; nil when
  // neither does or name is no plain file name.
  FolderItemRef PastedImage(const std::string& name) const override;
  // Copies file into tFile (or File when there is no tFile) under name; the
  // earlier copy is replaced only once the new one is complete. Nil releases name.
  bool PastedImage(const std::string& name, const FolderItemRef& file) override;

  // Part of saving: deletes the copies of the names released since the last
  // save and not stored again since, which no module uses any more.
  void RemoveReleasedPastedImages();

private:
  std::set<std::string> released_;
};
