// One entry of the photo browser: a file or folder, a mounted volume, a
// source-list entry or any object an owner lists, with its caption, its
// system icon (fetched at most once, released with the entry) and the
// picture the views draw once one is made. GUI thread only.
#pragma once
#include "imagefiles/ExtendedPicture.h"
#include "platform/carbon/IconServices.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Object.h"
#include "platform/framework/Variant.h"
#include <memory>
#include <string>

class browserItem;
using browserItemRef = std::shared_ptr<browserItem>;

class browserItem : public Object {
public:
  // Name and item from f; nothing for nil.
  explicit browserItem(const FolderItemRef& f = nullptr);
  ~browserItem() override;
  browserItem(const browserItem&) = delete;
  browserItem& operator=(const browserItem&) = delete;

  std::string Name;
  Variant item;
  // Owned; null until GetIconRef found one.
  IconRef iconRef = nullptr;
  ExtendedPictureRef image;
  // The largest side a thumbnail pass made the file's picture at; 0 when the
  // pass gave it none or a picture of no particular size; -1 before one did.
  int32_t thumbnailSize = -1;
  bool Selected = false;

  // Fetches iconRef for a file or volume entry while it is still null.
  virtual void GetIconRef();
  // Whether the file manager shows the object (true for what is no file).
  bool Visible() const;
  // The file the entry stands for: its file item, or a volume's root folder.
  FolderItemRef File() const;
};
