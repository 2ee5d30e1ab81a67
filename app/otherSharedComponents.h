// Helpers shared across the program: the resources and user elements
// folders, menu items, safe names, UTF-8 text, the image save helper, file
// icons, named system images and alias resolution. GUI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation_bridge/CFString.h"
#include "graphics/CGImage.h"
#include "metadata/CGImageProperties.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/framework/Collection.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Guid.h"
#include "platform/framework/Localization.h"
#include "platform/framework/MenuItem.h"
#include "platform/framework/Picture.h"

namespace otherSharedComponents {

// ---- Folders

PD_LOCALIZED(kDefaultPhotoDirectoryName, "otherSharedComponents.kDefaultPhotoDirectoryName",
             "My Plumora Duvida");

// The program's built-in content, worked out on first use and kept; the
// program quits when it cannot be had. Whether it exists or can be read is
// start-up's test.
FolderItemRef ResourcesFolder();
// The user elements folder: at the first use the folder the user chose
// ("userElementsFolder") while it is usable, else App.DataFolder. Checked and
// created on every use; while it cannot be used the user is told why and
// picks another folder, or quits (then nil).
FolderItemRef userElementsFolder();
// "My Plumora Duvida" in the user elements folder, made on first use and kept.
FolderItemRef DefaultPlumDocumentsFolder();
// "Combiner Layouts" in the user elements folder, made when missing.
FolderItemRef usersCustomLayoutsFolder();
// The user's Favorites: "Favorites" in the user elements folder, made when missing.
FolderItemRef FavoritesFolder();
// Forgets the folders worked out so far (tests).
void ResetFoldersForTesting();

// The iPhoto reader's Library list after its last completed read.
extern CollectionRef iPhotolibrary;

// ---- Menu items, names and texts

// A new item with those settings; the text "-" gives a separator.
MenuItemRef createMenuItem(const std::string& text, const std::string& tag, const PictureRef& icon,
                           bool checked, bool enabled);
// Checks the menu's child at index and unchecks the others; nil raises NilObjectException.
void Selected(const MenuItemRef& menu, int32_t index);
// A style's or border's name as a short file name safe to send: blanks as
// "_", without points, quotes and commas, at most 31 characters.
std::string iNetSafe(const std::string& name);
// New identity strings come from the platform's NewGUID.
using ::NewGUID;
// The text as UTF-8: a text of no encoding keeps its bytes, any other is converted.
std::string EnsureUTF8(const std::string& text, TextEncoding encoding = TextEncoding::None);

// ---- Saving pictures

// Writes picture to file in the image type its name's extension stands for,
// at quality 0 to 1. With "uploads.IncludeMetaData" (default on) the caller's
// properties go along; with it or "uploads.IncludeMyDetails" (default off) the
// software text and orientation 1; with "uploads.IncludeMyDetails" and
// App.userTagImages the user's copyright and name; always the picture's
// resolution. A writable properties dictionary receives the entries of the
// settings; a read-only one is left as it is. When
// the file cannot be written (also for a name without a writable extension)
// shows why and answers false. A nil picture or file raises NilObjectException.
bool SaveImage(const PictureRef& picture, const FolderItemRef& file,
               const CGImagePropertiesPtr& properties, double quality);
// The dictionary SaveImage writes with for the caller's properties (the
// caller's own when it may be written into); nil when the settings add
// nothing and the caller's are not written either. GUI thread.
CGImagePropertiesPtr SaveImageProperties(const CGImagePropertiesPtr& properties);
// The image SaveImage hands the writer: the picture's pixels with a copy of
// dictionary (a new one for nil) that carries the picture's resolution. Nil
// for a nil picture. Any thread.
CGImagePtr ImageToWrite(const PictureRef& picture, const CGImagePropertiesPtr& dictionary);

// ---- Icons and aliases

// The system's image of a Cocoa image name ("NSFolder"; "NSImageNameFolder"
// loses its first "ImageName"); nil when there is none.
PictureRef systemImageFromName(const std::string& name);
// The icon the file manager shows for the file, drawn at size by size; nil
// when there is none.
CGImagePtr iconForFile(const FolderItemRef& file, int32_t size);
// The item an alias (a symbolic link here) points to; the item itself when it
// is no alias, and the alias again when its target cannot be found, so that
// callers tell a broken alias by it still being one. Nil raises NilObjectException.
FolderItemRef resolveAlias(const FolderItemRef& item);

} // namespace otherSharedComponents
