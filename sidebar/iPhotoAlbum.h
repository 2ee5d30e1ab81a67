// One album of the iPhoto library: photos in the album's order, or, for the
// album of all events, the events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/Localization.h"
#include "platform/framework/Picture.h"
#include "platform/framework/Variant.h"

class iPhotoAlbum;
using iPhotoAlbumRef = std::shared_ptr<iPhotoAlbum>;

class iPhotoAlbum : public Object {
public:
  static PD_LOCALIZED(kTypeAsString, "iPhotoAlbum.kTypeAsString", "iPhoto Album");

  std::string Name;
  // iPhotoItem entries, or iPhotoRoll entries in the album of events.
  std::vector<Variant> item;
  bool Master = false;
  std::string AlbumId;
  std::string AlbumType;
  PictureRef Icon;

  virtual int32_t Count() const { return static_cast<int32_t>(item.size()); }
};
