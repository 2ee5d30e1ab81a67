// One album of the iPhoto library: photos in the album's order, or, for the
// album of all events, the events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "browser/IBrowserPhotoLibrary.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Picture.h"
#include "platform/framework/Variant.h"

class iPhotoAlbum;
using iPhotoAlbumRef = std::shared_ptr<iPhotoAlbum>;

class iPhotoAlbum : public IBrowserPhotoGroup {
public:
  static PD_LOCALIZED(kTypeAsString, "iPhotoAlbum.kTypeAsString", "iPhoto Album");

  std::string Name;
  // iPhotoItem entries, or iPhotoRoll entries in the album of events.
  std::vector<Variant> item;
  bool Master = false;
  std::string AlbumId;
  std::string AlbumType;
  PictureRef Icon;

  int32_t Count() const override { return static_cast<int32_t>(item.size()); }

  // As the browser shows the album: a place, never a row.
  bool IsRoll() const override { return false; }
  std::string GroupName() const override { return Name; }
  Variant Item(int32_t index) const override {
    return index >= 0 && index < Count() ? item[static_cast<size_t>(index)] : Variant();
  }
  IBrowserPhotoRef FirstPhoto() const override {
    return item.empty() ? nullptr : item.front().As<IBrowserPhoto>();
  }
};
