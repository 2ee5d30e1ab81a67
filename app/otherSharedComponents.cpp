/*
 * Helpers for files, image saving and the resources folder. SaveImage picks the format from the
 * file's extension, takes its properties from metadata(), which reads the preferences and the App
 * object at each save, and then writes through one ImageWriter. ResourcesFolder looks once and
 * ends the application if there is nothing to find.
 */
#include "app/otherSharedComponents.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/App.h"
#include "foundation_bridge/CFPreferences.h"
#include "foundation_bridge/CarbonInterchange.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "platform/imageio/ImageFormat.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageWriter.h"

namespace otherSharedComponents {

Variant MouseDownTag;
CGPoint MouseDownLoc;

namespace {

// A stored value counts only if it is a boolean or a number; a text, for example, gives
// defaultValue just as a missing key does.
bool preference(const std::string& key, bool defaultValue) {
  CFTypeRef value = CFPreferences::CopyAppValue(std::make_shared<CFString>(key));
  if (!value)
    return defaultValue;
  const Variant v = CarbonInterchange::RBObject(value, true);
  return v.Type() == Variant::TypeBoolean || v.IsNumeric() ? v.BooleanValue() : defaultValue;
}

// The writable type whose extensions hold the file's.
std::string writableTypeFor(const FolderItem& file) {
  const std::string ext = file.Extension();
  if (ext.empty())
    return {};
  // The first type in the order of WritableTypes wins when two list the same extension. Letter
  // case is ignored, so "JPG" matches "jpg".
  for (const std::string& uti : ImageFormat::WritableTypes())
    if (const ImageFormat::Info* info = ImageFormat::FromUTI(uti))
      for (const std::string& e : Split(info->extensions, ";"))
        if (TextEquals(e, ext))
          return uti;
  return {};
}

PropertyValue metadata() {
  PropertyValue props = PropertyValue::MakeDict();
  // Only both preferences being off leaves the properties empty. With neither stored, the defaults
  // are false and true, so the properties are written.
  if (!preference("uploads.IncludeMyDetails", false) &&
      !preference("uploads.IncludeMetaData", true))
    return props;
  const App& app = App::Instance();
  // Orientation 1 means the pixels are already upright. It goes into the top level and the TIFF
  // group, so a reader of either one does not turn the picture.
  props.set(ImagePropertyKeys::Orientation, PropertyValue::Int32(1));
  PropertyValue& tiff = props.group(ImagePropertyKeys::TIFFGroup);
  tiff.set(ImagePropertyKeys::TIFFSoftware, PropertyValue::String(App::CreatedWithString()));
  tiff.set(ImagePropertyKeys::Orientation, PropertyValue::Int32(1));
  if (app.userTagImages) {
    tiff.set(ImagePropertyKeys::TIFFCopyright, PropertyValue::String(app.usersCopyright));
    // Trim removes the joining space when the name or the link is empty.
    tiff.set(ImagePropertyKeys::TIFFArtist,
             PropertyValue::String(Trim(app.usersFullName + " " + app.usersContactLink)));
  }
  return props;
}

} // namespace

FolderItemRef resolveAlias(const FolderItemRef& item) {
  if (!item)
    throw NilObjectException();
  if (!item->IsSymlink())
    return item;
  std::error_code ec;
  // The error_code form keeps a broken link from throwing; the link itself is then returned. A
  // chain of links is followed to its end.
  const std::filesystem::path target = std::filesystem::canonical(item->path(), ec);
  if (ec)
    return item;
  return std::make_shared<FolderItem>(target);
}

// A nil file returns false silently. Every other failure, including a nil picture or an extension
// without a writable type, shows the message and returns false.
bool SaveImage(const PictureRef& picture, const FolderItemRef& file, double quality) {
  if (!file)
    return false;
  bool written = false;
  const std::string uti = writableTypeFor(*file);
  if (picture && !uti.empty()) {
    if (auto writer = ImageWriter::Create(uti, 1)) {
      PropertyValue props = metadata();
      // Set after metadata(), so the quality is passed on even when the preferences leave the rest
      // empty. A quality of 1.7 is written as 1.0.
      props.set(ImagePropertyKeys::LossyCompressionQuality,
                PropertyValue::Float64(std::clamp(quality, 0.0, 1.0)));
      // A masked picture goes through ARGB32 so that its mask travels as alpha. The file is
      // finalized only if the image was added.
      written = writer->addImage(PixelBuffer::FromQImage(picture->HasMask() ? picture->ToARGB32()
                                                                            : picture->image()),
                                 props) &&
                writer->finalizeToFile(file->NativePath());
    }
  }
  if (!written)
    MsgBox("Unable to save the image to the file \"" + file->Name() +
           "\"\n\nPlease check and make sure that you are trying to save to a disk or folder "
           "that has enough space and one that you can write to.");
  return written;
}

FolderItemRef ResourcesFolder() {
  // The initializer runs at the first call only, and exits when the folder is missing, so callers
  // need no nil check.
  static const FolderItemRef folder = [] {
    FolderItemRef found = SpecialFolder::Resources();
    if (!found) {
      System::DebugLog("Unable to find the application's resources folder");
      std::exit(1);
    }
    return found;
  }();
  return folder;
}

} // namespace otherSharedComponents
