#include "app/otherSharedComponents.h"

#include "app/App.h"
#include "app/Preferences.h"
#include "document/FolderitemExtensions.h"
#include "foundation_bridge/CoreFoundation.h"
#include "graphics/CGImageDestination.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/Text.h"

namespace otherSharedComponents {
namespace {

bool setting(const std::string& key, bool defaultValue) {
  return Preferences::Value(key, defaultValue).BooleanValue();
}

// The dictionary the file is written with: the caller's own when it may be
// written into, a copy of a read-only one, or a new one.
CGImagePropertiesPtr dictionaryFor(const CGImagePropertiesPtr& properties, bool withCallers) {
  if (!withCallers || !properties)
    return std::make_shared<CGImageProperties>();
  if (properties->Mutable)
    return properties;
  return std::make_shared<CGImageProperties>(properties->CreateMutableCopy(), false);
}

} // namespace

CGImagePropertiesPtr SaveImageProperties(const CGImagePropertiesPtr& properties) {
  const bool myDetails = setting("uploads.IncludeMyDetails", false);
  const bool metaData = setting("uploads.IncludeMetaData", true);
  if (!myDetails && !metaData)
    return nullptr;
  const App& app = App::Instance();
  CGImagePropertiesPtr dictionary = dictionaryFor(properties, metaData);
  dictionary->Tiff(true)->Software(App::CreatedWithString());
  dictionary->Tiff(true)->Orientation(1);
  // The pixels are stored as they are shown: an orientation of the whole
  // image would turn them once more.
  if (dictionary->GetkValue("kCGImagePropertyOrientation"))
    dictionary->Orientation(1);
  if (myDetails && app.userTagImages) {
    dictionary->Tiff(true)->Copyright(app.usersCopyright);
    dictionary->Tiff(true)->Artist(Trim(app.usersFullName + " " + app.usersContactLink));
  }
  return dictionary;
}

CGImagePtr ImageToWrite(const PictureRef& picture, const CGImagePropertiesPtr& dictionary) {
  CGImagePtr image = CGImage::CreateWithRBPicture(picture, 0);
  if (!image)
    return nullptr;
  auto written = dictionary
                     ? std::make_shared<CGImageProperties>(dictionary->CreateMutableCopy(), false)
                     : std::make_shared<CGImageProperties>();
  // Whatever resolution the source's properties held, the picture's is the one it now has.
  written->DPIWidth(SafeInt(picture->HorizontalResolution));
  written->DPIHeight(SafeInt(picture->VerticalResolution));
  image->Properties = written;
  return image;
}

bool SaveImage(const PictureRef& picture, const FolderItemRef& file,
               const CGImagePropertiesPtr& properties, double quality) {
  if (!file)
    throw NilObjectException();
  CGImageDestination destination;
  CGImagePtr image = ImageToWrite(picture, SaveImageProperties(properties));
  if (!image)
    throw NilObjectException();
  destination.Add(image);
  const std::string type = file->Extension().empty() ? "" : CoreFoundation::UTType(file);
  if (!type.empty() && destination.Save(file, type, static_cast<float>(quality)))
    return true;
  // Where the system said why the folder could not be written, the message says so too.
  MsgBox(FolderitemExtensions::WithFolderWriteFailure(
      "Unable to save the image to the file \"" + file->Name() +
          "\"\n\nPlease check and make sure that you are trying to save to a disk or folder "
          "that has enough space and one that you can write to.",
      file->Parent(), destination.ErrorNumber));
  return false;
}

} // namespace otherSharedComponents
